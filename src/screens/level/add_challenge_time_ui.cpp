/*
 * Sells extra seconds for a running challenge level. The opener passes the level and how many
 * times this run has already added time, and from then on the level is found again by its id at
 * each use. The price decides the layout: below 1 the free button stands alone, otherwise the gem
 * price shows and an advert may stand beside it. A purchase and a completed advert both end by
 * closing the dialog through the queue, and OnClose then hands control back to the level.
 */
#include "screens/level/add_challenge_time_ui.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/level_manager.h"
#include "save/records/record_enums.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/reward_ad_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/message_box/message_box_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(AddChallengeTimeUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::AddChallengeTimeUI, 5))

namespace {

using design_data::Configure;
using design_data::Lang;

constexpr int kRuleRow = 1;
/// The sale label of the free first time.
constexpr int kFreeDiscountPercent = 100;
constexpr std::string_view kBuy = "Dialog/ButtonArea/BuyButton";
constexpr std::string_view kAd = "Dialog/ButtonArea/AdButton";
constexpr std::string_view kNormal = "Dialog/ButtonArea/BuyButton/Normal";
constexpr std::string_view kFree = "Dialog/ButtonArea/BuyButton/Free";
const core::AssetUri kAdImage{"art/level", "ads_icon1"};

// The span looks into the rule row itself, without a copy. A missing row gives an empty span,
// which GetPrice turns into a price of 0.
std::span<const int> Prices() {
    const auto* row = design_data::ConfRuleParameter::Get(kRuleRow);
    return row ? std::span<const int>(row->LevelAddTimePrice) : std::span<const int>();
}

int AddedSeconds() {
    const auto* row = design_data::ConfRuleParameter::Get(kRuleRow);
    return row ? row->LevelAddTime : 0;
}

/// The level controller boxed by the opener, as the running challenge level or as its base.
int LevelIdOf(const ui::UIParams& params) {
    // The opener may have boxed either pointer type, so both are tried. A base controller that is
    // no challenge level falls through to 0, which Level() treats as none.
    if (const auto* level = ui::params::Value<player::ChallengeLevel*>(params, 0)) return level->LevelId();
    if (auto* base = ui::params::Value<player::LevelController*>(params, 0))
        if (const auto* level = dynamic_cast<player::ChallengeLevel*>(base)) return level->LevelId();
    return 0;
}

}  // namespace

AddChallengeTimeUi::AddChallengeTimeUi() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(5);
}

// With prices {10, 20, 30} and a lifetime count of 1 or more, 0 additions in this run cost 10, 2
// cost 30, and 5 still cost 30 because the index is clamped. A lifetime count of 0 gives 0
// whatever the run count is.
int AddChallengeTimeUi::GetPrice(int lifetimeAddTimeCount, int addTimeCount, std::span<const int> prices) {
    if (lifetimeAddTimeCount < 1 || prices.empty()) return 0;
    const int last = static_cast<int>(prices.size()) - 1;
    return prices[static_cast<std::size_t>(std::clamp(addTimeCount, 0, last))];
}

// Worked out anew at each call, so Refresh and the buy button both use the counts of that moment.
// Without a behaviour manager the lifetime count reads as 0, and so does the price.
int AddChallengeTimeUi::GetCurrentPrice() const {
    const player::BehaviorDataManager* behaviour = player::BehaviorDataManager::Instance();
    return GetPrice(behaviour ? behaviour->GetChallengeAddTimeCount() : 0, _addTimeCount, Prices());
}

// Only the id is kept, so a level that has ended or been replaced yields null here instead of a
// stale pointer. Callers must be ready for null.
player::ChallengeLevel* AddChallengeTimeUi::Level() const {
    if (_challengeLevelId == 0) return nullptr;
    auto* level = dynamic_cast<player::ChallengeLevel*>(player::LevelManager::GetLevelController());
    return level && level->LevelId() == _challengeLevelId ? level : nullptr;
}

void AddChallengeTimeUi::OnOpen(const ui::UIParams& paramsList) {
    // The id and the run count must be set before Refresh, which reads them through Level() and
    // GetCurrentPrice().
    _challengeLevelId = LevelIdOf(paramsList);
    _addTimeCount = ui::params::Number<int>(paramsList, 1, 0);
    _clickAdCount = 0;
    Refresh();
    AddClickEventToChild("Dialog/CloseButton", &AddChallengeTimeUi::OnBtnCloseClick, &Configure::Audio::ClickUri,
                         ui::EventSystemType::ClickAnim);
    AddClickEventToChild(kBuy, &AddChallengeTimeUi::OnBtnBuyClick, &Configure::Audio::ClickUri,
                         ui::EventSystemType::ClickAnim);
    AddClickEventToChild(kAd, &AddChallengeTimeUi::OnBtnAdClick, &Configure::Audio::ClickUri,
                         ui::EventSystemType::ClickAnim);
}

// The gem bar appears only once the base class has finished the opening animation, and OnClose
// takes it away again. The passed action may be empty, hence the check before calling it.
void AddChallengeTimeUi::OnPlayOpenAnimation(std::function<void()> done) {
    DialogUI::OnPlayOpenAnimation([done = std::move(done)] {
        ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
        if (done) done();
    });
}

void AddChallengeTimeUi::Refresh() {
    const Ref<Node> root = GetUITransform();
    ui::UIHelper::SetText(root, "Dialog/NameBg/NameText", Lang::Get("LevelChallengeAddTime_Alert_Title"));
    ui::UIHelper::SetText(root, "Dialog/HintText", Lang::Get("LevelChallengeAddTime_Alert_ContIntro"));
    ui::UIHelper::SetText(root, "Dialog/TimeText", Lang::Get("LevelChallengeAddTime_Alert_ContTime", {AddedSeconds()}));

    const int price = GetCurrentPrice();
    if (price < 1) {
        SetActive(kNormal, false);
        SetActive(kFree, true);
        SetActive(kAd, false);
        // The free layout still shows the first table price next to the sale label: with prices
        // {10, 20} it reads 10 beside a sale of 100. An empty table shows 0.
        const std::span<const int> prices = Prices();
        ui::UIHelper::SetText(root, std::string(kFree) + "/Text", std::to_string(prices.empty() ? 0 : prices.front()));
        ui::UIHelper::SetText(root, std::string(kFree) + "/FreeText", Lang::Get("LevelChallengeAddTime_Alert_BtnFree"));
        ui::UIHelper::SetText(root, std::string(kFree) + "/FreeLabel/DiscountText",
                              Lang::Get("Label_Sale", {kFreeDiscountPercent}));
        return;
    }
    SetActive(kNormal, true);
    SetActive(kFree, false);
    ui::UIHelper::SetText(root, std::string(kNormal) + "/Text", std::to_string(price));
    const player::ChallengeLevel* level = Level();
    SetActive(kAd, _clickAdCount <= kMaxAdClicks && level && ui::RewardAdHelper::CanShowAdForChallengeTime(*level));
}

void AddChallengeTimeUi::OnBtnCloseClick() {
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
}

void AddChallengeTimeUi::OnBtnBuyClick() {
    player::ChallengeLevel* level = Level();
    if (!level) {
        ui::UIQueueHelper::Close(Ref<BaseUI>(this));
        return;
    }
    // The price is 0 for the free time and goes through the same call. On a refusal the dialog
    // stays open, so the player can still choose another way.
    if (!player::LevelDataHandler::BuyChallengeTime(*level, GetCurrentPrice())) {
        ui::MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType::Gem);
        return;
    }
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
    core::AudioManager::PlaySound(&Configure::Audio::Level::BuyTime);
}

void AddChallengeTimeUi::OnBtnAdClick() {
    player::ChallengeLevel* level = Level();
    if (!level) return;
    // Counted at the press, before the result is known, so a failed advert uses up a press too.
    ++_clickAdCount;
    const Ref<AddChallengeTimeUi> self(this);
    // Either callback may come after the dialog has closed, so both check that before touching it.
    // An advert that ends without completion changes nothing and leaves the dialog open.
    ui::RewardAdHelper::ShowAdForChallengeTime(
        *level,
        [self](bool completed) {
            if (completed && self && !self->IsClosed()) ui::UIQueueHelper::Close(Ref<BaseUI>(self.Get()));
        },
        [self] {
            if (self && !self->IsClosed()) self->OnAdError();
        });
}

// Refresh runs after the message is requested, so that the buttons are decided again with the
// raised press count.
void AddChallengeTimeUi::OnAdError() {
    ui::MessageBoxHelper::ShowImageBox("AdverseLoad_Alert_Title", "AdverseLoad_Alert_ContNetError",
                                       "AdverseLoad_Alert_BtnReloading", {}, kAdImage);
    Refresh();
}

void AddChallengeTimeUi::OnClose() {
    // This also runs after a purchase or a completed advert, not just when the player declines. If
    // the level is no longer the one being played, there is nothing to tell.
    if (player::ChallengeLevel* level = Level()) level->CancelAddTime();
    ui::CurrencyHelper::HideOverlay(false);
}

}  // namespace torv::screens
