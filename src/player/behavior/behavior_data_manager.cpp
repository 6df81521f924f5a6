/*
 * Turns game events into counts in the player's behavior record and, from those counts and the
 * state of the world, decides which guide group starts next. `Startup` makes the one instance and
 * registers its handlers; the destructor takes them off again. A handler that depends on a count
 * raises it first and reads it back afterwards, so that order has to stay. `_behaviorInfo` may be
 * null: counting then stops and the queries fall back to a default, while lessons that need no
 * count can still start. World, map and layers are looked up anew at each use, and a missing one
 * is handled as an ordinary case.
 */
#include "player/behavior/behavior_data_manager.h"

#include <algorithm>

#include "core/framework/events/app_events.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/task/task.h"
#include "live_events/activity/activity_manager.h"
#include "live_events/features/feature_open_manager.h"
#include "player/behavior/instruction_data_manager.h"
#include "player/chains/chain_data_handler.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "player/shop/shop_data_handler.h"
#include "save/records/iap_records.h"
#include "save/records/record_enums.h"
#include "screens/level_map/level_map_new_ui.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/new_npc_show_ui.h"
#include "ui/core/screen_type.h"
#include "ui/core/ui_manager.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_up_data_handler.h"
#include "world/floating/floating_entity.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_entity.h"
#include "world/npc/commands/npc_command.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_layer.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/records/loot_orb_records.h"
#include "world/unlock/unlock_system.h"
#include "world_overlays/npc/npc_first_gain_manager.h"

namespace torv::player {
namespace {

// Both are compared with == against a counter that has just gone up by one, so each mark is hit
// once on the way up: the fifth merge finds 5 and reports it, the sixth finds 6 and matches
// nothing. Raising a counter by more than one could step over a mark.
constexpr int kFirstCount = 1, kFifthCount = 5;
using Guide = tutorial::GuideManager;
using Define = InstructionDataDefine;

/// Where the camera shows a new player's camp from, and how much of it.
constexpr glm::vec2 kFirstStartUpView{36, -10};
// Shared by the first start-up and the first opening of ActivityMainUI, so a change here alters
// both views.
constexpr float kWideViewSize = 32;
/// The free tile for one more element is searched from here, this far out.
constexpr core::Tile kEmptySearchBase{0, 33};
constexpr int kEmptySearchRadius = 50;
constexpr int kLevelMergesForMark = 2;
constexpr std::string_view kTipTap = "GuideText_TipTap", kTipDoubleTap = "GuideText_TipDoubleTap";
/// A tip's kinds: shown until the element is tapped, or until it is double-tapped.
constexpr int kTipTypeTap = 1, kTipTypeDoubleTap = 2;
/// The camp's fog chunks whose reach starts the lessons on opening them.
constexpr int kStarFogIndex = 3, kReadyFogIndex = 4;

/// A level's tutorial moments, by level id.
struct LevelGuide {
    // A groupId of 0 cannot be used in a table, because `GroupOf` returns 0 for a level without an
    // entry.
    int levelId, groupId;
};
// `OnPreLevelEnter` names the same level and group pairs to hold back the goal panel. Change the
// two together.
constexpr LevelGuide kGuideOnLevelEnter[] = {{1010, 3002}, {1000, 2001}};
// Looked up with the level being played when its goal panel closes: closing it in level 1035
// starts group 3004.
constexpr LevelGuide kGuideOnLevelGoalClose[] = {{1003, 3000}, {1035, 3004}, {1050, 3006}, {1080, 3007}};
/// The first camp groups follow each other at the end of their last steps.
constexpr struct {
    // guideId is the step that has just ended, groupId the group that follows it: the end of
    // 100204 starts 1003.
    int guideId, groupId;
} kGuideChain[] = {{100003, 1001}, {100103, 1002}, {100204, 1003}, {100306, 1004}, {100403, 1005}};
/// The level whose second merge marks the mid-level lesson, and its mark.
constexpr int kMarkedMergeLevel = 1001, kMarkedMergeGroup = 2004;

// The first entry with the level wins. Callers test the result in their `if`, so a level that is
// not listed simply starts nothing.
int GroupOf(std::span<const LevelGuide> table, int levelId) {
    for (const auto& entry : table)
        if (entry.levelId == levelId) return entry.groupId;
    return 0;
}

// Asks the guide manager every time; no copy of the answer is kept here that could go stale.
bool NotStarted(int groupId) {
    return !Guide::IsGuideGroupTriggered(groupId);
}

// Null while no world is loaded or the world has no map, so callers test it. They fetch it for
// each use and do not store it, since it belongs to the loaded map.
world::CameraOperator* Camera() {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    world::MapEntity* map = loaded ? loaded->GetMap() : nullptr;
    return map ? map->GetCameraOperator() : nullptr;
}

/// After the end of the frame in which coin reached its limit, the build-site lesson starts when
/// the board still has room for it.
Task<> StartBuildSiteGuideAtEndOfFrame() {
    // Room is judged only after the wait, so elements placed or removed during the rest of the
    // frame count. Without room nothing starts, group 4005 stays unstarted, and a later coin limit
    // can try again.
    co_await EndOfFrame{};
    if (BehaviourHelper::HasEmptyPosition()) Guide::StartGuideGroup(4005);
}

/// The lesson of a mist that an element opens starts once no starter box's card is up: the chunk
/// that wakes the element may wake a starter box in the same frame, and the lesson's talk would
/// stand over the card and its camera would leave the box behind.
Task<> StartMaskFogGuideOnceTheCardIsGone() {
    // The first wait lets a card that is asked for later in this frame open before the loop looks
    // for it. Testing at once would miss it and start the lesson too early.
    co_await EndOfFrame{};
    while (ui::UIManager::IsOpened<tutorial::NewResourceChestUI>()) co_await NextFrame{};
    Guide::StartGuideGroup(3011);
}

void SendSilent(BehaviorDataManager::SilentMission id) {
    core::EventManager::Send(core::SilentMissionEvent(id));
}

// The counting code asks for this only in a level world. The screen and goal handlers ask without
// that test and compare the result with fixed level ids.
int CurrentLevel() {
    return LevelManager::GetCurrentPlayingLevelId();
}

// A reference that no longer points to an element gives 0, so its event is still counted, under id
// 0.
int ElementIdOf(const core::ElementRef& element) {
    return element ? element->ElementID : 0;
}

}  // namespace

// The name is the key of the screen counts and of the lesson choices. Null gives an empty name,
// which the handlers treat as no screen.
std::string_view BehaviourHelper::GetSimpleName(const ui::ScreenType* type) {
    return type ? type->name : std::string_view{};
}

// A missing world or element layer reads as no room. `StartGuideOnNewElement` then takes the board
// for full, while the build-site lesson stays away.
bool BehaviourHelper::HasEmptyPosition() {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    world::ElementLayer* elements = loaded ? loaded->GetElementLayer() : nullptr;
    if (!elements) return false;
    const core::Tile found = elements->Locater().WithEmpty(kEmptySearchBase, {1, 1}, false, kEmptySearchRadius);
    return !world::ElementLocater::IsErrorPos(found);
}

// Calling this again replaces the instance: the assignment destroys the old one, whose destructor
// unregisters its handlers, before the new one's are registered. A handler added here needs its
// partner in the destructor.
void BehaviorDataManager::Startup() {
    _instance = std::make_unique<BehaviorDataManager>();
    BehaviorDataManager* self = _instance.get();
    using M = BehaviorDataManager;
    core::EventManager::Register(self, &M::OnMergeElement);
    core::EventManager::Register(self, &M::OnMergeNpc);
    core::EventManager::Register(self, &M::OnNpcDoCommandSuccess);
    core::EventManager::Register(self, &M::OnOpenUIAnimEnd);
    core::EventManager::Register(self, &M::OnCloseUIAnimEnd);
    core::EventManager::Register(self, &M::OnLevelEnter);
    core::EventManager::Register(self, &M::OnLevelComplete);
    core::EventManager::Register(self, &M::OnDailyChestClaim);
    core::EventManager::Register(self, &M::OnActiveElement);
    core::EventManager::Register(self, &M::OnActiveNpc);
    core::EventManager::Register(self, &M::OnIAPPurchases);
    core::EventManager::Register(self, &M::OnChallengeAddTime);
    core::EventManager::Register(self, &M::OnClickElement);
    core::EventManager::Register(self, &M::OnDoubleClickElement);
    core::EventManager::Register(self, &M::OnPushFloating);
    core::EventManager::Register(self, &M::OnPreLevelEnter);
    core::EventManager::Register(self, &M::OnLevelGoalClose);
    core::EventManager::Register(self, &M::OnChallengeTimeElapse70Percent);
    core::EventManager::Register(self, &M::OnNpcRest);
    core::EventManager::Register(self, &M::OnNpcSleep);
    core::EventManager::Register(self, &M::OnFogChunkValueReached);
    core::EventManager::Register(self, &M::OnDragonPowerChanged);
    core::EventManager::Register(self, &M::OnGuideStepEnd);
    core::EventManager::Register(self, &M::OnWorldSubMissionComplete);
    core::EventManager::Register(self, &M::OnOpenQuestBoxUI);
    core::EventManager::Register(self, &M::OnQuestUpgradeMissionDone);
    core::EventManager::Register(self, &M::OnPushNpc);
    core::EventManager::Register(self, &M::OnPlayerCurrencyLimit);
}

// Destroying the instance is what unregisters the handlers. Without an instance this does nothing.
void BehaviorDataManager::Shutdown() {
    _instance.reset();
}

// The handlers were registered with a plain pointer to this object, so each has to be taken off
// before the object is gone; otherwise a later event would be sent to freed memory. The list
// mirrors the one in `Startup`.
BehaviorDataManager::~BehaviorDataManager() {
    using M = BehaviorDataManager;
    core::EventManager::UnRegister(this, &M::OnMergeElement);
    core::EventManager::UnRegister(this, &M::OnMergeNpc);
    core::EventManager::UnRegister(this, &M::OnNpcDoCommandSuccess);
    core::EventManager::UnRegister(this, &M::OnOpenUIAnimEnd);
    core::EventManager::UnRegister(this, &M::OnCloseUIAnimEnd);
    core::EventManager::UnRegister(this, &M::OnLevelEnter);
    core::EventManager::UnRegister(this, &M::OnLevelComplete);
    core::EventManager::UnRegister(this, &M::OnDailyChestClaim);
    core::EventManager::UnRegister(this, &M::OnActiveElement);
    core::EventManager::UnRegister(this, &M::OnActiveNpc);
    core::EventManager::UnRegister(this, &M::OnIAPPurchases);
    core::EventManager::UnRegister(this, &M::OnChallengeAddTime);
    core::EventManager::UnRegister(this, &M::OnClickElement);
    core::EventManager::UnRegister(this, &M::OnDoubleClickElement);
    core::EventManager::UnRegister(this, &M::OnPushFloating);
    core::EventManager::UnRegister(this, &M::OnPreLevelEnter);
    core::EventManager::UnRegister(this, &M::OnLevelGoalClose);
    core::EventManager::UnRegister(this, &M::OnChallengeTimeElapse70Percent);
    core::EventManager::UnRegister(this, &M::OnNpcRest);
    core::EventManager::UnRegister(this, &M::OnNpcSleep);
    core::EventManager::UnRegister(this, &M::OnFogChunkValueReached);
    core::EventManager::UnRegister(this, &M::OnDragonPowerChanged);
    core::EventManager::UnRegister(this, &M::OnGuideStepEnd);
    core::EventManager::UnRegister(this, &M::OnWorldSubMissionComplete);
    core::EventManager::UnRegister(this, &M::OnOpenQuestBoxUI);
    core::EventManager::UnRegister(this, &M::OnQuestUpgradeMissionDone);
    core::EventManager::UnRegister(this, &M::OnPushNpc);
    core::EventManager::UnRegister(this, &M::OnPlayerCurrencyLimit);
}

// --- Counting -----------------------------------------------------------------------------------

void BehaviorDataManager::Merge(int id) {
    // Elements and npcs share these counters, keyed by their id. A merge goes into the total and
    // the item's count, and also into the camp's or the level's count when it happens there; in
    // another kind of world those two stay as they are.
    if (!_behaviorInfo) return;
    save::MergeData& merges = _behaviorInfo->MergeData;
    merges.IncrementTotalMergeTime(1);
    if (merges.TotalMergeTime == kFirstCount) SendSilent(FirstMerge);
    if (merges.TotalMergeTime == kFifthCount) SendSilent(FifthMerge);
    if (world::WorldHelper::IsCampWorld()) merges.IncrementTotalMergeTimeInCamp(1);
    merges.IncrementItemMergeTime(id, 1);
    // This has to be raised before `MarkGuideOnLevelMerge` runs, which reads it back.
    if (world::WorldHelper::IsLevelWorld()) merges.IncrementTotalMergeTimeInLevel(CurrentLevel(), 1);
}

// Forced and unforced work share the total and the item's count but are split by place. After
// three forced and two unforced collects in one level the total is up by 5, the level's forced
// count by 3 and its plain count by 2, so the plain level count is not the sum of both.
void BehaviorDataManager::Collect(int id, bool forced) {
    if (!_behaviorInfo) return;
    save::CollectData& work = _behaviorInfo->CollectData;
    work.IncrementTotalCollectTime(1);
    if (work.TotalCollectTime == kFirstCount) SendSilent(FirstCollect);
    if (work.TotalCollectTime == kFifthCount) SendSilent(FifthCollect);
    work.IncrementItemCollectTime(id, 1);
    if (forced) {
        work.IncrementTotalForceCollectTime(1);
        if (world::WorldHelper::IsCampWorld())
            work.IncrementTotalForceCollectTimeInCamp(1);
        else if (world::WorldHelper::IsLevelWorld())
            work.IncrementTotalForceCollectTimeInLevel(CurrentLevel(), 1);
    } else if (world::WorldHelper::IsLevelWorld()) {
        // Unforced work in the camp has no count of its own; it shows only in the total and the
        // item's count.
        work.IncrementTotalCollectTimeInLevel(CurrentLevel(), 1);
    }
}

// Splits forced from unforced work as `Collect` does, but keeps no count per item and sends no
// silent mission.
void BehaviorDataManager::Build(bool forced) {
    if (!_behaviorInfo) return;
    save::CollectData& work = _behaviorInfo->CollectData;
    work.IncrementTotalBuildTime(1);
    if (forced) {
        work.IncrementTotalForceBuildTime(1);
        if (world::WorldHelper::IsCampWorld())
            work.IncrementTotalForceBuildTimeInCamp(1);
        else if (world::WorldHelper::IsLevelWorld())
            work.IncrementTotalForceBuildTimeInLevel(CurrentLevel(), 1);
    } else if (world::WorldHelper::IsLevelWorld()) {
        work.IncrementTotalBuildTimeInLevel(CurrentLevel(), 1);
    }
}

void BehaviorDataManager::OnMergeElement(const core::MergeElementEvent& e) {
    // Count first, then mark: the other way round the second merge would still read 1 and the
    // third would start the lesson.
    Merge(e.ElementId);
    MarkGuideOnLevelMerge();
}

void BehaviorDataManager::OnMergeNpc(const core::MergeNpcEvent& e) {
    // The first npc stands for the whole merge, so a merge counts once however many npcs took
    // part. An empty list or a null first entry is not counted at all.
    if (e.MergeList.empty() || !e.MergeList.front()) return;
    Merge(e.MergeList.front()->NpcID());
    MarkGuideOnLevelMerge();
}

void BehaviorDataManager::MarkGuideOnLevelMerge() {
    // Equality with 2 keeps the third and later merges from asking for the group again. Without a
    // record the count reads 0 and the group never starts from here.
    if (!world::WorldHelper::IsLevelWorld() || CurrentLevel() != kMarkedMergeLevel) return;
    if (GetTotalMergeTimeInLevel(kMarkedMergeLevel) == kLevelMergesForMark) Guide::StartGuideGroup(kMarkedMergeGroup);
}

void BehaviorDataManager::OnNpcDoCommandSuccess(const core::NpcDoCommandSuccessEvent& e) {
    // Build and Collect are the command types counted; others pass without effect.
    if (!e.Command) return;
    const world::NpcCommand& command = *e.Command;
    if (command.CommandType == world::NpcCommandType::Build) {
        Build(command.IsForce);
    } else if (command.CommandType == world::NpcCommandType::Collect) {
        // The cast gives null when the target is gone or is not an element. The work then still
        // counts in the totals, under item id 0.
        const auto* element = dynamic_cast<const world::ElementBaseEntity*>(command.Target.get());
        Collect(element ? element->ElementID : 0, command.IsForce);
    }
}

void BehaviorDataManager::OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent& e) {
    const std::string_view name = BehaviourHelper::GetSimpleName(e.UIType);
    // No record means no lesson either, because the choice below depends on how often the screen
    // has opened.
    if (!_behaviorInfo || name.empty()) return;
    // A screen closed before its opening ended was never seen: a lesson about it would point at
    // nothing (a quick tap on Continue of the challenge victory), and its first opening is still
    // to come. The level map after a challenge win still keeps from jumping to the next level.
    if (e.ClosedEarly) {
        // Repeats what `StartGuideOnScreenShown` does for this screen, since that call is skipped
        // here. Keep the level and the flag the same in both places.
        if (name == "ChallengeVictoryUi" && CurrentLevel() == 1002)
            screens::LevelMapNewUI::AutoLocateLevelOnOpen = false;
        // Leaves before the count goes up, so the next opening that runs to its end still counts
        // as the first.
        return;
    }
    // Raised before it is read, so the first complete opening gives 1 and not 0.
    _behaviorInfo->UiData.IncrementUiOpenTime(name, 1);
    const int count = _behaviorInfo->UiData.GetUiOpenTime(name);
    // The shop's first showing is a hidden mission's mark, and nothing else reacts to it.
    if (name == "ShopUI" && count == kFirstCount) {
        SendSilent(FirstShopOpen);
        return;
    }
    StartGuideOnScreenShown(name, count);
}

void BehaviorDataManager::StartGuideOnScreenShown(std::string_view screen, int openCount) {
    // Screens are matched by name, so renaming one without changing it here drops its lesson
    // silently. Branches above the `first` test further down react to every complete opening,
    // those below it to the first alone.
    const bool first = openCount == kFirstCount;
    const int level = CurrentLevel();
    const auto biggest = [] { return LevelManager::GetBiggestUnlockedMainLevelId(); };
    if (screen == "LevelMapUi") {
        // The first opening takes 2000 whatever is unlocked; the biggest unlocked level matters
        // from the second one on. With 1001 as the biggest, each further opening asks for 2003
        // again, and this code leaves the repeats to `StartGuideGroup`.
        if (first) return Guide::StartGuideGroup(2000);
        const int unlocked = biggest();
        if (unlocked == 1001) return Guide::StartGuideGroup(2003);
        if (unlocked == 1002) return Guide::StartGuideGroup(2006);
        if (unlocked == 1003) {
            Guide::StartGuideGroup(2008);
            // Undoes the `false` set after the victory in level 1002. Without it the map would go
            // on opening without moving to the level.
            screens::LevelMapNewUI::AutoLocateLevelOnOpen = true;
            return;
        }
        // 3008 is asked for only until 3009 has started, which the first opening of LevelChestUI
        // does.
        if (LevelChestDataHandler::IsFull() && NotStarted(3009)) Guide::StartGuideGroup(3008);
        return;
    }
    if (screen == "NormalLevelRewardUI") {
        if (level == 1000) Guide::StartGuideGroup(2002);
        if (level == 1001) Guide::StartGuideGroup(2005);
        return;
    }
    if (screen == "ChallengeVictoryUi") {
        if (level != 1002) return;
        Guide::StartGuideGroup(2007);
        screens::LevelMapNewUI::AutoLocateLevelOnOpen = false;
        return;
    }
    if (screen == "ActivityRewardUI") {
        // Tied to the group not having started rather than to the first opening, so an opening
        // while the activity is still running does not use up the lesson.
        if (live_events::ActivityManager::GetActivityStatus() == live_events::ActivityStatus::Finished &&
            NotStarted(5002))
            Guide::StartGuideGroup(5002);
        return;
    }
    // From here on a screen has a single chance. If its own condition fails on the first opening,
    // the next one counts 2 and ends here.
    if (!first) return;
    if (screen == "LevelChestUI") return Guide::StartGuideGroup(3009);
    if (screen == "WorldSuperDeadTipsUI") return Guide::StartGuideGroup(3001);
    if (screen == "BookUi") {
        // 4009 and 4010 shut each other out: this line skips 4010 once 4009 has started, and
        // `OnNpcSleep` skips 4009 once 4010 has.
        if (NotStarted(4009)) Guide::StartGuideGroup(4010);
        return;
    }
    if (screen == "ActivityMainUI") {
        // Tested before the camera moves, because with guides off the view would be widened with
        // no lesson to follow.
        if (!Guide::IsOpenGuide()) return;
        // The whole festival island, widened about the view's centre: its lower-left corner would
        // leave the island up and to the right, the further the wider the window.
        if (world::CameraOperator* camera = Camera()) camera->SetTo(camera->Center(), kWideViewSize);
        return Guide::StartGuideGroup(5000);
    }
    if (screen == "RichManMainUI") Guide::StartGuideGroup(5005);
}

void BehaviorDataManager::OnCloseUIAnimEnd(const core::CloseUIAnimEndEvent& e) {
    const std::string_view name = BehaviourHelper::GetSimpleName(e.UIType);
    // Counting needs the record; the lesson below does not and goes on without it.
    if (_behaviorInfo && !name.empty()) _behaviorInfo->UiData.IncrementUiCloseTime(name, 1);
    if (name != "EventFireDragonOpenUI" || !NotStarted(5003)) return;
    // Both puzzle screens are told to close before the group starts, so that it does not begin
    // with them left open.
    ui::UIManager::CloseUI(ui::UIManager::FindUI("PuzzleWarmUpUI"));
    ui::UIManager::CloseUI(ui::UIManager::FindUI("PuzzleOpenUI"));
    Guide::StartGuideGroup(5003);
}

void BehaviorDataManager::OnLevelEnter(const core::LevelEnterEvent& e) {
    if (_behaviorInfo) _behaviorInfo->LevelData.IncrementLevelEnterTime(e.LevelId, 1);
    // Independent of the record, so the lesson starts even when the entry could not be counted.
    if (const int group = GroupOf(kGuideOnLevelEnter, e.LevelId)) Guide::StartGuideGroup(group);
}

void BehaviorDataManager::OnPreLevelEnter(const core::PreLevelEnterEvent& e) {
    // The goal panel of these levels waits for the lesson that shows it; with guides off no lesson
    // would come, and the level would never begin.
    if (!Guide::IsOpenGuide()) return;
    // Each pair must also be in `kGuideOnLevelEnter`, which starts the group the panel waits for.
    // Once the group has started, a further visit leaves the panel alone, as no lesson would come
    // to show it. This relies on the event arriving before the level's enter event, which starts
    // the group.
    if ((e.LevelId == 1000 && NotStarted(2001)) || (e.LevelId == 1010 && NotStarted(3002)))
        LevelManager::SetNextLevelGoalIsControlByGuide();
}

void BehaviorDataManager::OnLevelGoalClose(const core::LevelGoalCloseEvent&) {
    // The level comes from the level manager; nothing is read from the event.
    if (const int group = GroupOf(kGuideOnLevelGoalClose, CurrentLevel())) Guide::StartGuideGroup(group);
}

void BehaviorDataManager::OnChallengeTimeElapse70Percent(const core::ChallengeLevelTimeElapse70PercentEvent&) {
    Guide::StartGuideGroup(3005);
}

void BehaviorDataManager::OnNpcRest(const core::NpcRestEvent&) {
    Guide::StartGuideGroup(4001);
}

void BehaviorDataManager::OnNpcSleep(const core::NpcSleepEvent& e) {
    // Of interest only when the sleep is new, after 2008 has started and as long as BookUi has not
    // led to 4010.
    if (!e.IsNew || !Guide::IsGuideGroupTriggered(2008) || !NotStarted(4010)) return;
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::NpcLayer* npcs = loaded ? loaded->GetNpcLayer() : nullptr;
    // One npc still awake is enough to hold the lesson back, and a later sleep event tests again.
    if (npcs && npcs->IsAllNpcSleep()) Guide::StartGuideGroup(4009);
}

void BehaviorDataManager::OnFogChunkValueReached(const core::FogChunkValueReachedEvent& e) {
    // The two indices mean chunks of the camp; a chunk with the same id in another world must not
    // start these lessons.
    if (!world::WorldHelper::IsCampWorld()) return;
    if (e.Id == kReadyFogIndex) Guide::StartGuideGroup(4007);
    // The first new star element starts the same group in `StartGuideOnNewElement`, so the lesson
    // can come by either way.
    if (e.Id == kStarFogIndex) Guide::StartGuideGroup(4006);
}

void BehaviorDataManager::OnDragonPowerChanged(const core::DragonPowerChangedEvent& e) {
    // Uses >= because power can jump past the limit: with a limit of 50, a step from 45 to 60
    // still starts the lesson. The cheap test comes first, so the feature table is no longer
    // searched once the group has started.
    if (NotStarted(4000) && e.Current >= GetDailyTradeUnlockDragonPower()) Guide::StartGuideGroup(4000);
}

void BehaviorDataManager::OnGuideStepEnd(const core::GuideStepEndEvent& e) {
    for (const auto& link : kGuideChain)
        if (link.guideId == e.GuideID) Guide::StartGuideGroup(link.groupId);
}

void BehaviorDataManager::OnWorldSubMissionComplete(const core::WorldSubMissionCompleteEvent&) {
    if (world::WorldHelper::IsActivityWorld() && NotStarted(5001)) Guide::StartGuideGroup(5001);
}

void BehaviorDataManager::OnOpenQuestBoxUI(const core::OpenQuestBoxUIEvent& e) {
    // Each group has its own guard, so a player who opens the box before and after finishing the
    // mission gets both lessons.
    const int group = e.IsMissionDone ? 4012 : 4011;
    if (NotStarted(group)) Guide::StartGuideGroup(group);
}

void BehaviorDataManager::OnQuestUpgradeMissionDone(const core::QuestUpgradeMissionDoneEvent& e) {
    if (!NotStarted(5004)) return;
    // An entity that still waits on a mission leaves the group unstarted for a later event. An
    // event without an entity does not hold it back.
    if (e.Entity && world::ElementUpDataHandler::IsWaitMission(*e.Entity)) return;
    Guide::StartGuideGroup(5004);
}

void BehaviorDataManager::OnPushNpc(const core::PushNpcEvent& e) {
    if (!e.IsNew || !e.Master || e.Master->IsEnemy()) return;
    const int id = e.Master->NpcID();
    // An npc already recorded in the chains is not presented. The record therefore must not be
    // written before this event arrives, or the npc's first showing is lost.
    if (ChainDataHandler::IsRecorded(id)) return;
    if (auto* presenter = world_overlays::NpcFirstGainManager::Instance()) presenter->OnFindNewNpc(id);
}

void BehaviorDataManager::OnPlayerCurrencyLimit(const core::PlayerCurrencyLimitEvent& e) {
    if (e.CurType != core::CurrencyType::Coin) return;
    // A player who has bought this shop item before, or whose shop is not open yet, gets no lesson
    // in the camp. Room on the board is tested later, inside the routine.
    if (world::WorldHelper::IsCampWorld() && NotStarted(4005) &&
        ShopDataHandler::GetBuyCount(Define::CoinBuildSiteShopID) == 0 &&
        live_events::FeatureOpenManager::IsShopOpen()) {
        Routines::Start(StartBuildSiteGuideAtEndOfFrame(), GetLifeline());
        return;
    }
    if (world::WorldHelper::IsLevelWorld() && NotStarted(3010)) Guide::StartGuideGroup(3010);
}

void BehaviorDataManager::OnLevelComplete(const core::LevelCompleteEvent& e) {
    if (_behaviorInfo) _behaviorInfo->LevelData.IncrementLevelCompleteTime(e.LevelId, 1);
}

void BehaviorDataManager::OnDailyChestClaim(const core::DailyChestClaimEvent&) {
    if (!_behaviorInfo) return;
    _behaviorInfo->IncrementDailyChestCollectTime(1);
    // Goes by the count in the record, so without a record the first claim starts nothing.
    if (_behaviorInfo->DailyChestCollectTime == kFirstCount) Guide::StartGuideGroup(4008);
}

void BehaviorDataManager::OnActiveElement(const core::ActiveElementEvent& e) {
    // An element on land still under fog or dead is not counted.
    if (!_behaviorInfo || !e.IsUnlock) return;
    const int id = ElementIdOf(e.Master);
    // Counts every unlocked activation, while the next line counts only new elements: one that
    // arrives new and is activated again later ends with 2 here and 1 there. The text tip uses
    // this count, the lessons the other.
    _behaviorInfo->ActiveElementData.IncActiveTimeWithoutIsNew(id);
    if (e.IsNew) _behaviorInfo->ActiveElementData.IncActiveTime(id);
    // An event without an element has been counted under id 0 by now; there is nothing to show a
    // tip on.
    if (!e.Master) return;
    ShowElementTextTip(*e.Master, _behaviorInfo->ActiveElementData.GetActiveTimeWithoutIsNew(id));
    // Has to stay after `IncActiveTime`, because the lesson compares that count with 1 and 2.
    if (e.IsNew) StartGuideOnNewElement(*e.Master);
}

void BehaviorDataManager::StartGuideOnNewElement(const world::ElementMainEntity& element) {
    // The tests form a ladder in which a `return` ends the search, so their order is their
    // priority. Moving one changes which lesson wins when several apply.
    const int id = element.ElementID;
    const int count = GetElementActiveTime(id);
    const auto* row = design_data::ConfElement::Get(id);
    // An id without a table row counts as Normal and so skips the Point and Box branches.
    const design_data::ElementType type = row ? row->Type : design_data::ElementType::Normal;
    // Does not return, so the second such element can start 1006 and, on a full board, 4003 as
    // well.
    if (count == 2 && id == Define::YellowEggElementId) Guide::StartGuideGroup(1006);
    if (id == Define::HouseLevel1ID) return Guide::StartGuideGroup(1007);
    if (count == 1 && id == Define::StarID) return Guide::StartGuideGroup(4006);
    if (type == design_data::ElementType::Point) return Guide::StartGuideGroup(3003);
    if (id == Define::PurpleStarID) return Guide::StartGuideGroup(4002);
    // Stands before the box test, so a starter box that arrives on a full board starts this lesson
    // instead of opening its card, until 4003 has started.
    if (NotStarted(4003) && !BehaviourHelper::HasEmptyPosition()) return Guide::StartGuideGroup(4003);
    if (type == design_data::ElementType::Box && element.Info) {
        const int box = element.Info->BoxId;
        const auto& starters = design_data::ConfRuleStarterBox::Data.Rows();
        // Only boxes listed in the starter table get the card; for other boxes the search simply
        // goes on.
        if (std::ranges::any_of(starters, [box](const auto& starter) { return starter.BoxID == box; }))
            ui::UIManager::OpenUI<tutorial::NewResourceChestUI>(id);
    }
    // Reached after a card was opened too, which is why the lesson goes through a routine that
    // waits for the card to close.
    if (NotStarted(3011) && IsMaskFogTargetElement(id))
        Routines::Start(StartMaskFogGuideOnceTheCardIsGone(), GetLifeline());
}

void BehaviorDataManager::OnActiveNpc(const core::ActiveNpcEvent& e) {
    // Npcs are counted in the same table as new elements, so `GetElementActiveTime` answers for
    // npc ids as well.
    if (_behaviorInfo && e.IsActive && e.Master) _behaviorInfo->ActiveElementData.IncActiveTime(e.Master->NpcID());
}

void BehaviorDataManager::OnIAPPurchases(const core::IAPPurchasesEvent& e) {
    // Failed purchases leave both the count and the recorded charge unchanged.
    if (!_behaviorInfo || !e.Success) return;
    _behaviorInfo->PurchaseData.IncrementPurchaseSuccessCount();
    _behaviorInfo->PurchaseData.RecordCharge(e.ChargeID, e.Price);
}

void BehaviorDataManager::OnChallengeAddTime(const core::ChallengeAddTimeEvent&) {
    if (_behaviorInfo) _behaviorInfo->IncrementChallengeAddTimeCount(1);
}

void BehaviorDataManager::OnClickElement(const core::ClickElementEvent& e) {
    // More than a statistic: once this is above 0, `ShowElementTextTip` no longer shows the tap
    // tip for that element id. The double-tap count below does the same for its tip.
    if (_behaviorInfo) _behaviorInfo->ActiveElementData.IncClickTime(ElementIdOf(e.Master));
}

void BehaviorDataManager::OnDoubleClickElement(const core::DoubleClickElementEvent& e) {
    if (_behaviorInfo) _behaviorInfo->ActiveElementData.IncDoubleClickTime(ElementIdOf(e.Master));
}

void BehaviorDataManager::OnPushFloating(const core::PushFloatingEvent& e) {
    if (!_behaviorInfo) return;
    _behaviorInfo->ActiveElementData.IncCreateFloatingTimes();
    // The count already includes this floating entity, so the first one is passed as 1.
    if (e.Entity) ShowFloatingTextTip(*e.Entity, _behaviorInfo->ActiveElementData.CreateFloatingTimes);
}

// --- Scene --------------------------------------------------------------------------------------

void BehaviorDataManager::SetCurrentSceneType(SceneType scene, std::string_view sceneName) {
    if (_behaviorInfo) _behaviorInfo->SetCurrentSceneType(scene);
    // Sent even without a record, so the statistics follow the scene in any case.
    sdk::AnalyzerTD::SuperProperty::UpdateCurrentScene(sceneName);
}

BehaviorDataManager::SceneType BehaviorDataManager::GetCurrentSceneType() const {
    // StartUp also stands for "no record", so callers cannot tell the two apart. The last scene
    // behaves the same way.
    return _behaviorInfo ? _behaviorInfo->CurrentSceneType : SceneType::StartUp;
}

BehaviorDataManager::SceneType BehaviorDataManager::GetLastSceneType() const {
    return _behaviorInfo ? _behaviorInfo->LastSceneType : SceneType::StartUp;
}

// --- Queries ------------------------------------------------------------------------------------

int BehaviorDataManager::GetTotalMergeTime() const {
    return _behaviorInfo ? _behaviorInfo->MergeData.TotalMergeTime : 0;
}
int BehaviorDataManager::GetTotalMergeTimeInCamp() const {
    return _behaviorInfo ? _behaviorInfo->MergeData.TotalMergeTimeInCamp : 0;
}
int BehaviorDataManager::GetTotalMergeTimeInLevel(int levelId) const {
    return _behaviorInfo ? _behaviorInfo->MergeData.GetTotalMergeTimeInLevel(levelId) : 0;
}
int BehaviorDataManager::GetItemMergeTime(int id) const {
    return _behaviorInfo ? _behaviorInfo->MergeData.GetItemMergeTime(id) : 0;
}
int BehaviorDataManager::GetJarItemDispatchTime(int id) const {
    return _behaviorInfo ? _behaviorInfo->MergeData.GetJarItemDispatchTime(id) : 0;
}
void BehaviorDataManager::IncrementJarItemDispatchTime(int id) {
    // No event handler here raises this count; whoever dispatches the item has to call this.
    if (_behaviorInfo) _behaviorInfo->MergeData.IncrementJarItemDispatchTime(id, 1);
}
int BehaviorDataManager::GetTotalCollectTime() const {
    return _behaviorInfo ? _behaviorInfo->CollectData.TotalCollectTime : 0;
}
int BehaviorDataManager::GetItemCollectTime(int id) const {
    return _behaviorInfo ? _behaviorInfo->CollectData.GetItemCollectTime(id) : 0;
}
int BehaviorDataManager::GetForceWorkTime() const {
    // Forced collecting and forced building together: 3 and 2 give 5. Unforced work is not part of
    // it.
    return _behaviorInfo
               ? _behaviorInfo->CollectData.TotalForceCollectTime + _behaviorInfo->CollectData.TotalForceBuildTime
               : 0;
}
int BehaviorDataManager::GetForceWorkTimeInCamp() const {
    return _behaviorInfo ? _behaviorInfo->CollectData.TotalForceCollectTimeInCamp +
                               _behaviorInfo->CollectData.TotalForceBuildTimeInCamp
                         : 0;
}
int BehaviorDataManager::GetForceWorkTimeInLevel(int levelId) const {
    if (!_behaviorInfo) return 0;
    // Looks up with `find`, so asking about a level adds no entry. A level missing from one map
    // adds 0: four forced collects and no forced build give 4.
    const auto count = [levelId](const save::CountMap& map) {
        const auto it = map.find(levelId);
        return it == map.end() ? 0 : it->second;
    };
    return count(_behaviorInfo->CollectData.TotalForceCollectTimeInLevel) +
           count(_behaviorInfo->CollectData.TotalForceBuildTimeInLevel);
}
int BehaviorDataManager::GetUiOpenTime(const ui::ScreenType& type) const {
    // Goes through the same name lookup as the handlers, so both use the same key. Openings that
    // were cut short are not included, so this can be lower than the close count.
    return _behaviorInfo ? _behaviorInfo->UiData.GetUiOpenTime(BehaviourHelper::GetSimpleName(&type)) : 0;
}
int BehaviorDataManager::GetUiCloseTime(const ui::ScreenType& type) const {
    return _behaviorInfo ? _behaviorInfo->UiData.GetUiCloseTime(BehaviourHelper::GetSimpleName(&type)) : 0;
}
int BehaviorDataManager::GetLevelEnterTime(int levelId) const {
    return _behaviorInfo ? _behaviorInfo->LevelData.GetLevelEnterTime(levelId) : 0;
}
int BehaviorDataManager::GetLevelCompleteTime(int levelId) const {
    return _behaviorInfo ? _behaviorInfo->LevelData.GetLevelCompleteTime(levelId) : 0;
}
int BehaviorDataManager::GetElementActiveTime(int id) const {
    // New elements and active npcs only; repeated activations of an element are in a separate
    // count.
    return _behaviorInfo ? _behaviorInfo->ActiveElementData.GetActiveTime(id) : 0;
}
int BehaviorDataManager::GetElementClickTime(int id) const {
    return _behaviorInfo ? _behaviorInfo->ActiveElementData.GetClickTime(id) : 0;
}
int BehaviorDataManager::GetElementDoubleClickTime(int id) const {
    return _behaviorInfo ? _behaviorInfo->ActiveElementData.GetDoubleClickTime(id) : 0;
}
int BehaviorDataManager::GetChallengeAddTimeCount() const {
    return _behaviorInfo ? _behaviorInfo->ChallengeAddTimeCount : 0;
}
bool BehaviorDataManager::IsFirstStartUp() const {
    // A missing record reads as not the first start-up.
    return _behaviorInfo && _behaviorInfo->IsFirstStartUp;
}
void BehaviorDataManager::FirstStartUp() {
    if (_behaviorInfo) _behaviorInfo->SetIsFirstStartUp(true);
    // The view is set before the group starts, so its first step already finds the wide view. With
    // no map loaded the camera is skipped and the group starts all the same.
    if (world::CameraOperator* camera = Camera()) camera->SetTo(kFirstStartUpView, kWideViewSize);
    Guide::StartGuideGroup(1000);
}
int BehaviorDataManager::GetPurchaseSuccessCount() const {
    return _behaviorInfo ? _behaviorInfo->PurchaseData.GetPurchaseSuccessCount() : 0;
}
double BehaviorDataManager::GetPurchaseTotalCharge() const {
    // Brought to float so that it is compared in the same precision as the booked total; a double
    // 9.99 and a float 9.99 are not equal.
    const float counted = _behaviorInfo ? static_cast<float>(_behaviorInfo->PurchaseData.GetTotalCharge()) : 0.0f;
    const float booked = PlayerManager::IsInited() ? PlayerManager::GetIAPInfo().TotalPrice : 0.0f;
    // Takes the larger of two totals, not their sum: 4.99 counted and 9.98 booked give about 9.98.
    // The USD total below comes from the behavior record alone.
    return std::max(counted, booked);
}
double BehaviorDataManager::GetPurchaseTotalChargeInUSD() const {
    return _behaviorInfo ? _behaviorInfo->PurchaseData.GetTotalChargeInUSD() : 0;
}
int BehaviorDataManager::GetCurrentChargeID() const {
    // -1 marks a missing record here, where the counts use 0.
    return _behaviorInfo ? _behaviorInfo->PurchaseData.GetCurrentChargeId() : -1;
}

bool BehaviorDataManager::IsPositionsAllUnlock(std::span<const core::Tile> positions) {
    // An empty list gives true even with no world loaded, because `all_of` has nothing to test.
    // With at least one tile, a missing world or unlock system gives false.
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::UnlockSystem* unlock = loaded ? loaded->GetUnlockSys() : nullptr;
    return std::ranges::all_of(positions, [unlock](core::Tile t) { return unlock && unlock->IsUnlockPosition(t); });
}

bool BehaviorDataManager::IsLootOrbLayerContainElement(int elementId) {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    // No world reads as "not contained". Empty entries among the orbs and their items are skipped.
    if (!loaded) return false;
    for (const auto& orb : loaded->GetLootOrbInfo().LootOrbInfoList)
        if (orb &&
            std::ranges::any_of(orb->ItemList, [elementId](const auto& item) { return item && item->Id == elementId; }))
            return true;
    return false;
}

int BehaviorDataManager::GetDailyTradeUnlockDragonPower() {
    for (const auto& row : design_data::ConfRuleFeature::Data.Rows())
        if (row.Name == design_data::RuleFeatureName::DailyTrade) return row.UnlockPower;
    // With no such row the limit is 0, so `OnDragonPowerChanged` accepts any power from 0 up.
    return 0;
}

bool BehaviorDataManager::IsMaskFogTargetElement(int elementId) {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::FogLayer* fog = loaded ? loaded->GetFogLayer() : nullptr;
    // Without a fog layer no element is a target, and the mist lesson is not started.
    if (!fog) return false;
    const auto chunks = fog->GetChunkList();
    return std::ranges::any_of(
        chunks, [elementId](const world::FogChunk* chunk) { return chunk && chunk->GetFogElementId() == elementId; });
}

void BehaviorDataManager::ShowElementTextTip(const world::ElementMainEntity& element, int activeCount) {
    // The tests below only take the tip away: the feature switch, the element's table row, what
    // the player has already done with this element id, and how often it has been active.
    if (!live_events::FeatureOpenManager::IsElementGuideOpen()) return;
    const auto* row = design_data::ConfElement::Get(element.ElementID);
    if (!row || !row->TipArrow) return;
    const BehaviorDataManager* self = Instance();
    // One tap on any element with this id ends its tap tip. Without an instance the counts cannot
    // be read, and this test does not hold the tip back.
    if (row->TipType == kTipTypeTap && self && self->GetElementClickTime(element.ElementID) > 0) return;
    if (row->TipType == kTipTypeDoubleTap && self && self->GetElementDoubleClickTime(element.ElementID) > 0) return;
    // The limit itself still shows: with a limit of 3, the third activation has the tip and the
    // fourth does not.
    if (activeCount > Define::TextTipShowCount) return;
    const bool doubleTap = row->TipType == kTipTypeDoubleTap;
    // In a level the double-tap tip needs at least one npc to be there; elsewhere it appears
    // without this test.
    if (doubleTap && world::WorldHelper::IsLevelWorld()) {
        const world::GameWorld* loaded = world::WorldManager::GetWorld();
        const world::NpcLayer* npcs = loaded ? loaded->GetNpcLayer() : nullptr;
        if (!npcs || npcs->GetNpcCount() == 0) return;
    }
    // Only the double-tap type is told apart, so a row with any other type gets the tap text.
    Guide::ShowElementTipText(element, element.TipOffset(), doubleTap ? kTipDoubleTap : kTipTap, true, doubleTap);
}

void BehaviorDataManager::ShowFloatingTextTip(const core::GameEntity& floating, int createCount) {
    if (createCount <= Define::FloatingTextTipShowCount) Guide::ShowFloatingTipText(floating.GetTransform(), kTipTap);
}

int BehaviorDataManager::GetGuideQuestTargetId(int guideId) {
    // Falls from one source to the next: the first certain id, else the first chain id, else 0.
    // Certain ids {7, 8} with chain id {3} give 7. An unknown guide or quest gives 0 as well.
    const auto* guide = design_data::ConfGuide::Get(guideId);
    const auto* quest = guide ? design_data::ConfQuest::Get(guide->Quest) : nullptr;
    if (!quest) return 0;
    if (!quest->CertainID.empty()) return quest->CertainID.front();
    return quest->ChainID.empty() ? 0 : quest->ChainID.front();
}

}  // namespace torv::player
