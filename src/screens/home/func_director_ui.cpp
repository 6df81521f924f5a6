/*
 * Docks an indicator with an arrow at the screen's edge for the chest, the trade and the fire
 * dragon while each has something to do and lies off screen. LateUpdate places them anew each
 * frame in a fixed order, and each later one gives way to the spans the earlier ones left in
 * _docked. UpdatePosition gets the occupied heights from TakenAtEdge and asks FreeHeight for the
 * nearest gap. A tap goes through MoveCameraTo, which turns input off; the callback given to it
 * has to turn input on again, at once or through OpenAfterMove.
 */
#include "screens/home/func_director_ui.h"

#include <algorithm>
#include <cmath>

#include "catalog/res_define.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/render/camera.h"
#include "engine/task/task.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/fire_dragon/event_fire_dragon_manager.h"
#include "player/camp/daily_chest_data_handler.h"
#include "player/camp/daily_trade_data_handler.h"
#include "screens/home/daily_trade_ui.h"
#include "screens/mission/mission_ui.h"
#include "screens/world/world_element_quest_upgrade_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/navigation/navigation_ui.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/rules/element_up_data_handler.h"
#include "world/map/camera_define.h"
#include "world/map/map_entity.h"
#include "world/query/world_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(FuncDirectorUI, ui::UIRow::Top(catalog::ResDefine::UiHome::FuncDirectorUI, 0).Permanent())

using design_data::Configure;
using live_events::EventFireDragonManager;
using live_events::FeatureOpenManager;
using player::DailyChestDataHandler;
using player::DailyTradeDataHandler;

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

bool IsFireDragonChain(int chainId) {
    const auto chains = EventFireDragonManager::EventOpenChainIDs();
    return std::find(chains.begin(), chains.end(), chainId) != chains.end();
}

/// Waits, gives the input back and queues the dialog.
Task<> OpenAfterMove(const void* context, const ui::ScreenType* type, ui::UIParams params) {
    co_await Seconds{FuncDirectorUI::kOpenDelaySeconds};
    // Uses the same pointer that MoveCameraTo gave to DisableAll. It serves as a key and is not
    // dereferenced here, so the wait does not depend on the screen still existing.
    core::InputManager::EnableAll(context);
    ui::UIQueueHelper::Enqueue(*type, std::move(params));
}

}  // namespace

// Before clamping, a target straight up gives 0, one to the right -90 and one to the left 90. The
// result is then held within the range of its side, so the arrow cannot turn to every angle.
float FuncDirectorUI::ArrowAngle(glm::vec2 d) {
    // Signed angle from straight up, counter-clockwise positive.
    float angle = 0;
    // 0 rather than -0, so that straight down reads 180 and not -180.
    const float across = d.x == 0 ? 0.0f : -d.x;
    // A zero vector has no direction and keeps the angle 0.
    if (d.x != 0 || d.y != 0) angle = std::atan2(across, d.y) * kRadToDeg;
    // A target exactly above or below has x = 0 and falls to the left range.
    if (d.x > 0) return std::clamp(angle, RightMinAngle, RightMaxAngle);
    return std::clamp(angle, LeftMinAngle, LeftMaxAngle);
}

// Finds the centre height nearest to the preferred one at which an indicator of the given half
// size keeps its margin to the band's ends and to each taken span. Example with half 40, a margin
// of 10, a band of 0 to 1000 and 480 to 560 taken: a preferred 500 is blocked, the candidates
// beside the span are 430 and 610, and 430 wins with a distance of 70 against 110.
std::optional<float> FuncDirectorUI::FreeHeight(float preferred, glm::vec2 band, float half,
                                                std::span<const glm::vec2> taken) {
    const float low = band.x + half + kEdgeMargin, high = band.y - half - kEdgeMargin;
    // A band too low for the indicator and its margins has no answer. The check must also precede
    // std::clamp, which requires low not to exceed high.
    if (low > high) return std::nullopt;
    const auto fits = [&](float y) {
        if (y < low || y > high) return false;
        // The comparisons are strict, so an indicator may rest exactly against the margin of a
        // span, which is where the candidates below put it.
        return std::ranges::none_of(
            taken, [&](glm::vec2 span) { return y - half - kEdgeMargin < span.y && span.x < y + half + kEdgeMargin; });
    };
    // The nearest free height lies at the preferred one, at the band's ends or just past a taken one.
    std::vector<float> heights{std::clamp(preferred, low, high), low, high};
    for (const glm::vec2 span : taken) {
        heights.push_back(span.x - half - kEdgeMargin);
        heights.push_back(span.y + half + kEdgeMargin);
    }
    std::optional<float> best;
    // Each candidate is tested against the whole list, since the place just past one span may lie
    // inside another. If none fits, the result stays empty.
    for (const float y : heights)
        if (fits(y) && (!best || std::abs(y - preferred) < std::abs(*best - preferred))) best = y;
    return best;
}

// Collects the height spans, in this screen's own coordinates, of the HUD buttons that reach into
// the strip where an indicator would dock. Spans may overlap or repeat; FreeHeight checks them one
// by one, so they need no merging.
std::vector<glm::vec2> FuncDirectorUI::TakenAtEdge(bool right) const {
    std::vector<glm::vec2> taken;
    const Ref<Node> root = GetUITransform();
    const auto* own = root ? root->TryGet<RectTransform>() : nullptr;
    if (!own) return taken;
    const Rect screen = own->GetRect();
    // What an indicator docked at the edge covers across, its arrow to the edge.
    const float reach = kEdgeMargin + kArrowReach + kHalfSize;
    // With a screen from -960 to 960 and a reach of 120, the right strip runs from 840 to 960 and
    // the left one from -960 to -840.
    const float from = right ? screen.Max().x - reach : screen.min.x,
                to = right ? screen.Max().x : screen.min.x + reach;
    for (const ui::ScreenType* hud : {&ui::ScreenTypeOf<ui::NavigationUI>(), &ui::ScreenTypeOf<MissionUI>()}) {
        const Ref<ui::BaseUI> screenUi = ui::UIManager::FindUI(*hud);
        const Ref<Node> hudRoot = screenUi && !screenUi->IsClosed() ? screenUi->GetUITransform() : Ref<Node>();
        // A HUD screen that is missing, closed or inactive takes no room at the edge.
        if (!hudRoot || !hudRoot->IsActiveInHierarchy()) continue;
        std::vector<Button*> buttons;
        hudRoot->CollectInChildren(buttons);
        for (const Button* button : buttons) {
            // A button with what hangs on it: its caption, its counter, its "New!".
            std::vector<RectTransform*> parts;
            button->GetNode().CollectInChildren(parts);
            for (const RectTransform* part : parts) {
                // The part belongs to another screen, so its box is first brought into this root's
                // space; otherwise comparing it with the strip would mean nothing.
                const Rect box = ui::UIHelper::RectIn(*root, *part);
                if (box.min.x < to && from < box.Max().x) taken.emplace_back(box.min.y, box.Max().y);
            }
        }
    }
    return taken;
}

void FuncDirectorUI::OnOpen(const ui::UIParams&) {
    _areaRectTrans = FindChild("Area");
    _dailyChestRectTrans = FindChild("Area/DailyChest");
    _dailyTradeRectTrans = FindChild("Area/DailyTrade");
    _fireDragonRectTrans = FindChild("Area/FireDragon");
    _dailyChestArrow = FindChild("Area/DailyChest/Arrow");
    _dailyTradeArrow = FindChild("Area/DailyTrade/Arrow");
    _fireDragonArrow = FindChild("Area/FireDragon/Arrow");
    _dailyChestLeftPos = FindChild("DailyChestLeftPos");
    _dailyChestRightPos = FindChild("DailyChestRightPos");
    _dailyTradeLeftPos = FindChild("DailyTradeLeftPos");
    _dailyTradeRightPos = FindChild("DailyTradeRightPos");
    _fireDragonLeftPos = FindChild("FireDragonLeftPos");
    _fireDragonRightPos = FindChild("FireDragonRightPos");
    // Holds x, y, width and height, which is why UpdatePosition adds z and w to x and y to get the
    // far edges.
    _screenRect = {0, 0, static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())};
    _camera = Camera::Main();
    AddClickEventToChild("Area/DailyChest", &FuncDirectorUI::OnClickDailyChest, &Configure::Audio::ClickUri);
    AddClickEventToChild("Area/DailyTrade", &FuncDirectorUI::OnClickDailyTrade, &Configure::Audio::ClickUri);
    AddClickEventToChild("Area/FireDragon", &FuncDirectorUI::OnClickFireDragon, &Configure::Audio::ClickUri);
    FindFireDragonEntity();
    // Registered by hand, so OnClose has to take it back with the same method.
    core::EventManager::Register(this, &FuncDirectorUI::OnElementActive);
}

void FuncDirectorUI::OnClose() {
    core::EventManager::UnRegister(this, &FuncDirectorUI::OnElementActive);
}

bool FuncDirectorUI::IsChestWanted() const {
    return FeatureOpenManager::IsDailyChestOpen() && DailyChestDataHandler::IsDailyChestReady();
}

// An offer already read, with no reward ready and nothing to hand in, gets no indicator: the
// player could do nothing there yet.
bool FuncDirectorUI::IsDailyTradeShow() const {
    if (!FeatureOpenManager::IsDailyTradeOpen() || DailyTradeDataHandler::TradeIsHide()) return false;
    return !DailyTradeDataHandler::TradeIsRead() || DailyTradeDataHandler::CanCollectReward() ||
           DailyTradeDataHandler::GetCollectTradeElementCount() > 0;
}

bool FuncDirectorUI::IsFireDragonShow() const {
    if (EventFireDragonManager::GetStatus() != live_events::EventFireDragonStatus::Open) return false;
    // The element is held weakly, so it may have gone since the last frame; a dead or vanished
    // dragon shows no arrow.
    const auto dragon = _fireDragonEntity.lock();
    if (!dragon || !dragon->IsAlive()) return false;
    return world::ElementUpDataHandler::CanUpgrade(*dragon) ||
           world::ElementUpDataHandler::HasClaimableMission(*dragon);
}

// The wanted state is applied first, and UpdatePosition may then still hide an indicator whose
// target is on screen. Chest, trade and dragon are placed in this order, so the chest has first
// choice of the free heights.
void FuncDirectorUI::LateUpdate(float) {
    if (IsClosed()) return;
    // Without this, last frame's spans would count as taken and push the indicators away from
    // their own places.
    for (auto& side : _docked) side.clear();
    // An upgrade replaces the element: the arrow follows its successor.
    FindFireDragonEntity();
    const bool chest = IsChestWanted();
    const bool trade = IsDailyTradeShow();
    const bool dragon = IsFireDragonShow();
    SetActive(_dailyChestRectTrans, chest);
    SetActive(_dailyTradeRectTrans, trade);
    SetActive(_fireDragonRectTrans, dragon);
    if (chest) {
        // The picture is rebuilt when the element id changes, not every frame.
        if (_curDailyChestId != DailyChestDataHandler::GetDailyChestElementId()) RefreshChestPicture();
        const glm::vec2 spot(Configure::Home::DailyChestWorldPos);
        UpdatePosition(_dailyChestRectTrans, spot, _dailyChestLeftPos, _dailyChestRightPos);
        UpdateArrow(_dailyChestArrow, spot);
    }
    if (trade) {
        RefreshTradePicture();
        const glm::vec2 spot(Configure::Home::DailyTradeWorldPos);
        UpdatePosition(_dailyTradeRectTrans, spot, _dailyTradeLeftPos, _dailyTradeRightPos);
        UpdateArrow(_dailyTradeArrow, spot);
    }
    if (dragon)
        if (const auto entity = _fireDragonEntity.lock(); entity && entity->IsAlive()) {
            const glm::vec2 spot(entity->GetTransform()->GetWorldPosition());
            UpdatePosition(_fireDragonRectTrans, spot, _fireDragonLeftPos, _fireDragonRightPos);
            UpdateArrow(_fireDragonArrow, spot);
        }
}

void FuncDirectorUI::UpdatePosition(const Ref<Node>& indicator, glm::vec2 target, const Ref<Node>& left,
                                    const Ref<Node>& right) {
    if (!indicator || !_camera) return;
    const glm::vec2 screen = _camera->WorldToScreen(glm::vec3(target, 0));
    // The borders count as inside, so a target exactly on the edge already hides its indicator.
    const bool inside = screen.x >= _screenRect.x && screen.x <= _screenRect.x + _screenRect.z &&
                        screen.y >= _screenRect.y && screen.y <= _screenRect.y + _screenRect.w;
    if (inside) {
        indicator->SetActive(false);
        return;
    }
    indicator->SetActive(true);
    const bool toRight = DocksRight(screen.x, _screenRect.z);
    const Ref<Node>& dock = toRight ? right : left;
    // The dock node is the fallback place: the indicator stays there if a rectangle or parent is
    // missing, or if no height is free. Depth is set to 0.
    if (dock) indicator->SetWorldPosition(glm::vec3(glm::vec2(dock->GetWorldPosition()), 0));
    const Ref<Node> root = GetUITransform();
    const auto* own = root ? root->TryGet<RectTransform>() : nullptr;
    const Ref<Node> parent = indicator->GetParent();
    if (!own || !dock || !parent) return;
    const Rect area = own->GetRect();
    std::vector<glm::vec2> taken = TakenAtEdge(toRight);
    std::vector<glm::vec2>& docked = _docked[toRight ? 1 : 0];
    // HUD buttons and the indicators already docked on this side this frame are treated alike as
    // taken.
    taken.insert(taken.end(), docked.begin(), docked.end());
    const glm::vec2 anchor(root->WorldToLocal(dock->GetWorldPosition()));
    // The band leaves out a strip at the foot and one at the top, so an indicator is not moved
    // into either.
    const glm::vec2 band(area.min.y + kFootBand, area.Max().y - kTopBand);
    glm::vec2 at = anchor;
    if (const std::optional<float> y = FreeHeight(anchor.y, band, kHalfSize, taken)) {
        // This is the reach used in TakenAtEdge less kHalfSize, so the strip searched there
        // extends to the indicator's inner side.
        const float fromEdge = kEdgeMargin + kArrowReach;
        at = {toRight ? area.Max().x - fromEdge : area.min.x + fromEdge, *y};
        indicator->SetWorldPosition(glm::vec3(glm::vec2(root->LocalToWorld(glm::vec3(at, 0))), 0));
    }
    // Recorded even when the fallback place was used, so the next indicator on this side avoids
    // it. A centre at 300 with a half size of 50 would take 250 to 350.
    docked.emplace_back(at.y - kHalfSize, at.y + kHalfSize);
}

void FuncDirectorUI::UpdateArrow(const Ref<Node>& arrow, glm::vec2 target) {
    if (!arrow || !_areaRectTrans) return;
    // The direction is measured from the middle area's node and not from the indicator, so moving
    // an indicator to a free height does not turn its arrow.
    const float angle = ArrowAngle(target - glm::vec2(_areaRectTrans->GetWorldPosition()));
    // The world rotation is the angle: take off what the parents turn.
    float parents = 0;
    // Example: for a world angle of 120 under parents that turn 30 in all, the local angle becomes
    // 90.
    for (Ref<Node> p = arrow->GetParent(); p; p = p->GetParent()) parents += p->GetLocalAngle();
    arrow->SetLocalAngle(angle - parents);
}

void FuncDirectorUI::RefreshChestPicture() {
    _curDailyChestId = DailyChestDataHandler::GetDailyChestElementId();
    ui::UIHelper::SetAnyActorUIElement(_curDailyChestId, _dailyChestRectTrans, "UIActor");
}

// Shows the owl icon for an unread offer or a ready reward, and otherwise the element that can be
// handed in.
void FuncDirectorUI::RefreshTradePicture() {
    std::optional<core::AssetUri> chosen;
    bool simpleSprite = false;
    if (!DailyTradeDataHandler::TradeIsRead() || DailyTradeDataHandler::CanCollectReward()) {
        chosen = Configure::Guide::DailyTradeOwlIcon;
        simpleSprite = true;
    } else if (DailyTradeDataHandler::GetCollectTradeElementCount() > 0) {
        chosen = world::WorldHelper::GetElementUIActorUri(DailyTradeDataHandler::GetCollectTradeElementId());
    }
    // Runs every frame the trade is shown, so an unchanged picture is left alone. With nothing to
    // choose, the last one stays.
    if (!chosen || (_curIconDailyTrade && *_curIconDailyTrade == *chosen)) return;
    _curIconDailyTrade = chosen;
    if (simpleSprite)
        ui::UIHelper::SetSimpleSpriteActorUIElement(*chosen, _dailyTradeRectTrans, "UIActor");
    else
        ui::UIHelper::SetActorUIElement(*chosen, _dailyTradeRectTrans, "UIActor");
}

// Keeps a living dragon and searches the board when there is none. The first open chain with
// elements ends the search, and its front element is taken if it is an upgrade entity.
void FuncDirectorUI::FindFireDragonEntity() {
    if (const auto dragon = _fireDragonEntity.lock(); dragon && dragon->IsAlive()) return;
    const world::GameWorld* world = world::WorldManager::GetWorld();
    const world::ElementLayer* layer = world ? world->GetElementLayer() : nullptr;
    if (!layer) return;
    for (const int chain : EventFireDragonManager::EventOpenChainIDs()) {
        const auto elements = layer->Matcher().WithChainID(chain, true);
        if (elements.empty()) continue;
        if (auto upgrade = std::dynamic_pointer_cast<world::ElementUpgradeEntity>(elements.front()))
            _fireDragonEntity = upgrade;
        return;
    }
}

// Switches to a newly active dragon at once, even while the former one is still alive, which the
// search in FindFireDragonEntity would not do.
void FuncDirectorUI::OnElementActive(const core::ActiveElementEvent& e) {
    if (!e.IsUnlock || !e.Master || !e.Master->IsAlive() || !IsFireDragonChain(e.Master->ChainID)) return;
    if (auto upgrade = std::dynamic_pointer_cast<world::ElementUpgradeEntity>(e.Master)) _fireDragonEntity = upgrade;
}

void FuncDirectorUI::MoveCameraTo(glm::vec2 target, std::function<void()> then) {
    world::MapEntity* map = world::WorldManager::GetMap();
    // Checked before input is turned off: without a map no callback would come to turn it on
    // again.
    if (!map) return;
    core::InputManager::DisableAll(this);
    map->MoveTo(glm::vec3(target, 0), world::CameraDefine::PreferCampCameraSize, kCameraMoveSeconds,
                [then = std::move(then)](bool) { then(); });
}

void FuncDirectorUI::OnClickDailyChest() {
    // The chest has no dialog to open from here, so input returns as soon as the move reports
    // back, without the wait.
    const void* context = this;
    MoveCameraTo(glm::vec2(Configure::Home::DailyChestWorldPos), [context] { core::InputManager::EnableAll(context); });
}

void FuncDirectorUI::OnClickDailyTrade() {
    const void* context = this;
    MoveCameraTo(glm::vec2(Configure::Home::DailyTradeWorldPos),
                 [context] { Routines::Start(OpenAfterMove(context, &ui::ScreenTypeOf<DailyTradeUi>(), {})); });
}

void FuncDirectorUI::OnClickFireDragon() {
    const auto dragon = _fireDragonEntity.lock();
    if (!dragon || !dragon->IsAlive()) return;
    const void* context = this;
    const glm::vec2 spot(dragon->GetTransform()->GetWorldPosition());
    // A weak pointer, so the camera move does not keep the element alive. If it goes away during
    // the move, the dialog's parameters stay empty.
    std::weak_ptr<world::ElementUpgradeEntity> weak = dragon;
    MoveCameraTo(spot, [context, weak] {
        ui::UIParams params;
        if (auto entity = weak.lock()) params.push_back(ui::BoxParam(entity));
        // Input comes back after the wait whatever became of the screen.
        Routines::Start(OpenAfterMove(context, &ui::ScreenTypeOf<WorldElementQuestUpgradeUI>(), std::move(params)));
    });
}

}  // namespace torv::screens
