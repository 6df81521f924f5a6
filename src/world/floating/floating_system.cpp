/*
 * Releases drifting bubbles over the map and turns taps on them into elements. Each
 * FloatingController is a timer that releases groups of element bubbles and owns them, while
 * FloatingSystem owns the controllers and, in a separate list, the offer bubbles. A bubble ends by
 * reporting IsDone; the next tick of its owner takes it off the touch controller, disposes it and
 * erases it, in that order. DispatchElement is the static step that places elements on the land
 * and tells the caller how many fitted.
 */
#include "world/floating/floating_system.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "design_data/tables/table_enums.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "live_events/features/feature_open_manager.h"
#include "tutorial/core/guide_manager.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/factory/world_factory.h"
#include "world/floating/element_floating_entity.h"
#include "world/floating/element_floating_layer.h"
#include "world/floating/floating_entity.h"
#include "world/floating/floating_offer_entity.h"
#include "world/fog/fog_layer.h"
#include "world/labels/label_helper.h"
#include "world/map/map_data.h"
#include "world/map/map_entity.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::world {

namespace {

/// Bubbles start this many tiles either side of the left edge.
constexpr int kStartJitter = 2;
/// The band of tile rows bubbles keep to round the entry while much fog remains.
constexpr float kEntryBand = 8.0f;
/// How far past the map's top and bottom the band reaches once the fog is gone.
constexpr float kMapMargin = 5.0f;
/// The tip over a bubble the tutorial sends in.
constexpr std::string_view kTipTap = "GuideText_TipTap";

}  // namespace

/// The map's left and right bounds; the land's own without a map view.
float LeftEdge(const GameWorld& world) {
    if (const MapEntity* map = world.GetMap()) return map->MinX;
    return world.GetStoneRange().x;
}
float RightEdge(const GameWorld& world) {
    if (const MapEntity* map = world.GetMap()) return map->MaxX;
    // The range is an origin (x, y) with a width in z, so the right edge is their sum.
    const glm::vec4 range = world.GetStoneRange();
    return range.x + range.z;
}

// The first wait is FirstAppearTime; DeliveryEntity draws a random interval for the ones after it.
FloatingController::FloatingController(GameWorld* world, const FloatingDescriptor& desc)
    : _world(world), _desc(desc), _interval(desc.FirstAppearTime) {}

float FloatingController::RandomFloatingY() const {
    const FogLayer* fog = _world->GetFogLayer();
    // The share of the fog still closed; none without chunks.
    const int total = fog ? fog->GetTotalChunkCount() + 1 : 0;
    // Blends two bands by the share of fog left: near the entry at 1, the whole map with its
    // margin at 0. With BeginPos.y 20, Height 60 and half the fog left, low is 0.5 * 12 - 2.5 =
    // 3.5 and high is 0.5 * 28 + 32.5 = 46.5; truncated and drawn in by 3, the row comes from the
    // range 6 to 43. Without a fog layer the share is 0, so the whole map is used, and rows just
    // outside it can come up.
    const float remaining = total > 0 ? static_cast<float>(fog->GetChunkCount()) / static_cast<float>(total) : 0.0f;
    const float p = std::clamp(remaining, 0.0f, 1.0f);
    const float b = static_cast<float>(_world->BeginPos.y);
    const float height = static_cast<float>(_world->Height);
    const float low = p * (b - kEntryBand) + (1 - p) * -kMapMargin;
    const float high = p * (b + kEntryBand) + (1 - p) * (height + kMapMargin);
    const int ty = Random::Range(static_cast<int>(std::trunc(low)) + 3, static_cast<int>(std::trunc(high)) - 3);
    return _world->GetTileWorldPosWithIndex({0, ty}).y;
}

// Makes one bubble carrying `count` elements near `xPos`, or returns null when the element has no
// entry in FloatingDictionary, so callers have to allow for null.
FloatingController::BubbleRef FloatingController::CreateFloatingEntity(int count, float xPos) {
    const glm::vec2 begin{xPos + static_cast<float>(Random::Range(-kStartJitter, kStartJitter + 1)), RandomFloatingY()};
    // Only elements with a bubble of their own drift over the map.
    const auto& looks = design_data::Configure::Floating::FloatingDictionary;
    const auto look = looks.find(_desc.ElementID);
    if (look == looks.end()) return nullptr;
    const Ref<Node> parent = _world->GetMapLayer(WorldLayerType::Floating);
    const std::string name = "Floating_" + std::to_string(_desc.ElementID);
    auto bubble = std::make_shared<world_overlays::FloatingNormalEntity>(
        // The template by its packed name: the design address comes lower-cased.
        WorldFactory::CreateObject(look->second.AssetPackName(), name, name, parent), _world, _desc.ElementID, count);
    // Position, list and touch registration come before the event, so a listener receives a bubble
    // that is already in place and can be tapped.
    bubble->SetPosition(begin);
    _entityList.push_back(bubble);
    _touchController.Register(*bubble);
    core::EventManager::Send(core::PushFloatingEvent(bubble));
    return bubble;
}

void FloatingController::DeliveryEntity() {
    // While the feature is closed no new interval is drawn: Tick has already reset the clock, so
    // the spawner asks again after the same wait.
    if (!live_events::FeatureOpenManager::IsFloatingOpen()) return;
    const int groups = Random::Range(_desc.MinGroup, _desc.MaxGroup);
    const float left = LeftEdge(*_world);
    // Each bubble of the group draws its own count, start offset and row, so a group is spread out
    // rather than stacked.
    for (int i = 0; i < groups; ++i) CreateFloatingEntity(Random::Range(_desc.MinCount, _desc.MaxCount), left);
    _interval = Random::Range(_desc.MinInterval, _desc.MaxInterval);
}

void FloatingController::DeliverAtScreenLeft() {
    const MapEntity* map = _world->GetMap();
    const CameraOperator* camera = map ? map->GetCameraOperator() : nullptr;
    // Restarts the wait, so the timed release does not follow right behind this bubble. Unlike
    // DeliveryEntity, this path does not ask whether the feature is open.
    _currentTime = 0;
    const BubbleRef bubble = CreateFloatingEntity(Random::Range(_desc.MinCount, _desc.MaxCount),
                                                  camera ? camera->CameraRect().x : LeftEdge(*_world));
    if (bubble && bubble->GetTransform()) tutorial::GuideManager::ShowFloatingTipText(bubble->GetTransform(), kTipTap);
}

void FloatingController::Tick(float deltaTime) {
    _currentTime += deltaTime;
    // Equality has to count as due, since DeliverAtOnce sets the clock exactly to the interval.
    // One tick releases at most one group, however long the step, and time beyond the interval is
    // dropped.
    if (_interval <= _currentTime) {
        _currentTime = 0;
        DeliveryEntity();
    }
    // In place: neither a bubble's tick nor its disposal touches the list.
    for (std::size_t i = 0; i < _entityList.size();) {
        const BubbleRef& bubble = _entityList[i];
        bubble->Tick(deltaTime);
        if (!bubble->IsDone()) {
            ++i;
            continue;
        }
        // The bubble is a reference into the list, so the erase has to come last. The index then
        // stays put, because the next bubble has slid into this slot.
        _touchController.UnRegister(*bubble);
        bubble->Dispose();
        _entityList.erase(_entityList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FloatingController::Dispose() {
    for (const BubbleRef& bubble : _entityList) {
        _touchController.UnRegister(*bubble);
        bubble->Dispose();
    }
    _entityList.clear();
}

void FloatingSystem::Generate() {
    const MapData* map = world->GetMapData();
    if (!map) return;
    // The braces fill FloatingDescriptor by position, so this order has to match the order of its
    // fields. Two entries for the same element give two spawners with separate clocks.
    for (const MapFloatingData& entry : map->FloatingDatas)
        AppendFloating({entry.ElementId, entry.MinCount, entry.MaxCount, entry.MinGroup, entry.MaxGroup,
                        entry.MinInterval, entry.MaxInterval, entry.FirstAppearTime});
}

void FloatingSystem::AppendFloating(const FloatingDescriptor& desc) {
    _controllerList.push_back(std::make_unique<FloatingController>(world, desc));
}

void FloatingSystem::DeliverAtOnce() {
    for (auto& controller : _controllerList) controller->DeliverAtOnce();
}

void FloatingSystem::DeliverAtScreenLeftForGuide() {
    for (auto& controller : _controllerList) controller->DeliverAtScreenLeft();
}

void FloatingSystem::Tick(float deltaTime) {
    for (auto& controller : _controllerList) controller->Tick(deltaTime);
    TickOffers(deltaTime);
}

void FloatingSystem::Dispose() {
    // Controllers are disposed before the list is cleared, since that is where their bubbles leave
    // the touch controller.
    for (auto& controller : _controllerList) controller->Dispose();
    _controllerList.clear();
    for (const OfferRef& offer : _offerList) {
        _extraTouchController.UnRegister(*offer);
        offer->Dispose();
    }
    _offerList.clear();
}

// Shared path of both offer kinds. It returns null when the feature is closed, the floating layer
// is absent or the template yields no node, and in those cases nothing has been listed or
// registered. The kind travels as an int because the header only declares FloatingOfferEntity and
// cannot name its nested enum.
FloatingSystem::OfferRef FloatingSystem::AddOffer(int kind, int id, std::string_view model) {
    if (!live_events::FeatureOpenManager::IsFloatingOpen()) return nullptr;
    const Ref<Node> parent = world->GetMapLayer(WorldLayerType::Floating);
    if (!parent) return nullptr;
    using world_overlays::FloatingOfferEntity;
    const auto offerKind = static_cast<FloatingOfferEntity::Kind>(kind);
    const std::string name =
        offerKind == FloatingOfferEntity::Kind::Bundle ? "Floating_Bundle_" + std::to_string(id) : "Floating_Ad";
    const Ref<Node> node = WorldFactory::CreateObject(kFloatingBundle, std::string(model), name, parent);
    if (!node) return nullptr;
    auto offer = std::make_shared<FloatingOfferEntity>(node, world, offerKind, id);
    const MapEntity* map = world->GetMap();
    const CameraOperator* camera = map ? map->GetCameraOperator() : nullptr;
    // Without a camera the offer starts at the map's left edge instead of the screen's.
    const float left = camera ? camera->CameraRect().x : LeftEdge(*world);
    // The same band as the element bubbles, through a spawner's rule.
    const FloatingController band(world, FloatingDescriptor{});
    offer->SetPosition({left + static_cast<float>(Random::Range(-kStartJitter, kStartJitter + 1)), band.BandY()});
    _offerList.push_back(offer);
    _extraTouchController.Register(*offer);
    return offer;
}

FloatingSystem::OfferRef FloatingSystem::DeliverBundle(int chargeId) {
    return AddOffer(static_cast<int>(world_overlays::FloatingOfferEntity::Kind::Bundle), chargeId, kBundleTemplate);
}

FloatingSystem::OfferRef FloatingSystem::DeliverAd(std::string_view model, int configId) {
    return AddOffer(static_cast<int>(world_overlays::FloatingOfferEntity::Kind::Ad), configId, model);
}

void FloatingSystem::TickOffers(float deltaTime) {
    for (std::size_t i = 0; i < _offerList.size();) {
        // Holds its own reference, so the offer outlives its erasure from the list until the end
        // of this pass.
        const OfferRef offer = _offerList[i];
        offer->Tick(deltaTime);
        if (!offer->IsDone()) {
            ++i;
            continue;
        }
        _extraTouchController.UnRegister(*offer);
        offer->Dispose();
        _offerList.erase(_offerList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Returns a copy of the pointers, so a caller can go on looping while the spawners' own lists
// change. Offer bubbles are not included.
std::vector<FloatingController::BubbleRef> FloatingSystem::GetBubbles() const {
    std::vector<FloatingController::BubbleRef> bubbles;
    for (const auto& controller : _controllerList)
        bubbles.insert(bubbles.end(), controller->GetBubbles().begin(), controller->GetBubbles().end());
    return bubbles;
}

// Compares the tile under each bubble's position, not its touch area. Offers come before element
// bubbles, and the first match takes the tap, so two bubbles over one tile are not both tapped.
// Bubbles already done but not yet removed are passed over.
bool FloatingSystem::OnTileClick(core::Tile tilePos) {
    for (const OfferRef& offer : _offerList) {
        if (offer->IsDone()) continue;
        if (world->GetTileIndexWithWorldPos(glm::vec3(offer->GetPosition(), 0)) == tilePos) {
            offer->OnClick();
            return true;
        }
    }
    for (const auto& bubble : GetBubbles()) {
        if (bubble->IsDone()) continue;
        const glm::vec2 p = bubble->GetPosition();
        if (world->GetTileIndexWithWorldPos(glm::vec3(p, 0)) == tilePos) {
            bubble->OnClick();
            return true;
        }
    }
    return false;
}

glm::vec2 FloatingSystem::GetRandomPosition(glm::vec2 basePos) {
    return basePos + glm::vec2(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
}

int FloatingSystem::DispatchElement(GameWorld& world, int elementId, int count, glm::vec2 worldPos,
                                    glm::vec2 beginPos) {
    core::Tile base = world.GetTileIndexWithWorldPos(glm::vec3(worldPos, 0));
    base.x = std::clamp(base.x, 0, world.Width);
    base.y = std::clamp(base.y, 0, world.Height);
    const auto* row = design_data::ConfElement::Get(elementId);
    // A missing row or a size of zero or less falls back to one tile.
    const core::Tile size{row && row->Width > 0 ? row->Width : 1, row && row->Height > 0 ? row->Height : 1};
    const bool isBlessing = row && row->Type == design_data::ElementType::BlessingValue;
    ElementLayer* board = world.GetElementLayer();
    int placed = 0;
    // The search runs anew for each element, as the previous one may have taken the tile found
    // before. `placed` grows only after a full pass: with a count of 5 and room for 3, the fourth
    // search fails, the label is shown and 3 is returned, leaving 2 with the caller.
    for (; placed < count; ++placed) {
        const auto tile =
            board ? board->FindEmptyLocation(base, size, FloatingDispatchMaxRadius, isBlessing) : std::nullopt;
        // Also covers a missing board, so the code below can use `board` without another check.
        if (!tile) break;
        // The entity made goes with the event: missions tell by it which bubble was taken.
        std::shared_ptr<WorldBaseEntity> made;
        // An element of this type goes to the floating layer at `worldPos` itself; the tile found
        // above merely shows that there is room.
        if (row && row->Type == design_data::ElementType::Floating) {
            auto record = std::make_shared<ElementInfo>(elementId, ItemFrom::None, std::string(), true);
            record->FloatingX = worldPos.x;
            record->FloatingY = worldPos.y;
            if (ElementFloatingLayer* floating = world.GetElementFloatingLayer())
                made = floating->CreateElementFloatingEntity(std::move(record), worldPos);
        } else {
            // The blessing search gives the tile under the bubble as it is, taken or under fog.
            const core::WorldLocation area(*tile, size);
            if (!board->IsValidLocation(area, /*ignoreFog=*/false) || !board->IsEmptyLocation(area)) break;
            made = ElementPush::Builder(*board, elementId, ItemFrom::None, std::string())
                       ->TargetPosition(*tile, /*bNeedCheckEmpty=*/true, /*bIgnoreFog=*/false)
                       .BeginPosition(beginPos)
                       .Push(ItemFrom::None, std::string(), true);
            // A blessing's value goes to the land and leaves no element behind.
            if (!made && !isBlessing) break;
        }
        core::EventManager::Send(core::GetFloatingEvent(std::move(made)));
    }
    if (placed < count) LabelHelper::ShowNoPlaceLabel(beginPos);
    return placed;
}

ElementPtr FloatingSystem::DispatchAdElement(glm::vec2) {
    // Works on the current world, not one passed in, and gives null unless that is a camp.
    GameWorld* world = WorldManager::GetWorld();
    if (!world || !WorldHelper::IsCampWorld()) return nullptr;
    return ElementPush::Builder(*world->GetElementLayer(), design_data::Configure::Home::FloatingAdElementId,
                                ItemFrom::None, std::string())
        ->TestPosition(world->GetScreenCenterTileIndex(), FloatingDispatchMaxRadius)
        .CanOrb("")
        .Push(ItemFrom::None, std::string(), true);
}

}  // namespace torv::world
