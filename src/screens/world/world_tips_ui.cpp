/*
 * Fills the tips that stand over board objects: a hit-point bar that runs from an old value to a
 * new one, the blessing gathered on one tile, and fixed words for super-dead land. The hit-point
 * tip gets its numbers from its caller through RefreshInfo. The dead-land tip reads its first
 * numbers from the loaded world when it opens, then follows blessing events until it closes. Both
 * bars take their fill from the same two helpers.
 */
#include "screens/world/world_tips_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/vec2.hpp>

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/slider.h"
#include "screens/world/screen_room.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/unlock/unlock_system.h"

namespace torv::screens {

using design_data::Lang;
using ui::UIHelper;

TORV_REGISTER_UI(WorldHpTipsUI, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldHpTipsUI, 0).OpenMore())
TORV_REGISTER_UI(WorldDeadTipsUI, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldDeadTipsUI, 0).OpenMore())
TORV_REGISTER_UI(WorldSuperDeadTipsUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldSuperDeadTipsUI, 0).OpenMore())

namespace {

/// Puts a fraction on the bar of the node; a missing bar shows nothing.
void SetBar(const Ref<Node>& node, float value) {
    if (const Ref<Slider> slider = UIHelper::GetComponent<Slider>(node)) slider->SetValue(value, false);
}

float Fraction(float cur, float max) {
    // A maximum of zero or less gives an empty bar instead of a division by zero. Other results
    // are held to 0..1, so 120 of 100 fills the bar and -5 of 100 empties it.
    return max > 0 ? std::clamp(cur / max, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// --- Hit points ------------------------------------------------------------------------------------

void WorldHpTipsUI::OnOpen(const ui::UIParams&) {
    _hpSlider = FindChild("Slider");
    _tipsText = FindChild("TipsText");
    _text = FindChild("Text");
}

void WorldHpTipsUI::RefreshInfo(int before, int cur, int max) {
    UIHelper::SetText(_text, "Hp:");
    // The earlier run is stopped first, or its callback would keep writing its values over the new
    // ones. The old value is shown at once and stays if there is no root to carry the tween.
    _tween.Kill();
    ShowValue(static_cast<float>(before), max);
    const Ref<Node> root = GetUITransform();
    if (!root) return;
    const Ref<WorldHpTipsUI> self(this);
    _tween = Tween::Value<float>(*root, static_cast<float>(before), static_cast<float>(cur), kTweenSeconds,
                                 [self, max](const float& value) {
                                     if (self) self->ShowValue(value, max);
                                 })
                 .Ease(Ease::Linear);
}

void WorldHpTipsUI::ShowValue(float value, int max) {
    SetBar(_hpSlider, Fraction(value, static_cast<float>(max)));
    // The label drops the fraction that the bar keeps: halfway from 80 to 75 of 100 the value is
    // 77.5, shown as "77 / 100" over a bar at 0.775.
    UIHelper::SetText(_tipsText, fmt::format("{} / {}", static_cast<int>(value), max));
}

// --- Dead land -------------------------------------------------------------------------------------

void WorldDeadTipsUI::OnOpen(const ui::UIParams& paramsList) {
    if (const auto* tile = ui::GetParam<core::Tile>(paramsList, 0))
        _position = *tile;
    else if (const auto* vec = ui::GetParam<glm::ivec2>(paramsList, 0))
        _position = {vec->x, vec->y};
    // Registered only after _position is set, because the handler compares each event with it.
    core::EventManager::Register(this, &WorldDeadTipsUI::OnBlessingChanged);
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::UnlockSystem* unlock = loaded ? loaded->GetUnlockSys() : nullptr;
    // Without a loaded world or its unlock system, the numbers wait for the first event about this
    // tile.
    if (unlock) RefreshInfo(unlock->GetCurrentBlessing(_position), unlock->GetUnlockBlessing(_position));
}

void WorldDeadTipsUI::OnCanvasPropertyReady() {
    // The opener has put the tip over its tile by now; it was not yet placed when it opened.
    if (const Ref<Node> root = GetUITransform()) _restPosition = root->GetLocalPosition();
}

void WorldDeadTipsUI::OnTick(float deltaTime) {
    // The base call counts LifeTime down; without it the tip's time would never run out.
    WorldBaseTipsUI::OnTick(deltaTime);
    if (const Ref<Node> root = GetUITransform()) KeepClearOfButtons(*root, _restPosition, SideRoom::ButtonsOrMargin);
}

void WorldDeadTipsUI::OnClose() {
    // Pairs with the registration in OnOpen, which handed the manager a plain pointer to this tip.
    core::EventManager::UnRegister(this, &WorldDeadTipsUI::OnBlessingChanged);
}

void WorldDeadTipsUI::OnBlessingChanged(const core::UnlockStoneBlessingChangedEvent& evt) {
    // Events about other tiles are ignored, so tips open over several tiles each show their own
    // numbers.
    if (evt.Position == _position) RefreshInfo(evt.Current, evt.Max);
}

void WorldDeadTipsUI::RefreshInfo(int cur, int max) {
    SetBar(FindChild("Slider"), Fraction(static_cast<float>(cur), static_cast<float>(max)));
    UIHelper::SetText(GetUITransform(), "Text", Lang::Get("Interact_HealLand"));
    UIHelper::SetText(GetUITransform(), "TipsText", fmt::format("{} / {}", cur, max));
}

// --- Super-dead land -------------------------------------------------------------------------------

void WorldSuperDeadTipsUI::OnOpen(const ui::UIParams&) {
    UIHelper::SetText(GetUITransform(), "Bg/Tips1", Lang::Get("Interact_SuperDeadTitle"));
    UIHelper::SetText(GetUITransform(), "Bg/Tips2", Lang::Get("Interact_SuperDeadIntro"));
}

}  // namespace torv::screens
