/*
 * Holds the world paused while a count of open screens is above zero or a forced flag is set.
 * Screen events pass a filter before they reach the count, while RegisterUi and UnRegisterUi
 * change it directly. Every decision ends in InternalPauseWorld, the one place that touches the
 * world.
 */
#include "player/systems/pause_system.h"

#include <algorithm>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "ui/core/screen_type.h"
#include "world/core/world_manager.h"

namespace torv::player {
namespace {
constexpr std::string_view kDialogBase = "DialogUI";

bool Listed(std::span<const std::string_view> list, const ui::ScreenType* type) {
    return type && std::ranges::find(list, type->name) != list.end();
}
}  // namespace

PauseSystem::PauseSystem() {
    _subscriptions.Add(this, &PauseSystem::OnUIOpen);
    _subscriptions.Add(this, &PauseSystem::OnUIClose);
}

PauseSystem::~PauseSystem() {
    Dispose();
}

void PauseSystem::Dispose() {
    _subscriptions.End();
}

// The dialog base class itself does not count as a dialog here.
bool PauseSystem::IsDialogType(const ui::ScreenType* type) {
    return type && type->isDialog && type->name != kDialogBase;
}
bool PauseSystem::IsIncludeUIType(const ui::ScreenType* type) {
    return Listed(IncludeUiTypes, type);
}
bool PauseSystem::IsExcludeDialogType(const ui::ScreenType* type) {
    return Listed(ExcludeDialogTypes, type);
}

void PauseSystem::OnUIOpen(const core::OpenUIEvent& e) {
    OnUIStatusChange(e.UIType, true);
}
void PauseSystem::OnUIClose(const core::CloseUIEvent& e) {
    OnUIStatusChange(e.UIType, false);
}

void PauseSystem::OnUIStatusChange(const ui::ScreenType* type, bool open) {
    // Opening and closing pass the same test, so a screen that raised the count also lowers it. A
    // listed full screen counts even if it is an excluded dialog.
    if ((IsDialogType(type) && !IsExcludeDialogType(type)) || IsIncludeUIType(type)) HandleUiStatusChange(open);
}

void PauseSystem::HandleUiStatusChange(bool open) {
    if (open) {
        if (++_registerUiCount >= 1) InternalPauseWorld(true);
    } else {
        // Two open dialogs make the count 2; closing one leaves 1 and the world stays paused,
        // closing the other gives 0 and resumes it unless a pause is forced.
        if (--_registerUiCount <= 0 && !_forcePause) InternalPauseWorld(false);
    }
}

// Clearing the forced pause does not resume the world while a screen is still registered.
void PauseSystem::ForcePauseWorld(bool value) {
    _forcePause = value;
    if (value)
        InternalPauseWorld(true);
    else if (_registerUiCount < 1)
        InternalPauseWorld(false);
}

// Applies the pause again without changing the count or the forced flag: true works only with a
// screen registered, false only when neither holds the world.
void PauseSystem::UiPauseWorld(bool value) {
    if (value) {
        if (_registerUiCount > 0) InternalPauseWorld(true);
    } else if (!_forcePause && _registerUiCount < 1) {
        InternalPauseWorld(false);
    }
}

void PauseSystem::InternalPauseWorld(bool value) {
    // The wish is recorded even with no world loaded; the world itself is called only when its
    // state differs.
    _pausing = value;
    if (world::WorldManager::HasWorld() && world::WorldManager::IsWorldPaused() != value)
        world::WorldManager::SetWorldPaused(value);
}

}  // namespace torv::player
