#pragma once
/// What a screen step holds while it runs: its event handlers, its routines, its input blocks, the
/// forced world pause and the hand it showed. A finishing step gives them back with `Release` and
/// decides itself about its mask, which it may hand on to the next step; a step stopped from
/// outside gives back everything, its mask and hand included, so that nothing of it fires or
/// stays on screen afterwards.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/input/routine_handle.h"
#include "engine/task/task.h"
#include "tutorial/core/guide_step.h"
#include "ui/core/screen_type.h"

namespace torv::tutorial {

namespace detail {
/// Stands in for the lifeline base when the step's base already has one.
struct HasLifeline {};
/// Blocks input, lifts it and forces the world pause, for the step as the owner.
void BlockStepInput(const void* owner);
void UnblockStepInput(const void* owner);
void ForceWorldPause(bool pause);
/// The rectangle of a screen node, or none.
Ref<RectTransform> RectOf(const Ref<Node>& node);
/// The rectangle of the first active node of that name or path anywhere, or none.
Ref<RectTransform> FindRect(std::string_view nameOrPath);
/// The tutorial's own screens and the toasts: their opening is no move of the player's.
bool IsGuideOverlay(const ui::ScreenType* type);
}  // namespace detail

/// Whether an event's screen is of class T.
template <class T>
bool IsScreen(const ui::ScreenType* type) {
    return type && type->name == ui::ScreenTypeOf<T>().name;
}

template <class Base>
class HeldStep : public Base, public std::conditional_t<std::is_base_of_v<Object, Base>, detail::HasLifeline, Object> {
public:
    using Base::Base;

    /// The holds as a count, for checks that a step left nothing behind.
    int HandlerCount() const { return static_cast<int>(_unhooks.size()); }
    int InputBlockCount() const { return _inputBlocks; }
    bool HoldsPause() const { return _pausing; }
    bool HasRoutine() const {
        for (const auto& routine : _routines)
            if (routine.IsRunning()) return true;
        return false;
    }

protected:
    /// Registers a member handler of the step until the step releases its holds.
    template <core::EventClass E, class O>
    void Listen(void (O::*fn)(const E&)) {
        O* owner = static_cast<O*>(this);
        core::EventManager::Register(owner, fn);
        _unhooks.push_back([owner, fn] { core::EventManager::UnRegister(owner, fn); });
    }
    /// A callback for a screen or the camera that acts only while this run of the step holds:
    /// once the step has finished or been stopped it does nothing.
    template <class F>
    auto WhileHeld(F fn) {
        if (!_runToken) _runToken = std::make_shared<bool>(true);
        return [token = std::weak_ptr<bool>(_runToken), fn = std::move(fn)](auto&&... args) {
            if (const auto held = token.lock(); held && *held) fn(std::forward<decltype(args)>(args)...);
        };
    }
    /// Hides the mask when a screen that `isTarget` accepts opens, and finishes the step once that
    /// screen has finished its opening animation. A screen closed again before that (the back key
    /// in the middle of its opening) does not finish the step: it waits on, and `showMaskAgain`
    /// points at the entry once more.
    void MaskUntilOpened(bool (*isTarget)(const ui::ScreenType*), std::function<void()> showMaskAgain = {}) {
        _openTarget = isTarget;
        _showMaskAgain = std::move(showMaskAgain);
        _targetOpening = false;
        _targetClosedEarly = false;
        Listen(&HeldStep::OnTargetOpen);
        Listen(&HeldStep::OnTargetOpened);
        Listen(&HeldStep::OnTargetClose);
    }
    /// Runs a routine that ends when the step releases its holds.
    void Run(Task<> task) {
        _routines.push_back(core::RoutineHandle::Start(std::move(task), static_cast<const Object&>(*this)));
    }
    void BlockInput() {
        ++_inputBlocks;
        detail::BlockStepInput(this);
    }
    void UnblockInput() {
        if (_inputBlocks == 0) return;
        --_inputBlocks;
        detail::UnblockStepInput(this);
    }
    void PauseWorld(bool pause) {
        _pausing = pause;
        detail::ForceWorldPause(pause);
    }

    void ShowHand(std::string_view name, glm::vec2 offset, bool blockEvent, bool right = true) {
        ShowHand(detail::FindRect(name), offset, blockEvent, right);
    }
    /// No target shows no hand.
    void ShowHand(const Ref<RectTransform>& target, glm::vec2 offset, bool blockEvent, bool right = true) {
        if (!target) return;
        _handShown = true;
        Base::ShowHand(target, offset, blockEvent, right);
    }
    /// Hides the hand when this step showed it.
    void HideHand() {
        if (std::exchange(_handShown, false)) Base::HideHand();
    }

    /// Drops the handlers, ends the routines, lifts the input blocks and the pause.
    void Release() {
        _released = true;
        if (const auto token = std::exchange(_runToken, {})) *token = false;
        for (auto& unhook : std::exchange(_unhooks, {})) unhook();
        for (const auto& routine : std::exchange(_routines, {})) routine.Stop();
        while (_inputBlocks > 0) UnblockInput();
        if (_pausing) PauseWorld(false);
    }

    void OnClear() override {
        if (!_released) {
            Release();
            Base::HideMask();
            HideHand();
        }
        _released = false;
        Base::OnClear();
    }

private:
    void OnTargetOpen(const core::OpenUIEvent& e) {
        if (!_openTarget || !_openTarget(e.UIType)) return;
        _targetOpening = true;
        _targetClosedEarly = false;
        Base::HideMask();
    }
    void OnTargetClose(const core::CloseUIEvent& e) {
        if (!_openTarget || !_openTarget(e.UIType) || !std::exchange(_targetOpening, false)) return;
        _targetClosedEarly = true;
        if (_showMaskAgain) _showMaskAgain();
    }
    void OnTargetOpened(const core::OpenUIAnimEndEvent& e) {
        if (!_openTarget || !_openTarget(e.UIType)) return;
        // The end of an opening that was cut short by a close, announced before or after it.
        if (e.ClosedEarly || std::exchange(_targetClosedEarly, false)) return;
        Base::Finish();
    }

    bool (*_openTarget)(const ui::ScreenType*) = nullptr;
    std::function<void()> _showMaskAgain;
    bool _targetOpening = false;
    bool _targetClosedEarly = false;
    std::vector<std::function<void()>> _unhooks;
    std::vector<core::RoutineHandle> _routines;
    std::shared_ptr<bool> _runToken;
    int _inputBlocks = 0;
    bool _pausing = false;
    bool _handShown = false;
    bool _released = false;
};

}  // namespace torv::tutorial
