/*
 * Keeps the land record, the stones, the elements and the list of dead tiles in step as land dies
 * and heals. Healing arrives by two roads, blessing poured into a tile until its need is met and
 * merges made on dead land, and both end in UnlockPosition. Opening fog heals nothing: it lists
 * the tile as dead or shows its stone healthy. The state itself lives in the world's record, held
 * by reference, while the dead list is derived from it: Generate builds the list and later changes
 * patch it. Code that changes a tile's state must therefore update the record first, then the
 * list, the stone and the element.
 */
#include "world/unlock/unlock_system.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "core/framework/geometry/world_location.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "design_data/tables/table_enums.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "ui/toast/toast_helper.h"
#include "world/blessing/unlock_blessing_layer.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_touch_controller.h"
#include "world/element/entities/element_main_entity.h"
#include "world/fog/fog_layer.h"
#include "world/labels/label_helper.h"
#include "world/map/map_data.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/records/item_from.h"
#include "world/stone/stone_layer.h"
#include "world/talent/talent_helper.h"

namespace torv::world {

namespace {

/// Where the land-cured toast stands, and how it shows: mid-screen, below the bubbles that the
/// goals and stars down the left show as the healing counts for them.
constexpr glm::vec2 kCuredToastPosition{0, 0};
constexpr float kCuredToastDuration = 0.2f;
constexpr float kCuredToastFadeIn = 2.0f;
constexpr float kCuredToastFadeOut = 1.0f;

/// A loot element's rewards as flat (id, count) pairs.
std::vector<int> RewardsOf(const ElementMainEntity& element) {
    // Missing data and a missing reward list both give an empty vector, so the caller needs no
    // check of its own.
    if (!element.Info) return {};
    const auto& rewards = element.Info->ContainRewards;
    return rewards ? design_data::ConfigUtil::IdCountListToIntArray(*rewards) : std::vector<int>{};
}

glm::ivec2 Cell(core::Tile tile) {
    return {tile.x, tile.y};
}

}  // namespace

// The record is bound by reference and must outlive this system. Subscribing waits for the
// constructor body, when the members the handlers use exist.
UnlockSystem::UnlockSystem(GameWorld* world)
    : WorldBaseSystem(world),
      _info(world->GetUnlockSystemInfo()),
      _blessingLayer(std::make_unique<UnlockBlessingLayer>(world, this)) {
    _subscriptions.Add<core::MergeElementEvent>(this, &UnlockSystem::OnMergeElementEvent);
    _subscriptions.Add<core::UnlockFogEvent>(this, &UnlockSystem::OnUnlockFogEvent);
}

UnlockSystem::~UnlockSystem() {
    Dispose();
}

void UnlockSystem::Dispose() {
    // The subscriptions double as the mark of a live system, so the destructor can call this again
    // after an explicit Dispose. They end before the blessing layer is disposed, which keeps the
    // handlers from running on a half-closed system.
    if (!_subscriptions.Active()) return;
    _subscriptions.End();
    if (_blessingLayer) _blessingLayer->Dispose();
}

void UnlockSystem::Tick(float deltaTime) {
    if (_blessingLayer) _blessingLayer->Tick(deltaTime);
}

bool UnlockSystem::IsInMap(core::Tile tile) const {
    return world->IsInMapRange(tile);
}

bool UnlockSystem::HasLand(core::Tile tile) const {
    const MapData* map = world->GetMapData();
    const MapTileData* data = map ? map->GetTile(tile.x, tile.y) : nullptr;
    return data && data->StoneData > 0;
}

// SuperDead counts whatever its recorded need, so the dead list also holds tiles that blessing
// cannot heal. A Dead tile counts only while it still needs some.
bool UnlockSystem::NeedsHealing(core::Tile tile) const {
    const UnlockState state = _info.GetState(Cell(tile));
    return state == UnlockState::SuperDead || (state == UnlockState::Dead && _info.GetNeedBlessing(Cell(tile)) > 0);
}

// Reads the map, the record and the fog, so all three must be ready. Land still under fog is left
// out here and joins through OnUnlockFogEvent.
void UnlockSystem::Generate() {
    _allDeadList.clear();
    for (int x = 0; x < world->Width; ++x)
        for (int y = 0; y < world->Height; ++y) {
            const core::Tile tile{x, y};
            if (HasLand(tile) && !world->IsFogPosition(tile) && NeedsHealing(tile)) _allDeadList.push_back(tile);
        }
}

bool UnlockSystem::IsUnlockPosition(int x, int y) const {
    const core::Tile tile{x, y};
    return IsInMap(tile) && _info.GetState(Cell(tile)) == UnlockState::Normal && !world->IsFogPosition(tile);
}

bool UnlockSystem::IsUnlockLocation(const core::WorldLocation& location) const {
    return location.ForeachFalse([this](int x, int y) { return IsUnlockPosition(x, y); });
}

bool UnlockSystem::IsSuperDeadLocation(const core::WorldLocation& location) const {
    return location.ForeachFalse([this](int x, int y) { return IsSuperDeadPosition(x, y); });
}

// Not the opposite of IsUnlockPosition: a healthy tile under fog, or a tile outside the map, fails
// both tests.
bool UnlockSystem::IsLockPosition(core::Tile tile) const {
    return IsInMap(tile) && _info.GetState(Cell(tile)) != UnlockState::Normal;
}

bool UnlockSystem::IsSuperDeadPosition(int x, int y) const {
    return IsInMap({x, y}) && _info.GetState({x, y}) == UnlockState::SuperDead;
}

UnlockState UnlockSystem::GetUnlockState(core::Tile tile) const {
    // Outside the map the answer is Normal, although IsUnlockPosition refuses such a tile; use
    // that one to ask whether a tile can be used.
    return IsInMap(tile) ? _info.GetState(Cell(tile)) : UnlockState::Normal;
}

std::int32_t UnlockSystem::GetNeedBlessing(core::Tile tile) const {
    if (IsSuperDeadPosition(tile.x, tile.y)) return kNoBlessingHeals;
    return _info.GetNeedBlessing(Cell(tile));
}

std::int32_t UnlockSystem::GetCurrentBlessing(core::Tile tile) const {
    return _info.GetCurrentBlessing(Cell(tile));
}

std::int32_t UnlockSystem::GetUnlockBlessing(core::Tile tile) const {
    return _info.GetUnlockBlessing(Cell(tile));
}

void UnlockSystem::OnUnlockFogEvent(const core::UnlockFogEvent& e) {
    const core::Tile tile = e.Position;
    if (HasLand(tile) && NeedsHealing(tile)) {
        if (std::find(_allDeadList.begin(), _allDeadList.end(), tile) == _allDeadList.end())
            _allDeadList.push_back(tile);
        // Leaves before the stone is set healthy, so land that still needs healing keeps its dead
        // look.
        return;
    }
    SetStoneHealthy(tile, true);
}

// Both questions are asked before any tile is healed, since healing changes the states they read.
// A SuperDead tile is also a locked one, so a merge there sends both events. The questions look at
// each element's own position, while the healing walks its location.
void UnlockSystem::OnMergeElementEvent(const core::MergeElementEvent& e) {
    const auto anyAt = [&](auto&& test) {
        return std::any_of(e.MergeList.begin(), e.MergeList.end(), [&](const core::ElementRef& element) {
            return element && test(element->GetLocation().GetPosition());
        });
    };
    if (anyAt([this](core::Tile tile) { return IsLockPosition(tile); }))
        core::EventManager::Send(core::MergeElementOnDeadEvent(e.ElementId));
    if (anyAt([this](core::Tile tile) { return IsSuperDeadPosition(tile.x, tile.y); }))
        core::EventManager::Send(core::MergeElementOnSuperDeadEvent(e.ElementId));
    // UnlockPosition does not ask whether a tile is SuperDead, so a merge heals land that blessing
    // cannot. Elements that share a tile cost nothing extra, as the second call finds it healthy
    // and returns.
    for (const core::ElementRef& element : e.MergeList)
        if (element) element->GetLocation().Foreach([this](int x, int y) { UnlockPosition(x, y); });
}

bool UnlockSystem::AppendBlessingInPosition(core::Tile tile, int value) {
    if (!IsInMap(tile) || IsUnlockPosition(tile)) return false;
    // Refused before the record is touched, so no blessing is stored on a tile it cannot heal; the
    // player gets the tips instead.
    if (IsSuperDeadPosition(tile.x, tile.y)) {
        if (StoneLayer* stones = world->GetStoneLayer()) stones->ShowDeadTips(tile, false);
        return false;
    }
    _info.AddCurrentBlessing(Cell(tile), value);
    // Read back after the addition, so the event and the test below use what the record holds. If
    // it now reads 55 of 50, the event carries 55 and 50, and the tile heals. The change is
    // announced before the healing, so listeners hear of the filled need ahead of
    // UnlockStoneEvent.
    const int current = _info.GetCurrentBlessing(Cell(tile));
    const int needed = _info.GetUnlockBlessing(Cell(tile));
    core::EventManager::Send(core::UnlockStoneBlessingChangedEvent(tile, current, needed));
    if (current >= needed) UnlockPosition(tile.x, tile.y);
    return true;
}

// The first row is the fallback and both ends of a range are included. With rows 1 to 10 worth 5
// points and 11 to 20 worth 8, a dead value of 12 gives 8, and 30 matches nothing and gives 5.
// Where ranges overlap, the last matching row wins.
int UnlockSystem::GetCureDeadPoint(int deadValue) {
    const auto rows = design_data::ConfRuleLandPoints::Data.Rows();
    if (rows.empty()) return 0;
    int points = rows.front().HealingLandPoints;
    for (const auto& row : rows)
        if (row.DeadValue.size() >= 2 && row.DeadValue[0] <= deadValue && deadValue <= row.DeadValue[1])
            points = row.HealingLandPoints;
    return points;
}

// Erasing one entry is enough because those who add to the list keep each tile in it once.
void UnlockSystem::RemoveFromDeadList(core::Tile tile) {
    if (auto it = std::find(_allDeadList.begin(), _allDeadList.end(), tile); it != _allDeadList.end())
        _allDeadList.erase(it);
}

void UnlockSystem::SetStoneHealthy(core::Tile tile, bool healthy) const {
    if (StoneLayer* stones = world->GetStoneLayer())
        if (StoneEntity* stone = stones->GetStone(tile)) stone->SetUnlockState(healthy);
}

void UnlockSystem::WakeElementAt(core::Tile tile, bool releaseLoot) const {
    ElementLayer* elements = world->GetElementLayer();
    const std::shared_ptr<ElementMainEntity> element = elements ? elements->GetMainElement(tile) : nullptr;
    // The element's whole location is tested, not just this tile, since it may reach over others.
    // The test reads the record, so the tile must be unlocked there before this call.
    if (!element || !IsUnlockLocation(element->GetLocation())) return;
    if (releaseLoot && GetElementType(*element) == design_data::ElementType::ElementLoot) {
        // The orb is made first because its place and rewards are read from the element, which
        // then leaves the board even if the world has no orb layer.
        if (LootOrbLayer* orbs = world->GetLootOrbLayer())
            orbs->PushOrb(world->GetTileWorldPosWithIndex(element->GetLocation().GetPosition()), RewardsOf(*element),
                          "", ItemFrom::LandGain, world->WorldName, false, std::vector<LootOrbSfxEnum>{});
        element->PopSelf();
        return;
    }
    element->SetUnlockState(true, true, false);
    // Put down on dead land, it took no touches; now it can be picked up.
    elements->TouchController().Register(element);
}

void UnlockSystem::UnlockPosition(int x, int y) {
    const core::Tile tile{x, y};
    // The last test makes healing count once: a tile already healthy gives no second points, sound
    // or event.
    if (!IsInMap(tile) || world->IsFogPosition(tile) || IsUnlockPosition(tile)) return;
    const MapData* map = world->GetMapData();
    const MapTileData* data = map ? map->GetTile(x, y) : nullptr;
    const int points = GetCureDeadPoint(data ? data->DeadValue : 0);
    world->AddPoint(points, tile);
    const glm::vec2 worldPos = world->GetTileWorldPosWithIndex(tile);
    LabelHelper::ShowWorldPointFloatLabel(worldPos, points);

    // The order matters from here on. WakeElementAt reads the record, ShowCuredToastWhenDone needs
    // this tile gone from the list, and listeners of UnlockStoneEvent should find the tile already
    // healed.
    _info.Unlock(Cell(tile));
    RemoveFromDeadList(tile);
    SetStoneHealthy(tile, true);
    WakeElementAt(tile, true);
    WorldHelper::PlayDeliverBlessingUnlockAnimation(worldPos);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::World::DeadUnlockUri);
    core::EventManager::Send(core::UnlockStoneEvent(tile));
    ShowCuredToastWhenDone();
    if (world->WorldName == design_data::Configure::Map::CampMapName)
        sdk::AnalyzerTD::SuperProperty::UpdateUnlockedLandCount();
}

void UnlockSystem::ShowCuredToastWhenDone() const {
    const FogLayer* fog = world->GetFogLayer();
    // An empty list alone does not mean the land is cured, as dead land under fog is not listed
    // yet; the fog chunks must be gone too. A SuperDead tile in the list holds the toast back like
    // any other.
    if (!_allDeadList.empty() || (fog && fog->GetChunkCount() > 0)) return;
    ui::ToastHelper::ShowBig(design_data::Lang::Get("CommonToast_FlashNotify_LandCured"), kCuredToastPosition,
                             kCuredToastDuration, {}, kCuredToastFadeIn, kCuredToastFadeOut);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::AllLandHealed);
}

// Works in the same order as healing, with the record first, but sends no event of its own.
void UnlockSystem::SetStoneLock(core::Tile tile, int value) {
    if (!IsInMap(tile)) return;
    _info.SetStoneLock(Cell(tile), value);
    if (ElementLayer* elements = world->GetElementLayer())
        for (const auto& element : elements->GetElementsAt(tile))
            if (element) element->SetUnlockState(false, false, false);
    SetStoneHealthy(tile, false);
    // A tile polluted again is already aimed at: it stays listed once.
    if (std::find(_allDeadList.begin(), _allDeadList.end(), tile) == _allDeadList.end()) _allDeadList.push_back(tile);
}

// Tests neither the map range nor the fog, so the caller must pass a tile inside the map. Loot on
// it is woken like any other element and does not become an orb. The event still goes out.
void UnlockSystem::UnlockPositionDebug(core::Tile tile) {
    _info.Unlock(Cell(tile));
    RemoveFromDeadList(tile);
    SetStoneHealthy(tile, true);
    WakeElementAt(tile, false);
    core::EventManager::Send(core::UnlockStoneEvent(tile));
}

std::vector<core::Tile> UnlockSystem::GetAllNormalList() const {
    std::vector<core::Tile> tiles;
    for (int x = 0; x < world->Width; ++x)
        for (int y = 0; y < world->Height; ++y) {
            const core::Tile tile{x, y};
            // Asks for land, which IsUnlockPosition does not, so healthy tiles without a stone
            // stay out.
            if (HasLand(tile) && !world->IsFogPosition(tile) && _info.GetState(Cell(tile)) == UnlockState::Normal)
                tiles.push_back(tile);
        }
    return tiles;
}

std::vector<core::Tile> UnlockSystem::GetNpcWanderMapList() const {
    std::vector<core::Tile> tiles = _allDeadList;
    const std::vector<core::Tile> normal = GetAllNormalList();
    tiles.insert(tiles.end(), normal.begin(), normal.end());
    return tiles;
}

int UnlockSystem::GetMapUnlockMaxDiameter() const {
    // With no land the rectangle is all zeros and the subtraction gives -2, hence the floor of 0.
    // A rectangle 6 wide and 4 high gives 4.
    const glm::vec4 rect = GetNpcWanderRect();
    // The rectangle has a tile of margin on each side.
    return std::max(0, static_cast<int>(std::max(rect.z, rect.w)) - 2);
}

glm::vec4 UnlockSystem::GetNpcWanderRect() const {
    const std::vector<core::Tile> tiles = GetNpcWanderMapList();
    if (tiles.empty()) return glm::vec4(0);
    int minX = tiles[0].x, maxX = minX, minY = tiles[0].y, maxY = minY;
    for (const core::Tile& t : tiles) {
        minX = std::min(minX, t.x);
        maxX = std::max(maxX, t.x);
        minY = std::min(minY, t.y);
        maxY = std::max(maxY, t.y);
    }
    // For tiles with x from 3 to 7 and y from 2 to 4 this is (2, 1, 6, 4): the left edge is 2 and
    // the right edge 8, one step beyond the outermost tiles.
    return {minX - 1, minY - 1, maxX - minX + 2, maxY - minY + 2};
}

void UnlockSystem::DeliverBlessing(core::Tile basePosition, glm::vec2 position, int value, bool skipSelfPosition) {
    _blessingLayer->DeliverBlessing(basePosition, position, TalentHelper::CalculateBlessingValue(value), {},
                                    skipSelfPosition);
}

void UnlockSystem::DeliverBlessing(core::Tile tile, int value) {
    // Passes the raw value on, because the other overload applies the talent factor. Scaling here
    // as well would turn 100 at a factor of 1.5 into 225 where 150 is due.
    DeliverBlessing(tile, world->GetTileWorldPosWithIndex(tile), value, false);
}

void UnlockSystem::DeliverBlessingToPositions(glm::vec2 position, int value,
                                              std::span<const core::Tile> targetPositions) {
    // This road does not pass through DeliverBlessing above, so it applies the talent factor
    // itself; callers again give the raw value.
    _blessingLayer->DeliverBlessing(core::Tile{0, 0}, position, TalentHelper::CalculateBlessingValue(value),
                                    targetPositions, true);
}

void UnlockSystem::SetHighProPositions(std::span<const core::Tile> positions) {
    _blessingLayer->SetHighProPositions(positions);
}

void UnlockSystem::ClearHighProPositions() {
    _blessingLayer->ClearHighProPositions();
}

}  // namespace torv::world
