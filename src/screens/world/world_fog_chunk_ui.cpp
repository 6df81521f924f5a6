#include "screens/world/world_fog_chunk_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/entity/template_child.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "core/framework/geometry/screen_box.h"
#include "core/input/game_ui_raycast_filter.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/slider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/task/task.h"
#include "player/camp/home_manager.h"
#include "player/iap/iap_data_handler.h"
#include "screens/home/daily_chest_ui.h"
#include "screens/world/screen_room.h"
#include "screens/world/world_fog_dialogs.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "tutorial/core/guide_define.h"
#include "tutorial/core/guide_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/effects/bezier_tween_extension.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/layout/ui_raycast.h"
#include "ui/navigation/navigation_ui.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_data_define.h"
#include "world/unlock/unlock_system.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

TORV_REGISTER_UI(WorldFogChunkNormalUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldFogChunkNormalUI, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldFogChunkMaskUI, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldFogChunkMaskUI, 0).OpenMore())

namespace {

world::GameWorld* World() {
    return world::WorldManager::GetWorld();
}

/// Where the wand's effects sit under the key, and their size: the popup's own, so that the glow
/// stays round the key (any larger and its additive light washes the whole island out).
constexpr glm::vec2 kWandOffset{0, 14};
constexpr float kWandScale = 1;
/// The tap target's check mark: its fade and pop.
constexpr float kCheckSeconds = 0.2f;
/// The pop of "Tap" before the chunk opens.
constexpr float kPopStep = 0.1f;
/// A paid chunk's tap target looks apart from a free one's: a gold face with a key, and its price.
constexpr std::string_view kPaidFace = "ui/button_round_violet", kPaidMark = "ui/icon_key";
/// Room above the element's picture for the key.
constexpr float kKeyMargin = 30;

Task<> MoveOutAfterFrame(std::weak_ptr<world::ElementMainEntity> weak, core::Tile around) {
    co_await EndOfFrame{};
    const auto element = weak.lock();
    world::GameWorld* loaded = World();
    if (!element || !element->IsAlive() || !loaded || !loaded->GetElementLayer()) co_return;
    loaded->GetElementLayer()->MoveElementToRandomPosition(element, around, {}, true);
}

}  // namespace

// --- The free and paid chunk's popup ---------------------------------------------------------------

WorldFogChunkNormalUI::WorldFogChunkNormalUI() = default;
WorldFogChunkNormalUI::~WorldFogChunkNormalUI() = default;

std::string WorldFogChunkNormalUI::ProgressText(int power, int need) {
    return fmt::format("{}/{}", power, need);
}

void WorldFogChunkNormalUI::OnOpen(const ui::UIParams& paramsList) {
    _gameUiRayCastFilter = std::make_unique<core::GameUIRaycastFilter>(*this);
    _chunk = ui::params::Value<world::FogChunk*>(paramsList, 0, nullptr);
    _fogIndex = ui::params::Number<int>(paramsList, 1, 0);
    _isUnlock = false;
    _lenth = 0;
    GetUITransform()->SetName(fmt::format("WorldFogChunkNormalUI_{}", _fogIndex));
    UIHelper::SetText(GetUITransform(), "Tap/TipsText", Lang::Get("CommonFog_UI_ContUnlock"));
    UIHelper::SetText(GetUITransform(), "Lock/Des", Lang::Get("CommonFog_UI_ContInfo"));
    UpdateUI();
    const auto* click = &Configure::Audio::ClickUri;
    _gameUiRayCastFilter->AddClickEventToChild(kTapPath, [this] { OnTapClick(); }, click, core::EventSystemType::Click);
    _gameUiRayCastFilter->AddClickEventToChild(
        kLockPath, [this] { OnLockClick(); }, click, core::EventSystemType::Click);
    _subscriptions.Add(this, &WorldFogChunkNormalUI::OnDragonPowerChanged);
    _subscriptions.Add(this, &WorldFogChunkNormalUI::OnGuideShowFogAnimEvent);
    InitInfo();
    if (_chunk && _chunk->ChunkType == world::FogChunkType::Paid) {
        if (const Ref<Node> tap = FindChild(kTapPath)) tap->SetLocalScale(glm::vec3(kPaidTapScale, kPaidTapScale, 1));
        ShowPaidLook();
    }
}

glm::vec3 WorldFogChunkNormalUI::RestWorldPosition() const {
    const Ref<Node> root = GetUITransform();
    const Ref<Node> parent = root ? root->GetParent() : Ref<Node>();
    return parent ? parent->LocalToWorld(_restPosition) : _restPosition;
}

void WorldFogChunkNormalUI::OnCanvasPropertyReady() {
    if (const Ref<Node> root = GetUITransform()) _restPosition = root->GetLocalPosition();
}

void WorldFogChunkNormalUI::ShowPaidLook() {
    // A player learns before the tap that this mist is bought, not freed by power alone.
    // Where the art is not packed (a screen test's bare panel) the free look stays.
    if (Sprites::Find(kPaidFace) && Sprites::Find(kPaidMark)) {
        if (const Ref<Image> face = GetComponent<Image>(kTapPath)) face->SetSprite(std::string(kPaidFace));
        if (const Ref<Image> mark = GetComponent<Image>("Tap/CheckImage")) mark->SetSprite(std::string(kPaidMark));
    }
    const int chargeId = world::MapDataDefine::GetFogChunkChargeBundleId(_fogIndex);
    UIHelper::SetText(
        GetUITransform(), "Tap/TipsText",
        Lang::Get("CommonFogPaid_UI_ContUnlock", {player::IapDataHandler::GetProductLocalPrice(chargeId)}));
}

void WorldFogChunkNormalUI::OnClose() {
    _chunk = nullptr;
    StopLoopSfx();
    _subscriptions.End();
}

bool WorldFogChunkNormalUI::IsPaid() const {
    return _chunk && _chunk->ChunkType == world::FogChunkType::Paid;
}

bool WorldFogChunkNormalUI::OfferWaits() const {
    // A paid chunk's offer stays out of sight while a lesson leads, beside targets the player is
    // asked to look at, and until the first lessons have shown the shop: before that, the next
    // thing to do is the lessons' and the missions', never a price.
    if (!IsPaid()) return false;
    using tutorial::GuideManager;
    return GuideManager::IsGuiding() ||
           (GuideManager::IsOpenGuide() && !GuideManager::IsGuideGroupFinished(tutorial::GuideDefine::GROUP_1006));
}

float WorldFogChunkNormalUI::GetTargetValue() const {
    const int need = _chunk ? _chunk->GetUnlockDragon() : 0;
    if (need <= 0) return 1;
    return std::clamp(static_cast<float>(player::HomeManager::GetDragonPower()) / static_cast<float>(need), 0.0f, 1.0f);
}

float WorldFogChunkNormalUI::GetBarValue() const {
    const auto bar = GetComponent<Slider>(kProgressPath);
    return bar ? bar->GetValue() : 0;
}

void WorldFogChunkNormalUI::SetBarValue(float value) {
    if (const auto bar = GetComponent<Slider>(kProgressPath)) bar->SetValue(value, false);
}

void WorldFogChunkNormalUI::UpdateUI() {
    _target = GetTargetValue();
    _lenth = _target - GetBarValue();
    _isPlay = true;
    UIHelper::SetText(GetUITransform(), kProgressTextPath,
                      ProgressText(player::HomeManager::GetDragonPower(), _chunk ? _chunk->GetUnlockDragon() : 0));
}

void WorldFogChunkNormalUI::InitInfo() {
    SetBarValue(_target);
    UpdateState();
    UpdateUI();
}

namespace {

/// The top of the navigation bar's row of buttons along the screen's foot, in pixels from the
/// screen's bottom; none while the bar is not up.
std::optional<float> BottomRowTop() {
    const auto nav = ui::UIManager::FindUI<ui::NavigationUI>();
    if (!nav || nav->IsClosed()) return std::nullopt;
    const auto shop = PartOnScreen(*nav, "Content/NavShop");
    return shop ? std::optional(shop->max.y) : std::nullopt;
}

}  // namespace

void WorldFogChunkNormalUI::FadeUnderTopBar() {
    // The panel lies in the world, under the currency bar: where the bar would cut its caption,
    // the panel fades out instead, and takes no taps while it is mostly gone. Giving way to
    // another panel, it is gone altogether.
    constexpr float kTopBarPixels = 100, kFadePixels = 60;
    const Camera* camera = Camera::Main();
    const Ref<Node> caption = FindChild(kCaptionPath);
    if (!camera || !caption) return;
    const float line = Screen::GetSize().y - kTopBarPixels;
    const float y = camera->WorldToScreen(caption->GetWorldPosition()).y;
    float alpha = OfferWaits() || _givingWay ? 0.0f : std::clamp((line - y) / kFadePixels, 0.0f, 1.0f);
    // A paid panel's price is not laid over the row of buttons along the screen's foot and their
    // words either: it fades out as it comes down to them.
    if (const auto row = BottomRowTop(); row && IsPaid() && alpha > 0) {
        const Ref<Node> panel = GetUITransform();
        const Rect extent = ShownExtent(*panel, kShownParts);
        const float bottom =
            camera->WorldToScreen(panel->LocalToWorld(glm::vec3(extent.Center().x, extent.min.y, 0))).y;
        alpha = std::min(alpha, std::clamp((bottom - *row) / kFadePixels, 0.0f, 1.0f));
    }
    const Ref<Node> root = GetUITransform();
    if (alpha >= 1 && !_pinned && !root->TryGet<CanvasGroup>()) return;
    CanvasGroup& group = *root->GetOrAdd<CanvasGroup>();
    group.SetAlpha(alpha);
    group.SetBlocksRaycasts(alpha > 0.5f && !_pinned);
}

void WorldFogChunkNormalUI::KeepClearOfColumns() {
    _givingWay = false;
    const Ref<Node> root = GetUITransform();
    if (!root) return;
    const bool paid = IsPaid();
    const Rect extent = ShownExtent(*root, kShownParts);
    _pushed = KeepClearOfButtons(*root, _restPosition, SideRoom::Buttons, extent);
    // A free panel's "Power needed" stays whole on the screen, pushed in from a bare side it would
    // cross; held there, away from its mist, it lets taps and drags through to the board, as the
    // mist under it would take them. A paid one goes on with its mist and hides meanwhile (below).
    _pinned = !paid && !_pushed && KeepInside(*root, _restPosition, kScreenMargin, kScreenMargin, extent);
    _pushed = _pushed || _pinned;
    // A paid panel's price is never cut by the screen's side, nor laid over the daily chest's
    // words ("Chest 1 is ready!"): off the chest's words it moves, and crossing a side it hides
    // until the camera brings it in whole. Moved up or down, it may come beside the columns'
    // buttons or labels: from there it keeps clear of them again.
    if (paid) {
        if (KeepClearOfDailyChest(*root)) {
            KeepClearOfButtons(*root, root->GetLocalPosition(), SideRoom::Buttons, extent);
            _pushed = true;
        }
        if (CrossesScreenSide(*root, extent)) {
            _givingWay = true;
            return;
        }
    }
    if (!_pushed && !paid) return;
    // Pushed clear of the buttons, a panel may land on another, or another on it. A paid one gives
    // way to a free one whichever of the two was pushed, so that the next mist to clear is never
    // under an offer; of two of a kind the one pushed gives way. Giving way, a panel keeps its
    // place and hides, until the camera moves it clear.
    for (const Ref<ui::BaseUI>& screen : ui::UIManager::OpenScreens()) {
        const auto other = screen.As<WorldFogChunkNormalUI>();
        if (!other || other.Get() == this || other->IsClosed()) continue;
        const bool givesWay = other->IsPaid() == paid ? _pushed : paid && (_pushed || other->_pushed);
        if (!givesWay) continue;
        const Ref<Node> node = other->GetUITransform();
        if (!node || !node->IsActiveInHierarchy() || !PartsOverlapOnScreen(*root, *node, kShownParts)) continue;
        root->SetLocalPosition(_restPosition);
        _pushed = false;
        _givingWay = true;
        return;
    }
}

bool WorldFogChunkNormalUI::KeepClearOfDailyChest(Node& root) const {
    static constexpr std::array<std::string_view, 2> kChestWords{"Content/TimeBar", "Content/LockBar"};
    Ref<Node> chest;
    for (const Ref<ui::BaseUI>& screen : ui::UIManager::OpenScreens())
        if (const auto found = screen.As<DailyChestUi>(); found && !found->IsClosed()) chest = found->GetUITransform();
    if (!chest || !chest->IsActiveInHierarchy()) return false;
    const glm::vec3 start = root.GetLocalPosition();
    if (!KeepClearOfScreen(root, kShownParts, *chest, kChestWords)) return false;
    // Off the chest the shorter way it may land on the next mist's panel: then the longer way,
    // unless that lands on one as well.
    if (!OverAnotherPanel(root)) return true;
    const glm::vec3 shorter = root.GetLocalPosition();
    root.SetLocalPosition(start);
    KeepClearOfScreen(root, kShownParts, *chest, kChestWords, false);
    if (OverAnotherPanel(root)) root.SetLocalPosition(shorter);
    return true;
}

bool WorldFogChunkNormalUI::OverAnotherPanel(Node& root) const {
    for (const Ref<ui::BaseUI>& screen : ui::UIManager::OpenScreens()) {
        const auto other = screen.As<WorldFogChunkNormalUI>();
        if (!other || other.Get() == this || other->IsClosed()) continue;
        const Ref<Node> node = other->GetUITransform();
        if (node && node->IsActiveInHierarchy() && PartsOverlapOnScreen(root, *node, kShownParts)) return true;
    }
    return false;
}

void WorldFogChunkNormalUI::OnTick(float deltaTime) {
    KeepClearOfColumns();
    FadeUnderTopBar();
    if (!_isPlay) return;
    const auto area = GetComponent<ui::UIRaycast>(kLockPath);
    if (area) area->SetRaycastTarget(false);
    const float value = GetBarValue() + _lenth * deltaTime;
    SetBarValue(value);
    // A rise moves over a second; a fall is at or above its target at once and snaps there.
    if (value < _target) return;
    if (area) area->SetRaycastTarget(true);
    UpdateState();
    SetBarValue(_target);
    _isPlay = false;
}

void WorldFogChunkNormalUI::UpdateState() {
    const bool ready = _chunk && _chunk->CanUnlock() && !tutorial::GuideManager::IsFogAwaitingGuide(_fogIndex);
    SetActive(kTapPath, ready);
    SetActive(kLockPath, !ready);
    if (ready) {
        PlayLoopSfx();
        core::EventManager::Send(core::FogChunkReadyEvent(_fogIndex));
    } else {
        StopLoopSfx();
    }
}

void WorldFogChunkNormalUI::PlayLoopSfx() {
    if (_loopSfx || _loopLoading) return;
    _loopLoading = true;
    const Ref<Node> holder = FindChild("Tap/EffHolder");
    core::SfxManager::PlayParticleSfxAsync(
        holder, &catalog::ResDefine::SfxWorld::EffFogTap.Uri(),
        [owner = Ref<ui::BaseUI>(this)](std::shared_ptr<core::ParticleSfx> sfx) {
            const auto self = owner.As<WorldFogChunkNormalUI>();
            if (!self) {
                core::SfxManager::StopSfx(sfx, true);
                return;
            }
            self->_loopLoading = false;
            self->_loopSfx = std::move(sfx);
            if (self->_loopSfx && self->_loopSfx->GetTransform())
                ui::EngineHelper::AddSortingOrder(self->_loopSfx->GetTransform(),
                                                  -self->GetUICanvas()->GetSortingOrder());
        },
        true);
    if (const Ref<Node> check = FindChild("Tap/CheckImage")) {
        check->SetLocalScale(glm::vec3(0, 0, 1));
        auto sequence = Sequence::Create(*this);
        if (auto* image = check->TryGet<Image>()) {
            Color faded = image->GetColor();
            faded.a = 0;
            image->SetColor(faded);
            sequence.Append(Tween::Fade(*image, 1, kCheckSeconds));
        }
        sequence.Append(Tween::Scale(check, 1.0f, kCheckSeconds));
    }
}

void WorldFogChunkNormalUI::StopLoopSfx() {
    if (_loopSfx) core::SfxManager::StopSfx(_loopSfx, true);
    _loopSfx.reset();
}

void WorldFogChunkNormalUI::OnDragonPowerChanged(const core::DragonPowerChangedEvent&) {
    if (_chunk && _chunk->CanUnlock()) core::EventManager::Send(core::FogChunkValueReachedEvent(_fogIndex));
    if (tutorial::GuideManager::IsOpenGuide() && _fogIndex <= kGuideFogIndex) return;
    UpdateUI();
}

void WorldFogChunkNormalUI::OnGuideShowFogAnimEvent(const core::GuideShowFogAnimEvent&) {
    UpdateUI();
}

void WorldFogChunkNormalUI::OnTapClick() {
    if (_isUnlock || !_chunk || !_chunk->CanUnlock() || tutorial::GuideManager::IsFogAwaitingGuide(_fogIndex)) return;
    if (_chunk->ChunkType == world::FogChunkType::Paid) {
        ui::UIQueueHelper::Enqueue<WorldFogPaidUi>(_fogIndex);
        return;
    }
    Unlock();
}

void WorldFogChunkNormalUI::OnLockClick() {
    if (!_chunk) return;
    if (_chunk->ChunkType == world::FogChunkType::Paid) {
        ui::UIQueueHelper::Enqueue<WorldFogPaidUi>(_fogIndex);
        return;
    }
    // The look may lag the power (the tutorial holds it until its cue): a chunk that can open
    // opens, rather than asking for power the player has, in a dialog that the tutorial's mask
    // would cover for good. A chunk that the tutorial is still to present waits for it.
    if (_chunk->CanUnlock()) {
        if (!tutorial::GuideManager::IsFogAwaitingGuide(_fogIndex)) Unlock();
        return;
    }
    UIHelper::OpenDragonPowerNotEnoughUiDialog(_chunk->GetUnlockDragon(), "CommonFogFree_Alert_Title",
                                               "CommonFogFree_Alert_ContRequire", "CommonFogFree_Alert_ContIntro",
                                               "CommonFogFree_Alert_Progress", "CommonFogFree_Alert_BtnShop");
}

void WorldFogChunkNormalUI::Unlock() {
    if (_isUnlock || !_chunk) return;
    world::FogChunk* chunk = _chunk;
    const Ref<Node> tap = FindChild(kTapPath);
    const float base = tap ? tap->GetLocalScale().x : 1;
    auto sequence = Sequence::Create(*this);
    if (tap)
        sequence.Append(Tween::Scale(tap, 1.2f * base, kPopStep))
            .Append(Tween::Scale(tap, 0.9f * base, kPopStep))
            .Append(Tween::Scale(tap, 1.05f * base, kPopStep))
            .Append(Tween::Scale(tap, base, kPopStep));
    // The chunk closes this popup itself as it starts to open.
    sequence.AppendCallback(*this, [chunk] { chunk->Unlock(false); });
    _isUnlock = true;
    sdk::AnalyzerTD::Event::UnlockFog(std::to_string(_fogIndex), "free_land");
}

// --- The mask chunk's popup -------------------------------------------------------------------------

void WorldFogChunkMaskUI::OnOpen(const ui::UIParams& paramsList) {
    _chunk = ui::params::Value<world::FogChunk*>(paramsList, 0, nullptr);
    _isUnlock = false;
    _isUnlocking = false;
    _maskLoc = std::make_unique<core::WorldLocation>(_chunk ? _chunk->BasePosition : core::Tile{}, core::Tile{1, 1});
    _trans = FindChild("KeyBlessed");
    SetActive("IconImage", false);
    SetActive("IncorrectImage", false);
    if (world::GameWorld* loaded = World(); loaded && loaded->GetElementLayer())
        loaded->GetElementLayer()->AllocLocation(*_maskLoc);
    _elementID = _chunk ? _chunk->GetFogElementId() : 0;
    SetElementSprite(_elementID);
    _requireElement.reset();
    RefreshLockState();
    AddClickEventToChild("Recast", &WorldFogChunkMaskUI::OnMaskFogClicked, &Configure::Audio::ClickUri,
                         core::EventSystemType::Click);
    _subscriptions.Add(this, &WorldFogChunkMaskUI::OnAttachElementEvent);
    _subscriptions.Add(this, &WorldFogChunkMaskUI::OnStoneUnlocked);
    _subscriptions.Add(this, &WorldFogChunkMaskUI::OnElementHovered);
    _subscriptions.Add(this, &WorldFogChunkMaskUI::OnDropElement);
}

void WorldFogChunkMaskUI::OnClose() {
    _chunk = nullptr;
    // Closing ends the key's flight, so that it cannot open the chunk afterwards.
    _sequence.Kill();
    for (auto* sfx : {&_sfxRay, &_sfxFly, &_sfxGlow, &_sfxShake}) Stop(*sfx);
    if (const auto element = _requireElement.lock(); element && element->IsAlive() && element->GetActor())
        element->GetActor()->SetElementSortOrder(0);
    if (world::GameWorld* loaded = World(); loaded && loaded->GetElementLayer() && _maskLoc)
        loaded->GetElementLayer()->ReleaseLocation(*_maskLoc);
    _subscriptions.End();
}

void WorldFogChunkMaskUI::SetElementSprite(int elementId) {
    const auto* row = design_data::ConfElement::Get(elementId);
    const Ref<Node> icon = FindChild("IconImage");
    if (!row || !icon) return;
    const Ref<Node> model =
        core::OldAssetManager::CreateTemplateSync(Configure::Map::GetMapElementModel(row->AssetPack));
    if (!model) return;
    // A flat template gets its base/renderer as the element's view gives it.
    world::ElementActor::EnsureParts(model);
    std::vector<SpriteRenderer*> renderers;
    if (const Ref<Node> base = core::FindTemplateChild(model, "base/renderer"))
        base->CollectInChildren(renderers, true);
    std::ranges::sort(renderers, {}, [](const SpriteRenderer* r) { return r->GetNode().GetWorldPosition().z; });
    float h = 0;
    for (SpriteRenderer* renderer : renderers) {
        const Ref<Node> clone = icon->Clone(icon->GetParent());
        clone->SetActive(true);
        auto* image = clone->TryGet<Image>();
        if (image) {
            image->SetSprite(renderer->GetSprite());
            image->SetNativeSize();
        }
        const glm::vec3 local = model->WorldToLocal(renderer->GetNode().GetWorldPosition()) * 100.0f;
        clone->SetLocalPosition(local);
        clone->SetLocalRotation(renderer->GetNode().GetLocalRotation());
        clone->SetLocalScale(renderer->GetNode().GetLocalScale());
        const auto* rect = clone->TryGet<RectTransform>();
        const float height = rect ? rect->GetSize().y : 0;
        h = std::max(h, local.y + height * 0.5f + kKeyMargin);
    }
    for (const auto path : {"KeyBlessed", "KeyDead", "Recast"})
        if (const Ref<Node> node = FindChild(path)) node->SetLocalPosition({0, h, 0});
    model->DestroyImmediate();
}

std::shared_ptr<core::ParticleSfx> WorldFogChunkMaskUI::PlayWand(const core::AssetUri& uri, bool loop, glm::vec2 at) {
    auto sfx = core::SfxManager::PlayParticleSfx(_trans, &uri, loop, at);
    if (sfx && sfx->GetTransform()) sfx->GetTransform()->SetLocalScale(glm::vec3(kWandScale));
    return sfx;
}

void WorldFogChunkMaskUI::Stop(std::shared_ptr<core::ParticleSfx>& sfx) {
    if (sfx) core::SfxManager::StopSfx(sfx, true);
    sfx.reset();
}

void WorldFogChunkMaskUI::RefreshLockState() {
    world::GameWorld* loaded = World();
    const bool open =
        _chunk && loaded && loaded->GetUnlockSys() && loaded->GetUnlockSys()->IsUnlockPosition(_chunk->BasePosition);
    if (!open) {
        SetActive("KeyDead", true);
        SetActive("KeyBlessed", false);
        return;
    }
    SetActive("KeyDead", false);
    if (!_sfxGlow && !_sfxFly) _sfxGlow = PlayWand(catalog::ResDefine::SfxEffWand::EffWandGlow, true, kWandOffset);
    SetActive("KeyBlessed", true);
}

void WorldFogChunkMaskUI::OnStoneUnlocked(const core::UnlockStoneEvent& e) {
    if (_chunk && e.Position == _chunk->BasePosition) RefreshLockState();
}

void WorldFogChunkMaskUI::OnElementHovered(const core::DragElementEvent& e) {
    if (!_chunk) return;
    const bool onKey = e.Position == _chunk->BasePosition;
    if (!onKey || !e.Master || e.Master->ElementID != _elementID) {
        SetActive("IncorrectImage", onKey);
        Stop(_sfxShake);
        RefreshLockState();
        return;
    }
    if (!_sfxShake && !_sfxFly) {
        Stop(_sfxGlow);
        _sfxShake = PlayWand(catalog::ResDefine::SfxEffWand::EffWandShake, true, kWandOffset);
    }
    SetActive("IncorrectImage", false);
    _requireElement = e.Master;
    if (e.Master->GetActor()) e.Master->GetActor()->SetElementSortOrder(kRaisedSortOrder);
}

void WorldFogChunkMaskUI::OnDropElement(const core::DropElementEvent& e) {
    if (_chunk && e.NewPosition == _chunk->BasePosition) SetActive("IncorrectImage", false);
}

void WorldFogChunkMaskUI::OnAttachElementEvent(const core::AttachElementEvent& e) {
    if (!_chunk || !e.Master || e.Master->GetLocation().GetPosition() != _chunk->BasePosition) return;
    if (e.Master->ElementID == _elementID) {
        PlayUnlockAnimation();
        return;
    }
    SetActive("IncorrectImage", false);
    MoveOut(e.Master);
}

void WorldFogChunkMaskUI::MoveOut(const std::shared_ptr<world::ElementMainEntity>& element) {
    Routines::Start(MoveOutAfterFrame(element, _chunk->BasePosition), GetUITransform());
}

void WorldFogChunkMaskUI::PlayUnlockAnimation() {
    if (_isUnlocking || !_trans || !_chunk) return;
    Stop(_sfxShake);
    if (!_sfxFly) {
        _sfxFly = PlayWand(catalog::ResDefine::SfxEffWand::EffWandFly, true, {0, 0});
        core::AudioManager::PlaySound(&Configure::Audio::UnlockFogByMagicWand);
        _isUnlocking = true;
    }
    _sequence.Kill();
    _trans->SetLocalRotation(glm::quat(1, 0, 0, 0));
    world::GameWorld* loaded = World();
    const glm::vec3 p0 = _trans->GetWorldPosition();
    const glm::vec2 start = loaded ? loaded->GetTileWorldPosWithIndex(_chunk->GetPositions().front()) : glm::vec2(p0);
    const glm::vec3 p3(start, p0.z);
    const glm::vec3 d = p3 - p0;
    const auto unit = [](glm::vec3 v) {
        const float length = glm::length(v);
        return length > 0 ? v / length : glm::vec3(0);
    };
    const glm::vec3 c1 = p0 + d * 0.5f + kBend * unit({-d.y, d.x, 0});
    const glm::vec3 c2 = p3 + kBend * unit({d.y, -d.x, 0});
    const glm::vec3 points[] = {p0, c1, c2, p3};
    _sequence = Sequence::Create(*this);
    _sequence.Append(ui::BezierTweenExtension::TweenBezier(_trans, points, kFlightSeconds))
        .AppendCallback(*this, [this] { Unlock(); });
}

void WorldFogChunkMaskUI::Unlock() {
    if (_isUnlock || !_chunk) return;
    Stop(_sfxFly);
    if (!_sfxRay) _sfxRay = PlayWand(catalog::ResDefine::SfxEffWand::EffWandRay, false, {0, 0});
    _isUnlock = true;
    const int fogIndex = _chunk->GetFogIndex();
    _chunk->Unlock(true);
    sdk::AnalyzerTD::Event::UnlockFog(std::to_string(fogIndex), "element_land");
}

void WorldFogChunkMaskUI::OnMaskFogClicked() {
    if (_chunk) ui::UIQueueHelper::Enqueue<WorldFogMaskGuideUI>(_chunk->GetFogIndex(), _elementID);
}

}  // namespace torv::screens
