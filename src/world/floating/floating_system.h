#pragma once
/// The bubbles that drift over the map and drop elements when tapped: one spawner per floating
/// entry of the map, releasing groups of bubbles at random intervals.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"

namespace torv::world_overlays {
class FloatingNormalEntity;
}

namespace torv::world {

/// One floating entry of a map: what a spawner releases and how often.
struct FloatingDescriptor {
    int ElementID = 0;
    int MinCount = 0, MaxCount = 0;
    int MinGroup = 0, MaxGroup = 0;
    float MinInterval = 0, MaxInterval = 0;
    float FirstAppearTime = 0;
};

float LeftEdge(const GameWorld& world);
float RightEdge(const GameWorld& world);

class FloatingController {
public:
    using BubbleRef = std::shared_ptr<world_overlays::FloatingNormalEntity>;

    FloatingController(GameWorld* world, const FloatingDescriptor& desc);
    void Tick(float deltaTime);
    void Dispose();
    /// Releases on the next tick.
    void DeliverAtOnce() { _currentTime = _interval; }
    /// One bubble now, drifting in from the left edge of the screen.
    void DeliverAtScreenLeft();
    const std::vector<BubbleRef>& GetBubbles() const { return _entityList; }

private:
    void DeliveryEntity();
    void CreateFloatingEntity(int count, float xPos);
    float RandomFloatingY() const;

    GameWorld* _world;
    FloatingDescriptor _desc;
    std::vector<BubbleRef> _entityList;
    float _interval;
    float _currentTime = 0;
};

class FloatingSystem : public WorldBaseSystem {
public:
    explicit FloatingSystem(GameWorld* world) : WorldBaseSystem(world) {}

    /// A spawner for every floating entry of the map, in order.
    void Generate();
    void AppendFloating(const FloatingDescriptor& desc);
    /// Every spawner releases on its next tick.
    void DeliverAtOnce();
    /// One bubble from each spawner at the screen's left edge, for the tutorial to show.
    void DeliverAtScreenLeftForGuide();
    void Tick(float deltaTime) override;
    void Dispose() override;
    /// A tap on the tile under a bubble taps it.
    bool OnTileClick(core::Tile tilePos);
    std::vector<FloatingController::BubbleRef> GetBubbles() const;

    /// Where the element lands when it is put out near `basePos`.
    static glm::vec2 GetRandomPosition(glm::vec2 basePos);
    /// Puts `count` elements out near `worldPos`; the number placed.
    static int DispatchElement(GameWorld& world, int elementId, int count, glm::vec2 worldPos, glm::vec2 beginPos);
    static constexpr int FloatingDispatchMaxRadius = 50;

private:
    std::vector<std::unique_ptr<FloatingController>> _controllerList;
};

}  // namespace torv::world
