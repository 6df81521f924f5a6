/*
 * Builds the catalogue of tutorial groups, each an ordered list of steps that carry their own
 * guide ids, and keeps it for the life of the process or until Reset(). The first GetGuideGroup()
 * or GetAllGuideGroups() call finds the storage empty and runs InitGuideGroups(), which lets one
 * function per theme fill a map. Those functions chain calls on the Steps builder, whose order
 * fixes both the playing order and the ids. Callbacks and conditions are only stored during the
 * build and run later, when their step plays.
 */
#include "tutorial/core/guide_define.h"

#include <utility>
#include <vector>

#include "catalog/res_define.h"
#include "live_events/features/feature_open_manager.h"
#include "player/behavior/instruction_data_manager.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_manager.h"
#include "tutorial/core/guide_group.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/steps/activity_steps.h"
#include "tutorial/steps/board_game_steps.h"
#include "tutorial/steps/book_steps.h"
#include "tutorial/steps/camera_steps.h"
#include "tutorial/steps/element_steps.h"
#include "tutorial/steps/fog_steps.h"
#include "tutorial/steps/level_chest_steps.h"
#include "tutorial/steps/level_map_steps.h"
#include "tutorial/steps/level_steps.h"
#include "tutorial/steps/merge_hint_steps.h"
#include "tutorial/steps/mission_steps.h"
#include "tutorial/steps/navigation_steps.h"
#include "tutorial/steps/quest_box_steps.h"
#include "tutorial/steps/shop_steps.h"
#include "tutorial/steps/talk_steps.h"
#include "tutorial/steps/world_wait_steps.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "ui/core/ui_manager.h"
#include "world/query/world_helper.h"

namespace torv::tutorial {
namespace {

using Define = player::InstructionDataDefine;
using Callback = GuideStep::Callback;

/// A camera size of -1 keeps the size the camera has.
constexpr float kKeepCameraSize = -1;
/// The step of group 3000 whose guide id breaks the group × 100 + position rule.
constexpr int kLevelMergeGuideId = 30002;
// Shop tab numbers passed to the buying steps: the free tab in group 1006, the level tab in group
// 3005 and the build tab in group 4005.
constexpr int kShopTabFree = 1, kShopTabLevel = 2, kShopTabBuild = 3;

// Returns a callback and does not hide anything itself. It is given to the talk that follows a
// focusing step, so the mask stays up while the talk explains what is in focus and goes when the
// talk finishes.
Callback HideMask() {
    return [] { GuideManager::HideMask(); };
}

// The counterpart of HideMask() for the dead-land mask, which is a UI of its own and has to be
// closed by its type. Group 1002 uses it after FocusOnDead.
Callback CloseDeadLandMask() {
    return [] { ui::UIManager::CloseUI<GuideMaskUIDead>(); };
}

// False outside a level world, when there is no level controller, and once the level is over. The
// null check has to stay ahead of IsOver(), since the controller can be absent.
bool IsLevelRunning() {
    const player::LevelController* level = player::LevelManager::GetLevelController();
    return world::WorldHelper::IsLevelWorld() && level && !level->IsOver();
}

/// One group's steps in order; each gets its group's guide id for its position.
class Steps {
public:
    explicit Steps(int groupId) : _groupId(groupId) {}

    /// The guide id of the next step.
    int Next() const { return _groupId * 100 + static_cast<int>(_steps.size()); }

    // Appends a step under the id its position gives. Guide ids therefore follow from order:
    // inserting or removing a step shifts the id of each later step in the group, and with it the
    // guide table row and the saved current guide id that refer to it.
    template <class Kind, class... A>
    Steps& Add(A&&... args) {
        // Next() is read before the step is stored, so the first step of group 1000 gets 1000 *
        // 100 + 0 = 100000 and the second 100001. A group has room for 100 steps; the next id
        // would be 100100, the first of group 1001.
        return AddAs<Kind>(Next(), std::forward<A>(args)...);
    }
    // Appends a step under an id chosen by the caller. The step still takes up a position, so the
    // ones after it are numbered as if it had followed the rule.
    template <class Kind, class... A>
    Steps& AddAs(int guideId, A&&... args) {
        // The guide id is passed ahead of the other arguments, so each step type used here must
        // take it as its first constructor parameter.
        _steps.push_back(std::make_unique<Kind>(guideId, std::forward<A>(args)...));
        return *this;
    }

    // The two flags tell the talk what to hold still while it shows: the first the world, the
    // second the npcs. A null callback means there is nothing to run at the end.
    Steps& Talk(Callback finish = nullptr) { return Add<TalkStep>(false, false, std::move(finish)); }
    Steps& TalkWorldPaused(Callback finish = nullptr) { return Add<TalkStep>(true, false, std::move(finish)); }
    Steps& TalkNpcPaused(Callback finish = nullptr) { return Add<TalkStep>(false, true, std::move(finish)); }
    Steps& ActivityTalk(Callback finish = nullptr) { return Add<ActivityTalkStep>(false, false, std::move(finish)); }
    // The qualified name is needed because inside this class plain Wait means this method, not the
    // step type.
    Steps& Wait(float seconds, bool pauseWorld = false) { return Add<tutorial::Wait>(seconds, pauseWorld); }
    // Without an action the step is built with a null one, as for the last two steps of group
    // 1003.
    Steps& Mission(std::unique_ptr<GuideAction> action = nullptr) { return Add<MissionStep>(std::move(action)); }
    // The action needs the same guide id as the step that owns it. Next() is read here before
    // Mission() appends that step, so both get one id: in group 1001, where three steps come
    // before, it is 100103.
    Steps& MissionUnlockFog() { return Mission(std::make_unique<UnlockFogAction>(Next(), false)); }

    // Moves the steps into the group, which owns them from then on. Call it once and last, as the
    // builder has no steps left afterwards.
    std::unique_ptr<GuideGroup> Build() { return std::make_unique<GuideGroup>(_groupId, std::move(_steps)); }

private:
    int _groupId;
    std::vector<std::unique_ptr<GuideStep>> _steps;
};

// Returns the base pointer type that Mission() takes, so a chain can name the concrete action and
// its arguments inline.
template <class Kind, class... A>
std::unique_ptr<GuideAction> Action(A&&... args) {
    return std::make_unique<Kind>(std::forward<A>(args)...);
}

// --- The first camp visit ---------------------------------------------------------------------

void FirstCampVisit(GuideDefine::Groups& groups) {
    // Four steps, with ids 100000 to 100003. The camera moves to the tile and takes size 7 before
    // the talk, so the player is already looking at the place when the merge is asked for.
    groups[GuideDefine::GROUP_1000] = Steps(GuideDefine::GROUP_1000)
                                          .Wait(0.5f)
                                          .Add<MoveToTile>(core::Tile{2, 36}, 7.f, 1.5f)
                                          .Talk()
                                          .Mission(Action<MergeAnyAction>(1920901))
                                          .Build();
    groups[GuideDefine::GROUP_1001] =
        Steps(GuideDefine::GROUP_1001).Talk().Add<FocusOnFog>().Talk(HideMask()).MissionUnlockFog().Build();
    // The talk about the dead land closes that mask before the camera moves on. The move passes
    // kKeepCameraSize, so the view shifts without zooming.
    groups[GuideDefine::GROUP_1002] = Steps(GuideDefine::GROUP_1002)
                                          .Add<FocusOnDead>()
                                          .Talk(CloseDeadLandMask())
                                          .Add<MoveToTile>(core::Tile{1, 34}, kKeepCameraSize, 1.5f)
                                          .Talk()
                                          .Mission(Action<MergeAnyAction>(1000001))
                                          .Build();
    // Talks alternate with missions. The last two missions carry no action of their own, yet each
    // takes an id, 100305 and 100306.
    groups[GuideDefine::GROUP_1003] = Steps(GuideDefine::GROUP_1003)
                                          .Talk()
                                          .Mission(Action<CollectElementAction>(std::vector<int>{1000002}))
                                          .Talk()
                                          .Mission(Action<ClickElementAction>(10002))
                                          .Talk()
                                          .Mission()
                                          .Mission()
                                          .Build();
    // The click comes before the merge, and the merge action is told to bring its elements into
    // view.
    groups[GuideDefine::GROUP_1004] =
        Steps(GuideDefine::GROUP_1004)
            .Add<FocusOnElement>()
            .Talk(HideMask())
            .Mission(Action<ClickElementAction>(std::vector<int>{2000203}))
            .Mission(Action<MergeAnyAction>(2000200, MergeAnyAction::Framing::BringIntoView))
            .Build();
    // The fog has to be unlocked before the mission entry's unlock animation plays; the short wait
    // keeps the two apart.
    groups[GuideDefine::GROUP_1005] = Steps(GuideDefine::GROUP_1005)
                                          .Talk()
                                          .Add<FocusOnFog>()
                                          .Talk()
                                          .MissionUnlockFog()
                                          .Wait(0.2f)
                                          .Add<PlayUnlockAnimMission>()
                                          .Build();
    // The shop's unlock animation comes before the step that asks for a click on the shop. The
    // shop is closed again before the egg merge, which takes place in the camp behind it.
    groups[GuideDefine::GROUP_1006] = Steps(GuideDefine::GROUP_1006)
                                          .Talk()
                                          .Add<PlayUnlockAnimShop>()
                                          .Talk()
                                          .Add<ClickShop>()
                                          .Add<BuyShopItemFreeWithShopId>(kShopTabFree, 210, false)
                                          .Wait(1.f)
                                          .Add<CloseShopWeak>()
                                          .Add<MergeElement>(Define::YellowEggElementId)
                                          .Add<UnlockFogStep>(1.f)
                                          .Talk()
                                          .Build();
    // The mask goes down with the first talk, before the step that waits for the npcs to sleep.
    // The level entry is unlocked and focused only after that, and the click on it ends the group.
    groups[GuideDefine::GROUP_1007] = Steps(GuideDefine::GROUP_1007)
                                          .Add<FocusOnElement>()
                                          .TalkNpcPaused(HideMask())
                                          .Add<CleanAllNpcEnduranceAndWaitingAllSleep>()
                                          .TalkWorldPaused()
                                          .Add<PlayUnlockAnimLevel>()
                                          .Add<FocusOnNavLevel>()
                                          .Talk()
                                          .Add<ClickNavLevel>(false)
                                          .Build();
}

// --- Levels and the level map -----------------------------------------------------------------

void FirstLevels(GuideDefine::Groups& groups) {
    groups[GuideDefine::GROUP_2000] = Steps(GuideDefine::GROUP_2000)
                                          .Talk()
                                          .Add<ClickLevelItemMasked>(1000)
                                          .Add<ClickLevelStartButtonMasked>()
                                          .Build();
    groups[GuideDefine::GROUP_2001] =
        Steps(GuideDefine::GROUP_2001).Add<ShowLevelGoal>(false).Talk().Add<ScheduleAndWaitLevelGoalClose>(1.f).Build();
    // The reward step is added twice because the player picks twice here; group 2005 has a single
    // pick.
    groups[GuideDefine::GROUP_2002] = Steps(GuideDefine::GROUP_2002)
                                          .Wait(1.5f)
                                          .Talk()
                                          .Add<ChooseNormalLevelRewardWeak>()
                                          .Add<ChooseNormalLevelRewardWeak>()
                                          .Build();
    // The second step lasts until the level has loaded, so the camera move, the talk and the goal
    // display that follow take place in the level and not on the level map.
    groups[GuideDefine::GROUP_2003] =
        Steps(GuideDefine::GROUP_2003)
            .Wait(2.f)
            .Add<ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide>()
            .Add<MoveToTile>(core::Tile{3, 2}, kKeepCameraSize, 0.5f)
            .Talk()
            .Add<ShowLevelGoal>(true)
            .Build();
    groups[GuideDefine::GROUP_2005] =
        Steps(GuideDefine::GROUP_2005).Wait(1.5f).Talk().Add<ChooseNormalLevelRewardWeak>().Build();
    groups[GuideDefine::GROUP_2006] =
        Steps(GuideDefine::GROUP_2006).Wait(2.f).Talk().Add<ClickLevelStartButtonMasked>().Build();
    groups[GuideDefine::GROUP_2007] =
        Steps(GuideDefine::GROUP_2007).Wait(0.5f).Talk().Add<ClickDoubleChallengeRewardWeak>().Build();
    // The click back to the camp carries a callback that wakes the npcs, which group 1007 had sent
    // to sleep. The lambda runs with that step, not while the catalogue is built.
    groups[GuideDefine::GROUP_2008] =
        Steps(GuideDefine::GROUP_2008)
            .Talk()
            .Add<ClickNavCamp>(true, [] { live_events::FeatureOpenManager::AwakeAllNpc(); })
            .Talk()
            .Build();
}

// --- In-level lessons, level chests and later camp lessons --------------------------------------

void LaterLessons(GuideDefine::Groups& groups) {
    // Both effect steps below share this address. It is passed as a const lvalue, so building the
    // first step cannot move it away from the second.
    const auto& arrows = catalog::ResDefine::SfxGuide::EffGuideArrowU3.Uri();
    // The merge step is third, where the rule would give 300002, but it is stored as 30002. The
    // talk after it is still numbered by position, as 300003.
    groups[GuideDefine::GROUP_3000] = Steps(GuideDefine::GROUP_3000)
                                          .Talk()
                                          .Add<PlayMergeEffect>(core::Tile{2, 9}, arrows)
                                          .AddAs<WaitForElementMerge>(kLevelMergeGuideId, 2000200)
                                          .Talk()
                                          .Add<PlayMergeEffect>(core::Tile{3, 6}, arrows)
                                          .Build();
    // The wait for the super-dead UI comes before the focus and the talk, and the merge of that
    // element closes the lesson.
    groups[GuideDefine::GROUP_3001] = Steps(GuideDefine::GROUP_3001)
                                          .Wait(3.f)
                                          .Talk()
                                          .Add<WaitForShowSuperDeadUI>(3)
                                          .Add<FocusOnNearestSuperDead>()
                                          .Talk()
                                          .Add<MergeNearestSupperDeadElement>()
                                          .Build();
    groups[GuideDefine::GROUP_3002] = Steps(GuideDefine::GROUP_3002)
                                          .Add<ShowLevelGoal>(false)
                                          .Talk()
                                          .Add<ScheduleAndWaitLevelGoalClose>(1.f)
                                          .Talk()
                                          .Build();
    groups[GuideDefine::GROUP_3003] =
        Steps(GuideDefine::GROUP_3003).Wait(0.3f).Add<MoveToChain>(Define::PointChainID, 8.f, 0.5f).Talk().Build();
    groups[GuideDefine::GROUP_3004] = Steps(GuideDefine::GROUP_3004).Talk().Build();
    {
        // The builder is a named variable here because Next() has to be read partway through the
        // group, which a single chained expression cannot do.
        Steps shop(GuideDefine::GROUP_3005);
        shop.TalkWorldPaused();
        // Read after the talk is added and before the wrapper is, so it is 300501. The wrapper
        // gets the same value from Add(), and the wrapped ClickShop must carry it too, or the pair
        // would stand for two different guides.
        const int guideId = shop.Next();
        // The condition is passed as a function pointer, so it is checked when the step plays; at
        // build time there is usually no level to ask about.
        shop.Add<ConditionAbort>(&IsLevelRunning, std::make_unique<ClickShop>(guideId))
            .Wait(0.5f)
            .Add<BuyShopItemFreeWithOrderInLevel>(kShopTabLevel, 2)
            .Add<ClickMessageConfirmWeak>();
        groups[GuideDefine::GROUP_3005] = shop.Build();
    }
    // The talk, which pauses the world, is held back until the dead land is unlocked, so it does
    // not interrupt the player earlier.
    groups[GuideDefine::GROUP_3006] = Steps(GuideDefine::GROUP_3006)
                                          .Add<WaitForUnlockAllDeadLand>()
                                          .TalkWorldPaused()
                                          .Add<MergeElement>(1920701)
                                          .Add<ShowNpcTipText>(290001, std::string("GuideText_TipDoubleTap"))
                                          .Build();
    groups[GuideDefine::GROUP_3007] =
        Steps(GuideDefine::GROUP_3007).TalkWorldPaused().Add<MergeElement>(1920101).Build();
    // The level detail UI is dealt with first, since the chest to click is on the level map.
    groups[GuideDefine::GROUP_3008] = Steps(GuideDefine::GROUP_3008)
                                          .Add<WaitAndCheckCloseLevelDetailUI>()
                                          .Talk()
                                          .Add<ClickLevelChestInLevelMap>()
                                          .Build();
    // The mask over the chest item goes down with the talk, before the player is asked to press
    // the unlock button.
    groups[GuideDefine::GROUP_3009] = Steps(GuideDefine::GROUP_3009)
                                          .Add<FocusOnLevelChestUIItem>(0)
                                          .Talk(HideMask())
                                          .Add<ClickUnlockLeveChestButton>()
                                          .Talk()
                                          .Add<CloseLevelChestWeak>()
                                          .Build();
    groups[GuideDefine::GROUP_3010] = Steps(GuideDefine::GROUP_3010).Wait(0.5f).Talk().Build();
    groups[GuideDefine::GROUP_3011] = Steps(GuideDefine::GROUP_3011).Add<MoveToUnlockableMaskFog>().Talk().Build();
}

// --- Camp features ----------------------------------------------------------------------------

void CampFeatures(GuideDefine::Groups& groups) {
    groups[GuideDefine::GROUP_4000] =
        Steps(GuideDefine::GROUP_4000).Wait(1.f).Add<FocusOnDailyTrade>().Talk(HideMask()).Build();
    groups[GuideDefine::GROUP_4001] = Steps(GuideDefine::GROUP_4001).Add<MoveToNpcRestHouse>().Talk().Build();
    groups[GuideDefine::GROUP_4002] = Steps(GuideDefine::GROUP_4002).Add<FocusOnElement>().Talk(HideMask()).Build();
    groups[GuideDefine::GROUP_4003] = Steps(GuideDefine::GROUP_4003).Talk().Build();
    // The world is paused from the opening wait on. The shop must be closed before the camera
    // moves to the building, and the last two steps use the same element id, so the building
    // brought into view is the one to double-click.
    groups[GuideDefine::GROUP_4005] = Steps(GuideDefine::GROUP_4005)
                                          .Wait(0.5f, true)
                                          .TalkWorldPaused()
                                          .Add<ClickShop>()
                                          .Add<BuyShopItemWithShopId>(kShopTabBuild, Define::CoinBuildSiteShopID)
                                          .Add<CloseShopWeak>()
                                          .Talk()
                                          .Add<MoveToElement>(Define::HouseLevel1BuildID)
                                          .Add<DoubleClickElement>(Define::HouseLevel1BuildID)
                                          .Build();
    groups[GuideDefine::GROUP_4006] =
        Steps(GuideDefine::GROUP_4006).Wait(1.f).Add<FocusOnElement>().TalkWorldPaused(HideMask()).Build();
    // A single step with no talk: the group does nothing but move the view to the fog.
    groups[GuideDefine::GROUP_4007] = Steps(GuideDefine::GROUP_4007).Add<MoveToFog>(1.f).Build();
    groups[GuideDefine::GROUP_4008] = Steps(GuideDefine::GROUP_4008).Talk().Build();
    groups[GuideDefine::GROUP_4009] =
        Steps(GuideDefine::GROUP_4009).Talk().Add<ClickBook>().Add<ClickBookMerge>(20001).Build();
    // Uses the same book chain, 20001, as group 4009, so change the two together. This one
    // switches the book to the chain itself, where group 4009 has the player open the book first.
    groups[GuideDefine::GROUP_4010] =
        Steps(GuideDefine::GROUP_4010).Add<SwitchBookToChainId>(20001).Talk().Add<ClickBookMergeWeak>(20001).Build();
    // Two focus and talk pairs in a row. Each talk takes its mask down when it finishes, so the
    // quest's mask is gone before the reward's focus begins.
    groups[GuideDefine::GROUP_4011] = Steps(GuideDefine::GROUP_4011)
                                          .Wait(0.5f)
                                          .Talk()
                                          .Add<FocusOnQuestBoxQuestContent>()
                                          .Talk(HideMask())
                                          .Add<FocusOnQuestBoxRewardContent>()
                                          .Talk(HideMask())
                                          .Add<DeliveryFloatingAtScreenLeft>()
                                          .Build();
    groups[GuideDefine::GROUP_4012] =
        Steps(GuideDefine::GROUP_4012).Wait(0.5f).Talk().Add<ClickUnlockQuestBox>().Build();
}

// --- Events -----------------------------------------------------------------------------------

void Events(GuideDefine::Groups& groups) {
    // Eight steps, 500000 to 500007, whose talks are all activity talks because the lesson plays
    // in the activity's world.
    groups[GuideDefine::GROUP_5000] = Steps(GuideDefine::GROUP_5000)
                                          .ActivityTalk()
                                          .Add<FocusOnActivityPointElement>()
                                          .ActivityTalk(HideMask())
                                          .Add<WaitForClickActivityPointElement>()
                                          .Add<FocusOnActivityPointProgressEntryUI>()
                                          .ActivityTalk(HideMask())
                                          .Add<ClickActivityPointProgressUI>()
                                          .ActivityTalk()
                                          .Build();
    groups[GuideDefine::GROUP_5001] = Steps(GuideDefine::GROUP_5001)
                                          .Add<FocusOnActivityMissionRewardElement>()
                                          .ActivityTalk(HideMask())
                                          .Add<ClickActivityMissionRewardEntryUIWeak>()
                                          .Build();
    // The settlement opens in the camp, after the activity's world has closed: its talk is a plain
    // one (an activity talk gives up outside that world, and the lesson would never be seen).
    groups[GuideDefine::GROUP_5002] =
        Steps(GuideDefine::GROUP_5002).Talk().Add<ClickActivityRewardSpinButtonWeak>().Build();
    // The first three steps match those of group 5004: focus on the element, wait for the click
    // that opens its entry, then click the entry. A change to how the upgrade UI is reached
    // belongs in both groups.
    groups[GuideDefine::GROUP_5003] = Steps(GuideDefine::GROUP_5003)
                                          .Add<FocusOnElement>()
                                          .Add<WaitForClickElementOpenUpEntryUI>()
                                          .Add<ClickElementUpEntryUI>()
                                          .Add<FocusOnQuestUpgradeMissionItem>(0)
                                          .Talk(HideMask())
                                          .Talk(HideMask())
                                          .Add<FocusOnQuestUpgradeProgress>(1.5f)
                                          .Talk()
                                          .Add<CloseQuestUpgradeUIWeak>()
                                          .Build();
    // The waits of 1.5 and 3 seconds follow the claim and the upgrade, giving the UI time to show
    // the result before the next talk covers it.
    groups[GuideDefine::GROUP_5004] = Steps(GuideDefine::GROUP_5004)
                                          .Add<FocusOnElement>()
                                          .Add<WaitForClickElementOpenUpEntryUI>()
                                          .Add<ClickElementUpEntryUI>()
                                          .Add<FocusOnQuestUpgradeFinishedMissionItem>()
                                          .Talk()
                                          .Add<ClaimQuestUpgradeFinishedMission>()
                                          .Wait(1.5f)
                                          .Talk()
                                          .Add<ClickQuestUpgradeUIUpgradeButton>()
                                          .Wait(3.f)
                                          .Talk()
                                          .Build();
    // Twelve steps, 500500 to 500511. The dice are played before the task list is opened, and the
    // list is closed again before the help opens, so the two are not stacked.
    groups[GuideDefine::GROUP_5005] = Steps(GuideDefine::GROUP_5005)
                                          .Wait(2.2f)
                                          .Add<FocusOnMonopolyNormalDiceButton>(0.5f)
                                          .Talk(HideMask())
                                          .Add<ClickPlayMonopolyNormalDice>()
                                          .Add<ClickMonopolyTaskButton>()
                                          .Wait(0.6f)
                                          .Add<FocusOnMonopolyClaimableTaskItem>()
                                          .Talk(HideMask())
                                          .Add<ClickMonopolyClaimableTaskItemClaim>()
                                          .Wait(1.5f)
                                          .Add<ClickCloseMonopolyTaskUI>()
                                          .Add<OpenMonopolyHelpUI>(0.7f)
                                          .Build();
}

}  // namespace

// A function-local static is built on first use, so code that runs during static initialisation
// can ask for it. All lookups share this one map, which owns the groups.
GuideDefine::Groups& GuideDefine::Storage() {
    static Groups groups;
    return groups;
}

// Looks only at what is already built: before the first build, or after Reset(), it gives null for
// every id and does not start a build. The pointer is borrowed and dies with its group.
GuideGroup* GuideDefine::FindGuideGroup(int groupID) {
    const auto it = Storage().find(groupID);
    return it == Storage().end() ? nullptr : it->second.get();
}

GuideGroup* GuideDefine::GetGuideGroup(int groupID) {
    // An empty map is the sign for "not built yet", so there is no separate flag to keep in step
    // with Reset().
    if (Storage().empty()) InitGuideGroups();
    return FindGuideGroup(groupID);
}

// Returns the live map and not a copy; adding or erasing entries through it changes the catalogue
// for every caller.
GuideDefine::Groups& GuideDefine::GetAllGuideGroups() {
    if (Storage().empty()) InitGuideGroups();
    return Storage();
}

// Destroys the groups with their steps, so no pointer from an earlier lookup may be used
// afterwards. The next GetGuideGroup() or GetAllGuideGroups() call builds new ones.
void GuideDefine::Reset() {
    Storage().clear();
}

void GuideDefine::InitGuideGroups() {
    // Filled apart from Storage() and moved in at the end, so a half-built catalogue is never
    // visible. Calling this again replaces the groups and invalidates earlier pointers.
    Groups groups;
    // Each function assigns by group id, so an id used twice would silently replace the earlier
    // group. The ids are distinct across the five, so the order of these calls does not matter.
    FirstCampVisit(groups);
    FirstLevels(groups);
    LaterLessons(groups);
    CampFeatures(groups);
    Events(groups);
    Storage() = std::move(groups);
}

}  // namespace torv::tutorial
