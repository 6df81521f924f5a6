/*
 * Fills four dialogs with localised text, binds their buttons and turns each press into a close
 * request, often followed by a next step. The challenge's back dialog leads on to the quit dialog,
 * the add-time dialog or the shop. The quit dialog ends in `LeaveLevelAfterTransition` with an
 * exit type, and a reset goes through a confirm box first. Both camp dialogs end in
 * `ReturnCampAfterTransition`. Level state is read from `LevelManager` and camp state from
 * `HomeManager` when needed; the dialogs themselves keep little more than what they were opened
 * with.
 */
#include "screens/level_entry/exit_level_dialogs.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "player/behavior/instruction_data_manager.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_manager.h"
#include "save/records/level_records.h"
#include "screens/level/add_challenge_time_ui.h"
#include "screens/level_entry/level_dialog_links.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "world/npc/world_npc_data_handler.h"
#include "world/records/world_info.h"

namespace torv::screens {

using design_data::Lang;
using player::LevelExitType;
using ui::UIHelper;
using ui::UIQueueHelper;

// The number in each row repeats the depth index set in that dialog's constructor, 2 for the two
// level dialogs and 1 for the two camp dialogs. Change both places together.
TORV_REGISTER_UI(ExitCommonLevelUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::ExitCommonLevelUI, 2))
TORV_REGISTER_UI(ExitChallengeLevelUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::ExitChallengeLevelUI, 2))
TORV_REGISTER_UI(ReturnCampUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::ReturnCampUI, 1))
TORV_REGISTER_UI(ReturnCampConfirmUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::ReturnCampConfirmUI, 1))

namespace {

// Hands out the address of a configured sound, so the bindings below share it and own nothing.
const core::IAssetUri* Click() {
    return &design_data::Configure::Audio::ClickUri;
}

/// The level shop's opener code for the back dialog.
constexpr std::string_view kFromBack = "back";

}  // namespace

// --- The quit dialog ----------------------------------------------------------------------------

void ExitCommonLevelUi::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/NameBg/NameText", Lang::Get("LevelQuit_Alert_Title"));
    UIHelper::SetText(root, "Dialog/HintText", Lang::Get("LevelQuit_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/ButtonPanel/Button0/Text", Lang::Get("LevelQuit_Alert_BtnMap"));
    UIHelper::SetText(root, "Dialog/ButtonPanel/Button1/Text", Lang::Get("LevelQuit_Alert_BtnCamp"));
    UIHelper::SetText(root, "Dialog/ButtonPanel/Button2/Text", Lang::Get("LevelQuit_Alert_BtnReset"));
    AddClickEventToChild("Dialog/ButtonPanel/Button0", &ExitCommonLevelUi::OnBtnBackToMap, Click());
    AddClickEventToChild("Dialog/ButtonPanel/Button1", &ExitCommonLevelUi::OnBtnBackToCamp, Click());
    AddClickEventToChild("Dialog/ButtonPanel/Button2", &ExitCommonLevelUi::OnBtnResetLevel, Click());
    AddClickEventToChild("Dialog/CloseButton", &ExitCommonLevelUi::OnBtnCloseClick, Click());
    // The camp button depends on a capacity that is read once per opening. Its text and handler
    // are set either way, so this line alone decides whether the player can reach
    // `OnBtnBackToCamp`.
    SetActive("Dialog/ButtonPanel/Button1",
              player::InstructionDataManager::GetCapacityState(player::InstructionActionType::OpenLevelToCamp));
}

// Does not call `ResetCurrentLevel`, which is what separates this exit and the camp exit from a
// reset.
void ExitCommonLevelUi::OnBtnBackToMap() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    LeaveLevelAfterTransition(LevelExitType::ToLevelMap);
}

void ExitCommonLevelUi::OnBtnBackToCamp() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    LeaveLevelAfterTransition(LevelExitType::ToCamp);
}

// The quit dialog closes before the confirm box appears, so a cancelled reset does not bring the
// quit dialog back from here.
void ExitCommonLevelUi::OnBtnResetLevel() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    ui::MessageBoxHelper::ShowChooseBox(Lang::Get("LevelReset_Alert_Title"), Lang::Get("LevelReset_Alert_ContIntro"),
                                        Lang::Get("LevelReset_Alert_BtnConfirm"),
                                        Lang::Get("LevelReset_Alert_BtnCancel"), &ExitCommonLevelUi::OnResetConfirm);
}

// Static because the dialog that opened the box has already been told to close; the answer must
// not depend on its members. An answer other than the first button returns before anything is
// reset.
void ExitCommonLevelUi::OnResetConfirm(ui::MessageBoxButton button) {
    if (button != ui::MessageBoxButton::First) return;
    // The run is dropped before the exit is requested, so the `Reset` exit starts from a level
    // that is already reset.
    player::LevelManager::ResetCurrentLevel();
    LeaveLevelAfterTransition(LevelExitType::Reset);
}

void ExitCommonLevelUi::OnBtnCloseClick() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

// --- The challenge's back dialog ----------------------------------------------------------------

void ExitChallengeLevelUi::OnOpen(const ui::UIParams& paramsList) {
    // A snapshot that is not counted down here. An opening with 42 seconds left still hands 42 to
    // the add-time dialog, however long the player waits.
    _leftTime = ui::params::Number<int>(paramsList, 0, 0);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/NameText", Lang::Get("LevelChallengeQuit_Alert_Title"));
    UIHelper::SetText(root, "Dialog/AddTimeText", Lang::Get("LevelChallengeQuit_Alert_ContTime"));
    UIHelper::SetText(root, "Dialog/GoShopText", Lang::Get("LevelChallengeQuit_Alert_ContShop"));
    UIHelper::SetText(root, "Dialog/QuitButton/Text", Lang::Get("LevelChallengeQuit_Alert_BtnQuit"));
    AddClickEventToChild("Dialog/QuitButton", &ExitChallengeLevelUi::OnQuitButtonClick, Click());
    AddClickEventToChild("Dialog/CloseButton", &ExitChallengeLevelUi::OnButtonCloseClick, Click());
    AddClickEventToChild("Dialog/AddTimeButton", &ExitChallengeLevelUi::OnButtonAddTimeClick, Click());
    AddClickEventToChild("Dialog/GoShopButton", &ExitChallengeLevelUi::OnButtonGoShopClick, Click());
}

// Quitting a challenge takes two steps: this button queues the common quit dialog, where the
// player picks the map, the camp or a reset. The follow-up is queued before this dialog closes, so
// the queue already holds it by then.
void ExitChallengeLevelUi::OnQuitButtonClick() {
    UIQueueHelper::Enqueue<ExitCommonLevelUi>();
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void ExitChallengeLevelUi::OnButtonAddTimeClick() {
    // The cast gives null when there is no controller or it is not a `ChallengeLevel`. The result
    // becomes the first parameter of the add-time dialog.
    auto* controller = dynamic_cast<player::ChallengeLevel*>(player::LevelManager::GetLevelController());
    const auto* info = player::LevelManager::GetCurrentMapItemInfo();
    // Without a map record the count is 0, the same as for a player who has bought no time yet.
    const int bought = info ? info->BuyTimeCount : 0;
    // Parameters are read by position, so their order is a contract: controller, times bought,
    // seconds left, opener code.
    UIQueueHelper::Enqueue<AddChallengeTimeUi>(controller, bought, _leftTime, std::string(kFromBack));
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void ExitChallengeLevelUi::OnButtonGoShopClick() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    // The shop is opened by name through `UIManager` instead of the queue. It gets the opener code
    // first and the level id second.
    ui::UIManager::OpenUI("ShopLevelUI", ui::UIParams{ui::BoxParam(std::string(kFromBack)),
                                                      ui::BoxParam(player::LevelManager::GetCurrentPlayingLevelId())});
}

void ExitChallengeLevelUi::OnButtonCloseClick() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

// --- Back to the camp ---------------------------------------------------------------------------

ReturnCampElements::ReturnCampElements(const Ref<Node>& transform)
    : _transform(transform),
      NameTextRichText(UIHelper::FindChild(transform, "Dialog/NameBg/NameText")),
      CloseButtonTransform(UIHelper::FindChild(transform, "Dialog/CloseButton")),
      DesTextRichText(UIHelper::FindChild(transform, "Dialog/DesText")),
      ConfirmButtonTransform(UIHelper::FindChild(transform, "Dialog/ConfirmButton")),
      ConfirmTextRichText(UIHelper::FindChild(transform, "Dialog/ConfirmButton/ConfirmText")) {}

void ReturnCampUi::OnOpen(const ui::UIParams&) {
    // The nodes are looked up anew on each opening, and the holder of an earlier opening is
    // released. This must come before the texts below, which are written through it.
    _elements = std::make_unique<ReturnCampElements>(GetUITransform());
    UIHelper::SetText(_elements->NameTextRichText, Lang::Get("MapCampBack_Alert_Title"));
    UIHelper::SetText(_elements->DesTextRichText, Lang::Get("MapCampBack_Alert_ContIntro"));
    UIHelper::SetText(_elements->ConfirmTextRichText, Lang::Get("MapCampBack_Alert_ContConfirm"));
    AddClickEventToChild("Dialog/CloseButton", &ReturnCampUi::OnCloseBtnClick, Click());
    AddClickEventToChild("Dialog/ConfirmButton", &ReturnCampUi::OnConfirmBtnClick, Click());
}

void ReturnCampUi::OnCloseBtnClick() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

// Reaches the camp by the same call as `ReturnCampConfirmUi::OnConfirmBtnClick`, so a change to
// the way back belongs in that shared function.
void ReturnCampUi::OnConfirmBtnClick() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    ReturnCampAfterTransition();
}

void ReturnCampConfirmUi::OnOpen(const ui::UIParams&) {
    // Must run before `Refresh`, which draws the stored ids. A later `Refresh` re-reads power,
    // land and points but keeps these creatures.
    _npcTop3Ids = world::WorldNpcDataHandler::GetTop3NpcIdInCamp();
    Refresh();
    AddClickEventToChild("Dialog/CloseButton", &ReturnCampConfirmUi::OnCloseBtnClick, Click());
    AddClickEventToChild("Dialog/ConfirmButton", &ReturnCampConfirmUi::OnConfirmBtnClick, Click());
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_CampInfo, true);
}

void ReturnCampConfirmUi::Refresh() {
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/ConfirmButton/ConfirmText", Lang::Get("MapCampEntrance_Alert_BtnBegin"));
    UIHelper::SetText(root, "Dialog/BgImage/BestFairy", Lang::Get("MapCampEntrance_Alert_ContNPC"));
    for (std::size_t i = 0; i < _npcTop3Ids.size(); ++i) {
        // Places are numbered from 0 to match the array. With ids {12, -1, -1}, `UIActor_0` shows
        // creature 12, while `UIActor_1` and `UIActor_2` are hidden and get no picture.
        const Ref<Node> place = FindChild(fmt::format("Dialog/BgImage/Content/UIActor_{}", i));
        const bool shown = _npcTop3Ids[i] != -1;
        UIHelper::SetActive(place, shown);
        if (shown) UIHelper::SetAnyActorUIElement(_npcTop3Ids[i], place, "");
    }
    UIHelper::SetText(root, "Dialog/Power/Text",
                      Lang::Get("MapCampEntrance_Alert_ContPower", {player::HomeManager::GetDragonPower()}));
    const world::WorldInfo& camp = player::HomeManager::GetWorldInfo();
    // The text takes its numbers in order, unlocked lands first and the total second; with 3 of 8
    // unlocked the list is {3, 8}.
    UIHelper::SetText(root, "Dialog/Land/Text",
                      Lang::Get("MapCampEntrance_Alert_ContLand",
                                {camp.UnlockSysInfo.GetUnlockCount(), camp.UnlockSysInfo.GetTotalCount()}));
    UIHelper::SetText(root, "Dialog/Point/Text", Lang::Get("MapCampEntrance_Alert_ContPoint", {camp.Point}));
}

void ReturnCampConfirmUi::OnCloseBtnClick() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void ReturnCampConfirmUi::OnConfirmBtnClick() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    ReturnCampAfterTransition();
}

}  // namespace torv::screens
