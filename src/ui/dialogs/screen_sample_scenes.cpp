#include "ui/dialogs/screen_sample_scenes.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/host/server_time_manager.h"
#include "core/util/time_helper.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "feature_screens/ad/ad_loading_ui.h"
#include "feature_screens/cash_box/cash_box_ui.h"
#include "feature_screens/charge_bundle/charge3_bundle_ui.h"
#include "feature_screens/event_intro/event_intro_screens.h"
#include "feature_screens/shop/shop_ui.h"
#include "live_events/activity/activity_manager.h"
#include "live_events/fire_dragon/event_fire_dragon_manager.h"
#include "live_events/puzzle/puzzle_event_data_handler.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "player/camp/daily_chest_data_handler.h"
#include "player/camp/home_manager.h"
#include "player/chains/chain_data_handler.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_manager.h"
#include "player/levels/level_types.h"
#include "player/player_manager.h"
#include "save/net/http_request_manager.h"
#include "screens/activity/activity_debug_view.h"
#include "screens/activity/activity_point_progress_ui.h"
#include "screens/activity/activity_reward_ui.h"
#include "screens/activity/activity_warm_up_ui.h"
#include "screens/home/daily_chest_ui.h"
#include "screens/house/world_house_speed_ui.h"
#include "screens/level/level_main_ui.h"
#include "screens/level_entry/level_chest_ui.h"
#include "screens/level_map/level_map_new_ui.h"
#include "screens/puzzle/puzzle_main_ui.h"
#include "screens/puzzle/puzzle_sub_ui.h"
#include "screens/world/world_bars_ui.h"
#include "screens/world/world_element_quest_upgrade_ui.h"
#include "screens/world/world_element_up_ui.h"
#include "screens/world/world_fog_dialogs.h"
#include "screens/world/world_quest_box_ui.h"
#include "screens/world/world_text_ui.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_tip_ui.h"
#include "tutorial/ui/new_npc_show_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_ui.h"
#include "ui/currency/resource_info_ui.h"
#include "ui/loading/loading_screens.h"
#include "ui/navigation/navigation_ui.h"
#include "ui/rewards/element_detail_ui.h"
#include "ui/rewards/reward_confirm_ui.h"
#include "ui/rewards/reward_orb_overlay_ui.h"
#include "ui/scene/scene_helper.h"
#include "ui/toast/toast_arrow_ui.h"
#include "world/build/build_currency_entity.h"
#include "world/build/build_house_entity.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_box_entity.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/entities/element_main_entity.h"
#include "world/floating/floating_entity.h"
#include "world/floating/floating_system.h"
#include "world/fog/fog_layer.h"
#include "world/labels/label_helper.h"
#include "world/map/map_data.h"
#include "world/map/map_entity.h"
#include "world/map/matrix_util.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/npc_layer.h"
#include "world/npc/npc_matcher.h"
#include "world/query/world_helper.h"
#include "world/stone/stone_layer.h"

namespace torv::ui::samples {

namespace {

using design_data::Lang;
using player::LevelManager;

ScreenSamples::Arranger& TheArranger() {
    static ScreenSamples::Arranger arranger;
    return arranger;
}

/// The first level, a challenge and the sealed grove, whose mist opens with a key.
constexpr int kLevel = 1000, kChallenge = 1002, kMaskLevel = 1084;
constexpr double kGoalPanelSeconds = 8;
constexpr int kVictoryPoints = 1240, kPreviousBest = 980;
constexpr int kChallengeSeconds = 300, kChallengeLeft = 95;
/// A mist chunk of the first valley, the hidden valley behind paid mist and the chunk whose
/// opening wakes the fire dragon's nest.
constexpr int kFogChunk = 4, kPaidFogChunk = 280, kDragonFogChunk = 28;
/// The board's spots, in the camp's opening view, that the marks stand over; the meadow
/// above them is cleared for the samples' own elements.
constexpr int kClearX = 1, kClearY = 33, kClearW = 4, kClearH = 3;
/// The spot on that meadow where the samples put what their screens belong to.
constexpr int kSpotX = 2, kSpotY = 34;
constexpr int kHouse = 1900101, kHouseSleepers = 3;
constexpr int kCreature = 200011;
constexpr int kJarElement = 1950101, kQuestBox = 1950003000, kCashBox = 1950004000, kUpgrade = 1950501;
constexpr int kLevelChest = 1950001001, kStarterBox = 1950001;
constexpr int kCoinPile = 1910100, kPileCoins = 5;
constexpr int kRewardIds[] = {1910102, 1000004, 200011};
constexpr int kElement = 1000004;
/// The camp's slow blessing well.
constexpr int kWell = 1950202, kWellX = 2, kWellY = 36;
constexpr double kFloatingDrift = 8;  // seconds a bubble drifts in from the edge before the picture
constexpr int kPuzzleWarmUpDays = 6, kPuzzleOpenDays = 8;
constexpr int kActivity = 1, kActivityList = 1, kBoardList = 2;
constexpr std::string_view kBoardComingId = "gallery";
constexpr int kBoardInstallDays = 8;
constexpr std::int64_t kBoardComingSeconds = std::int64_t{5} * 3600;
/// A festival announced for tomorrow afternoon, for a week.
constexpr std::int64_t kComingSeconds = std::int64_t{29} * 3600, kFestivalSeconds = std::int64_t{7} * 86400,
                       kFestivalUnderWay = 3600;
constexpr int kRewardTitle = 700, kRewardButton = 561;  // "The valley is yours!", "Collect"
constexpr float kAdSeconds = 3;
constexpr int kCountdownSeconds = 5400;

world::GameWorld* World() {
    return world::WorldManager::GetWorld();
}

bool InWorld(std::string_view name) {
    const world::GameWorld* loaded = World();
    return loaded && loaded->WorldName == name;
}

world::ElementPtr ElementAt(int x, int y) {
    world::GameWorld* loaded = World();
    return loaded && loaded->GetElementLayer() ? loaded->GetElementLayer()->GetMainElement(core::Tile{x, y}) : nullptr;
}

/// The view turned to a tile, at the zoom the map opens with.
void LookAt(glm::vec2 at) {
    world::GameWorld* loaded = World();
    world::CameraOperator* camera = loaded && loaded->GetMap() ? loaded->GetMap()->GetCameraOperator() : nullptr;
    const world::MapData* data = loaded ? loaded->GetMapData() : nullptr;
    if (!camera) return;
    if (data && data->Scale > 0)
        camera->SetTo(at, data->Scale);
    else
        camera->SetTo(at);
}

void LookAt(int x, int y) {
    if (const world::GameWorld* loaded = World()) LookAt(loaded->GetTileWorldPosWithIndex(core::Tile{x, y}));
}

glm::vec2 TileAt(int x, int y) {
    const world::GameWorld* loaded = World();
    return loaded ? loaded->GetTileWorldPosWithIndex(core::Tile{x, y}) : glm::vec2(0);
}

/// Leaves a running level, the level map and the festival's world for the camp.
void LeaveLevel() {
    if (world::WorldHelper::IsActivityWorld()) {
        live_events::ActivityManager::SwitchSceneExitActivity();
        RunUntil([] { return InWorld(design_data::Configure::Map::CampMapName); }, ScreenSamples::kSceneWait);
    }
    if (LevelManager::IsLevelMapOpen()) LevelManager::LeaveLevelMap();
    if (!LevelManager::GetLevelController()) return;
    LevelManager::LeaveLevel(player::LevelExitType::ToCamp, false);
    RunUntil([] { return !LevelManager::GetLevelController() && InWorld(design_data::Configure::Map::CampMapName); },
             ScreenSamples::kSceneWait);
    if (!InWorld(design_data::Configure::Map::CampMapName)) player::HomeManager::EnterHome("gallery");
}

/// The camp as it stands on entering it: its world loaded anew with the marks its board raises,
/// the currency bar, the navigation and the camp's own screens.
void Camp() {
    LeaveLevel();
    if (InWorld(design_data::Configure::Map::CampMapName)) player::HomeManager::LeaveHome();
    player::HomeManager::EnterHome("gallery");
    UIManager::OpenUI<CurrencyUI>();
    UIManager::OpenUI<NavigationUI>();
    RunUntil([] { return InWorld(design_data::Configure::Map::CampMapName); }, ScreenSamples::kSceneWait);
    // The view the map opens with, where the camp's first meadow lies.
    if (const world::GameWorld* camp = World()) LookAt(world::MatrixUtil::TileIndexToWorldPos(camp->BeginPos));
    RunFor(1);
}

/// The camp with room on the meadow of its opening view.
void CampMeadow() {
    Camp();
    Arrange(fmt::format("clear {} {} {} {}", kClearX, kClearY, kClearW, kClearH));
}

/// The level entered from the map, past its goal panel when `play`.
void Level(int id, bool play = true) {
    LeaveLevel();
    Arrange("energy 60");
    Arrange(fmt::format("level enter {}", id));
    RunUntil([] { return static_cast<bool>(UIManager::FindUI<screens::LevelMainUI>()); }, ScreenSamples::kSceneWait);
    // The goal panel that opens the level closes by itself.
    RunFor(play ? kGoalPanelSeconds : 1);
}

/// Something of the board to point at: the element on the tile, placed there first when missing.
/// The player has met it before, so the board does not announce it as a find over the screen.
world::ElementPtr Placed(int id, int x, int y, bool box = false) {
    world::ElementPtr element = ElementAt(x, y);
    if (!element || element->ElementID != id) {
        if (!box) player::ChainDataHandler::RecordElement(id);
        Arrange(fmt::format("{} {} {} {}", box ? "box" : "element", id, x, y));
        element = ElementAt(x, y);
    }
    return element;
}

template <class T>
std::shared_ptr<T> PlacedAs(int id, int x, int y, bool box = false) {
    return std::dynamic_pointer_cast<T>(Placed(id, x, y, box));
}

bool Awake(const world::BaseNpc& npc) {
    return npc.GetTransform() && npc.GetTransform()->IsActiveInHierarchy();
}

/// The camp's creatures out on the board, one brought in first when there are fewer than `count`;
/// the welcome of a creature met for the first time is not what the sample shows.
std::vector<std::shared_ptr<world::BaseNpc>> AwakeCreatures(std::size_t count) {
    std::vector<std::shared_ptr<world::BaseNpc>> awake;
    world::GameWorld* loaded = World();
    if (!loaded || !loaded->GetNpcLayer()) return awake;
    const auto gather = [&] {
        awake.clear();
        for (const auto& npc : loaded->GetNpcLayer()->GetNpcList())
            if (npc && Awake(*npc) && awake.size() < count) awake.push_back(npc);
    };
    gather();
    if (awake.size() < count) {
        Arrange(fmt::format("npc add {} {},{} {}", kCreature, kSpotX, kSpotY, count - awake.size()));
        RunFor(1);
        UIManager::CloseAllUI<tutorial::NewNpcShowUI>();
        gather();
    }
    return awake;
}

/// A creature of the camp out on the board, in the middle of the view.
std::shared_ptr<world::BaseNpc> SomeCreature() {
    const auto awake = AwakeCreatures(1);
    if (awake.empty()) return nullptr;
    LookAt(glm::vec2(awake.front()->GetTransform()->GetWorldPosition()));
    return awake.front();
}

world::LabelHelper::NpcAnchor AnchorOf(const world::BaseNpc& npc) {
    return {npc.GetTransform(), npc.Actor ? npc.Actor->Height : 0};
}

// --- The camp's standing screens ------------------------------------------------------------------

void ShowHome() {
    Camp();
}

void ShowBackdrop() {
    Camp();
    UIManager::OpenUI<screens::WorldBgUI>();
}

void ShowDailyTrader() {
    Camp();
    Arrange("daily trade look");
}

void ShowDailyChestCooling() {
    Camp();
    Arrange(fmt::format("daily chest wait {}", kCountdownSeconds));
    Arrange("daily chest look");
    UIManager::OpenUI<screens::DailyChestCoolUI>(
        UIParams{BoxParam(player::DailyChestDataHandler::GetDailyChestBoxId())});
}

void ShowResourceInfo() {
    Camp();
    UIManager::OpenUI<ResourceInfoUI>(UIParams{BoxParam("Coin")});
}

/// The veil that holds taps while a button unlocks: over the camp, it leaves the camp in view.
void ShowMask() {
    Camp();
    UIManager::OpenUI<MaskUI>();
}

void ShowRewardConfirm() {
    Camp();
    std::vector<int> ids(std::begin(kRewardIds), std::end(kRewardIds));
    UIManager::OpenUI<RewardConfirmUI>(
        UIParams{BoxParam(kRewardTitle), BoxParam(kRewardButton), BoxParam(ids), BoxParam(std::vector<int>{5, 2, 1})});
}

void ShowRewardTray() {
    Camp();
    if (const Ref<RewardOrbOverlayUI> tray = UIManager::OpenUI<RewardOrbOverlayUI>())
        for (const int id : kRewardIds) tray->AddRewardNoAnim(id);
}

void ShowElementDetail() {
    Camp();
    UIManager::OpenUI<ElementDetailUI>(UIParams{BoxParam(kElement)});
}

void ShowAdLoading() {
    Camp();
    UIManager::OpenUI<feature_screens::AdLoadingUI>(UIParams{BoxParam(kAdSeconds)});
}

void ShowActivityShop() {
    Camp();
    screens::ActivityDebugView::EnsureSampleActivity();
    UIManager::OpenUI<feature_screens::ShopActivityUI>(UIParams{BoxParam("entrance"), BoxParam(kActivity)});
}

// --- Marks over the camp's board ------------------------------------------------------------------

void ShowDeadTip() {
    Camp();
    if (world::GameWorld* loaded = World(); loaded && loaded->GetStoneLayer())
        loaded->GetStoneLayer()->ShowDeadTips(core::Tile{3, 33}, true);
}

/// A mark over what stands on the tile, something of the meadow put there first when nothing does.
void ShowMark(std::string_view line, int x, int y) {
    Camp();
    if (!ElementAt(x, y)) Placed(kElement, x, y);
    Arrange(line);
}

/// A well's filling bar over a well of the camp's meadow.
void ShowWellBar() {
    Camp();
    Placed(kWell, kWellX, kWellY);
    Arrange(fmt::format("bar well {} {} 40 100", kWellX, kWellY));
}

void ShowLabel(std::string_view line) {
    Camp();
    Arrange(line);
}

/// One look of the praise for merges in a row, with the words the game pairs it with.
template <class T>
void ShowCombo(std::string_view key) {
    Camp();
    const Ref<Node> layer = world::WorldManager::GetMapLayer(world::WorldLayerType::ElementFront);
    if (!layer) return;
    const glm::vec2 at = TileAt(2, 34);
    SceneHelper::OpenUI<T>(layer, layer->WorldToLocal(glm::vec3(at, 0)), UIParams{BoxParam(Lang::Get(key))});
}

void ShowStorageLabel() {
    Camp();
    const glm::vec2 at = TileAt(2, 34);
    world::LabelHelper::ShowStorageSceneLabel(at, Lang::Get(world::BuildCurrencyEntity::kCoinLabelKey, {200}));
}

void ShowNewItemLabel() {
    Camp();
    world::LabelHelper::ShowNewItemSceneLabel(
        TileAt(2, 34), Lang::Get("Element_NewDiscovery", {world::WorldHelper::GetElementName(kElement)}));
}

void ShowCreatureTalk() {
    Camp();
    if (const auto npc = SomeCreature())
        world::LabelHelper::ShowWorldNpcTalkLabel(AnchorOf(*npc), Lang::Get("Npc_ClickTalk_011"), 0);
}

void ShowCreaturePower() {
    Camp();
    if (const auto npc = SomeCreature()) world::LabelHelper::ShowNpcDragonSceneLabel(AnchorOf(*npc), 12);
}

void ShowPile() {
    CampMeadow();
    Placed(kCoinPile, kSpotX, kSpotY);
    Arrange(fmt::format("pile {} {} {}", kSpotX, kSpotY, kPileCoins));
    LookAt(kSpotX, kSpotY + 1);
}

void ShowJar() {
    CampMeadow();
    Placed(kJarElement, kSpotX, kSpotY);
    LookAt(kSpotX, kSpotY + 1);
}

void ShowHouse() {
    CampMeadow();
    // The camp's own creatures go to bed in it, so the camp does not fill up sample after sample;
    // one stays up, or the camp would say that all are asleep over the house.
    if (const auto house = PlacedAs<world::BuildHouseEntity>(kHouse, kSpotX, kSpotY);
        house && house->GetSleepCount() == 0) {
        const auto awake = AwakeCreatures(kHouseSleepers + 1);
        for (std::size_t i = 0; i + 1 < awake.size(); ++i) house->ApplySleep(awake[i], true);
    }
    LookAt(kSpotX, kSpotY + 1);
}

void ShowHouseSpeed() {
    ShowHouse();
    if (const auto house = std::dynamic_pointer_cast<world::BuildHouseEntity>(ElementAt(kSpotX, kSpotY)))
        UIManager::OpenUI<screens::WorldHouseSpeedUi>(UIParams{BoxParam(house), BoxParam(false)});
}

void ShowQuestBox() {
    CampMeadow();
    if (const auto box = PlacedAs<world::ElementBoxEntity>(kQuestBox, kSpotX, kSpotY, true))
        UIManager::OpenUI<screens::WorldQuestBoxUI>(UIParams{BoxParam(box)});
}

void ShowCashBox() {
    CampMeadow();
    if (const auto box = PlacedAs<world::ElementBoxEntity>(kCashBox, kSpotX, kSpotY, true))
        UIManager::OpenUI<feature_screens::CashBoxUi>(UIParams{BoxParam(box)});
}

void ShowUpgradeEntry() {
    CampMeadow();
    if (const auto up = PlacedAs<world::ElementUpgradeEntity>(kUpgrade, kSpotX, kSpotY))
        if (!up->IsOpenUpEntryUI()) up->UpdateEntryUIActive();
    LookAt(kSpotX, kSpotY + 1);
}

void ShowUpgrade() {
    CampMeadow();
    if (const auto up = PlacedAs<world::ElementUpgradeEntity>(kUpgrade, kSpotX, kSpotY))
        UIManager::OpenUI<screens::WorldElementUpgradeUI>(UIParams{BoxParam(up)});
}

void ShowArrow() {
    CampMeadow();
    if (const world::ElementPtr element = Placed(kElement, kSpotX, kSpotY)) {
        const glm::vec2 at = element->GetPosition();
        SceneHelper::OpenUI<ToastArrowUI>(
            world::WorldManager::GetMapLayer(world::WorldLayerType::Element), glm::vec3(at.x, at.y + 0.6f, 0),
            {BoxParam(ArrowType::Scene), BoxParam(std::shared_ptr<core::GameEntity>(element))});
    }
    LookAt(kSpotX, kSpotY + 1);
}

void ShowFogPanel() {
    Camp();
    Arrange(fmt::format("fog look {}", kFogChunk));
}

void ShowPaidFog() {
    Camp();
    Arrange(fmt::format("fog look {}", kPaidFogChunk));
    world::GameWorld* loaded = World();
    if (loaded && loaded->GetFogLayer() && loaded->GetFogLayer()->GetChunk(kPaidFogChunk))
        UIManager::OpenUI<screens::WorldFogPaidUi>(UIParams{BoxParam(kPaidFogChunk)});
}

// --- The tutorial's overlays ------------------------------------------------------------------------

void ShowGuideLine(std::string_view line) {
    Camp();
    Arrange(line);
}

void ShowGuideOverElement(std::string_view line) {
    CampMeadow();
    Placed(kElement, kSpotX, kSpotY);
    LookAt(kSpotX, kSpotY + 1);
    Arrange(line);
}

void ShowFloatingTip() {
    Camp();
    // One floating bubble with its tip, a while after it came in from the screen's left edge.
    world::GameWorld* loaded = World();
    world::FloatingSystem* floating = loaded ? loaded->GetFloatingSys() : nullptr;
    if (!floating) return;
    // Each spawner sends one with a tip of its own: the picture keeps the first.
    floating->DeliverAtScreenLeftForGuide();
    UIManager::CloseAllUI<tutorial::GuideFloatingTipTextUI>();
    RunFor(kFloatingDrift);
    const auto bubbles = floating->GetBubbles();
    if (!bubbles.empty() && bubbles.front()->GetTransform())
        tutorial::GuideManager::ShowFloatingTipText(bubbles.front()->GetTransform(), "GuideText_TipTap");
}

void ShowNewCreature() {
    Camp();
    UIManager::OpenUI<tutorial::NewNpcShowUI>(kCreature);
}

// --- A level's screens -------------------------------------------------------------------------------

void ShowLevelHud() {
    Level(kLevel);
}

void ShowLevelGoal() {
    Level(kLevel);
    Arrange("hud goal preview 0");
}

void ShowChallengeClock() {
    Level(kChallenge);
}

void ShowChallengeGoal() {
    Level(kChallenge);
    Arrange(fmt::format("hud goal dialog {}", kChallengeSeconds));
}

void ShowAddTime() {
    Level(kChallenge);
    Arrange(fmt::format("hud clock left {}", kChallengeLeft / 3));
    Arrange(fmt::format("leveldialog AddChallengeTimeUi {}", kChallengeLeft / 3));
}

void ShowLevelResult(std::string_view line, int level) {
    Level(level);
    Arrange(line);
}

/// The level won with a new best score, over the one it had.
void ShowLevelVictory() {
    Level(kLevel);
    // The level's points are kept with it: only what is missing is added.
    if (world::GameWorld* level = World()) level->AddPoint(kVictoryPoints - level->GetPoint());
    Arrange(fmt::format("result victory {} 7", kPreviousBest));
}

/// The shop of a challenge, which has shelves of its own.
void ShowLevelShop() {
    Level(kChallenge);
    UIManager::OpenUI<feature_screens::ShopLevelUI>(UIParams{BoxParam("entrance"), BoxParam(kChallenge)});
}

void ShowMaskFog() {
    Level(kMaskLevel);
}

void ShowMaskFogGuide() {
    Level(kMaskLevel);
    world::GameWorld* loaded = World();
    if (!loaded || !loaded->GetFogLayer()) return;
    for (world::FogChunk* chunk : loaded->GetFogLayer()->GetChunkList())
        if (chunk && chunk->GetFogElementId() != 0) {
            UIManager::OpenUI<screens::WorldFogMaskGuideUI>(
                UIParams{BoxParam(chunk->GetFogIndex()), BoxParam(chunk->GetFogElementId())});
            return;
        }
}

void ShowLevelChestUnlock() {
    Camp();
    if (!player::LevelChestDataHandler::IsIndexValid(0) || player::LevelChestDataHandler::GetBoxID(0) == 0)
        Arrange(fmt::format("chests add {} {}", kLevelChest, kLevel));
    UIManager::OpenUI<screens::LevelChestUnlockUI>(UIParams{BoxParam(0)});
}

/// The level map as the navigation's map button opens it: the camp left behind, and its screens
/// with it.
void ShowLevelMap() {
    Camp();
    player::HomeManager::LeaveHome();
    LevelManager::EnterLevelMap("gallery", false);
    RunUntil([] { return static_cast<bool>(UIManager::FindUI<screens::LevelMapNewUI>()); }, ScreenSamples::kSceneWait);
    RunFor(1);
}

// --- The events ----------------------------------------------------------------------------------------

/// The fire dragon's nest waiting to wake, as the mist it sleeps under opens.
void FireDragonWaiting() {
    using live_events::EventFireDragonManager;
    Camp();
    if (EventFireDragonManager::GetStatus() == EventFireDragonManager::Status::NotTrigger) {
        Arrange(fmt::format("fog open {}", kDragonFogChunk));
        RunUntil([] { return EventFireDragonManager::GetStatus() != EventFireDragonManager::Status::NotTrigger; },
                 ScreenSamples::kSceneWait);
        // Its warm-up panel comes up by itself; the sample opens its own.
        RunFor(2);
        UIManager::CloseAllUI<feature_screens::EventFireDragonWarmUpUI>();
    }
}

template <class T>
void ShowFireDragon() {
    FireDragonWaiting();
    UIManager::OpenUI<T>();
}

/// The picture puzzle so many days after the install: waiting at six, running from seven.
void Puzzle(int days) {
    Arrange(fmt::format("puzzle install-days {}", days));
    live_events::PuzzleEventManager::Tick();
    // Its panels have been seen: the camp's entry opens none by itself.
    Arrange("puzzle seen");
    Camp();
}

template <class T>
void ShowPuzzle(int days, const UIParams& params = {}) {
    Puzzle(days);
    UIManager::OpenUI<T>(params);
}

void ShowPuzzlePicture() {
    Puzzle(kPuzzleOpenDays);
    const auto pictures =
        live_events::PuzzleEventDataHandler::GetPuzzlePicIds(live_events::PuzzleEventManager::kEventId);
    UIManager::OpenUI<screens::PuzzleSubUI>(UIParams{BoxParam(pictures.empty() ? 0 : pictures.front())});
}

std::string ServerDate(std::int64_t seconds) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(static_cast<std::time_t>(seconds)));
}

/// The server's answer to the question which event runs: instance `id` of the event list's row.
save::HttpResponse EventAnswer(std::string_view id, int listRow, std::int64_t start, std::int64_t end) {
    save::HttpResponse answer;
    answer.Result = save::HttpResponse::Result::Success;
    answer.HttpCode = 200;
    answer.Text = fmt::format(R"({{"status":{{"message":"ok","code":0}},"data":{{"id":"{}","event_id":{},)"
                              R"("start_time":"{}","end_time":"{}","min_version":""}}}})",
                              id, listRow, ServerDate(start), ServerDate(end));
    return answer;
}

/// The server's answer that a festival is coming, as the camp's entry asks for it.
void ShowFestivalComing() {
    Camp();
    const std::int64_t start = core::ServerTimeManager::TimeStamp() + kComingSeconds;
    live_events::ActivityManager::OnEventResponse(
        EventAnswer("gallery", kActivityList, start, start + kFestivalSeconds));
    // The answer brings the warm-up by itself the first time; the sample opens it either way.
    RunFor(1);
    if (!UIManager::FindUI<screens::ActivityWarmUpUI>())
        UIManager::OpenUI<screens::ActivityWarmUpUI>(UIParams{BoxParam(false)});
}

/// The fire dragon's nest in its dialog, once the mist it sleeps under is gone.
void ShowFireDragonNest() {
    FireDragonWaiting();
    world::GameWorld* loaded = World();
    if (!loaded || !loaded->GetElementLayer()) return;
    for (const int chain : live_events::EventFireDragonManager::EventOpenChainIDs())
        for (const auto& element : loaded->GetElementLayer()->Matcher().WithChainID(chain, true))
            if (auto nest = std::dynamic_pointer_cast<world::ElementUpgradeEntity>(element)) {
                UIManager::OpenUI<screens::WorldElementQuestUpgradeUI>(UIParams{nest});
                return;
            }
}

/// The festival under way, entered from the camp: its own world, with the points bar, the tasks'
/// panel and the missions that its main screen brings.
void Festival() {
    using live_events::ActivityManager;
    Camp();
    const std::int64_t now = core::ServerTimeManager::TimeStamp();
    ActivityManager::OnEventResponse(EventAnswer("gallery-open", kActivityList, now - kFestivalUnderWay,
                                                 now - kFestivalUnderWay + kFestivalSeconds));
    ActivityManager::SwitchSceneToActivity(live_events::EnterFromType::Entrance, false);
    RunUntil(
        [] { return world::WorldHelper::IsActivityWorld() && UIManager::FindUI<screens::ActivityPointProgressUI>(); },
        ScreenSamples::kSceneWait);
    // The start's own announcement, which the answer queued in the camp, has been seen.
    RunFor(1);
    UIManager::CloseUI<screens::ActivityRewardUI>();
    UIManager::CloseUI<screens::ActivityWarmUpUI>();
    RunFor(1);
}

/// The festival's screens over the camp, with a sample festival on record.
template <class T>
void ShowActivity(const UIParams& params = {}) {
    Camp();
    screens::ActivityDebugView::EnsureSampleActivity();
    UIManager::OpenUI<T>(params);
}

/// The board game announced: its season starts in a few hours, and the camp counts down to it.
void ShowBoardComing() {
    Camp();
    Arrange(fmt::format("dice board install-days {}", kBoardInstallDays));
    const std::int64_t start = core::ServerTimeManager::TimeStamp() + kBoardComingSeconds;
    live_events::EventRichManManager::Instance().OnScheduleResponse(
        EventAnswer(kBoardComingId, kBoardList, start, start + kFestivalSeconds));
    RunFor(1);
    UIManager::CloseAllUI<feature_screens::RichManWarmUpUI>();
    UIManager::OpenUI<feature_screens::RichManCountdownUI>();
}

}  // namespace

void CampCreatures(std::span<const int> ids) {
    world::GameWorld* loaded = World();
    if (!loaded || !loaded->GetNpcLayer()) return;
    bool added = false;
    for (const int id : ids)
        if (loaded->GetNpcLayer()->GetMatcher().WithNpcID(id).empty())
            added = Arrange(fmt::format("npc add {} {},{}", id, kSpotX, kSpotY)) || added;
    if (!added) return;
    RunFor(1);
    UIManager::CloseAllUI<tutorial::NewNpcShowUI>();
}

void BoardRunning() {
    auto& board = live_events::EventRichManManager::Instance();
    if (board.GetRichManEventState() != live_events::EventRichManState::InWarmUp) return;
    const std::int64_t now = core::ServerTimeManager::TimeStamp();
    board.OnScheduleResponse(EventAnswer("sample", kBoardList, now - 60, now + kFestivalSeconds));
}

void SetArranger(ScreenSamples::Arranger arranger) {
    TheArranger() = std::move(arranger);
}

bool Arrange(std::string_view line) {
    if (!TheArranger()) {
        Log::Warning("gallery: no situations to arrange \"{}\" with", line);
        return false;
    }
    const std::string error = TheArranger()(line);
    if (!error.empty()) Log::Warning("gallery: \"{}\": {}", line, error);
    return error.empty();
}

void RunFor(double seconds) {
    if (App* app = App::Current()) app->RunFor(seconds);
}

bool RunUntil(const std::function<bool()>& done, double within) {
    App* app = App::Current();
    for (double waited = 0; app && !done() && waited < within; waited += Clock::kFrameStep)
        app->RunFor(Clock::kFrameStep);
    return done();
}

const std::vector<Sample>& SceneSamples() {
    static const std::vector<Sample> samples{
        // The camp's standing screens, as the camp opens them.
        {"HomeMainUI", ShowHome},
        {"CurrencyUI", ShowHome},
        {"NavigationUI", ShowHome},
        {"FuncDirectorUI", ShowHome},
        {"WorldBgUI", ShowBackdrop},
        {"DailyTradeEntryUi", ShowDailyTrader},
        {"DailyChestCoolUI", ShowDailyChestCooling},
        {"ResourceInfoUI", ShowResourceInfo},
        {"MaskUI", ShowMask},
        {"RewardConfirmUI", ShowRewardConfirm},
        {"RewardOrbOverlayUI", ShowRewardTray},
        {"ElementDetailUI", ShowElementDetail},
        {"AdLoadingUI", ShowAdLoading},
        {"ShopActivityUI", ShowActivityShop},
        // The marks over the camp's board.
        {"WorldDeadTipsUI", ShowDeadTip},
        {"WorldSuperDeadTipsUI", [] { ShowMark("tip superdead 3 33", 3, 33); }},
        {"WorldHpTipsUI", [] { ShowMark("hit 1 33 3 10", 1, 33); }},
        {"WorldBuildUI", [] { ShowMark("bar build 2 34 3 10", 2, 34); }},
        {"WorldBlessingWellUI", ShowWellBar},
        {"WorldNpcWorkUI", [] { ShowMark("bar work 3 34 6 10", 3, 34); }},
        {"WorldPollutionUi", [] { ShowMark("bar pollution 2 35 7 10", 2, 35); }},
        {"WorldCountDownUi", [] { ShowMark(fmt::format("countdown 3 34 {}", kCountdownSeconds), 3, 34); }},
        {"WorldWorkArrowUI", [] { ShowMark("arrow 2 35 Interact_BeginCollect", 2, 35); }},
        {"WorldTapConfirmUI", [] { ShowMark("confirm 1 33", 1, 33); }},
        {"WorldComboTextUI0", [] { ShowCombo<screens::WorldComboTextUI0>("Merge_ComboNotify_02"); }},
        {"WorldComboTextUI1", [] { ShowCombo<screens::WorldComboTextUI1>("Merge_ComboNotify_05"); }},
        {"WorldComboTextUI2", [] { ShowCombo<screens::WorldComboTextUI2>("Merge_ComboNotify_07"); }},
        {"WorldComboTextUI3", [] { ShowCombo<screens::WorldComboTextUI3>("Merge_ComboNotify_01"); }},
        {"WorldComboTextUI4", [] { ShowCombo<screens::WorldComboTextUI4>("Merge_ComboNotify_04"); }},
        {"WorldComboTextUI5", [] { ShowCombo<screens::WorldComboTextUI5>("Merge_ComboNotify_06"); }},
        {"WorldPointTextUI", [] { ShowLabel("label point 120 1 34"); }},
        {"WorldBonusTextUI", [] { ShowLabel("label bonus 2 35"); }},
        {"WorldCurrencyTextUI", [] { ShowLabel("label currency coin 25 2 34"); }},
        {"WorldSceneTextUI", [] { ShowLabel("label noplace 2 34"); }},
        {"WorldStorageTextUI", ShowStorageLabel},
        {"WorldNewItemTextUI", ShowNewItemLabel},
        {"WorldNpcTalkTextUI", ShowCreatureTalk},
        {"WorldDragonTextUI", ShowCreaturePower},
        {"WorldElementPileUI", ShowPile},
        {"WorldJarEntryUi", ShowJar},
        {"WorldHouseUi", ShowHouse},
        {"WorldHouseSpeedUi", ShowHouseSpeed},
        {"WorldQuestBoxUI", ShowQuestBox},
        {"CashBoxUi", ShowCashBox},
        {"WorldElementUpEntryUI", ShowUpgradeEntry},
        {"WorldElementUpgradeUI", ShowUpgrade},
        {"ToastArrowUI", ShowArrow},
        {"WorldFogChunkNormalUI", ShowFogPanel},
        {"WorldFogPaidUi", ShowPaidFog},
        // The tutorial's overlays over the camp.
        {"GuideMaskUI", [] { ShowGuideLine("guide mask NavShop circle up tip GuideText_TipTap"); }},
        {"GuideMaskUIDead", [] { ShowGuideLine("guide mask dead"); }},
        {"GuideHandUI", [] { ShowGuideLine("guide hand NavLevel"); }},
        {"GuideHeadUpUI", [] { ShowGuideLine("guide banner 100000"); }},
        {"NewResourceChestUI", [] { ShowGuideLine(fmt::format("guide chest {}", kStarterBox)); }},
        {"NewNpcShowUI", ShowNewCreature},
        {"GuideHandSceneUI", [] { ShowGuideOverElement(fmt::format("guide hand scene {} {} tap", kSpotX, kSpotY)); }},
        {"GuideElementTipUI", [] { ShowGuideOverElement(fmt::format("guide tip {} {}", kSpotX, kSpotY)); }},
        {"GuideElementTipTextUI", [] { ShowGuideOverElement(fmt::format("guide tip {} {} double", kSpotX, kSpotY)); }},
        {"GuideFloatingTipTextUI", ShowFloatingTip},
        // The level map and a level's screens.
        {"LevelMapUi", ShowLevelMap},
        {"LevelMapNewUI", ShowLevelMap},
        {"LevelChestUnlockUI", ShowLevelChestUnlock},
        {"LevelMainUI", ShowLevelHud},
        {"LevelGoalUi", ShowLevelGoal},
        {"ShopLevelUI", ShowLevelShop},
        {"LevelVictoryUi", ShowLevelVictory},
        {"NormalLevelRewardUI", [] { ShowLevelResult(fmt::format("result reward {}", kLevel), kLevel); }},
        {"LevelClockUI", ShowChallengeClock},
        {"ChallengeLevelGoalUi", ShowChallengeGoal},
        {"AddChallengeTimeUi", ShowAddTime},
        {"ChallengeVictoryUi",
         [] { ShowLevelResult(fmt::format("result challenge 212 {} 10 3", kCreature), kChallenge); }},
        {"ChallengeFailUi", [] { ShowLevelResult("result fail", kChallenge); }},
        {"WorldFogChunkMaskUI", ShowMaskFog},
        {"WorldFogMaskGuideUI", ShowMaskFogGuide},
        // The events: the fire dragon, the picture puzzle and the festival.
        {"EventFireDragonWarmUpUI", [] { ShowFireDragon<feature_screens::EventFireDragonWarmUpUI>(); }},
        {"EventFireDragonCountDownUI", [] { ShowFireDragon<feature_screens::EventFireDragonCountDownUI>(); }},
        {"EventFireDragonOpenUI", [] { ShowFireDragon<feature_screens::EventFireDragonOpenUI>(); }},
        {"EventFireDragonHelpUI", [] { ShowFireDragon<feature_screens::EventFireDragonHelpUI>(); }},
        {"WorldElementQuestUpgradeUI", ShowFireDragonNest},
        {"PuzzleWarmUpUI", [] { ShowPuzzle<feature_screens::PuzzleWarmUpUI>(kPuzzleWarmUpDays); }},
        {"PuzzleCountdownUI", [] { ShowPuzzle<feature_screens::PuzzleCountdownUI>(kPuzzleWarmUpDays); }},
        {"PuzzleOpenUI", [] { ShowPuzzle<feature_screens::PuzzleOpenUI>(kPuzzleOpenDays); }},
        {"PuzzleMainUI", [] { ShowPuzzle<screens::PuzzleMainUI>(kPuzzleOpenDays); }},
        {"PuzzleSubUI", ShowPuzzlePicture},
        {"PuzzleHelpUI", [] { ShowPuzzle<feature_screens::PuzzleHelpUI>(kPuzzleOpenDays); }},
        {"ActivityWarmUpUI", ShowFestivalComing},
        {"ActivityMainUI", Festival},
        {"ActivityMissionRewardEntryUI", Festival},
        {"ActivityPointProgressUI", Festival},
        {"Charge3BundleUIImplActivity", [] { ShowActivity<feature_screens::Charge3BundleUIImplActivity>(); }},
        // Last: the board game's coming season, which the board's other samples put back to running.
        {"RichManCountdownUI", ShowBoardComing},
    };
    return samples;
}

}  // namespace torv::ui::samples
