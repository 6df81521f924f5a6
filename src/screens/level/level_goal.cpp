/*
 * Runs the goal panel inside a level. The constructor finds the nodes and picks a background, and
 * Refresh fills in the main target, then either the time left or the sub-mission rows. Show and
 * Hide are paired through _isOpen, so a repeated call of either does nothing. Hide plays the
 * closing clip, gets the clock ready in a challenge level, and after the clip ends in
 * OnHideAnimEnd, which runs the stored action and announces the close.
 */
#include "screens/level/level_goal.h"

#include <fmt/format.h>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/core/clock.h"
#include "player/levels/level_manager.h"
#include "player/missions/mission_data_handler.h"
#include "save/records/level_records.h"
#include "screens/level/level_clock_ui.h"
#include "screens/level/level_main_ui.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/mission_helper.h"
#include "world/query/world_helper.h"
#include "world/records/mission_info.h"

namespace torv::screens {

using design_data::Lang;
using player::MissionDataHandler;

namespace {

std::string Row(int index, std::string_view child) {
    return fmt::format("Mission{}/{}", index, child);
}

}  // namespace

LevelGoal::LevelGoal(Ref<Node> rootTrans, int levelId, Ref<ClipPlayer> animation, Ref<LevelMainUI> levelMainUI)
    : _rootTrans(std::move(rootTrans)),
      _levelId(levelId),
      _animation(std::move(animation)),
      _levelMainUI(std::move(levelMainUI)) {
    _transNameText = ui::UIHelper::FindChild(_rootTrans, "TopBackGround/NameText");
    _transDesText = ui::UIHelper::FindChild(_rootTrans, "DesText");
    _transCountText = ui::UIHelper::FindChild(_rootTrans, "Target/BgImage/CountText");
    _mainTargetActor = ui::UIHelper::FindChild(_rootTrans, "Target/BgImage/Graphic/Actor");
    _submissionTrans = ui::UIHelper::FindChild(_rootTrans, "SubMission");
    _clockTrans = ui::UIHelper::FindChild(_rootTrans, "Time");
    _longBg = ui::UIHelper::FindChild(_rootTrans, "BackGround/NormalLevel");
    _shortBg = ui::UIHelper::FindChild(_rootTrans, "BackGround/ChallengeLevel");

    // The long background needs both a normal level and a sub-mission. A normal level without
    // sub-missions therefore uses the short one, despite that node's name.
    const bool isLong = !IsChallenge() && MissionDataHandler::HasSubMission();
    ui::UIHelper::SetActive(_longBg, isLong);
    ui::UIHelper::SetActive(_shortBg, !isLong);

    // The callback holds a bare pointer to this object, so the object must live as long as the
    // event can fire.
    if (_levelMainUI && _rootTrans)
        ui::UIHelper::AddEvent(_rootTrans, _levelMainUI.Get(), ui::PlainCallback([this] { OnClick(); }),
                               ui::EventSystemType::Click);
}

save::LevelMapItemInfo* LevelGoal::LevelInfo() const {
    return player::LevelManager::GetMapItemInfoByLevelId(_levelId);
}

bool LevelGoal::IsChallenge() const {
    return player::LevelManager::IsChallenge(_levelId);
}

bool LevelGoal::HasSubMission() {
    return MissionDataHandler::HasSubMission();
}

void LevelGoal::Refresh() {
    SetMissionTexts();
    if (IsChallenge())
        RefreshTime();
    else
        RefreshSubMissions();
}

void LevelGoal::SetMissionTexts() {
    const auto mission = MissionDataHandler::GetMainMissionCopied();
    // Without a main mission the texts and the actor keep what they showed before.
    if (!mission) return;
    ui::UIHelper::SetText(_transCountText, fmt::format("x{}", mission->MaxCount));
    ui::UIHelper::SetText(_transNameText, Lang::Get("LevelGoal_Alert_Title"));
    const int target = mission->CertainIDs.empty() ? 0 : mission->CertainIDs.front();
    ui::UIHelper::SetText(
        _transDesText, Lang::Get("LevelGoal_Alert_ContIntro", {world::WorldHelper::GetElementOrNpcOrBoxName(target)}));
    if (_mainTargetActor) ui::MissionHelper::SetUIActor(*mission, _mainTargetActor);
}

void LevelGoal::RefreshTime() {
    ui::UIHelper::SetActive(_submissionTrans, false);
    ui::UIHelper::SetActive(_clockTrans, true);
    const save::LevelMapItemInfo* info = LevelInfo();
    // The fraction is cut off for display: a limit of 60 with 12.4 elapsed leaves 47.6 and shows
    // 47 seconds. A missing level record shows 0.
    const float left = info ? static_cast<float>(info->GetChallengeTime()) - info->GetElapseTime() : 0.0f;
    ui::UIHelper::SetText(_clockTrans, "Text", ui::MiscHelper::FormatDate(static_cast<std::int64_t>(left)));
}

void LevelGoal::RefreshSubMissions() {
    ui::UIHelper::SetActive(_submissionTrans, true);
    ui::UIHelper::SetActive(_clockTrans, false);
    // If no slot holds a valid mission the whole block is hidden, so no empty frame is left.
    bool any = false;
    for (int i = 0; i < kSubMissionSlots; ++i) any = any || MissionDataHandler::IsSubMissionValid(i);
    if (!any) {
        ui::UIHelper::SetActive(_submissionTrans, false);
        return;
    }
    const save::LevelMapItemInfo* info = LevelInfo();
    for (int i = 0; i < kSubMissionSlots; ++i) {
        const auto mission = MissionDataHandler::GetSubMissionCopied(i);
        // Rows are tied to their slot: an empty slot hides its own row and later missions do not
        // move up.
        if (!mission) {
            ui::UIHelper::SetActive(_submissionTrans, fmt::format("Mission{}", i), false);
            continue;
        }
        ui::UIHelper::SetActive(_submissionTrans, fmt::format("Mission{}", i), true);
        // The star uses the same slot index as the mission and stays off when there is no level
        // record.
        ui::UIHelper::SetActive(_submissionTrans, Row(i, "StarBg/Star"), info && info->IsMissionCompletedOnce(i));
        ui::UIHelper::SetText(_submissionTrans, Row(i, "Des"), GoalMissionRowText(*mission));
    }
}

// The no-break space keeps the count on the same line as the last word of the description, so a
// line never begins with a lone "x5".
std::string GoalMissionRowText(const world::MissionInfo& mission) {
    return fmt::format("{}\u00a0x{}", ui::MissionHelper::GetMissionDescription(mission), mission.MaxCount);
}

// While the panel is open a second call is ignored, its callback included.
void LevelGoal::Show(std::function<void()> closeCallback) {
    if (_isOpen) return;
    _isOpen = true;
    _closeCallback = std::move(closeCallback);
    // A closing that is still running would switch the panel off shortly after it reopened.
    // Dropping it also means that its end step, with the callback and the close event, does not
    // run for that closing.
    hideAnimRoutine.Kill();
    ui::UIHelper::SetActive(_rootTrans, true);
    if (_animation && _animation->HasClip(OpenAnimationName)) _animation->Play(OpenAnimationName);
    _openTime = Clock::RealTime();
}

void LevelGoal::OnClick() {
    // Taps too soon after Show are ignored. The guard covers taps only: a direct call of Hide
    // takes effect at once.
    if (Clock::RealTime() - _openTime < kTapGuardSeconds) return;
    Hide();
}

void LevelGoal::Hide() {
    if (!_isOpen) return;
    _isOpen = false;
    const std::string_view clip = IsChallenge() ? CloseAnimationNameInChallenge : CloseAnimationName;
    // Stays 0 when the clip is missing, so the end step follows without a wait.
    float length = 0;
    if (_animation && _animation->HasClip(clip)) {
        length = _animation->GetLength(clip);
        _animation->Play(clip);
    }
    if (IsChallenge()) {
        // The clock is placed and raised while the panel is still closing, and its flight back is
        // left to the main level screen, which starts it after a delay.
        if (const auto clock = ui::UIManager::FindUI<LevelClockUI>(); clock && _levelMainUI) {
            const glm::vec3 at = _levelMainUI->ClockPos();
            clock->SetClockPosition(at.x, at.y, 1);
            clock->UpCanvasOrder();
        }
        if (_levelMainUI) _levelMainUI->StartDelayedClockReturn();
    }
    hideAnimRoutine.Kill();
    // The sequence needs the main screen as its owner. Without one the panel skips the wait and
    // finishes at once.
    if (!_levelMainUI) {
        OnHideAnimEnd();
        return;
    }
    hideAnimRoutine = Sequence::Create(*_levelMainUI);
    hideAnimRoutine.AppendInterval(length).AppendCallback([this] { OnHideAnimEnd(); });
}

// The panel is switched off before the callback, so a callback that calls Show again leaves it
// visible. The close event goes out last, after the callback has done its work.
void LevelGoal::OnHideAnimEnd() {
    ui::UIHelper::SetActive(_rootTrans, false);
    // A copy: the action may show the panel again and store another one.
    if (const auto callback = _closeCallback) callback();
    ui::UIAnimController::ShowAnimUIInLevel(false);
    core::EventManager::Send(core::LevelGoalCloseEvent());
}

}  // namespace torv::screens
