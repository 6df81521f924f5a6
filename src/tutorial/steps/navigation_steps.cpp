/*
 * Runs tutorial steps that lead the player through navigation: each shows a mask, hand or arrow,
 * plays an unlock animation or moves the camera, then waits for an event or callback that calls
 * Finish. OnStart sets up the pointer and the listeners, and OnFinish takes the pointer down and
 * releases what the step holds. Several steps finish inside OnStart when the screen or target they
 * need is missing, because nothing would come later to end them.
 */
#include "tutorial/steps/navigation_steps.h"

#include <fmt/format.h>

#include <utility>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "screens/mission/mission_ui.h"
#include "tutorial/guide_nav/arrow_helper.h"
#include "tutorial/ui/guide_hand_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/engine_helper.h"
#include "ui/message_box/message_box_ui.h"
#include "ui/navigation/navigation_ui.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"

namespace torv::tutorial {

namespace {
using ui::NavigationUI;
using ui::UIManager;
}  // namespace

// --- The camp entry --------------------------------------------------------------------------------

ClickNavCamp::ClickNavCamp(int guideId, bool maskAnim, std::function<void()> callback)
    : HeldStep(guideId), _maskAnim(maskAnim), _callback(std::move(callback)) {}

// The step ends when a world has loaded, not on the press itself, so the mask stays up until then.
void ClickNavCamp::OnStart() {
    ShowMask("NavCamp", GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Circle, _maskAnim);
    Listen(&ClickNavCamp::OnLoadWorld);
}

void ClickNavCamp::OnLoadWorld(const core::LoadWorldEvent&) {
    Finish();
}

void ClickNavCamp::OnFinish() {
    HideMask();
    Release();
    // The callback comes last, so it runs with the mask hidden and the step released. An empty one
    // is skipped, as calling an empty std::function throws.
    if (_callback) _callback();
}

ClickNavCampWeak::ClickNavCampWeak(int guideId) : HeldStep(guideId) {}

void ClickNavCampWeak::OnStart() {
    const auto nav = UIManager::FindUI<NavigationUI>();
    const Ref<Node> button = nav ? nav->FindChild("Content/NavCamp") : Ref<Node>();
    // Without the navigation screen or its button there is no arrow, but the step still listens
    // below and can finish.
    if (button) _arrow = ArrowHelper::PlayArrowSpecial(ArrowHelper::ArrowType::UICamp, {0, 0, 0}, button, {1, 1, 1});
    Listen(&ClickNavCampWeak::OnClickBackCamp);
    Listen(&ClickNavCampWeak::OnLoadWorld);
}

void ClickNavCampWeak::OnLoadWorld(const core::LoadWorldEvent&) {
    Finish();
}
void ClickNavCampWeak::OnClickBackCamp(const core::ClickBackToCampEvent&) {
    Finish();
}

void ClickNavCampWeak::DestroyArrow() {
    // The field is emptied before the arrow is destroyed, so a second call, as when a clear
    // follows a finish, finds nothing to destroy.
    if (const auto arrow = std::exchange(_arrow, {})) arrow->Destroy();
}

void ClickNavCampWeak::OnFinish() {
    DestroyArrow();
    Release();
}

// The arrow is this step's own, so a stop has to remove it before the base clears the rest.
void ClickNavCampWeak::OnClear() {
    DestroyArrow();
    HeldStep::OnClear();
}

// --- A sub-mission slot ----------------------------------------------------------------------------

ClickSubMissionWeak::ClickSubMissionWeak(int guideId, int index) : HeldStep(guideId), _index(index) {}

// The hand points at the slot named after the index: 2 gives "Mission2". Opening the details is
// the expected end. Unloading the world or winning the level also ends the step, since the hand
// would otherwise point at a slot the player has moved on from.
void ClickSubMissionWeak::OnWeakStart() {
    ShowHand(fmt::format("Mission{}", _index), {0, 0}, false, true);
    Listen(&ClickSubMissionWeak::OnSubMissionDetailShow);
    Listen(&ClickSubMissionWeak::OnUnloadWorld);
    Listen(&ClickSubMissionWeak::OnLevelVictory);
}

void ClickSubMissionWeak::OnSubMissionDetailShow(const core::SubMissionDetailShowEvent&) {
    Finish();
}
void ClickSubMissionWeak::OnUnloadWorld(const core::UnloadWorldEvent&) {
    Finish();
}
void ClickSubMissionWeak::OnLevelVictory(const core::LevelVictoryEvent&) {
    Finish();
}

void ClickSubMissionWeak::OnFinish() {
    HideHand();
    Release();
}

// --- A message box's confirm button ----------------------------------------------------------------

ClickMessageConfirmWeak::ClickMessageConfirmWeak(int guideId) : HeldStep(guideId) {}

void ClickMessageConfirmWeak::OnStart() {
    const auto box = UIManager::FindUI<ui::MessageBoxUI>();
    if (!box) {
        // The purchase before went through without asking: nothing is left to confirm.
        Finish();
        // Finish does not leave this method by itself, and the lines below use the box.
        return;
    }
    ShowHand(detail::RectOf(box->FindChild("Dialog/Button/Button1")), {0, 0}, false, true);
    // A message box stands above the hand's layer: the hand is lifted over it, or it would point
    // from beneath the box.
    const auto hand = UIManager::FindUI<GuideHandUI>();
    const Ref<Canvas> handCanvas = hand ? hand->GetUICanvas() : Ref<Canvas>();
    const Ref<Canvas> boxCanvas = box->GetUICanvas();
    // The hand is raised by just enough to stand one above the box. With the hand at 10 and the
    // box at 12, it adds 12 + 1 - 10 = 3 and ends at 13; with both at 12, it adds 1. A hand
    // already above the box is left alone. A valid hand canvas also implies that `hand` itself is
    // set.
    if (handCanvas && boxCanvas && handCanvas->GetSortingOrder() <= boxCanvas->GetSortingOrder())
        ui::EngineHelper::AddSortingOrder(hand->GetUITransform(),
                                          boxCanvas->GetSortingOrder() + 1 - handCanvas->GetSortingOrder());
    Listen(&ClickMessageConfirmWeak::OnCloseMessageBox);
}

// The event comes for other screens too, so the type is checked. What counts is that a message box
// closed, whichever way the player closed it.
void ClickMessageConfirmWeak::OnCloseMessageBox(const core::CloseUIEvent& e) {
    if (IsScreen<ui::MessageBoxUI>(e.UIType)) Finish();
}

void ClickMessageConfirmWeak::OnFinish() {
    HideHand();
    Release();
}

// --- Unlock animations -----------------------------------------------------------------------------

PlayUnlockAnimMission::PlayUnlockAnimMission(int guideId) : HeldStep(guideId) {}

void PlayUnlockAnimMission::OnStart() {
    const auto missions = UIManager::FindUI<screens::MissionUI>();
    if (!missions) {
        Finish();
        return;
    }
    // The step lasts as long as the animation, whose end calls Finish. The lambda captures a bare
    // `this` while the animation belongs to another screen, so it is passed through WhileHeld
    // instead of being handed over directly.
    missions->PlayUnlockAnim(WhileHeld([this] { Finish(); }));
}

void PlayUnlockAnimMission::OnFinish() {
    Release();
}

PlayUnlockAnimShop::PlayUnlockAnimShop(int guideId) : HeldStep(guideId) {}

void PlayUnlockAnimShop::OnStart() {
    const auto nav = UIManager::FindUI<NavigationUI>();
    // No navigation screen means no animation and so no callback, which would leave the tutorial
    // waiting on this step.
    if (!nav) {
        Finish();
        return;
    }
    nav->PlayShopUnlockAnim(WhileHeld([this] { Finish(); }));
}

void PlayUnlockAnimShop::OnFinish() {
    Release();
}

// --- MoveToChain -----------------------------------------------------------------------------------

MoveToChain::MoveToChain(int guideId, int chainId, float camSize, float duration)
    : HeldStep(guideId), _chainId(chainId), _camSize(camSize), _duration(duration) {}

void MoveToChain::OnStart() {
    // Input is blocked before the checks, so the early exit below also has to go through Finish,
    // whose OnFinish releases it.
    BlockInput();
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::ElementLayer* layer = loaded ? loaded->GetElementLayer() : nullptr;
    world::MapEntity* map = world::WorldManager::GetMap();
    const auto elements = layer ? layer->Matcher().WithChain(_chainId, false) : world::ElementPtrList{};
    // The empty test must come first, because front() on an empty list is undefined. A missing
    // world or layer also arrives here as an empty list.
    if (elements.empty() || !map || !elements.front()->GetTransform()) {
        Finish();
        return;
    }
    // The first element found for the chain sets the target; the others are ignored. The camera
    // aims kBelowElement lower than the element: one at (3, 5) gives (3, 5 - kBelowElement), with
    // z set to 0 in the call below.
    const glm::vec3 target = elements.front()->GetTransform()->GetWorldPosition() + glm::vec3(0, -kBelowElement, 0);
    // The callback's flag is ignored, so the step finishes whichever value the move reports.
    map->MoveTo(glm::vec3(target.x, target.y, 0), _camSize, _duration, WhileHeld([this](bool) { Finish(); }));
}

void MoveToChain::OnFinish() {
    Release();
}

}  // namespace torv::tutorial
