/*
 * Runs one loaded world over its record. Construction reads the map data, sets up the map and
 * makes the layers and systems; Generate then fills them, Tick drives them, and Dispose archives
 * the elements before it takes everything down. The world owns its layers and systems, but the map
 * belongs elsewhere and is only borrowed. Taps come in from the map and pass along the layers
 * until one claims them. Currency that exceeds the player's room goes into a pile on the board,
 * through coroutines that run on after the call and look the world up again after a wait.
 */
#include "world/core/game_world.h"

#include <algorithm>
#include <limits>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "engine/render/camera.h"
#include "engine/task/task.h"
#include "player/player_manager.h"
#include "ui/helpers/currency_helper.h"
#include "world/build/build_container_manager.h"
#include "world/core/world_manager.h"
#include "world/core/world_tips_system.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/element_matcher.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/floating/element_floating_layer.h"
#include "world/floating/floating_system.h"
#include "world/fog/fog_layer.h"
#include "world/labels/label_helper.h"
#include "world/map/camera_define.h"
#include "world/map/map_data.h"
#include "world/map/map_entity.h"
#include "world/map/matrix_util.h"
#include "world/mission/mission_system.h"
#include "world/npc/npc_layer.h"
#include "world/orb/loot_orb_layer.h"
#include "world/records/world_info.h"
#include "world/stone/stone_layer.h"
#include "world/talent/talent_helper.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

GameWorld::GameWorld(WorldInfo& info, std::string name) : WorldName(std::move(name)), info(info) {
    // Without map data Width and Height stay 0, so IsInMapRange rejects every tile.
    if (const MapData* mapData = GetMapData()) {
        Width = mapData->Width;
        Height = mapData->Height;
        BeginPos = mapData->EnterPosition;
    }
    map = WorldManager::GetMap();
    const glm::vec4 stoneRange = GetStoneRange();
    if (map) {
        // The map's scale is the camera size it opens with.
        const float size =
            GetMapData() && GetMapData()->Scale > 0 ? GetMapData()->Scale : CameraDefine::BaseOrthographicSize;
        map->Initialize(info.MapInfo, Width, Height, stoneRange, BeginPos, CameraDefine::SizeToScale(size));
        // The handler captures this world, so the connection is made under _owner, and Dispose
        // uses the same key to remove it.
        map->ClickTile.Connect(&_owner, [this](core::Tile tile) { OnClickTileEvent(tile); });
    }
    // Each constructor below receives this world while the members made after it are still null,
    // so it cannot rely on their getters. Work that needs the other layers belongs in Generate.
    UnlockSys = std::make_unique<UnlockSystem>(this);
    BuildSys = std::make_unique<BuildContainerManager>();
    FloatingSys = std::make_unique<FloatingSystem>(this);
    MissionSys = std::make_unique<MissionSystem>(this);
    stoneLayer = std::make_unique<StoneLayer>(this);
    // Takes the stone layer's raw pointer, so the stone layer has to be made first.
    elementLayer = std::make_unique<ElementLayer>(this, stoneLayer.get());
    lootOrbLayer = std::make_unique<LootOrbLayer>(this);
    fogLayer = std::make_unique<FogLayer>(this);
    npcLayer = std::make_unique<NpcLayer>(this);
    elementFloatingLayer = std::make_unique<ElementFloatingLayer>(this);
    TipsSys = std::make_unique<WorldTipsSystem>(this);
}

GameWorld::~GameWorld() {
    // A virtual call in a destructor runs this class's Dispose, never an override. A derived world
    // with its own cleanup must be disposed before it is destroyed.
    if (IsValid) Dispose();
}

void GameWorld::Generate(bool isNewWorld) {
    fogLayer->Generate();
    UnlockSys->Generate();
    stoneLayer->Generate();
    npcLayer->Generate();
    lootOrbLayer->Generate();
    elementLayer->Generate();
    FloatingSys->Generate();
    elementFloatingLayer->Generate();
    // These two steps are for a new world only and come last, when every layer and system above
    // has been filled.
    if (isNewWorld) {
        MissionSys->HandleHaveTypeMission();
        FloatingSys->DeliverAtOnce();
    }
}

void GameWorld::Tick(float deltaTime) {
    // The map ticks even while the world is paused; the pause stops only the layers and systems
    // below.
    if (map) map->Tick(deltaTime);
    if (isPause) return;
    if (elementFloatingLayer) elementFloatingLayer->Tick(deltaTime);
    if (lootOrbLayer) lootOrbLayer->Tick(deltaTime);
    if (npcLayer) npcLayer->Tick(deltaTime);
    if (elementLayer) elementLayer->Tick(deltaTime);
    if (fogLayer) fogLayer->Tick(deltaTime);
    if (stoneLayer) stoneLayer->Tick(deltaTime);
    if (UnlockSys) UnlockSys->Tick(deltaTime);
    if (BuildSys) BuildSys->Tick(deltaTime);
    if (FloatingSys) FloatingSys->Tick(deltaTime);
    if (MissionSys) MissionSys->Tick(deltaTime);
    if (TipsSys) TipsSys->Tick(deltaTime);
}

void GameWorld::Archive() {
    if (elementLayer) elementLayer->Archive();
}

void GameWorld::Dispose() {
    if (!IsValid) return;
    // Archiving comes first, while every layer still exists, so that elements held by an
    // unfinished drag or merge get back into the record.
    if (elementLayer) elementLayer->Archive();
    if (TipsSys) TipsSys->Dispose();
    // Disposes a layer and frees it at once, so its getter returns null from then on. The systems
    // are only disposed here and their objects stay until the world is destroyed, so a non-null
    // system does not mean a live world; IsValid tells that.
    const auto drop = [](auto& layer) {
        if (layer) layer->Dispose();
        layer.reset();
    };
    drop(elementFloatingLayer);
    drop(npcLayer);
    drop(stoneLayer);
    drop(fogLayer);
    drop(lootOrbLayer);
    drop(elementLayer);
    if (MissionSys) MissionSys->Dispose();
    if (FloatingSys) FloatingSys->Dispose();
    if (BuildSys) BuildSys->Dispose();
    if (UnlockSys) UnlockSys->Dispose();
    if (map) map->ClickTile.DisconnectAll(&_owner);
    IsValid = false;
}

bool GameWorld::IsIdle() const {
    // A world without an element layer, as after Dispose, counts as idle.
    return !elementLayer || elementLayer->IsIdle();
}

void GameWorld::ApplyOfflineTime(std::int64_t seconds) {
    if (BuildSys) BuildSys->OnOffline(seconds);
    if (elementLayer) elementLayer->OnOffline(seconds);
}

bool GameWorld::IsFogPosition(core::Tile tile) const {
    // With no fog layer no tile counts as fogged.
    return fogLayer && !fogLayer->IsUnlockPosition(tile);
}

bool GameWorld::IsFogPaidPosition(core::Tile tile) const {
    return fogLayer && fogLayer->IsFogPaidPosition(tile);
}

glm::vec2 GameWorld::GetTileWorldPosWithIndex(core::Tile tile) const {
    return MatrixUtil::TileIndexToWorldPos(tile);
}

core::Tile GameWorld::GetTileIndexWithWorldPos(glm::vec3 world) const {
    return MatrixUtil::WorldToTileIndex(world.x, world.y);
}

core::Tile GameWorld::GetTileIndexWithScreenPos(float x, float y) const {
    return map ? map->GetTileIndexWithScreenPos(x, y) : MatrixUtil::WorldToTileIndex(x, y);
}

glm::vec2 GameWorld::GetWorldPositionWithScreenPos(glm::vec2 screen) const {
    // Goes through the tile index, so the result snaps to the tile's own point and is not the
    // exact spot under the screen point.
    return GetTileWorldPosWithIndex(GetTileIndexWithScreenPos(screen.x, screen.y));
}

core::Tile GameWorld::GetScreenCenterTileIndex() const {
    const glm::vec2 centre = glm::vec2(Screen::GetSize()) * 0.5f;
    return GetTileIndexWithScreenPos(centre.x, centre.y);
}

glm::vec2 GameWorld::GetScreenCenterToWorldPosition() const {
    return GetTileWorldPosWithIndex(GetScreenCenterTileIndex());
}

Ref<Node> GameWorld::GetMapLayer(WorldLayerType type) const {
    return map ? map->GetLayer(type) : Ref<Node>();
}

const MapData* GameWorld::GetMapData() const {
    return info.mapData.get();
}

int GameWorld::GetPoint() const {
    return info.Point;
}

// The record getters are const yet hand out mutable records: info is a reference member, and
// constness of the world does not reach what it refers to.
FogLayerInfo& GameWorld::GetFogLayerInfo() const {
    return info.FogInfo;
}
ElementLayerInfo& GameWorld::GetElementLayerInfo() const {
    return info.ElementInfo;
}
NpcLayerInfo& GameWorld::GetNpcLayerInfo() const {
    return info.NpcInfo;
}
LootOrbLayerInfo& GameWorld::GetLootOrbInfo() const {
    return info.LootOrbInfo;
}
ElementFloatingLayerInfo& GameWorld::GetElementFloatingInfo() const {
    return info.ElementFloatingInfo;
}
UnlockSystemInfo& GameWorld::GetUnlockSystemInfo() const {
    return info.UnlockSysInfo;
}
MissionSystemInfo& GameWorld::GetMissionSystemInfo() const {
    return info.MissionSysInfo;
}

glm::vec4 GameWorld::GetStoneRange() const {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // Uses lowest() because min() for a float is the smallest positive value, which would give a
    // wrong maximum when all points are negative.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    if (const MapData* mapData = GetMapData()) {
        for (int x = 0; x < mapData->Width; ++x)
            for (int y = 0; y < mapData->Height; ++y) {
                const MapTileData& tile = mapData->TileDatas[x][y];
                // Either land or fog is enough for a tile to count; only tiles with neither are
                // left out.
                if (tile.StoneData <= 0 && tile.FogIndex <= 0) continue;
                const glm::vec2 p = MatrixUtil::TileToWorldPos(static_cast<float>(x), static_cast<float>(y));
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
    }
    if (minX > maxX) return glm::vec4(0);  // no land at all: an empty rectangle at the origin
    // Extreme points (-2, 1) and (3, 4) give (-2, 1, 5, 3). The rectangle spans tile points and
    // not tile outlines, so a single tile gives zero width and height.
    return {minX, minY, maxX - minX, maxY - minY};
}

void GameWorld::AddPoint(int value, std::optional<core::Tile> tilePos) {
    if (value == 0) return;
    info.AddPoint(value);
    // Sent after the record has changed, so listeners get the new total together with the amount
    // added.
    core::EventManager::Send(core::WorldPointChangedEvent(WorldName, info.Point, value, tilePos));
}

namespace {

/// A pile that grew waits this long before it moves next to the tile its currency came from.
constexpr double kPileMoveDelay = 0.5;
constexpr double kCurrencyLabelDelay = 0.2;

/// Currency that did not fit under its limit stays on the board: the first coin or wood pile grows
/// and comes next to the tile, or a new pile takes a tile beside it.
Task<> GrowPile(core::CurrencyType curType, int rest, core::Tile position) {
    const auto pileId = design_data::Configure::World::ElementPileId.find(curType);
    // A currency that is missing from the table or has a negative id has no pile element, so
    // nothing is placed.
    if (pileId == design_data::Configure::World::ElementPileId.end() || pileId->second < 0) co_return;
    GameWorld* world = WorldManager::GetWorld();
    ElementLayer* layer = world ? world->GetElementLayer() : nullptr;
    if (!layer) co_return;
    const ElementPtrList piles = layer->Matcher().WithID(pileId->second, false);
    if (auto pile = piles.empty() ? nullptr : std::dynamic_pointer_cast<ElementPileEntity>(piles.front())) {
        // The amount is added before the wait, so the pile has it even if the move below is given
        // up.
        pile->SetRemainValue(pile->GetRemainValue() + rest);
        co_await Seconds{kPileMoveDelay};
        // The world may have been unloaded or replaced during the wait, so the raw world and layer
        // pointers are fetched anew. The pile itself is held by a shared pointer and stays valid,
        // but it may have died or left its layer.
        world = WorldManager::GetWorld();
        layer = world ? world->GetElementLayer() : nullptr;
        if (!layer || !pile->IsAlive() || !pile->IsAttachLayer) co_return;
        core::Tile to = layer->Locater().WithEmpty2(position, {1, 1}, true, {1, 1}, false, 0);
        // With no free tile to be found, the pile heads for the tile the currency came from.
        if (ElementLocater::IsErrorPos(to)) to = position;
        layer->MoveElement(pile, to, {}, false);
        co_return;
    }
    ElementPtr placed = ElementPush::Builder(*layer, pileId->second, ItemFrom::None, {})
                            ->Host(position, {1, 1}, true)
                            .Push(ItemFrom::None, {}, true);
    // A second try with another placement rule, made only when the first one placed nothing.
    if (!placed)
        placed = ElementPush::Builder(*layer, pileId->second, ItemFrom::None, {})
                     ->TestPosition(position, 0)
                     .Push(ItemFrom::None, {}, true);
    // Casting a null pointer gives null, so the one check below covers both a failed placement and
    // an element of another kind.
    const auto pile = std::dynamic_pointer_cast<ElementPileEntity>(placed);
    if (!pile) co_return;
    pile->SetRemainValue(rest);
    // The new pile waits out of sight at the currency's counter, then comes down to its tile.
    if (ElementActor* actor = pile->GetActor()) {
        actor->SetVisible(false);
        actor->SetToPosition(ui::CurrencyHelper::GetResIconWorldPosition(curType));
    }
    co_await Seconds{kPileMoveDelay};
    // The pile may have been used up or the world unloaded meanwhile. The actor is also asked for
    // again, as the earlier raw pointer may no longer hold.
    if (!WorldManager::GetWorld() || !pile->IsAlive()) co_return;
    if (ElementActor* actor = pile->GetActor()) {
        actor->SetVisible(true);
        actor->MoveToTilePos(pile->GetLocation().GetPosition());
    }
}

/// The amount gained shows over its tile a moment after the currency flies off.
Task<> ShowCurrencyLabel(core::CurrencyType curType, int added, core::Tile position) {
    co_await Seconds{kCurrencyLabelDelay};
    // The world may have gone during the delay, and then there is no scene to show the label in.
    if (!WorldManager::GetWorld()) co_return;
    LabelHelper::ShowCurrencySceneLabel(MatrixUtil::TileToWorldPos(glm::vec2(position.x, position.y)), curType, added);
}

}  // namespace

int GameWorld::AddCurrencyFromWorld(core::Tile position, player::CurrencySourceType sourceType,
                                    core::CurrencyType curType, int value, int& originValue, int& nowValue,
                                    bool playAnim) {
    // Both out values are set before the early return, so callers can read them even when nothing
    // is added.
    originValue = nowValue = 0;
    if (value < 1) return 0;
    const int total = TalentHelper::CalculateCurrency(curType, value);
    // Splits the total after talents into what fits and what is left: a total of 50 with room for
    // 30 adds 30 and sends 20 to a pile. A negative capacity counts as 0, and std::clamp needs a
    // total of at least 0.
    const int added = std::clamp(player::PlayerManager::GetCurrencyCapacity(curType), 0, total);
    player::PlayerManager::AddCurrency(sourceType, curType, added, originValue, nowValue, playAnim);
    if (const int rest = total - added; rest > 0) AddPile(curType, rest, position);
    Routines::Start(ShowCurrencyLabel(curType, added, position), _owner.GetLifeline());
    // Only the part credited to the player; the amount put into a pile is not included.
    return added;
}

void GameWorld::AddPile(core::CurrencyType curType, int rest, core::Tile position) {
    // GrowPile takes its arguments by value and keeps no pointer to this world, so nothing it was
    // given can go stale while it waits.
    if (rest > 0) Routines::Start(GrowPile(curType, rest, position), _owner.GetLifeline());
}

// The first one to return true claims the tap and ends the chain, so the order sets the priority:
// fog goes before whatever stands on the tile, and loot orbs and floating things go before
// elements. The land comes last and gets only the taps that nobody else took.
void GameWorld::OnClickTileEvent(core::Tile tilePos) {
    if (fogLayer && fogLayer->OnTileClick(tilePos)) return;
    if (npcLayer && npcLayer->OnTileClick(tilePos)) return;
    if (lootOrbLayer && lootOrbLayer->OnTileClick(tilePos)) return;
    if (elementFloatingLayer && elementFloatingLayer->OnTileClick(tilePos)) return;
    if (FloatingSys && FloatingSys->OnTileClick(tilePos)) return;
    if (elementLayer && elementLayer->OnTileClick(tilePos)) return;
    if (stoneLayer) stoneLayer->OnTileClick(tilePos);
}

}  // namespace torv::world
