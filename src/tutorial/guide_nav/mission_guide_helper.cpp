/*
 * Leads the player to whatever a mission asks for: an element, fog, a shop tab, an orb, a book, a
 * level or a finished mission. `ShowGuide` and `ShowGuideForHeadUpUI` look up the quest row, pick
 * a handler from their own table by its guide type and run it. Element handlers meet in `PointAt`,
 * which finds a target, may put an arrow over it and moves the camera there. The remaining jumps
 * are in neither table and do not depend on the mission id.
 */
#include "tutorial/guide_nav/mission_guide_helper.h"

#include <algorithm>
#include <array>
#include <map>

#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/table_enums.h"
#include "engine/scene/node.h"
#include "feature_screens/shop/shop_ui.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "screens/book/book_ui.h"
#include "tutorial/guide_nav/arrow_helper.h"
#include "tutorial/ui/guide_tip_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/scene/scene_helper.h"
#include "ui/toast/toast_arrow_ui.h"
#include "ui/toast/toast_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_entity.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_layer.h"
#include "world/records/mission_info.h"
#include "world/records/world_info.h"

namespace torv::tutorial {

namespace {

using design_data::QuestGuideType;
using design_data::QuestType;
using Handler = MissionGuideHelper::Handler;
using Table = std::map<QuestGuideType, Handler>;

// Built on first use and shared by later calls. A guide type added here also becomes supported in
// `IsGuideTypeSupport`.
const Table& MissionGuide() {
    static const Table table = {
        {QuestGuideType::Element, &MissionGuideHelper::ShowElementTip},
        {QuestGuideType::Chain, &MissionGuideHelper::ShowElementTip},
        {QuestGuideType::ShopTrade, &MissionGuideHelper::ShowShopTrade},
        {QuestGuideType::ShopTreasure, &MissionGuideHelper::ShowShopTreasure},
        {QuestGuideType::ShopEgg, &MissionGuideHelper::ShowShopEgg},
        {QuestGuideType::ShopBuilding, &MissionGuideHelper::ShowShopBuilding},
        {QuestGuideType::Fog, &MissionGuideHelper::JumpToFog},
    };
    return table;
}

// The shop types are absent, so `ShowGuideForHeadUpUI` returns false for a shop mission even
// though `IsGuideTypeSupport` returns true for it. Elements use the variant that passes
// `getLocked` as true.
const Table& MissionGuideForGuideHeadUpUI() {
    static const Table table = {
        {QuestGuideType::Element, &MissionGuideHelper::ShowElementTipCanBeInDead},
        {QuestGuideType::Chain, &MissionGuideHelper::ShowElementTipCanBeInDead},
        {QuestGuideType::Fog, &MissionGuideHelper::JumpToFog},
    };
    return table;
}

// Quest types for which `ShowElementTipCanBeInDead` moves the camera but opens no arrow.
constexpr std::array kMergeTypes = {QuestType::MergeElement,     QuestType::MergeNpc,        QuestType::MergeElement5,
                                    QuestType::MergeNpc5,        QuestType::MergeElementAny, QuestType::MergeNpcAny,
                                    QuestType::MergeElementAny5, QuestType::MergeNpcAny5,    QuestType::MergeEgg,
                                    QuestType::MergeEgg5,        QuestType::MergeNpcLevel,   QuestType::MergeNpcLevel5,
                                    QuestType::MergeDeadLand,    QuestType::MergeDeadLandAny};
/// Tutorial quests whose banner moves the camera without an arrow.
constexpr std::array kNotShowArrowGuideIDs = {900004, 900005, 900008};

// Gives null both for a mission id without a quest row and for a guide type the table does not
// list; callers treat the two alike.
Handler Find(const Table& table, int missionId) {
    const auto* row = design_data::ConfQuest::Get(missionId);
    if (!row) return nullptr;
    const auto it = table.find(row->GuideType);
    return it == table.end() ? nullptr : it->second;
}

bool Run(const Table& table, int missionId, std::string_view from) {
    const Handler handler = Find(table, missionId);
    return handler && handler(missionId, from);
}

world::MapEntity* Map() {
    return world::WorldManager::GetMap();
}

}  // namespace

bool MissionGuideHelper::IsGuideTypeSupport(int missionId) {
    // Tells only that a handler exists; `ShowGuide` can still return false, for example when no
    // matching element is on the board.
    return Find(MissionGuide(), missionId) != nullptr;
}

bool MissionGuideHelper::ShowGuide(int missionId, std::string_view from) {
    return Run(MissionGuide(), missionId, from);
}

bool MissionGuideHelper::ShowGuideForHeadUpUI(int missionId, std::string_view from) {
    return Run(MissionGuideForGuideHeadUpUI(), missionId, from);
}

MissionGuideHelper::ElementPtr MissionGuideHelper::FindElement(int missionId, bool getLocked) {
    const auto* row = design_data::ConfQuest::Get(missionId);
    const world::GameWorld* world = world::WorldManager::GetWorld();
    if (!row || !world || !world->GetElementLayer()) return nullptr;
    const world::ElementMatcher& matcher = world->GetElementLayer()->Matcher();
    const bool byChain = row->GuideType == QuestGuideType::Chain;
    if (!byChain && row->GuideType != QuestGuideType::Element) return nullptr;
    // Copied because the list is extended below. Its order is the search priority: the guide's own
    // ids first, then the chain or certain ids of the row.
    std::vector<int> ids = row->GuideParam;
    const auto& more = byChain ? row->ChainID : row->CertainID;
    ids.insert(ids.end(), more.begin(), more.end());
    for (const int id : ids) {
        const auto found = byChain ? matcher.WithChain(id, getLocked) : matcher.WithID(id, getLocked);
        // The first id with a match ends the search. With ids 11, 12 and 13 and only 12 and 13 on
        // the board, an element of 12 is returned, however many there are of 13.
        if (!found.empty()) return GetUnlockedHorizonCenterFirst({found.begin(), found.end()});
    }
    return nullptr;
}

MissionGuideHelper::ElementPtr MissionGuideHelper::GetUnlockedHorizonCenterFirst(
    const std::vector<ElementPtr>& elements) {
    std::vector<ElementPtr> unlocked;
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(unlocked),
                 [](const ElementPtr& e) { return e && e->IsUnlocked; });
    // With nothing unlocked the first element given is used as it stands, so the result can be a
    // locked one.
    if (unlocked.empty()) return elements.empty() ? nullptr : elements.front();
    // Orders by tile x alone; elements that share an x come in no fixed order.
    std::sort(unlocked.begin(), unlocked.end(), [](const ElementPtr& a, const ElementPtr& b) {
        return a->GetLocation().GetPosition().x < b->GetLocation().GetPosition().x;
    });
    // Three or more give the second from the left: x of 2, 5 and 9 gives 5, and x of 1, 3, 5, 7
    // and 9 gives 3. One or two give the leftmost.
    return unlocked.size() >= 3 ? unlocked[1] : unlocked.front();
}

bool MissionGuideHelper::IsShowedElementTipUI(int elementId) {
    // A marker over the element says where it is already.
    for (const auto& tip : ui::UIManager::FindAllUI<GuideElementTipUI>())
        if (tip && !tip->IsClosed() && tip->ElementID() == elementId) return true;
    return false;
}

bool MissionGuideHelper::PointAt(int missionId, bool getLocked, bool withArrow) {
    const ElementPtr element = FindElement(missionId, getLocked);
    world::MapEntity* map = Map();
    // Checked before anything is shown, so a false result means that neither arrow nor camera was
    // touched.
    if (!element || !map) return false;
    // An open tip only holds back the arrow; the camera still moves and the result is still true.
    if (withArrow && !IsShowedElementTipUI(element->ElementID)) {
        const Ref<Node> layer = world::WorldManager::GetMapLayer(world::WorldLayerType::Element);
        // The arrow is placed by the element's position in the layer, raised by `kArrowRise`,
        // while the camera below is given its tile.
        const glm::vec2 at = element->GetPosition();
        ui::SceneHelper::OpenUI<ui::ToastArrowUI>(
            layer, glm::vec3(at.x, at.y + kArrowRise, 0),
            {ui::BoxParam(ui::ArrowType::Scene), ui::BoxParam(std::shared_ptr<core::GameEntity>(element))});
    }
    map->MoveTo(element->GetLocation().GetPosition(), kCameraSeconds);
    return true;
}

bool MissionGuideHelper::ShowElementTip(int missionId, std::string_view) {
    return PointAt(missionId, false, true);
}

bool MissionGuideHelper::ShowElementTipCanBeInDead(int missionId, std::string_view) {
    const auto* row = design_data::ConfQuest::Get(missionId);
    // A missing row counts as no merge quest here, but `PointAt` then finds no element and returns
    // false.
    const bool merge = row && std::find(kMergeTypes.begin(), kMergeTypes.end(), row->Type) != kMergeTypes.end();
    const bool quiet =
        std::find(kNotShowArrowGuideIDs.begin(), kNotShowArrowGuideIDs.end(), missionId) != kNotShowArrowGuideIDs.end();
    // The arrow needs both tests to pass: mission 900004 gets only the camera move whatever its
    // type, and so does any quest of a merge type.
    return PointAt(missionId, true, !merge && !quiet);
}

bool MissionGuideHelper::JumpToFog(int, std::string_view) {
    const world::GameWorld* world = world::WorldManager::GetWorld();
    world::MapEntity* map = Map();
    if (!world || !world->GetFogLayer() || !map) return false;
    const world::FogChunk* best = nullptr;
    for (const world::FogChunk* chunk : world->GetFogLayer()->GetChunkList()) {
        // Only normal chunks for which `NextLocked` holds are candidates.
        if (!chunk || chunk->ChunkType != world::FogChunkType::Normal || !chunk->NextLocked()) continue;
        // Keeps the lowest fog index: candidates 7, 4 and 9 give 4. On equal indices the earlier
        // chunk in the list stays.
        if (!best || chunk->GetFogIndex() < best->GetFogIndex()) best = chunk;
    }
    if (!best) return false;
    map->MoveTo(best->BasePosition, kCameraSeconds);
    return true;
}

bool MissionGuideHelper::ShowShop(int tab) {
    Ref<feature_screens::ShopUI> shop = ui::UIManager::FindUI<feature_screens::ShopUI>();
    // A shop that is already up is reused and only changes its tab, so no second one is opened.
    if (!shop) shop = ui::UIManager::OpenUI<feature_screens::ShopUI>();
    if (shop) shop->SwitchToTab(tab);
    // The result is true even if no shop could be opened, so callers cannot read it as proof that
    // one is showing.
    return true;
}

bool MissionGuideHelper::ShowShopTrade(int, std::string_view) {
    return ShowShop(ShopTradeTab);
}
bool MissionGuideHelper::ShowShopEgg(int, std::string_view) {
    return ShowShop(ShopEggTab);
}
bool MissionGuideHelper::ShowShopTreasure(int, std::string_view) {
    return ShowShop(ShopTreasureTab);
}
bool MissionGuideHelper::ShowShopBuilding(int, std::string_view) {
    return ShowShop(ShopBuildingTab);
}

bool MissionGuideHelper::JumpToShopTag(int, std::string_view from) {
    // Tested before the shop is opened; a locked shop gives the player a warning toast and the
    // caller false.
    if (!live_events::FeatureOpenManager::IsShopOpen()) {
        ui::ToastHelper::ShowWarning(design_data::Lang::Get("CommonToast_SmallNotify_ShopLocked"));
        return false;
    }
    // `from` is copied into a string, so the shop does not depend on the caller's text staying
    // alive.
    ui::UIManager::OpenUI<feature_screens::ShopUI>(std::string(from));
    return true;
}

bool MissionGuideHelper::JumpToOrb(int, std::string_view) {
    const world::GameWorld* world = world::WorldManager::GetWorld();
    world::MapEntity* map = Map();
    if (!world || !world->GetLootOrbLayer() || !map) return false;
    const auto orbs = world->GetLootOrbLayer()->GetLootOrbList();
    // Only the first orb in the list is considered; an empty list or a null first entry ends the
    // jump.
    if (orbs.empty() || !orbs.front()) return false;
    const auto& orb = orbs.front();
    // The arrow hangs on the orb's own node, 2.5 above its origin. The scale of 1 passed here has
    // no effect, as the scene motion sets its own of 0.01.
    ArrowHelper::PlayLootArrow(glm::vec3(0, 2.5f, 0), orb->GetTransform(), glm::vec3(1));
    // The camera is moved by tile, so the orb's world position is converted first.
    map->MoveTo(world->GetTileIndexWithWorldPos(glm::vec3(orb->GetPosition(), 0)), kCameraSeconds);
    return true;
}

bool MissionGuideHelper::JumpToBook(int, std::string_view) {
    return static_cast<bool>(ui::UIManager::OpenUI<screens::BookUi>());
}

bool MissionGuideHelper::JumpToLevel(int, std::string_view) {
    // Home is left before the level map is entered; keep this order, as the two calls switch the
    // player from one place to the other.
    player::HomeManager::LeaveHome();
    player::LevelManager::EnterLevelMap("mission", false);
    return true;
}

bool MissionGuideHelper::JumpToMission(int, std::string_view) {
    constexpr float kArrowScale = 0.8f;
    auto& missions = player::HomeManager::GetWorldInfo().MissionSysInfo.SubMissions;
    // Used when no mission is done, and then the arrow goes to the node named `Mission1`.
    int slot = 1;
    for (int i = 0; i < static_cast<int>(missions.size()); ++i)
        if (const auto& mission = missions[static_cast<std::size_t>(i)];
            mission && !mission->IsEmpty() && mission->IsDone()) {
            // The list index, counted from 0, is used directly in the node name: if the entry at
            // index 2 is the first one done, the arrow goes to `Mission2`. Null and empty entries
            // are passed over but still count.
            slot = i;
            break;
        }
    // Without such a node no arrow appears, yet the result is still true.
    if (const Ref<Node> target = Node::FindAnywhere("Mission" + std::to_string(slot)))
        ArrowHelper::ExecuteLeftUIMotion(glm::vec3(0), target, glm::vec3(kArrowScale));
    return true;
}

}  // namespace torv::tutorial
