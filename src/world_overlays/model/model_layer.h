#pragma once
/// Live world models (an element or a creature, animating) shown inside screens. A stage of up to
/// 36 models in a 6 x 6 grid of cells is filmed into one texture; an image asks for the model of
/// an id and shows its cell. Images showing the same id share one model, kept by a count of users.
///
/// The engine has no camera layers: the stage stands far off the map, where the main camera never
/// looks, and is drawn on its own into the texture once a frame while some image shows it.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/ref.h"

namespace torv {
class Node;
class RawImage;
class RenderTexture;
}  // namespace torv
namespace torv::world {
class WorldBaseEntity;
}

namespace torv::world_overlays {

class ModelLayer {
public:
    static constexpr int InvalidID = -1;
    static constexpr int ElementW = 200;
    static constexpr int ElementH = 216;
    static constexpr int CountH = 6;
    static constexpr int CountW = 6;
    static constexpr int kCellCount = CountW * CountH;
    static constexpr int kTextureW = CountW * ElementW;
    static constexpr int kTextureH = CountH * ElementH;
    static constexpr float kPixelsPerUnit = 100;
    /// Where the stage stands, in world units: far beyond any map.
    static constexpr glm::vec2 kStageOrigin{-100000.0f, -100000.0f};
    static constexpr const char* kLayerName = "ModelForUI";

    /// One cell: the model shown in it, its id, and the images using it.
    struct PosItem {
        std::shared_ptr<world::WorldBaseEntity> entity;
        int id = 0;
        int refCount = 0;
    };

    static ModelLayer& Instance();
    /// Drops the stage and every model (start-up of a new run, tests).
    static void Reset();

    /// Builds the stage once; a second call does nothing.
    void Create();
    bool IsCreated() const { return static_cast<bool>(_transform); }
    /// The cell showing the model of an element or creature id, made when needed (the stage too);
    /// one more user.
    /// InvalidID when no cell is free or no model can be made.
    int SetImage(int elementID);
    /// One user fewer; the model goes when none is left.
    void UnsetImage(int mid);
    /// Shows cell `mid` of the stage in the image.
    void Draw(RawImage& rawimage, int mid);
    /// The cell's pixel rectangle (x, y, width, height), rows counted from the texture's top.
    static glm::vec4 GetRect(int index);
    /// The stage point a model of the cell stands on.
    static glm::vec2 GetCellPoint(int index);

    const std::vector<PosItem>& GetCells() const { return _posItems; }
    Ref<Node> GetTransform() const { return _transform; }

private:
    int FindValidPos(int elementID) const;
    int AllocPos(int mid, std::shared_ptr<world::WorldBaseEntity> entity);
    void ReleasePos(int mid);
    std::shared_ptr<world::WorldBaseEntity> CreateElement(int elementID, glm::vec2 localPosition);
    std::shared_ptr<world::WorldBaseEntity> CreateNPC(int npcID, glm::vec2 localPosition);
    /// Films the stage, at most once a frame, when a window draws.
    void Render();

    Ref<Node> _transform;
    std::unique_ptr<RenderTexture> _texture;
    std::vector<PosItem> _posItems;
    std::int64_t _renderedFrame = -1;
};

}  // namespace torv::world_overlays
