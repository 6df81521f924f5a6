/*
 * Sells or gives away the energy a player lacks, and tells when there is nothing to refill.
 * Opening the refill dialog looks up its nodes, writes the price and offers once, then wires the
 * buttons; from then on only the countdown is rewritten, about once a second. The buttons go
 * through the UI queue to close the dialog and hand the purchase or the advert to the player and
 * advert helpers. How the dialog was opened is remembered, because it decides where closing leads.
 * The full-energy dialog shares no state with it and only shows text until it is closed.
 */
#include "screens/level_entry/user_power_dialogs.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_data_handler.h"
#include "player/player_manager.h"
#include "save/records/camp_records.h"
#include "save/records/record_enums.h"
#include "screens/level_entry/exit_level_dialogs.h"
#include "screens/level_entry/level_dialog_links.h"
#include "sdk/events/common_event.h"
#include "sdk/game_sdk_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/reward_ad_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/talent/talent_helper.h"

namespace torv::screens {

using design_data::Lang;
using ui::UIHelper;
using ui::UIQueueHelper;

TORV_REGISTER_UI(GetUserPowerUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::GetUserPowerUI, 1))
TORV_REGISTER_UI(UserPowerFullUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::UserPowerFullUI, 0))

namespace {

/// Row 1 of the rule parameters holds the energy rules; entry 1 of a pair is the value.
constexpr int kRuleRow = 1;
constexpr std::size_t kValueEntry = 1;
/// The gem shop's opener code for "elsewhere".
constexpr int kUIFromTypeOther = 10;

// Zero or negative when the energy is at or over the limit, so callers have to test it before
// turning it into a price. The limit is worked out from the talents on each call.
int MissingPower() {
    return world::TalentHelper::CalculateUserPowerLimit() - player::HomeManager::GetUserPower();
}

void SetColor(const Ref<Node>& node, const glm::vec4& color) {
    if (const auto label = UIHelper::GetComponent<Text>(node))
        label->SetColor(Color{color.r, color.g, color.b, color.a});
}

}  // namespace

// Gives 0 when the row is missing or its pair has no second entry; the size test has to come
// before the index.
int UserPowerPointPrice() {
    const auto* row = design_data::ConfRuleParameter::Get(kRuleRow);
    return row && row->UserPowerRestore.size() > kValueEntry ? row->UserPowerRestore[kValueEntry] : 0;
}

// Paths start at the dialog's root and must match the layout's node names letter for letter,
// "Tittle" included. The advert's texts and button lie under RecoverEnergyByAd, so hiding that one
// node hides them too.
GetUserPowerElements::GetUserPowerElements(const Ref<Node>& transform)
    : _transform(transform),
      NameTextRichText(UIHelper::FindChild(transform, "Dialog/NameText")),
      CloseButtonTransform(UIHelper::FindChild(transform, "Dialog/CloseButton")),
      DesTextRichText(UIHelper::FindChild(transform, "Dialog/DesText")),
      PowerTextDiaRichText(UIHelper::FindChild(transform, "Dialog/Content/RefillEnergy/BgImage/PowerTextDia")),
      CountDownTextRichText(UIHelper::FindChild(transform, "Dialog/CountDownText")),
      BuyButtonTransform(UIHelper::FindChild(transform, "Dialog/Content/RefillEnergy/BuyButton")),
      BuyTextRichText(UIHelper::FindChild(transform, "Dialog/Content/RefillEnergy/BuyButton/BuyText")),
      RefillTittleRichText(UIHelper::FindChild(transform, "Dialog/Content/RefillEnergy/RefillTittle")),
      SplitImageTransform(UIHelper::FindChild(transform, "Dialog/Content/SplitImage")),
      RecoverEnergyByAdTransform(UIHelper::FindChild(transform, "Dialog/Content/RecoverEnergyByAd")),
      PowerTextAdRichText(UIHelper::FindChild(transform, "Dialog/Content/RecoverEnergyByAd/BgImage/PowerTextAd")),
      AdButtonTransform(UIHelper::FindChild(transform, "Dialog/Content/RecoverEnergyByAd/AdButton")),
      AdTextRichText(UIHelper::FindChild(transform, "Dialog/Content/RecoverEnergyByAd/AdButton/AdText")),
      AdTittleRichText(UIHelper::FindChild(transform, "Dialog/Content/RecoverEnergyByAd/AdTittle")) {}

void GetUserPowerUi::OnOpen(const ui::UIParams& paramsList) {
    // Has to come before Fill, which uses the elements without testing them.
    _elements = std::make_unique<GetUserPowerElements>(GetUITransform());
    // A caller that passes no such parameter counts as not coming from the map, which changes what
    // the close button does.
    _isFromLevelMapClick = ui::params::Number<bool>(paramsList, 1, false);
    Fill();
    const auto* click = &design_data::Configure::Audio::ClickUri;
    AddClickEventToChild("Dialog/CloseButton", &GetUserPowerUi::OnCloseBtnClick, click);
    AddClickEventToChild("Dialog/Content/RefillEnergy/BuyButton", &GetUserPowerUi::OnBuyBtnClick, click);
    AddClickEventToChild("Dialog/Content/RecoverEnergyByAd/AdButton", &GetUserPowerUi::OnAdBtnClick, click);
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_LackOfPower, _isFromLevelMapClick);
}

void GetUserPowerUi::Fill() {
    const GetUserPowerElements& e = *_elements;
    const int power = player::HomeManager::GetUserPower();
    const int limit = world::TalentHelper::CalculateUserPowerLimit();
    // With 12 energy, a limit of 30 and 2 gems a point, this is 18 * 2 = 36. The floor at 0 keeps
    // the price from going negative when the energy is over the limit.
    const int price = std::max(0, limit - power) * UserPowerPointPrice();
    UIHelper::SetText(e.BuyTextRichText, fmt::format("{}", price));
    const bool affordable = player::PlayerManager::GetCurrency(core::CurrencyType::Gem) >= price;
    SetColor(e.BuyTextRichText, affordable ? design_data::Configure::Common::CurrencyEnoughColor
                                           : design_data::Configure::Common::CurrencyNotEnoughColor);
    UIHelper::SetText(e.NameTextRichText, Lang::Get("MapLevelPowerRestore_Alert_Title"));
    UIHelper::SetText(e.RefillTittleRichText, Lang::Get("MapLevelPowerRestore_Alert_ContPurchase"));
    UIHelper::SetText(e.AdTittleRichText, Lang::Get("MapLevelPowerRestore_Alert_ContAd"));
    UIHelper::SetText(e.AdTextRichText, Lang::Get("MapLevelPowerRestore_Alert_BtnAd"));
    UIHelper::SetText(e.PowerTextDiaRichText, fmt::format("{}->{}", power, limit));
    UIHelper::SetText(e.PowerTextAdRichText, fmt::format("+{}", PowerAddCount));
    // The advert is offered only when there is room for its point and one is ready to play. The
    // layout already holds both offers, so this case changes the text alone and returns; otherwise
    // the advert's half is taken out below.
    if (power < limit && sdk::GameSDKManager::IsAdRewardReadyWithInterval()) {
        UIHelper::SetText(e.DesTextRichText, Lang::Get("MapLevelPowerRestore_Alert_ContIntro"));
        return;
    }
    // The divider goes along with the advert, as it would have nothing left to divide.
    UIHelper::SetActive(e.RecoverEnergyByAdTransform, false);
    UIHelper::SetActive(e.SplitImageTransform, false);
    UIHelper::SetText(e.DesTextRichText, Lang::Get("MapLevelPowerRestore_Alert_ContIntroPurchase"));
    CloseUpOverTheAdvert();
}

void GetUserPowerUi::CloseUpOverTheAdvert() {
    // The offers hang from the dialog's top, the gem refill first: without the advert below it,
    // the dialog and its offers end that much higher, leaving no empty paper at the bottom.
    const auto dialog = GetComponent<RectTransform>("Dialog");
    const auto content = GetComponent<RectTransform>("Dialog/Content");
    const auto refill = GetComponent<RectTransform>("Dialog/Content/RefillEnergy");
    if (!dialog || !content || !refill) return;
    // The height the advert took. With content 700 high and a refill offer of 300, 400 is spare,
    // and both the dialog and its content are made 400 lower. If nothing is spare the layout stays
    // as it is.
    const float spare = content->GetSize().y - refill->GetSize().y;
    if (spare <= 0) return;
    dialog->SetHeight(dialog->GetSize().y - spare);
    content->SetHeight(content->GetSize().y - spare);
}

// The gem bar waits for the opening animation to end, then the caller's own callback runs, if
// there is one. OnClose takes the bar away again, so the two belong together.
void GetUserPowerUi::OnPlayOpenAnimation(std::function<void()> done) {
    DialogUI::OnPlayOpenAnimation([done] {
        ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
        if (done) done();
    });
}

void GetUserPowerUi::OnClose() {
    ui::CurrencyHelper::HideOverlay(false);
}

void GetUserPowerUi::OnTick(float deltaTime) {
    _time += deltaTime;
    // At a start value of 1.0 the first tick of 0.02 already makes 1.02 and passes. Taking the
    // period off, not resetting to zero, carries the 0.02 over, so the updates don't slip later
    // with every round.
    if (_time <= CountdownUpdateDelay) return;
    _time -= CountdownUpdateDelay;
    UpdateCountDown();
}

void GetUserPowerUi::UpdateCountDown() {
    if (!_elements) return;
    // Built anew for each update, so the time left follows the talents as they are now.
    const auto rule = save::UserPowerRule::From(player::PlayerManager::GetTalentInfo());
    const int remain = player::HomeManager::GetUserPowerInfo().GetRemainTime(rule);
    UIHelper::SetText(_elements->CountDownTextRichText,
                      Lang::Get("MapLevelPowerRestore_Alert_ContTimer", {ui::MiscHelper::FormatDate(remain)}));
}

void GetUserPowerUi::OnBuyBtnClick() {
    // Counted again at the click, since energy may have come back after Fill wrote the price. With
    // less than one point missing nothing is bought and the dialog stays open.
    const int missing = MissingPower();
    if (missing < 1) return;
    if (player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, missing * UserPowerPointPrice())) {
        // Takes no amount, so the count and price used above serve only to decide whether the gems
        // suffice.
        player::LevelDataHandler::BuyUserPowersByGem();
        UIQueueHelper::Close(Ref<ui::BaseUI>(this));
        return;
    }
    // Too few gems: the player is told so, this dialog closes, and the gem shop opens directly,
    // not through the queue.
    ShowGemsShortToast();
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    ui::UIManager::OpenUI("IapShopUi", ui::UIParams{ui::BoxParam(kUIFromTypeOther)});
}

// The callback ignores the advert's result and closes the dialog either way; nothing here adds the
// energy, which is left to the helper. The captured reference is tested first because the callback
// runs outside this method.
void GetUserPowerUi::OnAdBtnClick() {
    const Ref<ui::BaseUI> self(this);
    ui::RewardAdHelper::ShowAdForUserPower([self](bool) {
        if (self) UIQueueHelper::Close(self);
    });
}

void GetUserPowerUi::OnCloseBtnClick() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    // From the map, 3 energy is more than 2 and the player stays there, while 2 queues the return
    // to the camp. Opened from elsewhere, closing queues the return whatever the energy is.
    if (_isFromLevelMapClick && player::HomeManager::GetUserPower() > kEnoughPowerToStay) return;
    UIQueueHelper::Enqueue<ReturnCampUi>();
}

// Writes the energy once, as it stands at opening, with no countdown or later refresh. Both
// buttons share one handler, since there is nothing to choose.
void UserPowerFullUi::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/HintText", Lang::Get("MapLevelPowerFull_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/BgImage/PowerText", fmt::format("{}", player::HomeManager::GetUserPower()));
    UIHelper::SetText(root, "Dialog/NameBg/NameText", Lang::Get("MapLevelPowerFull_Alert_Title"));
    UIHelper::SetText(root, "Dialog/ConfirmButton/Text", Lang::Get("MapLevelPowerFull_Alert_BtnConfirm"));
    const auto* click = &design_data::Configure::Audio::ClickUri;
    AddClickEventToChild("Dialog/ConfirmButton", &UserPowerFullUi::OnCloseClick, click);
    AddClickEventToChild("Dialog/CloseButton", &UserPowerFullUi::OnCloseClick, click);
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_FullPower, true);
}

void UserPowerFullUi::OnCloseClick() {
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens
