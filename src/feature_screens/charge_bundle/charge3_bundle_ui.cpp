/*
 * Runs a four-page offer dialog for two live events: the base class does the paging and drawing,
 * and two small subclasses answer from their event's data. On opening it takes the four charge
 * ids, picks the first page still on offer and hands its id to UpdateView, which fills the texts,
 * contents and arrows. From then on the current charge id is the shared state: the arrows change
 * it, the buy or advert button acts on it and redraws read it. A successful purchase or advert
 * closes the dialog through the UI queue, and each subclass also closes it when its event ends.
 */
#include "feature_screens/charge_bundle/charge3_bundle_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/input/routine_controller.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "engine/anim/clip.h"
#include "live_events/activity/activity_manager.h"
#include "live_events/models/model_manager.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "live_events/rich_man/monopoly_model.h"
#include "player/iap/iap_data_handler.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/reward_ad_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::feature_screens {

// Both events register the same dialog resource and differ only in class, so the node paths used
// by the base have to hold for both.
TORV_REGISTER_UI(Charge3BundleUIImplMonopoly, ui::UIRow::Top(catalog::ResDefine::UiCharge::Charge3BundleUI, 10))
TORV_REGISTER_UI(Charge3BundleUIImplActivity, ui::UIRow::Top(catalog::ResDefine::UiCharge::Charge3BundleUI, 10))

namespace {

using design_data::ConfigIdCount;
using design_data::Lang;
using ui::UIHelper;

/// In a bundle's contents these ids stand for the board game's two kinds of dice.
constexpr int kNormalDiceId = 1, kRemoteDiceId = 2;

// Looks the model up on each call instead of keeping a pointer, and dereferences it at once, so
// the board game's model has to exist whenever that event's page code runs.
live_events::IMonopolyModel& Model() {
    return *live_events::ModelManager::Instance().GetMonopolyModel();
}

// Takes pointers so that the optional fields of a table row can be listed without copying them.
// Only the filled ones are copied out, in the order given: with the second of four empty, the
// result has three entries and no gap.
std::vector<ConfigIdCount> Present(std::initializer_list<const std::optional<ConfigIdCount>*> entries) {
    std::vector<ConfigIdCount> out;
    for (const auto* e : entries)
        if (*e) out.push_back(**e);
    return out;
}

// The same for rewards that already sit in one list, as the board game's AdBundle and the shop
// row's RewardItem do.
std::vector<ConfigIdCount> Present(const std::vector<std::optional<ConfigIdCount>>& entries) {
    std::vector<ConfigIdCount> out;
    for (const auto& e : entries)
        if (e) out.push_back(*e);
    return out;
}

// The callback is taken by value because the coroutine's frame has to own it across the wait; a
// reference could dangle by the next frame.
Task<> NextFrameThen(std::function<void()> then) {
    co_await NextFrame{};
    if (then) then();
}

}  // namespace

// --- The base -------------------------------------------------------------------------------------

int Charge3BundleUI::PageOf(int chargeId) const {
    // A page is the position of its id in _chargeIds, and the first match wins. With the ids {-1,
    // 0, 0, 0} of a missing group, 0 maps to page 1.
    for (int i = 0; i < 4; ++i)
        if (_chargeIds[static_cast<std::size_t>(i)] == chargeId) return i;
    return -1;
}

void Charge3BundleUI::OnOpen(const ui::UIParams&) {
    AddClickEventToChild("Dialog/CloseButton", &Charge3BundleUI::CloseThroughQueue);
    // UpdateView shows just one of the buy and advert buttons, so both can share OnBuy, which
    // tells them apart by the charge id.
    AddClickEventToChild("Dialog/BuyButton", &Charge3BundleUI::OnBuy);
    AddClickEventToChild("Dialog/AdButton", &Charge3BundleUI::OnBuy);
    AddClickEventToChild("Dialog/ArrowLeft", &Charge3BundleUI::OnArrowLeft);
    AddClickEventToChild("Dialog/ArrowRight", &Charge3BundleUI::OnArrowRight);
    UIHelper::SetText(GetUITransform(), "Dialog/AdButton/Text", Lang::Get("EventAd_Alert_BtnAd"));
    ui::MiscHelper::PlayParticleSfxBack(FindChild("Dialog/Title"),
                                        catalog::ResDefine::SfxActivity::EffectEventCommonAlertParticle, true, 2);
    // Needed before the first UpdateView: PageOf searches this array and the activity's Contents
    // indexes it.
    _chargeIds = ChargeIds();
    _currentChargeId = -1;
    int first = -1;
    // Stops at the lowest page on offer, so an unclaimed advert comes first. With the advert
    // claimed and bundle 1 bought, it ends at page 2.
    for (int i = 0; i < 4 && first < 0; ++i)
        if (IsBundleVisible(i)) first = i;
    if (first < 0) {
        // Nothing left to offer: the dialog goes again on the next frame.
        const Ref<BaseUI> self(this);
        // A frame passes before the callback runs, and the dialog may be gone or closed by then,
        // so both are tested again.
        core::RoutineController::Get(GetUITransform())->Go(NextFrameThen([self] {
            if (self && !self->IsClosed()) ui::UIQueueHelper::Close(self);
        }));
        // Page 0 is still drawn meanwhile, since -1 is the id in its slot.
        UpdateView(-1);
    } else {
        _currentChargeId = _chargeIds[static_cast<std::size_t>(first)];
        UpdateView(_currentChargeId);
    }
    _subscriptions.Add(this, &Charge3BundleUI::OnPurchase);
    _subscriptions.Add(this, &Charge3BundleUI::OnAd);
    _subscriptions.Add(this, &Charge3BundleUI::OnStoreReady);
}

void Charge3BundleUI::OnClose() {
    // An offer paid while the pager showed has its orb waiting on the board: its effects play now.
    world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
    _subscriptions.End();
}

void Charge3BundleUI::OnTick(float deltaTime) {
    _timer += deltaTime;
    if (_timer > CountdownUpdateDelay) {
        // Subtracting instead of resetting keeps the remainder, so the beat doesn't drift: at 1.02
        // the text is redrawn and 0.02 carries over. A tick redraws at most once, so after a frame
        // of 3.5 seconds the next two ticks work off the rest.
        _timer -= CountdownUpdateDelay;
        UpdateCountDownText();
    }
}

void Charge3BundleUI::CloseThroughQueue() {
    // The close button, a purchase and an advert can each ask for the closing; the exchange lets
    // only the first request through to the queue.
    if (std::exchange(_closing, true)) return;
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
}

void Charge3BundleUI::SetTime(const std::string& text) {
    UIHelper::SetText(GetUITransform(), "Dialog/CountDown/Text", text);
}

void Charge3BundleUI::SetTitleAndValue(const std::string& title, const std::string& value) {
    UIHelper::SetText(GetUITransform(), "Dialog/Title/Text", title);
    UIHelper::SetText(GetUITransform(), "Dialog/ValueContent/Text", value);
}

// Runs for each new page and again when the store reports ready, because the local prices are
// asked for here. An id below 1 means the advert page, which has a title and a value but no price.
// A missing shop row gives an empty title and a value of 0.
void Charge3BundleUI::RefreshText(int chargeId) {
    if (chargeId < 1) {
        RefreshAdText();
        return;
    }
    const auto* row = design_data::ConfShopCharge::Get(chargeId);
    SetTitleAndValue(row ? Lang::Get(row->Name) : std::string(), Lang::Get("Label_Value", {row ? row->Value : 0}));
    UIHelper::SetText(GetUITransform(), "Dialog/BuyButton/OriginPrice",
                      player::IapDataHandler::GetProduceOriginLocalPrice(chargeId));
    UIHelper::SetText(GetUITransform(), "Dialog/BuyButton/Price",
                      player::IapDataHandler::GetProductLocalPrice(chargeId));
}

// The page number doubles as the style number, so one title decoration and one figure are lit. On
// page 2, pages 0 and 1 decide the left arrow and page 3 the right one; an arrow is thus hidden
// when Move would find nothing on its side.
void Charge3BundleUI::SetStyle(int index) {
    const int style = std::clamp(index, 0, STYLE_COUNT - 1);
    for (int i = 0; i < STYLE_COUNT; ++i) {
        SetActive(fmt::format("Dialog/TitleDec{}", i), i == style);
        SetActive(fmt::format("Dialog/NpcDec{}", i), i == style);
    }
    bool left = false, right = false;
    for (int k = 0; k < style; ++k) left |= IsBundleVisible(k);
    for (int k = style + 1; k <= 3; ++k) right |= IsBundleVisible(k);
    SetActive("Dialog/ArrowLeft", left);
    SetActive("Dialog/ArrowRight", right);
}

// The flag is the direction of paging, and a move to the left plays the clip named RightSlide. The
// new page is drawn by a delayed call 0.09 seconds after the start, and that call is made even
// when the node has no such player or clip.
void Charge3BundleUI::PlaySlideAnim(bool left, std::function<void()> updateView) {
    if (const Ref<ClipPlayer> player(FindChild("Dialog")->TryGet<ClipPlayer>()); player) {
        player->Stop();
        const std::string_view clip = left ? ANIM_RIGHT_SLID : ANIM_LEFT_SLID;
        if (player->HasClip(clip)) player->Play(clip, false);
    }
    core::DelayController::Get(GetUITransform())->DelayCall(ANIM_UI_UPDATE_TIMESTAMP, std::move(updateView));
}

void Charge3BundleUI::UpdateView(int chargeId) {
    SetActive("Dialog/AdButton", chargeId < 1);
    SetActive("Dialog/BuyButton", chargeId > 0);
    RefreshText(chargeId);
    UpdateCountDownText();
    // An id found in no slot falls back to page 0 instead of being used as index -1.
    const int page = std::max(PageOf(chargeId), 0);
    const auto contents = Contents(page);
    if (const Ref<Node> slots = FindChild("Dialog/Rewards")) {
        // Contents and slots may differ in number: in a row of four slots, two items light two and
        // switch the others off, while six items show only the first four.
        const int n = std::min(static_cast<int>(contents.size()), slots->GetChildCount());
        for (int i = 0; i < slots->GetChildCount(); ++i) slots->GetChild(i)->SetActive(i < n);
        for (int i = 0; i < n; ++i) {
            const Ref<Node> slot = slots->GetChild(i);
            const auto& item = contents[static_cast<std::size_t>(i)];
            UIHelper::SetText(slot, "CountText", fmt::format("x{}", item.Count));
            // The dice have to be caught first, or their ids 1 and 2 would go to the general
            // element lookup below.
            if (item.Id == kNormalDiceId || item.Id == kRemoteDiceId) {
                const bool remote = item.Id == kRemoteDiceId;
                UIHelper::SetText(
                    slot, "NameText",
                    Lang::Get(remote ? "EventBoardCharge_ContIntro_DiceRC" : "EventBoardCharge_ContIntro_Dice"));
                UIHelper::SetSimpleSpriteActorUIElement(remote ? design_data::Configure::Common::EventDiceSpecial
                                                               : design_data::Configure::Common::EventDiceNormal,
                                                        slot, "UIActor");
            } else {
                UIHelper::SetText(slot, "NameText", world::WorldHelper::GetElementOrNpcOrBoxName(item.Id));
                UIHelper::SetAnyActorUIElement(item.Id, slot, "UIActor");
            }
        }
    }
    SetStyle(page);
    // A pager with nothing left on offer goes at once and reports no offer shown.
    if (IsBundleVisible(page)) sdk::AnalyzerTD::Event::OpenPack(chargeId);
}

// Walks from the current page in one direction past the pages that are gone: from page 1 with page
// 2 bought, +1 lands on page 3. With nothing left on that side the loop runs out and the page
// stays.
void Charge3BundleUI::Move(int direction) {
    const int from = PageOf(_currentChargeId);
    for (int k = from + direction; k >= 0 && k <= 3; k += direction) {
        if (!IsBundleVisible(k)) continue;
        // The id changes at once, the view only after the slide's delay. The callback reads the id
        // when it fires, so after two quick taps a late redraw shows the latest page.
        _currentChargeId = _chargeIds[static_cast<std::size_t>(k)];
        const Ref<BaseUI> self(this);
        PlaySlideAnim(direction < 0, [self] {
            if (auto* pager = dynamic_cast<Charge3BundleUI*>(self.Get())) pager->UpdateView(pager->_currentChargeId);
        });
        return;
    }
}

void Charge3BundleUI::OnArrowLeft() {
    Move(-1);
}
void Charge3BundleUI::OnArrowRight() {
    Move(+1);
}

void Charge3BundleUI::OnBuy() {
    if (_currentChargeId < 1)
        ShowAd();
    else
        player::IapDataHandler::BuyProduct(_currentChargeId);
}

void Charge3BundleUI::OnPurchase(const core::IAPPurchasesEvent& e) {
    if (e.Success) CloseThroughQueue();
}
void Charge3BundleUI::OnAd(const core::WatchAdsEvent& e) {
    if (e.Success) CloseThroughQueue();
}
void Charge3BundleUI::OnStoreReady(const core::IAPInitFinishEvent&) {
    RefreshText(_currentChargeId);
}

// --- The board game's offers ----------------------------------------------------------------------

bool Charge3BundleUIImplMonopoly::IsBundleVisible(int index) const {
    const auto& model = Model();
    // Once the game is over no page counts as visible, and the range check keeps the shift below
    // between 0 and 2.
    if (!model.IsGameActive() || index < 0 || index > 3) return false;
    if (index == 0) return !model.IsClaimedAdBundle();
    // Bit index - 1 marks a bundle that is gone: flags of 5 (binary 101) hide pages 1 and 3 and
    // leave page 2.
    return (model.GiftFlags() & (1u << (index - 1))) == 0;
}

void Charge3BundleUIImplMonopoly::UpdateCountDownText() {
    SetTime(ui::MiscHelper::FormatDate(live_events::EventRichManDataHandler::GetEventRichManRemainTime()));
}

std::array<int, 4> Charge3BundleUIImplMonopoly::ChargeIds() const {
    const auto* group = design_data::ConfBoardGameGroup::Get(Model().GameId());
    // Without a group row the paid pages get 0, which the rest of the dialog treats as having no
    // product to sell.
    if (!group) return {-1, 0, 0, 0};
    return {-1, group->ChargeId1, group->ChargeId2, group->ChargeId3};
}

std::vector<ConfigIdCount> Charge3BundleUIImplMonopoly::Contents(int page) const {
    const auto* g = design_data::ConfBoardGameGroup::Get(Model().GameId());
    if (!g) return {};
    switch (page) {
        case 0:
            return Present(g->AdBundle);
        case 1:
            return Present({&g->Charge1RewardS1, &g->Charge1RewardS2, &g->Charge1RewardC1, &g->Charge1RewardC2});
        case 2:
            return Present({&g->Charge2RewardS1, &g->Charge2RewardS2, &g->Charge2RewardC1, &g->Charge2RewardC2});
        case 3:
            return Present({&g->Charge3RewardS1, &g->Charge3RewardS2, &g->Charge3RewardC1, &g->Charge3RewardC2});
        default:
            return {};
    }
}

void Charge3BundleUIImplMonopoly::ShowAd() {
    ui::RewardAdHelper::ShowAdForMonopolyAdBundle({});
}

void Charge3BundleUIImplMonopoly::RefreshAdText() {
    const auto* g = design_data::ConfBoardGameGroup::Get(Model().GameId());
    SetTitleAndValue(g ? Lang::Get(g->AdBundleName) : std::string(),
                     Lang::Get("EventAdBundle_Alert_ContValue", {g ? g->AdBundleValue : 0}));
}

void Charge3BundleUIImplMonopoly::OnTick(float deltaTime) {
    // The base call keeps the once-a-second countdown going; the end of the game is checked on
    // each tick, so the dialog doesn't wait for the next beat.
    Charge3BundleUI::OnTick(deltaTime);
    if (!Model().IsGameActive() && !IsClosed()) ui::UIQueueHelper::Close(Ref<BaseUI>(this));
}

// --- The points activity's offers -----------------------------------------------------------------

bool Charge3BundleUIImplActivity::IsBundleVisible(int index) const {
    using live_events::ActivityDataHandler;
    // There is no check here that the activity still runs; its end is handled by OnTick, which
    // closes the dialog once less than one second is left.
    if (index == 0) return !ActivityDataHandler::IsAdBundleClaimed();
    return index >= 1 && index <= 3 && !ActivityDataHandler::IsBundleBought(index);
}

void Charge3BundleUIImplActivity::UpdateCountDownText() {
    SetTime(ui::MiscHelper::FormatDate(live_events::ActivityManager::GetActivityEndingTime()));
}

std::array<int, 4> Charge3BundleUIImplActivity::ChargeIds() const {
    using live_events::ActivityManager;
    return {-1, ActivityManager::GetActivityBundleChargeId(1), ActivityManager::GetActivityBundleChargeId(2),
            ActivityManager::GetActivityBundleChargeId(3)};
}

std::vector<ConfigIdCount> Charge3BundleUIImplActivity::Contents(int page) const {
    if (page == 0) return live_events::ActivityManager::GetActivityAdBundleRewards();
    // Reads the id stored at opening, so the contents belong to the same product the button buys.
    // A missing row gives an empty list, and UpdateView then switches off all reward slots.
    const auto* row = design_data::ConfShopCharge::Get(_chargeIds[static_cast<std::size_t>(page)]);
    return row ? Present(row->RewardItem) : std::vector<ConfigIdCount>{};
}

void Charge3BundleUIImplActivity::ShowAd() {
    ui::RewardAdHelper::ShowAdForActivityAdBundle({});
}

void Charge3BundleUIImplActivity::RefreshAdText() {
    const auto* row = design_data::ConfEvent::Get(live_events::ActivityManager::GetActivityId());
    SetTitleAndValue(row ? Lang::Get(row->AdBundleName) : std::string(),
                     Lang::Get("EventAdBundle_Alert_ContValue", {row ? row->AdBundleValue : 0}));
}

void Charge3BundleUIImplActivity::OnTick(float deltaTime) {
    Charge3BundleUI::OnTick(deltaTime);
    if (live_events::ActivityManager::GetActivityEndingTime() < 1 && !IsClosed())
        ui::UIQueueHelper::Close(Ref<BaseUI>(this));
}

}  // namespace torv::feature_screens
