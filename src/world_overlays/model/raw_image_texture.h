#pragma once
/// Shows the live model of an element or creature id in the raw image on its node, from the
/// model stage; it copies its cell only while its rectangle is on screen.
#include "engine/scene/node.h"

namespace torv {
class RawImage;
class RectTransform;
}  // namespace torv

namespace torv::world_overlays {

class RawImageTexture : public Component {
public:
    static void Describe(ComponentFields<RawImageTexture>& fields);

    /// Takes the cell of the id, releasing the one held for another id first.
    void SetEntityID(int id);
    int GetEntityID() const { return entityID; }
    /// The stage cell in use, or the invalid cell.
    int GetCell() const { return _mid; }
    /// Whether the last frame copied the cell.
    bool IsDrawing() const { return _drawing; }

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    bool IsOnScreen() const;

    int entityID = 0;
    int _mid = -1;
    bool _drawing = false;
};

/// Lets templates name the model components.
void RegisterModelComponents();

}  // namespace torv::world_overlays
