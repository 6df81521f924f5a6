/*
 * Runs the shop screen: tabs along one side of the logic, a scroll view with pooled entries on the
 * other. OnOpen collects tabs and views by child order, settles on an unlocked tab and builds its
 * view; a tab tap goes through SwitchToTab to BuildView, which refills the entries and starts
 * their animation. Tab indices tie everything together, from views and entry lists to shop types
 * and analytics names. The level and activity shops reuse this flow and replace the parts that say
 * which rows a tab has, when it is unlocked and which scene its entries belong to.
 */
#include "feature_screens/shop/shop_ui.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "feature_screens/gem_shop/iap_shop_ui.h"
#include "feature_screens/shop/shop_item.h"
#include "live_events/features/feature_open_manager.h"
#include "player/iap/iap_data_handler.h"
#include "player/iap/iap_system.h"
#include "player/player_manager.h"
#include "player/shop/shop_daily_data_handler.h"
#include "player/shop/shop_data_handler.h"
#include "player/shop/shop_system.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/shop_config_helper.h"

namespace torv::feature_screens {

using design_data::Configure;
using design_data::Lang;
using design_data::ShopType;

// All three screens are built from the same template; they differ only in the code behind it.
TORV_REGISTER_UI(ShopUI, ui::UIRow::Top(catalog::ResDefine::UiShop::ShopUI, 10))
TORV_REGISTER_UI(ShopLevelUI, ui::UIRow::Top(catalog::ResDefine::UiShop::ShopUI, 10))
TORV_REGISTER_UI(ShopActivityUI, ui::UIRow::Top(catalog::ResDefine::UiShop::ShopUI, 10))

namespace {

constexpr int kGemShopFromCommonShop = 1;
// Room set aside for entries up front; a longer list still grows as usual.
constexpr std::size_t kListRoom = 50;
/// The tabs tried, in order, when the current one is locked at opening.
constexpr std::array kFallbackTabs{ShopUI::NpcIndex, ShopUI::ResourceIndex, ShopUI::BuildIndex, ShopUI::DailyIndex};

/// The shop type a table tab lists.
std::optional<ShopType> TabType(int index) {
    // The daily and charge tabs have no rows in the shop table, so they give nothing, and callers
    // treat that as an empty list.
    switch (index) {
        case ShopUI::NpcIndex:
            return ShopType::Npc;
        case ShopUI::ResourceIndex:
            return ShopType::Resource;
        case ShopUI::BuildIndex:
            return ShopType::Build;
        default:
            return std::nullopt;
    }
}

/// The analytics name of the tab a purchase comes from.
std::optional<std::string_view> TabSource(int index) {
    using Stats = sdk::AnalyzerTD::Event;
    // The charge tab has no name here, as it is never built as a view of this screen.
    switch (index) {
        case ShopUI::DailyIndex:
            return Stats::ShopBuyFromDailyTrade;
        case ShopUI::NpcIndex:
            return Stats::ShopBuyFromEgg;
        case ShopUI::ResourceIndex:
            return Stats::ShopBuyFromTreasure;
        case ShopUI::BuildIndex:
            return Stats::ShopBuyFromBuild;
        default:
            return std::nullopt;
    }
}

}  // namespace

// --- Tabs ---------------------------------------------------------------------------------------

void ShopTab::Setup() {
    const Ref<Node> root = GetNodeRef();
    _checkGo = ui::UIHelper::FindChild(root, "Check");
    _lockGo = ui::UIHelper::FindChild(root, "Lock");
    _iconGo = ui::UIHelper::FindChild(root, "Icon");
    _badgeGo = ui::UIHelper::FindChild(root, "Badge");
    _badgeText = ui::UIHelper::GetComponent<Text>(root, "Badge/Count");
}

// No click sound is given, because OnTabClick picks one by whether the tab is locked.
void ShopTab::AddClickListener(std::function<void()> callback) {
    ui::UIHelper::AddClickEvent(GetNodeRef(), this, std::move(callback), nullptr);
}

// The count is stored as well as written, so that a later change of state can decide on the badge
// without asking for it again.
void ShopTab::SetBadgeCount(int count) {
    _badgeCount = count;
    if (_badgeText) _badgeText->SetText(std::to_string(count));
    RefreshBadge();
}

void ShopTab::RefreshBadge() {
    // A locked tab hides its badge whatever the count, and a count of 0 hides it on an open tab.
    ui::UIHelper::SetActive(_badgeGo, _state != State::Lock && _badgeCount > 0);
}

// The state has to be stored before RefreshBadge, which reads it.
void ShopTab::UpdateState(State state) {
    _state = state;
    ui::UIHelper::SetActive(_checkGo, state == State::Check);
    ui::UIHelper::SetActive(_lockGo, state == State::Lock);
    ui::UIHelper::SetActive(_iconGo, state != State::Lock);
    RefreshBadge();
}

// --- The camp shop ------------------------------------------------------------------------------

void ShopUI::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    ui::UIHelper::SetText(root, "Content/Title/Text", Lang::Get("CommonShop_Alert_Title"));
    ui::UIHelper::SetText(root, "Content/DailyHint/Text", Lang::Get("CommonShopTrade_Alert_ContFreshIntro"));
    _dailyHintGo = FindChild("Content/DailyHint");
    _dailyTimeText = GetComponent<Text>("Content/DailyHint/TimeBg/TimeText");

    // Cleared first because the screen may be opened again on the same object. A tab's place among
    // its siblings becomes its index, so the children's order in the template must match the tab
    // constants.
    _tabs.clear();
    if (const Ref<Node> tabs = FindChild("Content/Tabs"))
        for (int i = 0; i < tabs->GetChildCount(); ++i) {
            const Ref<Node> node = tabs->GetChild(i);
            // A node that already has its tab component from an earlier opening keeps it; a second
            // one would compete for the same parts.
            Ref<ShopTab> tab = node->TryGet<ShopTab>() ? Ref<ShopTab>(node->TryGet<ShopTab>()) : node->Add<ShopTab>();
            tab->Setup();
            _tabs.push_back(tab);
        }
    _views.clear();
    if (const Ref<Node> views = FindChild("Content/Views"))
        for (int i = 0; i < views->GetChildCount(); ++i)
            if (auto* view = views->GetChild(i)->TryGet<ScrollRect>()) _views.emplace_back(view);
    // Creates the list and cache of the four item tabs. The charge tab has none, since it leads to
    // another screen.
    for (int tab = DailyIndex; tab <= BuildIndex; ++tab) {
        _itemLists[tab].reserve(kListRoom);
        _itemCaches[tab].reserve(kListRoom);
    }

    // The tab from the last opening is kept while it is unlocked. Otherwise the first unlocked
    // fallback is taken, with the daily tab last; the charge tab is not among them, as choosing it
    // would leave the shop.
    if (!IsTabUnlock(_currentTab))
        for (const int tab : kFallbackTabs)
            if (IsTabUnlock(tab)) {
                _currentTab = tab;
                break;
            }
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) _tabs[i]->AddClickListener([this, i] { OnTabClick(i); });
    // The states go first, so that the badges are judged by the current locks. BuildView comes
    // after the tab is settled, since its animation reads _currentTab.
    UpdateTabStates(_currentTab);
    UpdateBadges();
    BuildView(_currentTab);

    AddClickEventToChild("Content/CloseButton", &ShopUI::OnClose_, &Configure::Audio::ClickUri);
    core::AudioManager::PlaySound(&Configure::Audio::DialogOpenShopUri);
    // Opening again without a close between must not subscribe the handlers a second time.
    if (!_subscriptions.Active()) {
        _subscriptions.Add(this, &ShopUI::OnUnlockEvent);
        _subscriptions.Add(this, &ShopUI::OnBuyEvent);
        _subscriptions.Add(this, &ShopUI::OnDailyUpdate);
    }
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_ElfShop, true, 0);
}

// The effects for purchased items wait until the shop closes, when they are no longer covered by
// it.
void ShopUI::OnClose() {
    _subscriptions.End();
    if (auto* shop = player::PlayerManager::ShopSys()) shop->PlayPurchasedItemsSfx();
}

void ShopUI::OnClose_() {
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

// The countdown runs only while the daily tab is in front. Once the update time has passed it
// stays at zero instead of turning negative.
void ShopUI::OnTick(float) {
    if (_currentTab != DailyIndex || !_dailyTimeText) return;
    const std::int64_t left = std::max<std::int64_t>(
        0, player::ShopDailyDataHandler::GetNextUpdateTimeStamp() - core::UserTimeStamp::currentTimeSeconds());
    _dailyTimeText->SetText(Lang::Get("CommonShopTrade_Alert_ContTimer", {ui::MiscHelper::FormatDate(left)}));
}

// The caller waits for done, so it is called even when there is no content to slide. The currency
// bar is laid over the screen only when the slide has ended.
void ShopUI::OnPlayOpenAnimation(std::function<void()> done) {
    const Ref<RectTransform> content = GetComponent<RectTransform>("Content");
    if (!content) {
        if (done) done();
        return;
    }
    content->SetAnchoredPosition(kContentHidden);
    Tween::Value<glm::vec2>(*content, kContentHidden, kContentShown, kSlideSeconds, [content](const glm::vec2& p) {
        // The tween may outlast the content, so the handle is tested at each step.
        if (content) content->SetAnchoredPosition(p);
    }).OnComplete(*this, [done = std::move(done)] {
        ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::All);
        if (done) done();
    });
}

// The currency bar goes first, ahead of the slide. The slide starts from where the content is now,
// not from its resting place, so closing in the middle of the opening doesn't make it jump.
void ShopUI::OnPlayCloseAnimation(std::function<void()> done) {
    ui::CurrencyHelper::HideOverlay(false);
    const Ref<RectTransform> content = GetComponent<RectTransform>("Content");
    if (!content) {
        if (done) done();
        return;
    }
    Tween::Value<glm::vec2>(*content, content->GetAnchoredPosition(), kContentHidden, kSlideSeconds,
                            [content](const glm::vec2& p) {
                                if (content) content->SetAnchoredPosition(p);
                            })
        .OnComplete(*this, [done = std::move(done)] {
            if (done) done();
        });
}

// The sound is chosen before the switch, since a tap on the charge tab closes this screen.
void ShopUI::OnTabClick(int index) {
    core::AudioManager::PlaySound(IsTabUnlock(index) ? &Configure::Audio::TabSwitchUri
                                                     : &Configure::Audio::WarningToast);
    SwitchToTab(index);
}

void ShopUI::SwitchToTab(int index) {
    if (!IsTabUnlock(index)) return;
    // The charge tab is a door to the gem shop. It returns before _currentTab changes, so the shop
    // comes back on the tab it was left on.
    if (index == ChargeIndex) {
        ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
        ui::UIManager::OpenUI<IapShopUi>(kGemShopFromCommonShop);
        return;
    }
    // Tapping the tab already shown neither rebuilds it nor replays its animation; Refresh is the
    // way to force that.
    if (index == _currentTab) return;
    _currentTab = index;
    UpdateTabStates(index);
    BuildView(index);
}

void ShopUI::Refresh() {
    UpdateTabStates(_currentTab);
    BuildView(_currentTab);
}

void ShopUI::UpdateTabStates(int current) {
    // The current tab counts as checked before its lock is looked at, so exactly one state applies
    // to each tab.
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i)
        _tabs[i]->UpdateState(i == current     ? ShopTab::State::Check
                              : IsTabUnlock(i) ? ShopTab::State::Uncheck
                                               : ShopTab::State::Lock);
}

void ShopUI::UpdateBadges() {
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i)
        _tabs[i]->SetBadgeCount(IsTabUnlock(i) ? GetBadgeCount(i) : 0);
}

// Callers set _currentTab to this tab beforehand, because the entry animation takes its items from
// there.
void ShopUI::BuildView(int tab) {
    // Remembers the tab as the source of purchases made from now on; a tab without a name leaves
    // the earlier source in place.
    if (const auto source = TabSource(tab)) sdk::AnalyzerTD::Event::ShopBuyFrom = std::string(*source);
    for (int i = 0; i < static_cast<int>(_views.size()); ++i) {
        // Scrolling is stopped on every view, so a view left in mid-fling doesn't go on moving
        // when it is shown again.
        _views[i]->StopMovement();
        _views[i]->GetNode().SetActive(i == tab);
    }
    ui::UIHelper::SetActive(_dailyHintGo, tab == DailyIndex);
    RebuildItems(tab);
    // Started after the rebuild, so that it animates the new entries and not those just put away.
    Routines::Start(EntryAnimRoutine({}), GetUITransform());
}

// Gives an entry for the tab, from its cache if there is one, else newly made. Setup runs only on
// new ones, as it binds the tap. Caches are kept per tab because an entry stays under the view it
// was made for.
Ref<ShopItem> ShopUI::TakeItem(int tab) {
    auto& cache = _itemCaches[tab];
    if (!cache.empty()) {
        Ref<ShopItem> item = cache.front();
        cache.erase(cache.begin());
        item->GetNode().SetActive(true);
        return item;
    }
    // A tab without a view of its own puts its entries directly under the screen.
    const Ref<Node> parent =
        tab < static_cast<int>(_views.size()) ? _views[tab]->GetContent()->GetNodeRef() : GetUITransform();
    Ref<Node> node = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiShop::ShopItem);
    node->SetParent(parent, false);
    Ref<ShopItem> item = node->Add<ShopItem>();
    item->Setup();
    return item;
}

// Puts all the tab's entries into its cache and takes out as many as are needed now, so a rebuild
// creates nodes only when the list has grown.
void ShopUI::RebuildItems(int tab) {
    auto& list = _itemLists[tab];
    auto& cache = _itemCaches[tab];
    for (const auto& item : list)
        if (item) {
            item->GetNode().SetActive(false);
            cache.push_back(item);
        }
    list.clear();
    const auto add = [&](int shopId, bool isDaily, int dailyIndex) {
        Ref<ShopItem> item = TakeItem(tab);
        // Cached entries don't come back in their old order. With A, B and C cut to two, C stays
        // cached; at the next rebuild the cache reads C, A, B. Moving each taken entry to the end
        // makes the layout follow the list.
        item->GetNode().SetAsLastSibling();
        RefreshItem(*item, shopId, isDaily, dailyIndex, tab);
        list.push_back(item);
    };
    // Daily entries get their slot number as well as the trade id, since price, limit and lock go
    // by slot.
    if (tab == DailyIndex) {
        const auto ids = player::ShopDailyDataHandler::GetConfigs();
        for (int slot = 0; slot < static_cast<int>(ids.size()); ++slot) add(ids[slot], true, slot);
        return;
    }
    for (const auto* row : GetShopConfigs(tab)) add(row->ID, false, 0);
}

Task<> ShopUI::EntryAnimRoutine(std::function<void()> finished) {
    // A copy: a rebuild while the routine runs replaces the list.
    const std::vector<Ref<ShopItem>> items = GetItems(_currentTab);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) items[i]->PlayEntryAnim();
        // Entries appear in pairs, one row of two at a time: 0 and 1 start together, then comes a
        // pause, then 2 and 3. An odd last entry starts without a pause after it.
        if (i % 2 == 1) co_await Seconds{kEntryStepSeconds};
    }
    if (finished) finished();
}

const std::vector<Ref<ShopItem>>& ShopUI::GetItems(int tabIndex) const {
    // The result is a reference, so a tab without a list needs an empty one that outlives the
    // call.
    static const std::vector<Ref<ShopItem>> kNone;
    const auto it = _itemLists.find(tabIndex);
    return it == _itemLists.end() ? kNone : it->second;
}

Ref<ShopTab> ShopUI::GetTab(int index) const {
    return index >= 0 && index < static_cast<int>(_tabs.size()) ? _tabs[index] : Ref<ShopTab>();
}

// An index out of range or an entry that no longer exists gives -1.
int ShopUI::GetShopItemIdByIndex(int tabIndex, int index) const {
    const auto& items = GetItems(tabIndex);
    if (index < 0 || index >= static_cast<int>(items.size()) || !items[index]) return -1;
    return items[index]->ShopID();
}

// Brings an entry into view and returns its rect, or an empty handle when the tab has no view here
// or the entry is not in its list. The tab is switched first, since its list is filled only when
// it is built.
Ref<RectTransform> ShopUI::FocusOn(int tabIndex, int shopItemId, bool needScroll) {
    if (tabIndex == ChargeIndex || tabIndex < 0 || tabIndex >= static_cast<int>(_views.size())) return {};
    SwitchToTab(tabIndex);
    const auto& items = GetItems(tabIndex);
    const auto found = std::find_if(items.begin(), items.end(), [shopItemId](const Ref<ShopItem>& item) {
        return item && item->ShopID() == shopItemId;
    });
    if (found == items.end()) return {};
    // The tab's entry animation has just begun: the rect handed out is the item's whole slot, its
    // buy button too, not the shrunken slot of the animation's first frame.
    (*found)->FinishEntryAnim();
    const int position = static_cast<int>(found - items.begin());
    if (needScroll) {
        const Ref<ScrollRect> view = _views[tabIndex];
        const Ref<RectTransform> content(view->GetContent());
        // Entries added a moment ago are not laid out yet; without this the height read next would
        // be out of date.
        LayoutRebuilder::Rebuild(content->GetNode());
        const float height = content->GetRect().size.y;
        const int rows = static_cast<int>(items.size()) / 2;
        view->StopMovement();
        // A single entry makes no whole row: the view stays at its top.
        const int row = position / 2;
        // The content's height is shared evenly among rows of two. With 8 entries and a height of
        // 800 there are 4 rows; position 5 is in row 2, so the content moves up by 800 / 4 * 2 =
        // 400.
        const float y =
            rows == 0 ? 0.0f : std::clamp(height / static_cast<float>(rows) * static_cast<float>(row), 0.0f, height);
        content->SetAnchoredPosition({0, y});
    }
    return (*found)->GetNode().TryGet<RectTransform>() ? Ref<RectTransform>((*found)->GetNode().TryGet<RectTransform>())
                                                       : Ref<RectTransform>();
}

void ShopUI::SetScrollRectEnable(int tabIndex, bool enabled) {
    if (tabIndex == ChargeIndex || tabIndex < 0 || tabIndex >= static_cast<int>(_views.size())) return;
    _views[tabIndex]->SetEnabled(enabled);
}

// Only the badges need updating: the unlocked entry redraws itself.
void ShopUI::OnUnlockEvent(const core::ShopItemUnlockEvent&) {
    UpdateBadges();
}

void ShopUI::OnBuyEvent(const core::ShopBuyItemSuccessEvent&) {
    UpdateBadges();
}

// The slots now hold other trades, so the entries are rebuilt, without the entry animation. On
// another tab nothing is done, as BuildView reads the trades afresh when the daily tab is opened.
void ShopUI::OnDailyUpdate(const core::ShopDailyUpdateEvent&) {
    if (_currentTab == DailyIndex) RebuildItems(DailyIndex);
}

bool ShopUI::IsTabUnlock(int index) const {
    using live_events::FeatureOpenManager;
    // The daily tab needs both its feature open and valid daily data. An index beyond the known
    // tabs counts as locked, so extra tab nodes do nothing when tapped.
    switch (index) {
        case DailyIndex:
            return FeatureOpenManager::IsShopTradeOpen() && player::ShopDailyDataHandler::IsDailyValid();
        case NpcIndex:
            return FeatureOpenManager::IsShopNpcOpen();
        case ResourceIndex:
            return FeatureOpenManager::IsShopResourceOpen();
        case BuildIndex:
            return FeatureOpenManager::IsShopBuildOpen();
        case ChargeIndex:
            return true;
        default:
            return false;
    }
}

// A badge counts what the player can act on: 1 for a daily final slot ready to unlock, 1 for any
// claim or ad reward on the charge tab, and otherwise the rows that could be unlocked but aren't
// yet.
int ShopUI::GetBadgeCount(int index) const {
    if (index == DailyIndex) return player::ShopDailyDataHandler::IsFinalItemUnlockAble() ? 1 : 0;
    if (index == ChargeIndex) {
        const auto* iap = player::PlayerManager::IapSys();
        return (iap && iap->IsAnyCanClaim()) || player::IapDataHandler::IsAdRewardReady() ? 1 : 0;
    }
    const auto type = TabType(index);
    if (!type) return 0;
    const auto rows = ui::ShopConfigHelper::GetCampConfigsByType(*type);
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const design_data::ConfShop* row) {
        return !player::ShopDataHandler::IsUnlocked(row->ID) && player::ShopDataHandler::IsUnlockAble(row->ID);
    }));
}

std::vector<const design_data::ConfShop*> ShopUI::GetShopConfigs(int index) const {
    const auto type = TabType(index);
    return type ? ui::ShopConfigHelper::GetCampConfigsByTypeSorted(*type) : std::vector<const design_data::ConfShop*>{};
}

// The one place where an entry learns its scene; the level and activity shops replace it to pass
// their own.
void ShopUI::RefreshItem(ShopItem& item, int shopId, bool isDaily, int dailyIndex, int tabIndex) {
    item.Refresh(shopId, isDaily, dailyIndex, player::ShopScene::Camp, tabIndex);
}

// --- The level and activity shops ---------------------------------------------------------------

void ShopOwnRowsUI::OnOpen(const ui::UIParams& paramsList) {
    // Set before the shared opening, which already asks for this scene's rows to find the unlocked
    // tabs and build the first view. Without the parameter the id is 0.
    _sceneId = ui::params::Number<int>(paramsList, 1, 0);
    ShopUI::OnOpen({});
}

// Here a tab is open when it has rows to sell, whatever features are open. The daily tab has no
// shop type and so stays locked.
bool ShopOwnRowsUI::IsTabUnlock(int index) const {
    if (index == ChargeIndex) return true;
    return TabType(index) && !GetShopConfigs(index).empty();
}

void ShopOwnRowsUI::RefreshItem(ShopItem& item, int shopId, bool isDaily, int dailyIndex, int tabIndex) {
    item.Refresh(shopId, isDaily, dailyIndex, _scene, tabIndex);
}

// The same tab types as in the camp, but with the rows of the level given at opening.
std::vector<const design_data::ConfShop*> ShopLevelUI::GetShopConfigs(int index) const {
    const auto type = TabType(index);
    return type ? ui::ShopConfigHelper::GetLevelConfigsByTypeSorted(_sceneId, *type)
                : std::vector<const design_data::ConfShop*>{};
}

// As in the level shop, with _sceneId choosing among the activity rows instead.
std::vector<const design_data::ConfShop*> ShopActivityUI::GetShopConfigs(int index) const {
    const auto type = TabType(index);
    return type ? ui::ShopConfigHelper::GetActivityConfigsByTypeSorted(_sceneId, *type)
                : std::vector<const design_data::ConfShop*>{};
}

}  // namespace torv::feature_screens
