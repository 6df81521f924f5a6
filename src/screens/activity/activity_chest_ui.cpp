/*
 * Builds one item for each chest panel found in the dialog and turns a tap on its button into a
 * claim, a gem purchase or a way to the shop. The item's index ties everything together: it picks
 * the panel, the texts, and the price and contents asked of ActivityManager. Nothing about the
 * chests is stored here, so claims go through ActivityDataHandler and the cool-down is asked for
 * again on a one-second beat. The open and close animations bracket the gem overlay, which appears
 * after the first and goes before the second.
 */
#include "screens/activity/activity_chest_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/text.h"
#include "live_events/activity/activity_manager.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "screens/activity/activity_theme.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Lang;
using live_events::ActivityDataHandler;
using live_events::ActivityManager;
using ui::UIHelper;

TORV_REGISTER_UI(ActivityChestUI, ui::UIRow::Top(catalog::ResDefine::UiActivity::ActivityChestUI, 10))

namespace {

// The position in this array is the chest index handed to ActivityManager and to
// ClaimActivityChest, and index 0 is what IsFree tests, so the order is part of the logic.
constexpr std::string_view kPanels[] = {"Dialog/ActivityFreeChest", "Dialog/ActivityPaidChest1",
                                        "Dialog/ActivityPaidChest2", "Dialog/ActivityPaidChest3"};
// Indexed like kPanels. Refresh reads it only from index 2 on, so a further panel needs its own
// entry here.
constexpr std::string_view kTags[] = {"", "", "Lable_Popular", "Lable_BestValue"};
constexpr int kIapFromOther = 10;
constexpr int kUseBuyActivityChest = 24;
// The nodes Possible0 to Possible2 of a panel; a fourth possible reward would not be shown.
constexpr std::size_t kPossibleNodes = 3;

}  // namespace

// The click handler captures this, so an item must stay at the address where it was built. Copying
// it elsewhere or letting the vector reallocate would leave the button calling the old object.
ActivityChestItem::ActivityChestItem(ActivityChestUI& master, Ref<Node> self, int index)
    : _master(&master), _self(std::move(self)), _index(index) {
    // The free chest's button is a child of "Free", so it disappears with that node while the
    // chest cools down.
    UIHelper::AddClickEventToChild(
        _self, IsFree() ? "Free/BuyButton" : "BuyButton", &master, [this] { OnBuyClick(); },
        &design_data::Configure::Audio::ClickUri);
}

void ActivityChestItem::Refresh() {
    const int element = ActivityManager::GetActivityChestElementId(_index);
    ShowRewardActor(element, _self, "Box/UIActor");
    UIHelper::SetText(_self, "Box/Level", RewardLevelText(element));
    UIHelper::SetText(_self, "Rewards/GuaranteedText", Lang::Get("EventChest_Alert_ContCertainReward"));
    UIHelper::SetText(_self, "Rewards/PossibleText", Lang::Get("EventChest_Alert_ContPossibleReward"));
    // The text keys count from 1 and the chests from 0: the free chest, index 0, reads
    // "EventChest_Alert_ContChestPoint1".
    UIHelper::SetText(_self, "Rewards/GuaranteedCount",
                      Lang::Get(fmt::format("EventChest_Alert_ContChestPoint{}", _index + 1)));
    // The guaranteed reward is asked for without an index, so the panels share the same one; only
    // the possible rewards differ by chest.
    ShowRewardActor(ActivityManager::GetChestCertainRewards(), _self, "Rewards/Guaranteed/UIActor");
    const std::vector<int> possible = ActivityManager::GetChestPossibleRewards(_index);
    // The loop runs over the nodes and not the rewards, so that spare nodes are switched off: with
    // two possible rewards, Possible0 and Possible1 show and Possible2 is hidden.
    for (std::size_t i = 0; i < kPossibleNodes; ++i) {
        const std::string path = fmt::format("Rewards/Possible{}", i);
        UIHelper::SetActive(_self, path, i < possible.size());
        if (i < possible.size()) ShowRewardActor(possible[i], _self, path + "/UIActor");
    }
    const int price = ActivityManager::GetActivityChestElementPrice(_index);
    // The free chest's button sits under "Free" and carries the free text, not a price.
    if (!IsFree()) {
        UIHelper::SetText(_self, "BuyButton/Text", std::to_string(price));
        if (const auto text = UIHelper::GetComponent<Text>(_self, "BuyButton/Text")) {
            // The colour is only a hint, set when the dialog opens; OnBuyClick tests the balance
            // again at the tap.
            const bool enough = player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, price);
            const glm::vec4 c = enough ? design_data::Configure::Common::CurrencyEnoughColor
                                       : design_data::Configure::Common::CurrencyNotEnoughColor;
            text->SetColor(Color{c.r, c.g, c.b, c.a});
        }
    }
    if (_index >= 2) UIHelper::SetText(_self, "Tag/Value", Lang::Get(kTags[_index]));
    if (IsFree()) {
        UIHelper::SetText(_self, "Free/BuyButton/Text", Lang::Get("EventChest_Alert_ContFree"));
        UIHelper::SetText(_self, "Free/Available", Lang::Get("EventChest_Alert_ContFresh"));
        RefreshFreeStatus();
    }
}

// "Free" and "Cool" are never active together. The tick calls this for paid items too, which leave
// at the first line.
void ActivityChestItem::RefreshFreeStatus() {
    if (!IsFree()) return;
    const bool can = ActivityManager::CanClaimFreeChest();
    UIHelper::SetActive(_self, "Free", can);
    UIHelper::SetActive(_self, "Cool", !can);
    if (!can)
        UIHelper::SetText(_self, "Cool/Time",
                          ui::MiscHelper::FormatDate(ActivityManager::GetActivityFreeChestRemainTime()));
}

void ActivityChestItem::OnBuyClick() {
    if (IsFree()) {
        // The button lies in the claimable part, and the cool-down is tested again all the same.
        if (!ActivityManager::CanClaimFreeChest()) return;
        ActivityDataHandler::ClaimActivityChest(true, _index);
        ui::UIQueueHelper::Close(Ref<ui::BaseUI>(_master));
        return;
    }
    const int price = ActivityManager::GetActivityChestElementPrice(_index);
    const int element = ActivityManager::GetActivityChestElementId(_index);
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, price)) {
        // The answer comes later, so the callback holds a Ref to the dialog and tests it. It
        // doesn't capture the item, which lives in the dialog's own list.
        Ref<ui::BaseUI> master(_master);
        ui::MessageBoxHelper::ShowPurchaseLackOfGemBox(element, [master](ui::MessageBoxButton) {
            if (master) ui::UIQueueHelper::Close(master);
            ui::UIManager::OpenUI("IapShopUi", ui::UIParams{ui::BoxParam(kIapFromOther)});
        });
        return;
    }
    // Has to be read ahead of the claim, because the statistics want the balance on both sides of
    // the purchase.
    const int before = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    // A refused claim reports nothing and leaves the dialog open.
    if (!ActivityDataHandler::ClaimActivityChest(false, _index)) return;
    const int after = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    const int box = ActivityManager::GetActivityChestBoxId(_index);
    // The balance after comes ahead of the balance before: a purchase for 80 that takes 500 gems
    // to 420 is passed as 80, 420, 500.
    sdk::AnalyzerTD::Event::DiamondCost(price, after, before, "event_chest_purchase", {std::to_string(box)});
    sdk::CommonEvent::PropResource::Use(box, kUseBuyActivityChest, static_cast<int>(core::CurrencyType::Gem), price,
                                        after);
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(_master));
}

void ActivityChestUI::OnOpen(const ui::UIParams&) {
    UIHelper::SetText(GetUITransform(), "Dialog/BackGround/Name/NameText", Lang::Get("EventChest_Alert_Title"));
    ActivityTheme::Apply(*this, ActivityTheme::Ribbon);
    _chestItemList.reserve(std::size(kPanels));  // the panels' taps hold their item
    // A panel that isn't found is skipped while the others keep their index: without the second
    // panel the items carry 0, 2 and 3, so a place in the list is not a chest index.
    for (int i = 0; i < static_cast<int>(std::size(kPanels)); ++i)
        if (const Ref<Node> panel = FindChild(kPanels[i])) _chestItemList.emplace_back(*this, panel, i);
    for (ActivityChestItem& item : _chestItemList) item.Refresh();
    AddClickEventToChild("Dialog/BackGround/CloseButton",
                         [self = Ref<ui::BaseUI>(this)] { ui::UIQueueHelper::Close(self); });
}

void ActivityChestUI::OnTick(float deltaTime) {
    _timeCount += deltaTime;
    if (_timeCount < 1) return;
    // Taking off 1 instead of clearing keeps the remainder: 0.9 plus a frame of 0.2 gives one
    // refresh and carries 0.1 over. A long frame still refreshes once, and the following ticks use
    // up the rest.
    _timeCount -= 1;
    for (ActivityChestItem& item : _chestItemList) item.RefreshFreeStatus();
}

void ActivityChestUI::OnPlayOpenAnimation(std::function<void()> done) {
    // The overlay waits for the base animation's end, and the caller's callback runs after it;
    // that callback may be empty, hence the test.
    DialogUI::OnPlayOpenAnimation([done] {
        ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
        if (done) done();
    });
}

void ActivityChestUI::OnPlayCloseAnimation(std::function<void()> done) {
    ui::CurrencyHelper::HideOverlay(false);
    DialogUI::OnPlayCloseAnimation(std::move(done));
}

}  // namespace torv::screens
