#pragma once
/// The sky behind the map: bands of clouds that drift across their rectangle and re-enter at its
/// left edge, each band following the camera by its own share so that far bands seem to lag.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace torv {
class Node;
}

namespace torv::world {

class MapBackground : public Component {
public:
    /// One band of drifting pictures.
    struct View {
        std::string name;
        /// (x, y, width, height) in the band's own space, inside which its items live.
        glm::vec4 rect{0};
        std::vector<std::string> sprites;  ///< pictures of "atlas/tile_land"
        int minNumber = 1, maxNumber = 1;
        glm::vec2 moveDirection{1, 0};
        float minMoveSpeed = 0, maxMoveSpeed = 0, minScale = 1, maxScale = 1;
        /// Between `near` and `far`: the share of the camera's movement the band follows.
        float depth = 0;
        Ref<Node> transform;

        /// Draws how many items the band holds, both ends of the range included.
        void Random();
        int GetNumber() const { return _number; }
        /// A random one of the band's pictures, as a new item under the band.
        Ref<Node> Create() const;
        /// A point inside the band's rectangle, at depth 0.
        glm::vec3 GetRandomPosition() const;
        float GetRandomMoveSpeed() const;
        float GetRandomScale() const;

        /// The count that `Random` drew. Public only so that a band stays an aggregate.
        int _number = 0;
    };
    struct MovingItem {
        std::size_t view;
        Ref<Node> instance;
        float speed = 0;

        /// A new speed and a new scale from the band's ranges.
        void RandomProperty(const View& from);
    };

    float farDepth = 1, nearDepth = 0;

    /// Makes the band under the background and draws its items.
    void AddView(View view);
    /// A picture of "atlas/tile_land" stretched over the whole view, behind every band.
    void SetSky(const std::string& sprite);
    void LateUpdate(float dt) override;
    void UpdateItemsPosition(float dt);
    void UpdateViewsOffset();
    /// Keeps the sky over the camera's view, whatever its size.
    void UpdateSky();
    const std::vector<MovingItem>& Items() const { return _movingList; }

private:
    std::vector<View> _views;
    std::vector<MovingItem> _movingList;
    Ref<Node> _sky;
    glm::vec2 _skySize{0};
};

}  // namespace torv::world
