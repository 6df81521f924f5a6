/*
 * Runs the board game's dialogs: the mission list that pays out dice, the chooser for the remote
 * die's number, the lap prize with its paid doubling, and the help page. Each hides the board's
 * reward tray when it opens and shows it again in OnClose. Mission rows keep an index into the
 * model's lists and read the mission afresh at each repaint, so the model stays the one source of
 * progress. The chooser and the lap prize are opened through the UI queue with their callbacks as
 * parameters, and they empty a stored callback before calling it, so that it runs once.
 */
#include "screens/rich_man/rich_man_dialogs.h"

#include "screens/rich_man/rich_man_view_helpers.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/assets/asset_uri.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/progress_events.h"
#include "core/input/routine_controller.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "live_events/models/model_manager.h"
#include "live_events/rich_man/monopoly_model.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/mission_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/rewards/reward_orb_overlay_ui.h"
#include "ui/toast/toast_helper.h"
#include "world/records/mission_info.h"

namespace torv::screens {

TORV_REGISTER_UI(RichManMissionUI, ui::UIRow::Top(catalog::ResDefine::UiRichman::RichManMissionUI, 5))
TORV_REGISTER_UI(RichManPointSelectUI, ui::UIRow::Top(catalog::ResDefine::UiRichman::RichManPointSelectUI, 5))
TORV_REGISTER_UI(RichManRoundRewardUI, ui::UIRow::Top(catalog::ResDefine::UiRichman::RichManRoundRewardUI, 0))
TORV_REGISTER_UI(RichManHelpUI, ui::UIRow::Top(catalog::ResDefine::UiRichman::RichManHelpUI, 5))

namespace {

using design_data::Lang;
using live_events::MonopolyMissionType;
using ui::UIHelper;

/// The reward kinds of a board-game mission.
constexpr int kRewardNormalDie = 1, kRewardRemoteDie = 2;
constexpr std::string_view kDiceIcons = "art/rich_man";
constexpr std::string_view kMissionContent = "Dialog/MissionArea/View/Viewport/Content";
constexpr int kDoubleSfxOrderGap = 10;
/// The gem shop's opening reason "other".
constexpr int kGemShopFromOther = 10;

live_events::IMonopolyModel& Model() {
    return *live_events::ModelManager::Instance().GetMonopolyModel();
}

// The span is a view of the list, not a copy, so fetch it again for each use instead of storing
// it.
std::span<const world::MissionInfo> ListOf(RichManMissionType type) {
    return type == RichManMissionType::DailyMission ? Model().DailyMissionInfos() : Model().MissionInfos();
}

}  // namespace

// --- Missions -------------------------------------------------------------------------------------

RichManMissionItem::RichManMissionItem(ui::BaseUI& screen, Ref<Node> row, int index, RichManMissionType type)
    : _index(index), _type(type), _selfGo(std::move(row)) {
    // Passing the row's own type makes it visible whenever its mission exists. The dialog hides
    // the rows of the other tab later, in RefreshMissions.
    Refresh(type);
    // The handler captures this, so the item must stay at its address. The dialog holds items by
    // unique_ptr, which keeps them in place while the vector grows.
    UIHelper::AddClickEventToChild(
        _selfGo, "ButtonClaim", &screen, [this] { OnClaimBtnClick(); }, ui::DefaultClickSound(),
        ui::EventSystemType::ClickAnim);
}

// Looks the mission up by index on every call and gives null once the index is outside the list:
// index 3 in a list of three has no mission. The sign is tested before the cast, which would turn
// -1 into a huge number.
const world::MissionInfo* RichManMissionItem::Mission() const {
    const auto list = ListOf(_type);
    return _index >= 0 && static_cast<std::size_t>(_index) < list.size() ? &list[static_cast<std::size_t>(_index)]
                                                                         : nullptr;
}

bool RichManMissionItem::IsClaimable() const {
    const auto* m = Mission();
    return m && m->IsDone() && !m->IsRewarded;
}

// The argument is the tab on show, not the row's own type. A row of the other tab, or one whose
// mission is gone, is hidden and its texts are left as they were.
void RichManMissionItem::Refresh(RichManMissionType shown) {
    const auto* mission = Mission();
    if (shown != _type || !mission) {
        UIHelper::SetActive(_selfGo, false);
        return;
    }
    UIHelper::SetActive(_selfGo, true);
    UIHelper::SetText(_selfGo, "DetailText", ui::MissionHelper::GetMissionDescription(*mission));
    UIHelper::SetText(_selfGo, "RewardText", Lang::Get("EventBoardQuest_Alert_Reward"));
    UIHelper::SetText(_selfGo, "Progress/Text", fmt::format("{}/{}", mission->Count, mission->MaxCount));
    // The cast comes before the division, so 3 of 4 gives 0.75 and not 0. A mission with a maximum
    // of 0 shows an empty bar instead of dividing by zero.
    if (const auto slider = UIHelper::GetComponent<Slider>(_selfGo, "Progress"))
        slider->SetValue(mission->MaxCount > 0 ? static_cast<float>(mission->Count) / mission->MaxCount : 0, false);
    UIHelper::SetText(_selfGo, "ButtonClaim/Text", Lang::Get("EventBoardQuest_Alert_BtnClaim"));
    ui::MissionHelper::SetUIActor(*mission, UIHelper::FindChild(_selfGo, "MissionIcon"));
    if (const auto icon = UIHelper::GetComponent<Image>(_selfGo, "RewardIcon")) {
        // With another reward kind the icon keeps the picture it already has.
        if (mission->ExtraValueInt == kRewardNormalDie || mission->ExtraValueInt == kRewardRemoteDie) {
            const core::AssetUri sprite(kDiceIcons,
                                        mission->ExtraValueInt == kRewardNormalDie ? "dice_normal" : "dice_remote");
            UIHelper::ReplaceSprite(icon, false, &sprite);
        }
    }
    // A finished mission shows either the claim button or the grey mask with its label, depending
    // on IsRewarded; an unfinished one shows none of them.
    const bool claimable = mission->IsDone() && !mission->IsRewarded;
    const bool claimed = mission->IsDone() && mission->IsRewarded;
    UIHelper::SetActive(_selfGo, "ButtonClaim", claimable);
    UIHelper::SetActive(_selfGo, "GrayMask", claimed);
    UIHelper::SetActive(_selfGo, "ClaimLabel", claimed);
}

// Hands the claim to the model and announces the die. The row is not repainted here; that happens
// when a progress event reaches the dialog's OnProgress.
void RichManMissionItem::OnClaimBtnClick() {
    const auto* mission = Mission();
    if (!mission) return;
    // The cast goes by number, so both mission type enums must keep the same values for the daily
    // and the event list.
    Model().RequestAcceptMissionReward(static_cast<MonopolyMissionType>(_type), mission);
    // The die's toast replaces whatever toast shows or waits.
    if (mission->ExtraValueInt == kRewardNormalDie)
        ui::ToastHelper::Show(Lang::Get("EventBoardToast_SmallNotify_RewardDice"), {}, std::nullopt, true);
    else if (mission->ExtraValueInt == kRewardRemoteDie)
        ui::ToastHelper::Show(Lang::Get("EventBoardToast_SmallNotify_RewarDiceRC"), {}, std::nullopt, true);
}

// Returns positions in the given list, not missions, because the rows look their mission up by
// position. One pass per group keeps the list's order inside each group: for unfinished, claimed,
// claimable the result is 2, 0, 1.
std::vector<int> RichManMissionUI::GetSortMission(std::span<const world::MissionInfo> missions) {
    std::vector<int> order;
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < missions.size(); ++i) {
            const auto& m = missions[i];
            // Group 0 is finished and unclaimed, 1 is unfinished, 2 is finished and claimed.
            const int group = m.IsDone() && !m.IsRewarded ? 0 : !m.IsDone() ? 1 : 2;
            if (group == pass) order.push_back(static_cast<int>(i));
        }
    return order;
}

void RichManMissionUI::OnOpen(const ui::UIParams&) {
    // Drops the items of an earlier opening before new rows are built.
    _missionItems.clear();
    _richManMissionType = RichManMissionType::DailyMission;
    AddClickEventToChild("Dialog/CloseButton", [this] { ui::UIManager::CloseUI(Ref<BaseUI>(this)); });
    // The handler sits on the tab's inactive face, which is hidden while that tab is selected, so
    // a tap always switches to the other list.
    AddClickEventToChild("Dialog/DailyTaskClickBtn/UnActive", [this] { SwitchTab(RichManMissionType::DailyMission); });
    AddClickEventToChild("Dialog/EventTaskClickBtn/UnActive", [this] { SwitchTab(RichManMissionType::EventMission); });
    const Ref<Node> content = FindChild(kMissionContent);
    for (const auto type : {RichManMissionType::DailyMission, RichManMissionType::EventMission}) {
        // Rows for both tabs are built now, and their order is settled here. Later refreshes
        // repaint the rows without moving them, so a mission claimed while the dialog is open
        // keeps its place until the next opening.
        for (const int index : GetSortMission(ListOf(type))) {
            const Ref<Node> row =
                core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiRichman::RichManMissionItem);
            // A row that could not be created is left out, and the remaining missions still get
            // theirs.
            if (!row) continue;
            row->SetParent(content, false);
            // Local position and scale are relative to the parent, so they are set after the row
            // is attached.
            row->SetLocalPosition(glm::vec3(0));
            row->SetLocalScale(1.0f);
            _missionItems.push_back(std::make_unique<RichManMissionItem>(*this, row, index, type));
        }
    }
    // Needed after the loop: each row showed itself when it was built, and this hides those of the
    // event tab.
    RefreshMissions();
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Title/Text", Lang::Get("EventBoardQuest_Alert_Title"));
    // Each tab has two faces with a label of their own, so both are filled once and switching only
    // toggles which one is active.
    for (const char* state : {"UnActive", "Active"}) {
        UIHelper::SetText(root, fmt::format("Dialog/DailyTaskClickBtn/{}/Text", state),
                          Lang::Get("EventBoardQuest_Alert_Daily"));
        UIHelper::SetText(root, fmt::format("Dialog/EventTaskClickBtn/{}/Text", state),
                          Lang::Get("EventBoardQuest_Alert_Cumul"));
    }
    _subscriptions.Add(this, &RichManMissionUI::OnProgress);
    // The board's reward tray draws above every dialog; here it would cover the lowest rows.
    ShowRewardTray(false);
}

void RichManMissionUI::OnClose() {
    ShowRewardTray(true);
    // Pairs with the Add in OnOpen, so progress events no longer reach a closed dialog.
    _subscriptions.End();
}

void RichManMissionUI::SwitchTab(RichManMissionType tab) {
    _richManMissionType = tab;
    RefreshMissions();
}

// Applies the selected tab to the rows, the description and the tab faces. Call it after each
// change of _richManMissionType, or the rows and the highlighted tab would disagree.
void RichManMissionUI::RefreshMissions() {
    for (const auto& item : _missionItems) item->Refresh(_richManMissionType);
    const bool daily = _richManMissionType == RichManMissionType::DailyMission;
    UIHelper::SetText(GetUITransform(), "Dialog/Description",
                      Lang::Get(daily ? "EventBoardQuest_Alert_DailyCont" : "EventBoardQuest_Alert_CumulCont"));
    SetActive("Dialog/DailyTaskClickBtn/Active", daily);
    SetActive("Dialog/DailyTaskClickBtn/UnActive", !daily);
    SetActive("Dialog/EventTaskClickBtn/Active", !daily);
    SetActive("Dialog/EventTaskClickBtn/UnActive", daily);
}

// Repaints the rows alone, since progress does not change the tab or its description.
void RichManMissionUI::OnProgress(const core::MonopolyMissionProgressChangeEvent&) {
    for (const auto& item : _missionItems) item->Refresh(_richManMissionType);
}

// Searches daily missions first, then event missions, each in the order the rows were built. The
// selected tab plays no part, so the node returned may be a hidden one; the Ref is empty when
// nothing can be claimed.
Ref<Node> RichManMissionUI::GetClaimableItemRectTransform() const {
    for (const auto type : {RichManMissionType::DailyMission, RichManMissionType::EventMission})
        for (const auto& item : _missionItems)
            if (item->Type() == type && item->IsClaimable()) return item->GetTransform();
    return {};
}

// --- The remote die's chooser -----------------------------------------------------------------------

void RichManPointSelectUI::OpenAndReturnSelectedIndex(Callback onSelectFinish) {
    // The callback becomes parameter 0, where OnOpen looks for it. It receives the position of the
    // chosen die, or -1 when the player closes the dialog by its button.
    ui::UIQueueHelper::Enqueue<RichManPointSelectUI>(std::move(onSelectFinish));
}

void RichManPointSelectUI::OnOpen(const ui::UIParams& params) {
    if (const auto* callback = ui::GetParam<Callback>(params, 0)) _callback = *callback;
    AddClickEventToChild("Dialog/CloseButton", &RichManPointSelectUI::OnCloseClick);
    AddClickEventToChild("Dialog/ConfirmButton", &RichManPointSelectUI::OnConfirmClick);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/NameText", Lang::Get("EventBoardDice_Alert_Title"));
    UIHelper::SetText(root, "Dialog/HintText", Lang::Get("EventBoardDice_Alert_ContChoice"));
    UIHelper::SetText(root, "Dialog/RemainCountText",
                      Lang::Get("EventBoardDice_Alert_ContNumber", {Model().RemoteDiceCount()}));
    UIHelper::SetText(root, "Dialog/ConfirmButton/Text", Lang::Get("EventBoardDice_Alert_BtnOkay"));
    UIHelper::SetText(root, "Dialog/Toast/Text", Lang::Get("EventBoardToast_SmallNotify_NoChoice"));
    _dicesTransforms.clear();
    // The order of the children under Dialog/Dices defines the numbers: the first child reports 0,
    // the second 1. Reordering them in the layout changes what the callback receives.
    if (const Ref<Node> dices = FindChild("Dialog/Dices"))
        for (int i = 0; i < dices->GetChildCount(); ++i) {
            _dicesTransforms.push_back(dices->GetChild(i));
            UIHelper::AddClickEvent(
                dices->GetChild(i), this, [this, i] { OnDiceSelect(i); }, ui::DefaultClickSound(),
                ui::EventSystemType::ClickAnim);
        }
    UpdateMarks();
    ShowRewardTray(false);
}

void RichManPointSelectUI::OnClose() {
    ShowRewardTray(true);
}

void RichManPointSelectUI::OnDiceSelect(int index) {
    _selectedIndex = index;
    UpdateMarks();
    // A number is picked: the toast asking for one goes at once.
    if (const Ref<Node> toast = FindChild("Dialog/Toast")) {
        // The clip is stopped before the alpha is set, because a clip still playing could write
        // over it on its next frame.
        if (const Ref<ClipPlayer> clip(toast->TryGet<ClipPlayer>()); clip) clip->Stop();
        if (auto* group = toast->TryGet<CanvasGroup>()) group->SetAlpha(0);
    }
}

// Sets every mark, not just the new one, which also clears the previous choice. A negative index
// leaves all dice unmarked.
void RichManPointSelectUI::UpdateMarks() {
    for (std::size_t i = 0; i < _dicesTransforms.size(); ++i)
        UIHelper::SetActive(_dicesTransforms[i], "Check", static_cast<int>(i) == _selectedIndex);
}

void RichManPointSelectUI::OnCloseClick() {
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
    // The member is emptied before the call, so a second tap, or a callback that leads back here,
    // finds nothing to run. The -1 cannot be confused with a die, whose positions start at 0.
    if (auto callback = std::exchange(_callback, nullptr)) callback(-1);
}

void RichManPointSelectUI::OnConfirmClick() {
    // Without a choice the dialog stays open and plays the toast that asks for one; the callback
    // is kept for a later confirm.
    if (_selectedIndex < 0) {
        if (const Ref<ClipPlayer> toast(FindChild("Dialog/Toast")->TryGet<ClipPlayer>()); toast) toast->Play();
        return;
    }
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
    if (auto callback = std::exchange(_callback, nullptr)) callback(_selectedIndex);
}

// --- The lap prize ----------------------------------------------------------------------------------

void RichManRoundRewardUI::Open(int rewardId, int rewardCount, int price, std::function<void()> onDoubleReward,
                                std::function<void()> onCloseUI) {
    // The order of these arguments is a contract with OnOpen, which reads them back by position
    // from 0 to 4.
    ui::UIQueueHelper::Enqueue<RichManRoundRewardUI>(rewardId, rewardCount, price, std::move(onDoubleReward),
                                                     std::move(onCloseUI));
}

void RichManRoundRewardUI::OnOpen(const ui::UIParams& params) {
    // Missing numbers fall back to reward 0, a count of 1 and a price of 0.
    _rewardId = ui::params::Number<int>(params, 0, 0);
    const int count = ui::params::Number<int>(params, 1, 1);
    _price = ui::params::Number<int>(params, 2, 0);
    if (const auto* f = ui::GetParam<std::function<void()>>(params, 3)) _onDoubleReward = *f;
    if (const auto* f = ui::GetParam<std::function<void()>>(params, 4)) _onCloseUI = *f;
    AddClickEventToChild("Dialog/CloseButton", &RichManRoundRewardUI::OnCloseClick);
    // Confirm and close share one handler: both accept the single prize without doubling it.
    AddClickEventToChild("Dialog/Buttons/ConfirmButton", &RichManRoundRewardUI::OnCloseClick);
    AddClickEventToChild("Dialog/Buttons/BuyButton", &RichManRoundRewardUI::OnBuyClick);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/NameText", Lang::Get("EventBoardDouble_Alert_Title"));
    UIHelper::SetText(root, "Dialog/HintText", Lang::Get("EventBoardDouble_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/Buttons/ConfirmButton/Text", Lang::Get("EventBoardDouble_Alert_BtnOkay"));
    UIHelper::SetText(root, "Dialog/Buttons/BuyButton/Text", Lang::Get("EventBoardDouble_Alert_BtnPay"));
    UIHelper::SetText(root, "Dialog/Buttons/BuyButton/CostText", fmt::format("{}", _price));
    RefreshCost();
    _reward1 = FindChild("Dialog/Rewards/RewardFrame1");
    _reward2 = FindChild("Dialog/Rewards/RewardFrame2");
    _buyButton = FindChild("Dialog/Buttons/BuyButton");
    for (const auto& frame : {_reward1, _reward2}) {
        // Both frames get the same reward, the second standing for the doubled share. The count
        // appears from two upwards: 5 reads "X5", while 1 shows no number.
        UIHelper::SetAnyActorUIElement(_rewardId, frame, "UIActor");
        UIHelper::SetActive(frame, "Count", count > 1);
        if (count > 1) UIHelper::SetText(frame, "Count", fmt::format("X{}", count));
    }
    // Must follow the lookups above, since it works on _reward2 and _buyButton.
    UpdateStatus();
    _subscriptions.Add(this, &RichManRoundRewardUI::OnCurrency);
    ShowRewardTray(false);
}

// The gem bar is shown from the animation's completion callback, so it appears once the dialog has
// finished opening. The caller's own callback runs after it.
void RichManRoundRewardUI::OnPlayOpenAnimation(std::function<void()> done) {
    DialogUI::OnPlayOpenAnimation([done = std::move(done)] {
        ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
        if (done) done();
    });
}

// Runs on opening and again whenever the gem balance changes, so the price keeps matching what the
// player can afford.
void RichManRoundRewardUI::RefreshCost() {
    PaintPrice(FindChild("Dialog/Buttons/BuyButton/CostText"),
               player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, _price));
}

// The second frame and the buy button exclude each other: the button shows before doubling, the
// extra frame after it.
void RichManRoundRewardUI::UpdateStatus() {
    UIHelper::SetActive(_reward2, _isDoubled);
    UIHelper::SetActive(_buyButton, !_isDoubled);
}

void RichManRoundRewardUI::OnCurrency(const core::PlayerCurrencyChangedEvent& e) {
    if (e.CurType == core::CurrencyType::Gem) RefreshCost();
}

void RichManRoundRewardUI::OnCloseClick() {
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
}

// Doubles the prize at most once. This method takes no gems itself; it checks the balance and
// leaves the rest to _onDoubleReward.
void RichManRoundRewardUI::OnBuyClick() {
    if (_isDoubled) return;
    // Too few gems open the shop and leave this dialog as it was, so the player can come back and
    // buy. OnCurrency repaints the price if the balance has changed meanwhile.
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, _price)) {
        ui::UIManager::OpenUI("IapShopUi", ui::UIParams{ui::BoxParam(kGemShopFromOther)});
        return;
    }
    // Set before the callback runs, so that a further tap returns at the top of the method.
    _isDoubled = true;
    UpdateStatus();
    if (auto f = std::exchange(_onDoubleReward, nullptr)) f();
    const Ref<Node> frames[2] = {_reward1, _reward2};
    // Starts one effect on each frame and keeps its handle, which OnClose needs to stop it.
    for (int i = 0; i < 2; ++i)
        if (!_doubleSfx[i])
            _doubleSfx[i] = ui::MiscHelper::PlayParticleSfxBack(
                frames[i], catalog::ResDefine::SfxLevel::EffectLevelChallengeDoubleNpcSkel, true, kDoubleSfxOrderGap);
    const Ref<BaseUI> self(this);
    // The player may close the dialog by hand before the delay is over, so the delayed call tests
    // the reference and IsClosed first.
    core::DelayController::Get(GetUITransform())->DelayCall(kAutoCloseSeconds, [self] {
        if (self && !self->IsClosed()) ui::UIQueueHelper::Close(self);
    });
}

// The callback comes last on purpose: the gem bar, the effects and the tray are already put back
// when the board continues.
void RichManRoundRewardUI::OnClose() {
    _subscriptions.End();
    ui::CurrencyHelper::HideOverlay(true);
    // The exchange clears each handle as it is stopped, so no handle to a stopped effect is left
    // behind.
    for (auto& sfx : _doubleSfx)
        if (sfx) core::SfxManager::StopSfx(std::exchange(sfx, {}));
    ShowRewardTray(true);
    // The board waits for this, whether a button, the back key or the manager closed the dialog.
    if (auto f = std::exchange(_onCloseUI, nullptr)) f();
}

// --- Help ---------------------------------------------------------------------------------------------

void RichManHelpUI::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/NameText", Lang::Get("EventBoardHelp_Alert_Title"));
    UIHelper::SetText(root, "Dialog/DescText", Lang::Get("EventBoardHelp_Alert_ContIntro"));
    // Node and text key share the step's number: for 2, "Dialog/Step2Ground/Text" takes
    // "EventBoardHelp_Alert_ContStep2". A further step needs both, and a higher limit here.
    for (int i = 1; i <= 3; ++i)
        UIHelper::SetText(root, fmt::format("Dialog/Step{}Ground/Text", i),
                          Lang::Get(fmt::format("EventBoardHelp_Alert_ContStep{}", i)));
    UIHelper::SetText(root, "Dialog/OkButton/Text", Lang::Get("CampEventHelp_BtnOkay"));
    AddClickEventToChild("Dialog/OkButton", [this] { ui::UIManager::CloseUI(Ref<BaseUI>(this)); });
    ShowRewardTray(false);
}

// Balances the call in OnOpen; without it the tray would stay hidden on the board.
void RichManHelpUI::OnClose() {
    ShowRewardTray(true);
}

}  // namespace torv::screens
