/*
 * Fills the star dialog's texts when it opens and closes it from either button. The earned count
 * comes from the player's home data, while the total is summed from the level and quest tables, so
 * it follows the design data without a stored number.
 */
#include "screens/mission/task_star_dialog.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "player/camp/home_manager.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"

namespace torv::screens {

TORV_REGISTER_UI(TaskStarDialog, ui::UIRow::Top(catalog::ResDefine::UiHome::TaskStarDialog, 0))

using design_data::Lang;

// Both tables are walked on each call and nothing is cached: 10 challenge levels and 7 star quests
// give 10 * 3 + 7 = 37.
int TaskStarDialog::GetTotalStarCount() {
    int total = 0;
    for (const auto& level : design_data::ConfLevel::Data)
        if (level.Challenge) total += kChallengeStars;
    for (const auto& quest : design_data::ConfQuest::Data)
        if (quest.isStar) ++total;
    return total;
}

void TaskStarDialog::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    // Read once, so the large number and the sentence below show the same count.
    const int earned = player::HomeManager::GetStarCount();
    ui::UIHelper::SetText(root, "Dialog/TitleText", Lang::Get("CommonQuest_Alert_Title"));
    ui::UIHelper::SetText(root, "Dialog/Content/NumberText", fmt::format("{}", earned));
    ui::UIHelper::SetText(root, "Dialog/Content/DesText",
                          Lang::Get("CommonQuest_Alert_ContState", {earned, GetTotalStarCount()}));
    ui::UIHelper::SetText(root, "Dialog/ConfirmButton/Text", Lang::Get("CommonQuest_Alert_BtnConfirm"));
    AddClickEventToChild("Dialog/CloseButton", &TaskStarDialog::OnCloseClick);
    AddClickEventToChild("Dialog/ConfirmButton", &TaskStarDialog::OnCloseClick);
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_TaskTotalStars, true);
}

void TaskStarDialog::OnCloseClick() {
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens
