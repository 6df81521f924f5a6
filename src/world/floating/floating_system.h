#pragma once
/// The bubbles that drift over the map and drop elements when tapped: one spawner per floating
/// entry of the map, releasing groups of bubbles at random intervals.
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"
#include "world/element/element_refs.h"
#include "world/floating/floating_entity.h"

namespace torv::world_overlays {
class FloatingOfferEntity;
}  // namespace torv::world_overlays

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
    /// One bubble now, drifting in from the left edge of the screen, with a tip to tap it; the
    /// next release is a whole interval away.
    void DeliverAtScreenLeft();
    const std::vector<BubbleRef>& GetBubbles() const { return _entityList; }
    /// A world y in the band bubbles drift in, which widens as the fog opens.
    float BandY() const { return RandomFloatingY(); }

private:
    void DeliveryEntity();
    BubbleRef CreateFloatingEntity(int count, float xPos);
    float RandomFloatingY() const;

    GameWorld* _world;
    FloatingDescriptor _desc;
    std::vector<BubbleRef> _entityList;
    float _interval;
    float _currentTime = 0;
    world_overlays::FloatingTouchController _touchController;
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

    using OfferRef = std::shared_ptr<world_overlays::FloatingOfferEntity>;
    /// The template of a bundle bubble, in the bubbles' bundle.
    static constexpr std::string_view kBundleTemplate = "Floating_Bundle";
    static constexpr std::string_view kFloatingBundle = "map/floating/floating";
    /// A bundle bubble for the charge, or an advert bubble of the template `model` for the advert
    /// row, drifting in from the screen's left edge; none while the floating feature is closed.
    OfferRef DeliverBundle(int chargeId);
    OfferRef DeliverAd(std::string_view model, int configId);
    const std::vector<OfferRef>& GetOffers() const { return _offerList; }

    /// Where the element lands when it is put out near `basePos`.
    static glm::vec2 GetRandomPosition(glm::vec2 basePos);
    /// Puts `count` elements out near `worldPos`; the number placed.
    static int DispatchElement(GameWorld& world, int elementId, int count, glm::vec2 worldPos, glm::vec2 beginPos);
    /// The reward of an advert bubble: one gift balloon near the middle of the view, or in an orb
    /// when there is no room; only in the camp. `beginPos` is not used.
    static ElementPtr DispatchAdElement(glm::vec2 beginPos);
    static constexpr int FloatingDispatchMaxRadius = 50;

private:
    OfferRef AddOffer(int kind, int id, std::string_view model);
    void TickOffers(float deltaTime);

    std::vector<std::unique_ptr<FloatingController>> _controllerList;
    /// The bubbles of offers, which the scheduler sends and no spawner makes.
    std::vector<OfferRef> _offerList;
    world_overlays::FloatingTouchController _extraTouchController;
};

}  // namespace torv::world
