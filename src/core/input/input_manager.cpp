/*
 * Keeps one list of blocks for touch and one for keys, and switches an input back on when its list
 * runs empty. Touch is switched in the event system itself, while keys are only a flag that their
 * readers must ask.
 */
#include "core/input/input_manager.h"

#include <algorithm>

#include "engine/input/event_system.h"

namespace torv::core {

namespace {
/// Removes one occurrence; true when the list is empty afterwards.
bool RemoveOne(std::vector<InputContext>& contexts, const InputContext& context) {
    // Only one occurrence goes: blocks A, A and B need two releases of A and one of B. An unknown
    // context removes nothing, and the answer still tells whether the list is empty.
    if (auto it = std::find(contexts.begin(), contexts.end(), context); it != contexts.end()) contexts.erase(it);
    return contexts.empty();
}
}  // namespace

void InputManager::DisableTouch(InputContext context) {
    EventSystem::SetEnabled(false);
    _disableTouchContexts.push_back(std::move(context));
}

void InputManager::EnableTouch(const InputContext& context) {
    if (RemoveOne(_disableTouchContexts, context)) EventSystem::SetEnabled(true);
}

void InputManager::DisableKey(InputContext context) {
    _keyEnabled = false;
    _disableKeyContexts.push_back(std::move(context));
}

void InputManager::EnableKey(const InputContext& context) {
    if (RemoveOne(_disableKeyContexts, context)) _keyEnabled = true;
}

bool InputManager::TouchEnabled() {
    return EventSystem::IsEnabled();
}

void InputManager::DisableAll(const InputContext& context) {
    DisableTouch(context);
    DisableKey(context);
}

void InputManager::EnableAll(const InputContext& context) {
    EnableTouch(context);
    EnableKey(context);
}

void InputManager::Reset() {
    _keyEnabled = true;
    EventSystem::SetEnabled(true);
    _disableTouchContexts.clear();
    _disableKeyContexts.clear();
}

}  // namespace torv::core
