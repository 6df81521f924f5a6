/*
 * Fills the dialog that tells a level's goal, along two paths that share the same filling methods.
 * Opened in the ordinary way, it takes its missions from `MissionDataHandler`; the preview opens
 * it first and then writes missions built from the level's table row over them. The level id only
 * decides which record the stars are read from. Both buttons lead to closing, and the confirm
 * action runs from `OnClose`, not from the click.
 */
#include "screens/level/level_goal_ui.h"

#include <fmt/format.h>

#include <optional>
#include <utility>
#include <vector>

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/text.h"
#include "player/levels/level_manager.h"
#include "player/missions/mission_data_handler.h"
#include "save/records/level_records.h"
#include "screens/level/level_goal.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/mission_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"
#include "world/records/mission_info.h"

namespace torv::screens {

TORV_REGISTER_UI(LevelGoalUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::LevelGoalUI, 1))

namespace {

using design_data::Configure;
using design_data::Lang;
using player::MissionDataHandler;

constexpr std::string_view kContent = "Dialog/Bg/ContentBg";
constexpr std::string_view kSubMission = "Dialog/Bg/ContentBg/SubMission";
constexpr std::string_view kConfirm = "Dialog/Bg/ContentBg/ConfirmButton";
constexpr std::string_view kClose = "Dialog/CloseButton";
/// The sizes a sub-mission's line may take, on one line or two.
constexpr float kMissionTextMinSize = 20, kMissionTextMaxSize = 26;

// With no child the path is the row itself: `Row(1)` ends in "SubMission/Mission1", and `Row(1,
// "Des")` adds "/Des" to it. Rows count from 0.
std::string Row(int index, std::string_view child = {}) {
    std::string path = fmt::format("{}/Mission{}", kSubMission, index);
    if (!child.empty()) path += fmt::format("/{}", child);
    return path;
}

std::optional<world::MissionInfo> MissionOf(int questId) {
    // Id 0 marks an unused mission column of the level table, so it gives no mission instead of a
    // blank one.
    if (questId == 0) return std::nullopt;
    world::MissionInfo mission;
    // The ID must be set before the next call, which takes no argument and has only the ID to go
    // by.
    mission.ID = questId;
    mission.InitPropertiesWithConfig();
    return mission;
}

}  // namespace

LevelGoalUi::LevelGoalUi() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(1);
}

void LevelGoalUi::OnOpen(const ui::UIParams& paramsList) {
    // Set before the missions are filled, because the star of each row is looked up by this id.
    _levelId = ui::params::Number<int>(paramsList, 0, 0);
    _onConfirm = ui::params::Action(paramsList, 1);
    ui::UIHelper::SetText(GetUITransform(), "Dialog/NameText", Lang::Get("LevelGoal_Alert_Title"));
    SetMissionInfoUi();
    AddClickEventToChild(kConfirm, &LevelGoalUi::OnButtonConfirmClick, &Configure::Audio::ClickUri,
                         ui::EventSystemType::ClickAnim);
    AddClickEventToChild(kClose, &LevelGoalUi::OnButtonConfirmClick, &Configure::Audio::ClickUri,
                         ui::EventSystemType::ClickAnim);
}

void LevelGoalUi::OnButtonConfirmClick() {
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
}

void LevelGoalUi::OnClose() {
    // The action is moved out of the member before it runs, so one opening runs it at most once,
    // even if it leads back here. An empty action, such as the preview passes, is skipped.
    if (const auto confirm = std::exchange(_onConfirm, {})) confirm();
}

void LevelGoalUi::SetMissionInfoUi() {
    // Without a main mission nothing is filled, the sub-missions included, since they are
    // refreshed from the inner method.
    if (const auto mission = MissionDataHandler::GetMainMissionCopied()) _SetMissionInfoUi(*mission);
}

void LevelGoalUi::_SetMissionInfoUi(const world::MissionInfo& mission) {
    const Ref<Node> root = GetUITransform();
    const std::string target = std::string(kContent) + "/Content/Target/BgImage";
    ui::UIHelper::SetText(root, target + "/CountText", fmt::format("{}{}", "x", mission.MaxCount));
    // The first id stands for the whole list, in the sentence as well as in the picture.
    const int first = mission.CertainIDs.empty() ? 0 : mission.CertainIDs.front();
    ui::UIHelper::SetText(
        root, std::string(kContent) + "/Content/DesText",
        Lang::Get("LevelGoal_Alert_ContIntro", {world::WorldHelper::GetElementOrNpcOrBoxName(first)}));
    ui::UIHelper::SetText(root, std::string(kConfirm) + "/Text", Lang::Get("LevelGoal_Alert_BtnConfirm"));
    ui::UIHelper::SetAnyActorUIElement(first, FindChild(target), "UIActor", 1, ui::UIHelper::UIActorAnchorType::Normal);
    RefreshAllSubMission();
}

void LevelGoalUi::RefreshAllSubMission() {
    if (!MissionDataHandler::HasSubMission()) {
        SetActive(kSubMission, false);
        return;
    }
    SetActive(kSubMission, true);
    for (int i = 0; i < kSlots; ++i) RefreshSubMission(i);
    // Only after the loop do all rows hold their final text and visibility, and the common size
    // depends on both.
    FitSubMissionTexts();
}

void LevelGoalUi::FitSubMissionTexts() {
    std::vector<Ref<Text>> lines;
    for (int i = 0; i < kSlots; ++i) {
        const Ref<Node> row = FindChild(Row(i));
        // Hidden rows are left out, so a long text in one of them cannot shrink the lines that
        // show.
        if (row && row->IsActiveSelf()) lines.push_back(GetComponent<Text>(Row(i, "Des")));
    }
    ui::UIHelper::FitTextsAlike(lines, kMissionTextMinSize, kMissionTextMaxSize);
}

void LevelGoalUi::RefreshSubMission(int index) {
    const auto mission = MissionDataHandler::GetSubMissionCopied(index);
    if (!mission) {
        SetActive(Row(index), false);
        return;
    }
    _RefreshSubMission(index, *mission);
}

void LevelGoalUi::_RefreshSubMission(int index, const world::MissionInfo& mission) {
    SetActive(Row(index), true);
    const save::LevelMapItemInfo* info = player::LevelManager::GetMapItemInfoByLevelId(_levelId);
    // The star tells of a completion kept in the level's record, not of the present count. A level
    // without a record shows no star.
    SetActive(Row(index, "StarBg/Star"), info && info->IsMissionCompletedOnce(index));
    ui::UIHelper::SetText(GetUITransform(), Row(index, "Des"), GoalMissionRowText(mission));
}

void LevelGoalUi::ViewLevelGoalUI(const std::vector<int>& levelIds, int index) {
    // Checked while the index is still signed: cast to `std::size_t`, -1 would become a huge
    // position.
    if (index < 0 || index >= static_cast<int>(levelIds.size())) return;
    const int levelId = levelIds[static_cast<std::size_t>(index)];
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row) return;
    const Ref<LevelGoalUi> dialog = ui::UIManager::OpenUI<LevelGoalUi>(levelId, std::function<void()>());
    if (!dialog) return;
    if (const auto main = MissionOf(row->FinishMission)) dialog->_SetMissionInfoUi(*main);
    const int subs[kSlots] = {row->CommonMission1, row->CommonMission2, row->CommonMission3};
    bool any = false;
    for (int i = 0; i < kSlots; ++i) {
        const auto sub = MissionOf(subs[i]);
        if (sub)
            dialog->_RefreshSubMission(i, *sub);
        else
            dialog->SetActive(Row(i), false);
        any = any || sub.has_value();
    }
    // Set again from the table's missions, because the filling above judged the block by
    // `MissionDataHandler`. With no sub-missions there but one in the table row, the block was
    // hidden and has to come back.
    dialog->SetActive(kSubMission, any);
    dialog->FitSubMissionTexts();
    // The preview was not queued: its buttons close it directly.
    const auto close = [dialog] {
        if (dialog) ui::UIManager::CloseUI(Ref<BaseUI>(dialog.Get()));
    };
    // The handlers from `OnOpen` have to go first, or a tap would run the queued close as well as
    // the direct one.
    dialog->RemoveEventFromChild(kConfirm, ui::EventSystemType::ClickAnim);
    dialog->RemoveEventFromChild(kClose, ui::EventSystemType::ClickAnim);
    dialog->AddClickEventToChild(kConfirm, close, &Configure::Audio::ClickUri, ui::EventSystemType::ClickAnim);
    dialog->AddClickEventToChild(kClose, close, &Configure::Audio::ClickUri, ui::EventSystemType::ClickAnim);
}

void LevelGoalUi::DebugView(int index) {
    std::vector<int> ids;
    // The index is a position in the table, not a level id: with ids 101 and 102, index 1 previews
    // 102.
    for (const auto& level : design_data::ConfLevel::Data) ids.push_back(level.ID);
    ViewLevelGoalUI(ids, index);
}

}  // namespace torv::screens
