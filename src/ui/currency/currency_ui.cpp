/*
 * Runs the currency bar, whose coin, wood and gem counters are built in OnOpen, ticked in OnTick
 * and disposed in OnClose. Currency events arrive at the bar, which hands them to the counter of
 * their type. A change flagged as not animated is left until a flying icon lands and sends the end
 * event; the counter then counts to the amount the player holds. The bar also slides between a
 * shown and a hidden position, and can be lifted to the top sorting order as an overlay and put
 * back afterwards.
 */
#include "ui/currency/currency_ui.h"

#include <glm/geometric.hpp>
#include <string>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "engine/anim/clip.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "live_events/features/feature_open_manager.h"
#include "player/iap/iap_data_handler.h"
#include "player/iap/iap_system.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/resource_info_ui.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"

namespace torv::ui {

// Being permanent, the bar is passed over when the manager looks for the back key's target.
TORV_REGISTER_UI(CurrencyUI, UIRow::Top(catalog::ResDefine::UiCurrency::CurrencyUI, 0).Permanent())

using catalog::ResDefine;
using core::CurrencyType;
using design_data::Configure;
using player::PlayerManager;

namespace {

/// The name of a currency's child in the bar and of its parameter to the resource dialog.
std::string_view CurrencyName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Wood:
            return "Wood";
        case CurrencyType::Coin:
            return "Coin";
        case CurrencyType::Gem:
            return "Gem";
    }
    return "";
}

// Coin is also the fallback for a type without a fly item of its own.
const core::AssetUri& FlyItemOf(CurrencyType type) {
    switch (type) {
        case CurrencyType::Wood:
            return ResDefine::UiCurrency::WoodFlyItem;
        case CurrencyType::Gem:
            return ResDefine::UiCurrency::GemFlyItem;
        default:
            return ResDefine::UiCurrency::CoinFlyItem;
    }
}

/// The gem shop opened from the bar.
constexpr int kIapShopFromCurrency = 0;

}  // namespace

// --- Flying icon ----------------------------------------------------------------------------------

CurrencyFlyActor::CurrencyFlyActor(Ref<Node> parent, Ref<Node> target, Ref<ClipPlayer> animation, CurrencyType type)
    : _parent(std::move(parent)), _target(std::move(target)), _curType(type), _animation(std::move(animation)) {}

// Flies one icon from position to the counter's icon. The value is not needed, because the handler
// of the end event reads the held amount from the player.
void CurrencyFlyActor::Play(glm::vec2 position, int /*value*/, int elementIdForIcon) {
    if (!_parent || !_target) return;
    float scale = 1;
    if (world::WorldHelper::IsWorld())
        if (const Camera* camera = Camera::Main(); camera && camera->GetViewSize().y > 0)
            scale = kReferenceViewHeight / camera->GetViewSize().y;
    const core::AssetUri actor = world::WorldHelper::GetElementUIActorUri(elementIdForIcon);
    // The element's own picture is used only for a positive id that is a known element; otherwise
    // nullptr is passed and the currency's fly item stands alone.
    const bool showActor = elementIdForIcon > 0 && world::WorldHelper::IsElement(elementIdForIcon);
    const glm::vec2 end(_target->GetWorldPosition());
    // The callbacks run when the flight is over, perhaps after the bar has closed, so they capture
    // copies of the player and the type and never this object.
    Ref<ClipPlayer> animation = _animation;
    const CurrencyType type = _curType;
    MiscHelper::PlayFlyItemsWithDifferentBezierControl(
        _parent, FlyItemOf(_curType), position, end, kFlySeconds, 1,
        [animation] {
            if (animation) animation->Play(kLandClip);
        },
        [type] { core::EventManager::Send(core::PlayerCurrencyAnimEndEvent(type)); }, showActor ? &actor : nullptr,
        scale);
}

// --- Counter --------------------------------------------------------------------------------------

CurrencyItem::CurrencyItem(std::string name, Ref<Node> trans, int sortingOrder, CurrencyType type, glm::vec2 size)
    : core::GameEntity(std::move(name), std::move(trans), true, true), _currencySize(size), _curType(type) {
    const Ref<Node> root = GetTransform();
    _text = UIHelper::GetComponent<Text>(root, "NumText");
    _maskRect = UIHelper::GetComponent<RectTransform>(root, "Mask");
    const Ref<Node> icon = UIHelper::FindChild(root, "IconImage");
    // The icon gets a canvas layer of its own, so its order must be moved separately whenever the
    // bar's order changes; see ChangeSortingOrder.
    if (icon) UIHelper::AddCanvasLayer(icon, sortingOrder + kIconLayerOffset);
    // A counter may go without its trail bar or its fill's effect; it then shows neither.
    _changeActor = std::make_unique<CurrencyChangeActor>(
        _text, _maskRect, UIHelper::GetComponent<RectTransform>(UIHelper::FindOptionalChild(root, "MaskFollow")), size,
        static_cast<float>(PlayerManager::GetCurrency(type)), static_cast<float>(PlayerManager::GetCurrencyLimit(type)),
        sortingOrder, UIHelper::FindOptionalChild(root, "Mask/eff"));
    // Flying icons are parented to the bar, not to this counter, and take the icon as their
    // target.
    Ref<Node> barRoot = root ? root->GetParent() : Ref<Node>();
    _flyActor = std::make_unique<CurrencyFlyActor>(barRoot, icon, UIHelper::GetComponent<ClipPlayer>(icon), type);
}

void CurrencyItem::ChangeSortingOrder(int order) {
    // The icon's order is set as an absolute value, while the change actor shifts its effect by
    // the difference from the last order. Both must be given the same base order.
    if (const Ref<Canvas> layer = UIHelper::GetComponent<Canvas>(GetTransform(), "IconImage"))
        layer->SetSortingOrder(order + kIconLayerOffset);
    _changeActor->ChangeSortingOrder(order);
}

void CurrencyItem::Tick(float deltaTime) {
    _changeActor->Tick(deltaTime);
}

// Shows the held amount at once: Play stores the new limit and target, and Stop then jumps to that
// target and silences the effect that a rise has just started.
void CurrencyItem::RefreshInfo() {
    const int amount = PlayerManager::GetCurrency(_curType);
    const int limit = PlayerManager::GetCurrencyLimit(_curType);
    _changeActor->Play(static_cast<float>(amount), static_cast<float>(limit));
    _changeActor->Stop();
}

void CurrencyItem::OnPlayerCurrencyChangedEvent(int origin, int current, CurrencyType type) {
    if (type != _curType) return;
    // The origin only decides whether the gain effect plays. The count itself starts from the
    // counter's last target, so 100 to 100 still updates the limit but shows no effect.
    if (current - origin >= 1) {
        // The table is indexed by the enum's value, so its entries must stay in the order of
        // CurrencyType.
        const auto& effect = Configure::Effect::Home::ResUri[static_cast<std::size_t>(_curType)];
        core::SfxManager::PlayParticleSfxAsync(UIHelper::FindChild(GetTransform(), "IconImage"), &effect,
                                               [](const std::shared_ptr<core::ParticleSfx>& sfx) {
                                                   // The effect arrives asynchronously and may be null.
                                                   // The callback captures nothing, so it does not
                                                   // depend on this counter still existing.
                                                   if (sfx)
                                                       EngineHelper::AddSortingOrder(sfx->GetTransform(),
                                                                                     -kGainEffectLowering);
                                               });
    }
    SetValue(current);
}

void CurrencyItem::SetValue(int value) {
    _changeActor->Play(static_cast<float>(value), static_cast<float>(PlayerManager::GetCurrencyLimit(_curType)));
}

void CurrencyItem::PlayFlyAnimation(glm::vec2 position, int value, int elementIdForIcon) {
    _flyActor->Play(position, value, elementIdForIcon);
}

// The number on display, with its fraction cut off; during a count it lies between the old and the
// new amount.
int CurrencyItem::CurAnimNumber() const {
    return static_cast<int>(_changeActor->CurNumber());
}

// --- The bar --------------------------------------------------------------------------------------

void CurrencyUI::OnOpen(const UIParams&) {
    _clips = HoldScreenClips();
    // Kept so that HideOverlayStyle can put back the order the bar was opened with.
    _orgCanvasOrder = GetUICanvas()->GetSortingOrder();
    for (const CurrencyType type : {CurrencyType::Coin, CurrencyType::Wood, CurrencyType::Gem}) {
        const Ref<Node> child = FindChild(CurrencyName(type));
        // A currency without a child in the template gets no counter; GetItem then returns null
        // for it, and callers must check for that.
        if (!child) continue;
        const auto bg = UIHelper::GetComponent<RectTransform>(child, "BarBgImage");
        // Without a background the size is zero, so the fill has no width while the label still
        // works.
        const glm::vec2 size = bg ? bg->GetSize() : glm::vec2(0);
        _items[type] =
            std::make_shared<CurrencyItem>(std::string(CurrencyName(type)), child, _orgCanvasOrder, type, size);
    }
    _gemClaim = FindChild(kGemDotPath);
    _IAPEntry = FindChild(kGemPlusPath);
    _timer = 0;
    RefreshInfo();
    RefreshGemDot();
    AddClickEventToChild("Coin", &CurrencyUI::OnCoinClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Wood", &CurrencyUI::OnWoodClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Gem", &CurrencyUI::OnGemClick, &Configure::Audio::ClickUri);
    // Each registration here needs its matching UnRegister in OnClose, or events would go on
    // calling a closed bar.
    core::EventManager::Register(this, &CurrencyUI::OnPlayerCurrencyChangedEvent);
    core::EventManager::Register(this, &CurrencyUI::OnPlayerCurrencyAnimEndEvent);
    core::EventManager::Register(this, &CurrencyUI::OnPlayerCurrencyLimitChangedEvent);
    core::EventManager::Register(this, &CurrencyUI::OnIAPNewDayEvent);
    core::EventManager::Register(this, &CurrencyUI::OnIAPMonthClaimEvent);
    core::EventManager::Register(this, &CurrencyUI::OnWorldStateChangedEvent);
}

void CurrencyUI::OnClose() {
    for (auto& [type, item] : _items) item->Dispose();
    _items.clear();
    core::EventManager::UnRegister(this, &CurrencyUI::OnPlayerCurrencyChangedEvent);
    core::EventManager::UnRegister(this, &CurrencyUI::OnPlayerCurrencyAnimEndEvent);
    core::EventManager::UnRegister(this, &CurrencyUI::OnPlayerCurrencyLimitChangedEvent);
    core::EventManager::UnRegister(this, &CurrencyUI::OnIAPNewDayEvent);
    core::EventManager::UnRegister(this, &CurrencyUI::OnIAPMonthClaimEvent);
    core::EventManager::UnRegister(this, &CurrencyUI::OnWorldStateChangedEvent);
}

// The pointer is borrowed from _items and is valid only until OnClose clears the map. Null means
// that the bar has no such counter.
CurrencyItem* CurrencyUI::GetItem(CurrencyType type) const {
    const auto it = _items.find(type);
    return it == _items.end() ? nullptr : it->second.get();
}

void CurrencyUI::RefreshInfo() {
    for (auto& [type, item] : _items) item->RefreshInfo();
    // The gem shop is behind the shop's gate, and so is the sign that leads there.
    if (_IAPEntry) _IAPEntry->SetActive(live_events::FeatureOpenManager::IsShopOpen());
}

void CurrencyUI::RefreshGemDot() {
    if (!_gemClaim) return;
    bool lit = false;
    if (live_events::FeatureOpenManager::IsShopOpen()) {
        const player::IapSystem* iap = PlayerManager::IapSys();
        // Lit by a claim that is ready or by an ad reward that is ready; a missing IAP system only
        // rules out the first.
        lit = (iap && iap->IsAnyCanClaim()) || player::IapDataHandler::IsAdRewardReady();
    }
    _gemClaim->SetActive(lit);
}

// What the player sees, which lags behind the held amount during a count or while an icon is still
// flying. A missing counter gives 0.
int CurrencyUI::ShownAmount(CurrencyType type) const {
    const CurrencyItem* item = GetItem(type);
    return item ? item->CurAnimNumber() : 0;
}

bool CurrencyUI::IsInPlace() const {
    const auto rect = GetUIRectTransform();
    // Half a unit of tolerance, since a slide need not end on exactly the same floating-point
    // position.
    return rect && glm::length(rect->GetAnchoredPosition() - kShownPosition) < 0.5f;
}

bool CurrencyUI::IsGemPlusShown() const {
    return _IAPEntry && _IAPEntry->IsActiveSelf();
}

bool CurrencyUI::IsGemDotShown() const {
    return _gemClaim && _gemClaim->IsActiveSelf();
}

void CurrencyUI::OnTick(float deltaTime) {
    for (auto& [type, item] : _items) item->Tick(deltaTime);
    _timer -= deltaTime;
    if (_timer < 0) {
        RefreshGemDot();
        // Adding 1 instead of resetting keeps the remainder, so the average stays at one refresh a
        // second: with ticks of 0.3 s, -0.2 becomes 0.8. After a long frame the following ticks
        // each refresh once until the timer has caught up.
        _timer += 1;
    }
}

// Changes only the number on display, by counting to it; the player's gems are not touched.
void CurrencyUI::SetGem(int gem) {
    if (CurrencyItem* item = GetItem(CurrencyType::Gem)) item->SetValue(gem);
}

void CurrencyUI::ChangeBarMode(CurrencyBarMode mode) {
    const bool all = mode == CurrencyBarMode::All;
    SetActive("Wood", all);
    SetActive("Coin", all);
    SetActive("Gem", true);
}

// A missing icon gives the origin, which a caller cannot tell from a real position there.
glm::vec2 CurrencyUI::GetResIconWorldPos(CurrencyType type) const {
    const Ref<Node> icon = FindChild(std::string(CurrencyName(type)) + "/IconImage");
    return icon ? glm::vec2(icon->GetWorldPosition()) : glm::vec2(0);
}

glm::vec2 CurrencyUI::GetResIconScreenPos(CurrencyType type) const {
    return UIHelper::WorldPosToScreenPos(glm::vec3(GetResIconWorldPos(type), 0));
}

void CurrencyUI::PlayFlyAnimation(CurrencyType type, int value, glm::vec2 beginPos, int elementIdForIcon) {
    if (CurrencyItem* item = GetItem(type)) item->PlayFlyAnimation(beginPos, value, elementIdForIcon);
}

// The counters must be told as well, because their icon layers and effects carry sorting orders of
// their own.
void CurrencyUI::SetCanvasOrder(int order) {
    GetUICanvas()->SetSortingOrder(order);
    for (auto& [type, item] : _items) item->ChangeSortingOrder(order);
}

void CurrencyUI::ShowAsOverlayStyle(CurrencyBarMode mode) {
    // As an overlay the bar only displays amounts: its raycaster is off, so clicks do not reach
    // it, and the plus sign is hidden. HideOverlayStyle undoes both.
    GetGraphicRaycaster()->SetEnabled(false);
    if (_IAPEntry) _IAPEntry->SetActive(false);
    ChangeBarMode(mode);
    SetCanvasOrder(TopSortingOrder);
    Show(false);
}

void CurrencyUI::HideOverlayStyle(bool force) {
    GetGraphicRaycaster()->SetEnabled(true);
    if (_IAPEntry) _IAPEntry->SetActive(live_events::FeatureOpenManager::IsShopOpen());
    // The mode from before the overlay is not stored; it is chosen again from the current map, gem
    // alone on a level map and all three elsewhere.
    ChangeBarMode(world::WorldHelper::IsLevelMap() ? CurrencyBarMode::Gem : CurrencyBarMode::All);
    SetCanvasOrder(_orgCanvasOrder);
    if (force)
        HideForce();
    else
        Hide(false);
}

void CurrencyUI::JumpTo(glm::vec2 position) {
    if (const auto rect = GetUIRectTransform()) {
        // A slide still running would overwrite the new position on its next step, so it is ended
        // first.
        Tweens::Kill(*rect);
        rect->SetAnchoredPosition(position);
    }
}

void CurrencyUI::SlideTo(glm::vec2 position) {
    const auto rect = GetUIRectTransform();
    if (!rect) return;
    Tweens::Kill(*rect);
    // Starts from the present position, so a show in the middle of a hide turns round without a
    // jump. The duration is the same for any distance.
    Tween::Value<glm::vec2>(*rect, rect->GetAnchoredPosition(), position, kSlideSeconds,
                            [target = rect](const glm::vec2& p) {
                                if (target) target->SetAnchoredPosition(p);
                            });
}

void CurrencyUI::OnShow(bool reset) {
    // With reset the slide covers the full way from the hidden position; without it the bar moves
    // on from wherever it is.
    if (reset) JumpTo(kHiddenPosition);
    SlideTo(kShownPosition);
}

void CurrencyUI::OnHide(bool resetPosition) {
    if (resetPosition) JumpTo(kShownPosition);
    SlideTo(kHiddenPosition);
}

// Moves the bar away without a slide, and also ends one that is running.
void CurrencyUI::HideForce() {
    JumpTo(kHiddenPosition);
}

void CurrencyUI::OnCoinClick() {
    // Goes through the queue, unlike the gem shop, which OnGemClick opens directly. The dialog
    // receives the currency's name as its parameter.
    UIQueueHelper::Enqueue<ResourceInfoUI>(std::string(CurrencyName(CurrencyType::Coin)));
}

void CurrencyUI::OnWoodClick() {
    UIQueueHelper::Enqueue<ResourceInfoUI>(std::string(CurrencyName(CurrencyType::Wood)));
}

void CurrencyUI::OnGemClick() {
    if (!live_events::FeatureOpenManager::IsShopOpen()) return;
    // Opened by class name, so the parameter has to be boxed by hand; only the templated OpenUI
    // boxes plain values itself.
    UIManager::OpenUI("IapShopUi", UIParams{BoxParam(kIapShopFromCurrency)});
}

void CurrencyUI::OnPlayerCurrencyChangedEvent(const core::PlayerCurrencyChangedEvent& e) {
    // Without the animation the counter waits for the fly that brings the amount.
    if (!e.PlayAnim) return;
    if (CurrencyItem* item = GetItem(e.CurType)) item->OnPlayerCurrencyChangedEvent(e.Origin, e.Current, e.CurType);
}

// Takes the shown number as the origin and the held amount as the goal. With 100 shown and 160
// held, the gain effect plays and the count runs at 30 per second for 2 s.
void CurrencyUI::OnPlayerCurrencyAnimEndEvent(const core::PlayerCurrencyAnimEndEvent& e) {
    if (CurrencyItem* item = GetItem(e.CurType))
        item->OnPlayerCurrencyChangedEvent(item->CurAnimNumber(), PlayerManager::GetCurrency(e.CurType), e.CurType);
}

void CurrencyUI::OnPlayerCurrencyLimitChangedEvent(const core::PlayerCurrencyLimitChangedEvent& e) {
    if (CurrencyItem* item = GetItem(e.CurType)) {
        const int held = PlayerManager::GetCurrency(e.CurType);
        // Passing the held amount twice makes the difference 0, so a new limit never plays the
        // gain effect.
        item->OnPlayerCurrencyChangedEvent(held, held, e.CurType);
    }
    // Ends the counts of all counters at the held amounts, including one that was still waiting
    // for its flying icon.
    RefreshInfo();
}

// Updates the dot at once instead of waiting for the next timed refresh in OnTick.
void CurrencyUI::OnIAPNewDayEvent(const core::IAPNewDayEvent&) {
    RefreshGemDot();
}

void CurrencyUI::OnIAPMonthClaimEvent(const core::IAPMonthClaimEvent&) {
    RefreshGemDot();
}

void CurrencyUI::OnWorldStateChangedEvent(const core::WorldStateChangedEvent&) {
    RefreshGemDot();
}

}  // namespace torv::ui
