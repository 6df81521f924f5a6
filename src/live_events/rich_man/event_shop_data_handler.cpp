/*
 * Sells the event shop's items: the rules come from ConfShopEvent rows, the counts from the
 * player's saved record and the dice go to the running board game. Buy is the path through it all:
 * limit, gems and game are checked first, then one of the two dispatch methods hands out the item,
 * and gems, count and event follow. The remaining methods read the same rows and counts for
 * display. An id without a row is answered with a neutral value, not an error.
 */
#include "live_events/rich_man/event_shop_data_handler.h"

#include <algorithm>
#include <climits>

#include "core/assets/asset_uri.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "live_events/rich_man/monopoly_analyzer.h"
#include "live_events/rich_man/monopoly_model.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "ui/helpers/ui_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/records/item_from.h"

namespace torv::live_events {

namespace {

using design_data::ConfShopEvent;
using design_data::Lang;

// Points into the saved record itself, so a write through it changes the record at once. It is
// null until the player manager is inited; readers then see 0 bought and writers do nothing.
save::BuyCountMap* Counts() {
    return player::PlayerManager::IsInited() ? &player::PlayerManager::GetInfo().ShopEvent.ItemBuyCounts : nullptr;
}
IMonopolyModel& Model() {
    return *ModelManager::Instance().GetMonopolyModel();
}

}  // namespace

// True also tells the caller that the row exists; IsOutOfLimit and GetRemainCount dereference it
// on that ground. A LimitCount of 0 or less means no limit.
bool EventShopDataHandler::HasLimit(int id) {
    const auto* row = ConfShopEvent::Get(id);
    return row && row->LimitCount > 0;
}

// With a limit of 3, counts 0 to 2 can still buy and 3 cannot.
bool EventShopDataHandler::IsOutOfLimit(int id) {
    return HasLimit(id) && GetBuyCount(id) >= ConfShopEvent::Get(id)->LimitCount;
}

int EventShopDataHandler::GetBuyCount(int id) {
    const auto* counts = Counts();
    if (!counts) return 0;
    const auto it = counts->find(id);
    return it == counts->end() ? 0 : it->second;
}

// The count may exceed the limit, for instance when the table's limit is lowered: limit 2 with 3
// bought gives -1, clamped to 0. The subtraction is done in long long so that it cannot overflow
// an int.
int EventShopDataHandler::GetRemainCount(int id) {
    if (!HasLimit(id)) return INT_MAX;
    const long long left = static_cast<long long>(ConfShopEvent::Get(id)->LimitCount) - GetBuyCount(id);
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

// False for an unknown id, which is what stops Buy before it dereferences the row.
bool EventShopDataHandler::IsCurrencyEnough(int id) {
    const auto* row = ConfShopEvent::Get(id);
    return row && player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, row->Price);
}

// The order of the checks decides the answer: an item both sold out and too dear gives
// kOutOfLimit. An unknown id has no limit and so ends as kNotEnoughGems.
int EventShopDataHandler::Buy(int id) {
    if (IsOutOfLimit(id)) return kOutOfLimit;
    if (!IsCurrencyEnough(id)) return kNotEnoughGems;
    const auto& row = *ConfShopEvent::Get(id);
    if (row.PurchaseType == design_data::PurchaseType::Special && !Model().IsGameActive()) {
        // A die is worth nothing without a game: nothing is sold and no gems are taken.
        ui::ToastHelper::Show(Lang::Get("EventBoardToast_SmallNotify_Ended"));
        return kNoGame;
    }
    if (row.PurchaseType == design_data::PurchaseType::Element)
        DispatchElementEventReward(id);
    else
        DispatchSpecialEventReward(id);
    player::PlayerManager::CostCurrency(core::CurrencyType::Gem, row.Price, true);
    AddBuyCount(id, 1);
    // Sent last, so a listener that reads GetBuyCount finds the purchase already counted.
    core::EventManager::Send(core::EventShopBuyItemSuccessEvent(id));
    return kBought;
}

// Gives one orb of the row's ItemGain and checks neither limit nor price; that is Buy's part.
void EventShopDataHandler::DispatchElementEventReward(int id) {
    const auto* row = ConfShopEvent::Get(id);
    if (!row) return;
    player::HomeManager::PushOrb(row->ItemGain, 1, "", world::ItemFrom::EventReward, "", true);
}

// Pays one die, remote for SpecialDice and normal for NormalDice. Any other gain returns before
// the toast.
void EventShopDataHandler::DispatchSpecialEventReward(int id) {
    const auto* row = ConfShopEvent::Get(id);
    if (!row) return;
    const bool remote = row->SpecialGain == design_data::SpecialGain::SpecialDice;
    if (!remote && row->SpecialGain != design_data::SpecialGain::NormalDice) return;
    ui::ToastHelper::Show(
        Lang::Get(remote ? "EventBoardToast_SmallNotify_RewarDiceRC" : "EventBoardToast_SmallNotify_RewardDice"));
    auto& model = Model();
    if (!model.IsGameActive()) return;
    model.AddDiceCount(remote ? 0 : 1, remote ? 1 : 0);
    MonopolyAnalyzer::EventAcquireDice(model.GameId(), remote ? MonopolyGame::kDiceControl : MonopolyGame::kDiceNormal,
                                       1, MonopolyAnalyzer::kReasonShop, id, model.LapCount());
}

// An id not bought before starts from 0, as the map creates its entry on first access.
void EventShopDataHandler::AddBuyCount(int id, int count) {
    if (auto* counts = Counts()) (*counts)[id] += count;
}

// Only the ids passed in go back to 0; counts of other items stay.
void EventShopDataHandler::ResetEventShopInfo(std::span<const int> ids) {
    if (auto* counts = Counts())
        for (const int id : ids) (*counts)[id] = 0;
}

int EventShopDataHandler::GetFakePrice(int id, bool& isShow) {
    const auto* row = ConfShopEvent::Get(id);
    isShow = row && row->PriceShow > 0;
    return row ? row->PriceShow : 0;
}

// The text is built even when isShow is false, then with the row's value or 0, so the caller must
// go by isShow.
std::string EventShopDataHandler::GetValueText(int id, bool& isShow) {
    const auto* row = ConfShopEvent::Get(id);
    isShow = row && row->Value > 0;
    return Lang::Get("Label_Value", {row ? row->Value : 0});
}

std::string EventShopDataHandler::GetEventShopItemDescription(int id) {
    const auto* row = ConfShopEvent::Get(id);
    return row ? Lang::Get(row->Label) : std::string();
}

// Dice titles take the number of dice owned as their argument, so the text goes stale once dice
// are gained or spent. Element titles return before the model is touched.
std::string EventShopDataHandler::GetEventShopItemTitle(int id) {
    const auto* row = ConfShopEvent::Get(id);
    if (!row) return {};
    if (row->PurchaseType == design_data::PurchaseType::Element) return Lang::Get(row->Title);
    const auto& model = Model();
    const int owned = row->SpecialGain == design_data::SpecialGain::SpecialDice  ? model.RemoteDiceCount()
                      : row->SpecialGain == design_data::SpecialGain::NormalDice ? model.DiceCount()
                                                                                 : 0;
    return Lang::Get(row->Title, {owned});
}

void EventShopDataHandler::SetEventShopItemUiActor(int id, const Ref<Node>& node) {
    const auto* row = ConfShopEvent::Get(id);
    if (!row || !node) return;
    if (row->PurchaseType == design_data::PurchaseType::Special) {
        // Dice have no element row, so their icon is found by the SpecialShow name in the dice
        // bundle.
        ui::UIHelper::SetSimpleSpriteActorUIElement(core::AssetUri(kDiceIconBundle, row->SpecialShow), node, {});
    } else if (const auto* element = design_data::ConfElement::Get(row->ItemGain)) {
        ui::UIHelper::SetElementUIElement(*element, node, {});
    }
}

}  // namespace torv::live_events
