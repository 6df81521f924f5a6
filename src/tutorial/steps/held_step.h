#pragma once
/// What a screen step holds while it runs: its event handlers, its routines, its input blocks, the
/// forced world pause and the hand it showed. A finishing step gives them back with `Release` and
/// decides itself about its mask, which it may hand on to the next step; a step stopped from
/// outside gives back everything, its mask and hand included, so that nothing of it fires or
/// stays on screen afterwards.
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/events/event_manager.h"
#include "core/input/routine_handle.h"
#include "engine/task/task.h"
#include "tutorial/core/guide_step.h"

namespace torv::tutorial {

namespace detail {
/// Stands in for the lifeline base when the step's base already has one.
struct HasLifeline {};
/// Blocks input, lifts it and forces the world pause, for the step as the owner.
void BlockStepInput(const void* owner);
void UnblockStepInput(const void* owner);
void ForceWorldPause(bool pause);
}  // namespace detail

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
        _handShown = true;
        Base::ShowHand(name, offset, blockEvent, right);
    }
    void ShowHand(const Ref<RectTransform>& target, glm::vec2 offset, bool blockEvent, bool right = true) {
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
    std::vector<std::function<void()>> _unhooks;
    std::vector<core::RoutineHandle> _routines;
    int _inputBlocks = 0;
    bool _pausing = false;
    bool _handShown = false;
    bool _released = false;
};

}  // namespace torv::tutorial
