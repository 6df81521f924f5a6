/*
 * Shows the missions of one tab at a time as a list of rows, with the time left for that tab and
 * red dots on tabs that hold a claimable reward. The manager owns the mission data; the page
 * rereads it on each rebuild and draws it into pooled rows. A row's position in the mission list
 * is the key that claim and go clicks hand back, so rows and missions must keep the same order.
 * Entering subscribes to mission events, which trigger rebuilds, and leaving unsubscribes. A claim
 * holds those rebuilds back until its point effect has flown.
 */
#include "screens/battle_pass/task_page.h"

#include <fmt/format.h>

#include <cmath>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/input/routine_controller.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/task/task.h"
#include "live_events/battle_pass/battle_pass_manager.h"
#include "live_events/missions/mission_scene_jump_helper.h"
#include "screens/battle_pass/pass_handlers.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/mission_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/layout/ui_tab.h"
#include "world/records/mission_info.h"

namespace torv::screens {

namespace {

using design_data::Lang;
using live_events::BattlePassManager;
using ui::UIHelper;

// Position in this array is the tab index: clicks pass it to SwitchToTask as the current index,
// which is compared with the INDEX_ constants. Both arrays and those constants must therefore keep
// one order: daily, weekly, season.
constexpr std::string_view kTabs[] = {"Bottom/Tabs/DailyTaskTab", "Bottom/Tabs/WeakTaskTab",
                                      "Bottom/Tabs/SeasonTaskTab"};
constexpr std::string_view kTabKeys[] = {"CampBattlePass_Alert_DailyTask", "CampBattlePass_Alert_WeeklyTask",
                                         "CampBattlePass_Alert_SeasonTask"};

}  // namespace

// --- A mission row --------------------------------------------------------------------------------

TaskItem::TaskItem(Ref<Node> root, ui::BaseUI& owner) : _root(std::move(root)) {
    // The handlers are bound once per row and read the callbacks at click time, so Init can give a
    // reused row a new mission without adding a second handler. They capture the row's address,
    // which is why the page holds rows by unique_ptr.
    UIHelper::AddClickEventToChild(_root, "ClaimButton", &owner, [this] {
        if (_onClaimClick) _onClaimClick();
    });
    UIHelper::AddClickEventToChild(_root, "GoButton", &owner, [this] {
        if (_onGoClick) _onGoClick();
    });
    UIHelper::SetText(_root, "ClaimButton/Label", Lang::Get("CampBattlePass_Alert_BtnTake"));
    UIHelper::SetText(_root, "GoButton/Label", Lang::Get("CampBattlePass_Alert_BtnGo"));
}

void TaskItem::Init(const world::MissionInfo& missionInfo, std::function<void()> onClaimClick,
                    std::function<void()> onGoClick) {
    _onClaimClick = std::move(onClaimClick);
    _onGoClick = std::move(onGoClick);
    UpdateStatus(missionInfo);
}

glm::vec3 TaskItem::IconPosition() const {
    const Ref<Node> icon = UIHelper::FindChild(_root, "Icon");
    return icon ? icon->GetWorldPosition() : glm::vec3(0);
}

// Also called on its own by OnClaim, to restyle a row in place without touching its callbacks.
void TaskItem::UpdateStatus(const world::MissionInfo& mission) {
    UIHelper::SetText(_root, "Icon/PointText", ui::MiscHelper::FormatNumber(mission.ExtraValueInt));
    UIHelper::SetText(_root, "DesText", ui::MissionHelper::GetMissionDescription(mission));
    // Progress past the goal is capped: a count of 7 with a maximum of 5 shows "5 / 5" and a fill
    // of 1. A maximum of 0 gives an empty bar instead of a division by zero.
    const int count = std::min(mission.Count, mission.MaxCount);
    UIHelper::SetText(_root, "Progress/Text", fmt::format("{} / {}", count, mission.MaxCount));
    if (const auto fill = UIHelper::GetComponent<Image>(_root, "Progress/Fill"))
        fill->SetFillAmount(mission.MaxCount > 0 ? static_cast<float>(count) / static_cast<float>(mission.MaxCount)
                                                 : 0.0f);
    // At most one button shows. A rewarded mission has neither, only the check and grey mask; a
    // done, unrewarded one offers the claim; an unfinished one offers the jump.
    const bool done = mission.IsDone();
    UIHelper::SetActive(_root, "ClaimButton", done && !mission.IsRewarded);
    UIHelper::SetActive(_root, "GoButton", !done && !mission.IsRewarded);
    UIHelper::SetActive(_root, "Check", mission.IsRewarded);
    UIHelper::SetActive(_root, "GrayMask", mission.IsRewarded);
}

// --- The page -------------------------------------------------------------------------------------

TaskPage::TaskPage(ui::BaseUI& owner, Ref<Node> root, glm::vec3 progressAnimPosition)
    : _owner(owner), _transform(std::move(root)), _progressAnimPosition(progressAnimPosition) {
    _contentTransform = UIHelper::FindChild(_transform, "TaskView/Viewport/Content");
    _taskItemTemplate = UIHelper::FindChild(_contentTransform, "TaskItem");
    for (int i = 0; i < 3; ++i) {
        UIHelper::SetText(_transform, fmt::format("{}/Text", kTabs[i]), Lang::Get(kTabKeys[i]));
        UIHelper::AddClickEventToChild(_transform, kTabs[i], &owner, [this, i] { SwitchToTask(i, false); });
    }
    // The template serves only as the source for clones, so it stays hidden.
    UIHelper::SetActive(_taskItemTemplate, false);
    UIHelper::SetActive(_transform, false);
}

// Any index other than week or season falls back to the daily list.
std::vector<world::MissionInfo> TaskPage::Missions() const {
    switch (_currentIndex) {
        case INDEX_WEEK_TASK:
            return BattlePassManager::GetAllWeekMission();
        case INDEX_SEASON_TASK:
            return BattlePassManager::GetAllSeasonMission();
        default:
            return BattlePassManager::GetAllDailyMission();
    }
}

void TaskPage::Enter() {
    // A claim from an earlier visit may have left the flag set, which would keep mission events
    // from rebuilding the list.
    _taskViewUpdateInSchedule = false;
    // Opens the first tab with something to claim, daily before weekly before season; with none,
    // the last used tab stays.
    int tab = _currentIndex;
    if (BattlePassManager::ClaimableDailyMissionRewardCount() > 0)
        tab = INDEX_DAILY_TASK;
    else if (BattlePassManager::ClaimableWeekMissionRewardCount() > 0)
        tab = INDEX_WEEK_TASK;
    else if (BattlePassManager::ClaimableSeasonMissionRewardCount() > 0)
        tab = INDEX_SEASON_TASK;
    // Forced, because the chosen tab may already be current and its rows may be out of date.
    SwitchToTask(tab, true);
    UpdateTaskRemainTime();
    UpdateTabRedDots();
    RegisterAll(true);
}

void TaskPage::Exit() {
    _pointSfxTween.Kill();
    RegisterAll(false);
}

void TaskPage::Tick(float dt) {
    _timer += dt;
    if (_timer < 1) return;
    // Keeps only the fraction, so a long frame causes one refresh and no backlog: 2.3 becomes 0.3.
    _timer -= std::floor(_timer);
    UpdateTaskRemainTime();
}

void TaskPage::SwitchToTask(int index, bool forceUpdate) {
    if (!forceUpdate && index == _currentIndex) return;
    _currentIndex = index;
    for (int i = 0; i < 3; ++i)
        if (const auto tab = UIHelper::GetComponent<ui::UITab>(_transform, kTabs[i])) tab->SetCheck(i == index);
    UpdateTaskView();
    UpdateTaskRemainTime();
}

void TaskPage::UpdateTaskRemainTime() {
    std::int64_t left = BattlePassManager::SeasonRemainSeconds();
    if (_currentIndex == INDEX_DAILY_TASK) left = BattlePassManager::DailyRemainSeconds();
    if (_currentIndex == INDEX_WEEK_TASK) left = BattlePassManager::WeekRemainSeconds();
    UIHelper::SetText(_transform, "Bottom/Time/Text", ui::MiscHelper::FormatDate(left));
}

void TaskPage::UpdateTabRedDots() {
    UIHelper::SetActive(_transform, fmt::format("{}/RedDot", kTabs[0]),
                        BattlePassManager::ClaimableDailyMissionRewardCount() > 0);
    UIHelper::SetActive(_transform, fmt::format("{}/RedDot", kTabs[1]),
                        BattlePassManager::ClaimableWeekMissionRewardCount() > 0);
    UIHelper::SetActive(_transform, fmt::format("{}/RedDot", kTabs[2]),
                        BattlePassManager::ClaimableSeasonMissionRewardCount() > 0);
}

// Rebuilds the whole list from the manager's present data, returning every row to the pool first.
// It also resets the scroll position.
void TaskPage::UpdateTaskView() {
    for (auto& row : _taskItemInUse) {
        UIHelper::SetActive(row->Root(), false);
        row->Root()->SetName("TaskItem_Spare");
        _taskItemPool.push_back(std::move(row));
    }
    _taskItemInUse.clear();
    const auto missions = Missions();
    for (int k = 0; k < static_cast<int>(missions.size()); ++k) {
        std::unique_ptr<TaskItem> row;
        if (!_taskItemPool.empty()) {
            // Rows are taken from the front and returned at the back, so they rotate: after five
            // rows serve three missions, the two spares come first next time.
            row = std::move(_taskItemPool.front());
            _taskItemPool.erase(_taskItemPool.begin());
        } else {
            row = std::make_unique<TaskItem>(_taskItemTemplate->Clone(_contentTransform), _owner);
        }
        row->Init(missions[static_cast<std::size_t>(k)], [this, k] { OnClaim(k); }, [this, k] { OnGo(k); });
        row->Root()->SetName(fmt::format("Task_{}", k));
        row->Root()->SetAsLastSibling();
        UIHelper::SetActive(row->Root(), true);
        // This vector stays in mission order even when claimed rows sink on screen. With mission 0
        // claimed out of three, the display runs 1, 2, 0, yet entry 0 is still mission 0.
        _taskItemInUse.push_back(std::move(row));
    }
    // Claimed missions sink below the open ones, each group in list order.
    for (int k = 0; k < static_cast<int>(missions.size()); ++k)
        if (missions[static_cast<std::size_t>(k)].IsRewarded)
            _taskItemInUse[static_cast<std::size_t>(k)]->Root()->SetAsLastSibling();
    if (const auto scroll = UIHelper::GetComponent<ScrollRect>(_transform, "TaskView"))
        scroll->SetNormalizedPosition(1, 1);
}

void TaskPage::PlayPointSfx(int index, float duration) {
    if (index < 0 || index >= RowCount()) return;
    const auto sfx = core::SfxManager::PlayParticleSfx(
        _transform, &catalog::ResDefine::SfxPass::EffectBattlePassFlyingIn.Uri(), true);
    if (!sfx) return;
    const Ref<Node> node = sfx->GetTransform();
    if (!node) return;
    // Must precede the reading of the start point below, so that the flight begins at the row's
    // icon.
    node->SetWorldPosition(_taskItemInUse[static_cast<std::size_t>(index)]->IconPosition());
    _pointSfxTween.Kill();
    _pointSfxTween = Sequence::Create(*this);
    const glm::vec3 from = node->GetWorldPosition();
    const glm::vec3 to = _progressAnimPosition;
    // Moves in a straight line: at 0.5 the effect is halfway between the icon and the progress
    // position.
    _pointSfxTween.Append(Tween::Value<float>(*this, 0.0f, 1.0f, duration, [node, from, to](const float& t) {
        if (node) node->SetWorldPosition(from + (to - from) * t);
    }));
    _pointSfxTween.AppendCallback(*this, [sfx] { core::SfxManager::StopSfx(sfx, false); });
}

// The row changes at once but keeps its place during the flight; the full rebuild, which sinks it,
// follows when the wait ends.
void TaskPage::OnClaim(int index) {
    PlayPointSfx(index, kClaimFlight);
    struct Run {
        // A static function with parameters, since a coroutine copies those into its frame, so
        // they outlive this call. The page may be gone after the wait, hence the lifeline check
        // before the pointer is used.
        static Task<> Go(TaskPage* page, std::shared_ptr<Lifeline> life) {
            co_await Seconds{kClaimFlight};
            if (!life->object) co_return;
            page->_taskViewUpdateInSchedule = false;
            page->UpdateTaskView();
        }
    };
    // Set before the claim below, so that mission events it brings about don't rebuild the list
    // under the flying effect.
    _taskViewUpdateInSchedule = true;
    core::RoutineController::Get(_transform)->Go(Run::Go(this, GetLifeline()));
    std::optional<world::MissionInfo> fresh;
    switch (_currentIndex) {
        case INDEX_WEEK_TASK:
            BattlePassManager::ClaimWeakMissionReward(index);
            fresh = BattlePassManager::GetWeekMission(index);
            break;
        case INDEX_SEASON_TASK:
            BattlePassManager::ClaimSeasonMissionReward(index);
            fresh = BattlePassManager::GetSeasonMission(index);
            break;
        default:
            BattlePassManager::ClaimDailyMissionReward(index);
            fresh = BattlePassManager::GetDailyMission(index);
            break;
    }
    if (fresh && index < RowCount()) _taskItemInUse[static_cast<std::size_t>(index)]->UpdateStatus(*fresh);
}

void TaskPage::OnGo(int index) {
    // The list is fetched anew at the click and may have become shorter than the one the rows were
    // built from, hence the range check.
    const auto missions = Missions();
    if (index < 0 || index >= static_cast<int>(missions.size())) return;
    if (live_events::MissionSceneJumpHelper::HandleMissionSceneJump(missions[static_cast<std::size_t>(index)],
                                                                    "battlepass"))
        ui::UIQueueHelper::Close<BattlePassUI>();
}

template <class E>
void TaskPage::OnMissionEvent(const E&) {
    // Skipping loses nothing, as the pending rebuild reads fresh data when the flight ends. The
    // red dots don't depend on the rows and are updated regardless.
    if (!_taskViewUpdateInSchedule) UpdateTaskView();
    UpdateTabRedDots();
}

// One handler template serves all seven event types, as it never reads the event itself.
void TaskPage::RegisterAll(bool on) {
    ToggleHandlers(_subscriptions, on, this, &TaskPage::OnMissionEvent<core::BattlePassMissionProgressChangeEvent>,
                   &TaskPage::OnMissionEvent<core::BattlePassClaimDailyMissionEvent>,
                   &TaskPage::OnMissionEvent<core::BattlePassClaimWeekMissionEvent>,
                   &TaskPage::OnMissionEvent<core::BattlePassClaimSeasonMissionEvent>,
                   &TaskPage::OnMissionEvent<core::BattlePassDailyMissionUpdatedEvent>,
                   &TaskPage::OnMissionEvent<core::BattlePassWeekMissionUpdatedEvent>,
                   &TaskPage::OnMissionEvent<core::BattlePassSeasonMissionUpdatedEvent>);
}

}  // namespace torv::screens
