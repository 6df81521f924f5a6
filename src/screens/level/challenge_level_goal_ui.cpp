/*
 * Presents the main mission of a challenge level and, when one is given, its time limit. The texts
 * are filled once at opening from a copy of the mission, and both buttons lead to the same close.
 * Closing does the handover: it runs the opener's action, then places the level clock on this
 * dialog and starts its flight.
 */
#include "screens/level/challenge_level_goal_ui.h"

#include <fmt/format.h>

#include <utility>

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "player/missions/mission_data_handler.h"
#include "screens/level/level_clock_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/mission_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"
#include "world/records/mission_info.h"

namespace torv::screens {

TORV_REGISTER_UI(ChallengeLevelGoalUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::ChallengeLevelGoalUI, 1))

namespace {
using design_data::Configure;
using design_data::Lang;
}  // namespace

ChallengeLevelGoalUi::ChallengeLevelGoalUi() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(1);
}

void ChallengeLevelGoalUi::OnOpen(const ui::UIParams& paramsList) {
    // Set before RefreshGoal, which uses the time to decide whether the time row is shown.
    _time = ui::params::Number<int>(paramsList, 0, 0);
    _onConfirm = ui::params::Action(paramsList, 1);
    ui::UIHelper::SetText(GetUITransform(), "Dialog/NameBg/NameText", Lang::Get("LevelGoal_Alert_Title"));
    RefreshGoal();
    AddClickEventToChild("Dialog/ConfirmButton", &ChallengeLevelGoalUi::OnBtnConfirmClick, &Configure::Audio::ClickUri,
                         ui::EventSystemType::ClickAnim);
    AddClickEventToChild("Dialog/CloseButton", &ChallengeLevelGoalUi::OnBtnConfirmClick, &Configure::Audio::ClickUri,
                         ui::EventSystemType::ClickAnim);
}

void ChallengeLevelGoalUi::RefreshGoal() {
    const auto mission = player::MissionDataHandler::GetMainMissionCopied();
    // Without a main mission the method leaves early, so the target, the button text and the time
    // row stay as the layout has them.
    if (!mission) return;
    const Ref<Node> root = GetUITransform();
    ui::UIHelper::SetText(root, "Dialog/Target/BgImage/CountText", fmt::format("x{}", mission->MaxCount));
    // The first id names the target in the sentence. A mission without ids asks for the name of id
    // 0.
    const int first = mission->CertainIDs.empty() ? 0 : mission->CertainIDs.front();
    ui::UIHelper::SetText(
        root, "Dialog/DesText",
        Lang::Get("LevelGoal_Alert_ContIntro", {world::WorldHelper::GetElementOrNpcOrBoxName(first)}));
    ui::UIHelper::SetText(root, "Dialog/ConfirmButton/Text", Lang::Get("LevelGoal_Alert_BtnConfirm"));
    if (const Ref<Node> actor = FindChild("Dialog/Target/BgImage/UIActor"))
        ui::MissionHelper::SetUIActor(*mission, actor);
    if (_time < 1) {
        SetActive("Dialog/Time", false);
        return;
    }
    SetActive("Dialog/Time", true);
    ui::UIHelper::SetText(root, "Dialog/Time/Text", ui::MiscHelper::FormatDate(_time));
}

void ChallengeLevelGoalUi::OnBtnConfirmClick() {
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
}

void ChallengeLevelGoalUi::OnClose() {
    // The exchange empties the member before the call, so the action runs at most once even if it
    // leads back here. It runs before the clock is looked up, so a clock it opens can still be
    // found.
    if (const auto confirm = std::exchange(_onConfirm, {})) confirm();
    const auto clock = ui::UIManager::FindUI<LevelClockUI>();
    const Ref<Node> start = FindChild("Dialog/Time/ClockAnimStartPos");
    if (!clock || !start) return;
    const glm::vec3 at = start->GetWorldPosition();
    // The position must be set before the flight, which takes the clock's current place as the
    // start of its curve. The raised canvas order lasts until the clock lands and lowers itself.
    clock->SetClockPosition(at.x, at.y, kClockStartScale);
    clock->UpCanvasOrder();
    clock->PlayClockBackToOriginPos();
}

}  // namespace torv::screens
