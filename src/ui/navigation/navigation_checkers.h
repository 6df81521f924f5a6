#pragma once
/// What drives a navigation button's look: a visibility checker shows or hides it, a red-dot
/// checker lights its badge with an optional count, a special checker runs a free action. The
/// `...On<Events...>` forms re-run their check on every event of those classes, so a button
/// follows the game's state without polling.
#include <functional>
#include <string_view>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/node.h"

namespace torv {
class Text;
}

namespace torv::ui {

/// The common base: an owner for bus handlers, and the check they run.
class NavigationChecker : public Object {
public:
    ~NavigationChecker() override = default;
    virtual void Check() = 0;
    virtual void Dispose() {}
    /// Any bus event re-runs the check.
    template <class T>
    void OnBusEvent(const T&) {
        OnEvent();
    }
    virtual void OnEvent() { Check(); }
};

class NavigationRedDotChecker : public NavigationChecker {
public:
    /// The dot starts hidden. With `isShowNum`, the count goes into its "NumText".
    NavigationRedDotChecker(const Ref<Node>& dot, std::function<int()> count, bool isShowNum = true);
    void Check() override;
    /// The last count; 0 until the first check.
    int Num = 0;

private:
    Ref<Node> _obj;
    std::function<int()> _checkerFunc;
    Ref<Text> _numText;
    bool _isShowNum = false;
};

class NavigationVisibleChecker : public NavigationChecker {
public:
    /// The object starts shown.
    NavigationVisibleChecker(const Ref<Node>& obj, std::function<bool()> predicate,
                             std::function<void(bool)> changed = {});
    /// Shows or hides the object as the predicate says; a real change is announced with
    /// `NavigationVisibleChangeEvent`.
    void Check() override;

private:
    Ref<Node> _obj;
    std::function<bool()> _checkerFunc;
    std::function<void(bool)> _visibleChangeAction;
};

class NavigationSpecialChecker : public NavigationChecker {
public:
    explicit NavigationSpecialChecker(std::function<void()> action) : _checkerAct(std::move(action)) {}
    void Check() override {
        if (_checkerAct) _checkerAct();
    }

private:
    std::function<void()> _checkerAct;
};

/// A checker bound to bus events: registered from construction to `Dispose`.
template <class Checker, class... Events>
class NavigationBoundChecker final : public Checker {
public:
    template <class... A>
    explicit NavigationBoundChecker(A&&... args) : Checker(std::forward<A>(args)...) {
        (_subscriptions.Add(static_cast<NavigationChecker*>(this), &NavigationChecker::template OnBusEvent<Events>),
         ...);
    }
    void Dispose() override {
        _subscriptions.End();
        Checker::Dispose();
    }

private:
    core::Subscriptions _subscriptions;
};

template <class... Events>
using NavigationRedDotCheckerOn = NavigationBoundChecker<NavigationRedDotChecker, Events...>;
template <class... Events>
using NavigationVisibleCheckerOn = NavigationBoundChecker<NavigationVisibleChecker, Events...>;
template <class... Events>
using NavigationSpecialCheckerOn = NavigationBoundChecker<NavigationSpecialChecker, Events...>;

}  // namespace torv::ui
