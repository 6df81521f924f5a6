/*
 * Opens the gem shop, builds its list over several frames and closes it after a successful
 * purchase. OnOpen finds the three list containers, sets up the advert entry and starts the first
 * build; a finished store initialisation starts another one. Builds are coroutines that share one
 * generation counter: each remembers its own number and stops when the counter has moved on, which
 * a newer build or OnClose causes. The opening and closing animations run the same slide in
 * opposite directions, with the gem currency overlay shown only while the screen is in place.
 */
#include "feature_screens/gem_shop/iap_shop_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/tween.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/template.h"
#include "player/iap/iap_data_handler.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "world/query/world_helper.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::feature_screens {

TORV_REGISTER_UI(IapShopUi, ui::UIRow::Top(catalog::ResDefine::UiIap::IapShopUi, 20))

namespace {

using catalog::ResDefine;
using design_data::Configure;
using design_data::Lang;
using player::IapDataHandler;
using ui::UIHelper;

constexpr std::string_view kContent = "Content/ListView/Viewport/Content";
// Anchors as fractions of the parent: y from 0 to 1 fills it, and y from -1 to 0 is the same size
// directly beneath it.
const glm::vec2 kHiddenMin{0, -1}, kHiddenMax{1, 0}, kShownMin{0, 0}, kShownMax{1, 1};

// Joins pack and asset into the "pack/asset" name that Templates::Instantiate is given.
std::string Template(const catalog::CatalogUri& uri) {
    return uri.AssetPackName() + "/" + uri.AssetName();
}

/// Slides both parts between their place and one screen below it.
void Slide(const Ref<RectTransform>& a, const Ref<RectTransform>& b, bool in, std::function<void()> done,
           const Object& owner) {
    const glm::vec2 fromMin = in ? kHiddenMin : kShownMin, fromMax = in ? kHiddenMax : kShownMax;
    const glm::vec2 toMin = in ? kShownMin : kHiddenMin, toMax = in ? kShownMax : kHiddenMax;
    // Both anchors move by the same share, so the part keeps its size. Sliding in at t = 0.5 gives
    // y from -0.5 to 0.5, half a screen below its place. The references and end points are
    // captured by value because the tween runs on after this function returns.
    Tween::Value<float>(owner, 0.0f, 1.0f, IapShopUi::kSlideSeconds,
                        [a, b, fromMin, fromMax, toMin, toMax](const float& t) {
                            for (const Ref<RectTransform>& part : {a, b})
                                if (part)
                                    part->SetAnchors(fromMin + (toMin - fromMin) * t, fromMax + (toMax - fromMax) * t);
                        })
        .OnComplete(owner, [done = std::move(done)] {
            if (done) done();
        });
}

}  // namespace

void IapShopUi::OnOpen(const ui::UIParams& paramsList) {
    // The first parameter says where the player came from; it is kept because later click reports
    // send it too.
    _uiFromType = ui::params::Number<int>(paramsList, 0, UIFromType_Other);
    _monthCardItems.reserve(2);
    _bagItems.reserve(20);
    _gemItems.reserve(6);
    const std::string content(kContent);
    // These lookups must come before LoadShopItems, since the build uses the containers as parents
    // for the new entries.
    _bagContentTrans = FindChild(content + "/BagContent");
    _gemContentTrans = FindChild(content + "/GemContent");
    _adContentTrans = FindChild(content + "/AdContent");
    if (const Ref<Node> ad = UIHelper::FindChild(_adContentTrans, "AdBundleItem")) {
        // Reuses a component already on the node and adds one only when it is absent, so the node
        // never gets two from here.
        Ref<IapAdItem> item = ad->TryGet<IapAdItem>() ? Ref<IapAdItem>(ad->TryGet<IapAdItem>()) : ad->Add<IapAdItem>();
        item->Init();
    }
    UIHelper::SetText(GetUITransform(), "Content/Bg/TitlePanel/NameText", Lang::Get("CommonShopCharge_Alert_Title"));
    LoadShopItems();
    AddClickEventToChild("Content/Bg/CloseButton", &IapShopUi::OnCloseClick, &Configure::Audio::ClickUri);
    sdk::AnalyzerTD::Event::OpenStore();
    core::AudioManager::PlaySound(&Configure::Audio::DialogOpenIapUri);
    _subscriptions.Add(this, &IapShopUi::OnIAPInitFinish);
    _subscriptions.Add(this, &IapShopUi::OnIAPPurchases);
    sdk::CommonEvent::DiamondShopPage::Show(sdk::EnumCode(_uiFromType));
}

void IapShopUi::OnClose() {
    // Moves the counter past any running build, so that it ends at its next check and adds no more
    // entries to a closed screen.
    ++*_buildGeneration;
    _subscriptions.End();
    if (world::WorldHelper::IsCampWorld()) world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
    sdk::CommonEvent::DiamondShopPage::Reset();
}

void IapShopUi::OnClickStart(int chargeId) {
    sdk::CommonEvent::DiamondShopPage::Click(chargeId, sdk::EnumCode(_uiFromType));
}

void IapShopUi::OnCloseClick() {
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void IapShopUi::LoadShopItems() {
    // Example: the first load sets the counter to 1 and builds as number 1. If a second load
    // raises it to 2, the first build wakes, sees 2 instead of 1 and stops.
    const int mine = ++*_buildGeneration;
    Routines::Start(BuildItems(_buildGeneration, mine), GetUITransform());
}

// The counter is passed as a shared pointer by value, so the check after each wait reads memory
// the coroutine itself keeps alive, even if the screen is gone. Keep that check directly after
// every wait, before any member is used.
Task<> IapShopUi::BuildItems(std::shared_ptr<int> generation, int mine) {
    // Nodes go before their entries, because a month card's claim handler points into its entry.
    // This also clears whatever an interrupted build left behind.
    for (auto& item : _monthCardItems) item->GetNode()->DestroyImmediate();
    for (auto& item : _bagItems) item->GetNode()->DestroyImmediate();
    for (auto& item : _gemItems) item->GetNode()->DestroyImmediate();
    _monthCardItems.clear();
    _bagItems.clear();
    _gemItems.clear();
    // One entry a frame; a newer build takes over at its first frame.
    for (int id : IapDataHandler::GetMonthCardItemId()) {
        const Ref<Node> node = Templates::Instantiate(Template(ResDefine::UiIap::IapMonthCardItem), _bagContentTrans);
        if (node) {
            node->SetName(fmt::format("IapMonthCardItem_{}", id));
            // The screen passes itself as the notify object, so the click reports of all three
            // kinds arrive at OnClickStart.
            auto item = std::make_unique<IapMonthCardItem>(node, id, this);
            item->RefreshItem();
            _monthCardItems.push_back(std::move(item));
        }
        // The wait is outside the node check, so an id whose template fails to load still takes a
        // frame and the loop goes on.
        co_await NextFrame{};
        if (*generation != mine) co_return;
    }
    // Bundles go into the same container as the month cards, after them, in the order the handler
    // sorted them.
    for (int id : IapDataHandler::GetSortBundleItemIds()) {
        const Ref<Node> node = Templates::Instantiate(Template(ResDefine::UiIap::IapBundleItem), _bagContentTrans);
        if (node) {
            node->SetName(fmt::format("IapBundleItem_{}", id));
            // No RefreshItem here: a bundle fills itself in its constructor.
            _bagItems.push_back(std::make_unique<IapBundleItem>(node, id, this));
        }
        co_await NextFrame{};
        if (*generation != mine) co_return;
    }
    if (_bagContentTrans) LayoutRebuilder::MarkDirty(*_bagContentTrans);
    for (int id : IapDataHandler::GetSortGemItemIds()) {
        const Ref<Node> node = Templates::Instantiate(Template(ResDefine::UiIap::IapGemItem), _gemContentTrans);
        if (node) {
            node->SetName(fmt::format("IapGemItem_{}", id));
            auto item = std::make_unique<IapGemItem>(node, id, this);
            item->RefreshItem();
            _gemItems.push_back(std::move(item));
        }
        co_await NextFrame{};
        if (*generation != mine) co_return;
    }
    // Each container is marked once, after its last entry, not after every one.
    if (_gemContentTrans) LayoutRebuilder::MarkDirty(*_gemContentTrans);
}

void IapShopUi::OnIAPInitFinish(const core::IAPInitFinishEvent& e) {
    // The entries read their price texts while being built, so a full rebuild brings in the
    // store's prices. A failed initialisation leaves the list as it is.
    if (e.Success) LoadShopItems();
}

void IapShopUi::OnIAPPurchases(const core::IAPPurchasesEvent& e) {
    // A failed purchase leaves the shop open for another try.
    if (!e.Success) return;
    core::AudioManager::PlaySound(&Configure::Audio::BuySuccessUri);
    // The product is handed over before closing starts, because OnClose makes its own Reset call
    // without one.
    sdk::CommonEvent::DiamondShopPage::Reset(e.Product);
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void IapShopUi::OnPlayOpenAnimation(std::function<void()> done) {
    const Ref<RectTransform> list = GetComponent<RectTransform>("Content/ListView");
    const Ref<RectTransform> bg = GetComponent<RectTransform>("Content/Bg");
    Slide(
        list, bg, true,
        [done = std::move(done)] {
            // The overlay waits until the slide has ended, and only then is the caller told that
            // opening is done.
            ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
            if (done) done();
        },
        *this);
}

void IapShopUi::OnPlayCloseAnimation(std::function<void()> done) {
    // Hidden before the slide begins, so the overlay doesn't stay in place over a moving screen.
    ui::CurrencyHelper::HideOverlay(false);
    const Ref<RectTransform> list = GetComponent<RectTransform>("Content/ListView");
    const Ref<RectTransform> bg = GetComponent<RectTransform>("Content/Bg");
    Slide(list, bg, false, std::move(done), *this);
}

}  // namespace torv::feature_screens
