/*
 * Runs the checks that show or hide navigation nodes: each asks a supplied function, then sets the
 * node's active flag. A check does nothing when the node is missing or being destroyed, or when no
 * function was given.
 */
#include "ui/navigation/navigation_checkers.h"

#include <string>

#include "core/framework/events/ui_events.h"
#include "engine/canvas/text.h"
#include "ui/helpers/ui_helper.h"

namespace torv::ui {

NavigationRedDotChecker::NavigationRedDotChecker(const Ref<Node>& dot, std::function<int()> count, bool isShowNum)
    : _obj(dot), _checkerFunc(std::move(count)), _isShowNum(isShowNum) {
    // A dot without a label shows no number.
    if (_isShowNum) _numText = UIHelper::GetComponent<Text>(UIHelper::FindOptionalChild(_obj, "NumText"));
    // Hidden until a check counts above 0. With a null count function `Check` returns early, so
    // the dot stays hidden for good.
    if (_obj) _obj->SetActive(false);
}

void NavigationRedDotChecker::Check() {
    if (!_obj || _obj->IsDestroying() || !_checkerFunc) return;
    Num = _checkerFunc();
    _obj->SetActive(Num > 0);
    if (_isShowNum && _numText) _numText->SetText(std::to_string(Num));
}

NavigationVisibleChecker::NavigationVisibleChecker(const Ref<Node>& obj, std::function<bool()> predicate,
                                                   std::function<void(bool)> changed)
    : _obj(obj), _checkerFunc(std::move(predicate)), _visibleChangeAction(std::move(changed)) {
    if (_obj) _obj->SetActive(true);
}

void NavigationVisibleChecker::Check() {
    if (!_obj || _obj->IsDestroying() || !_checkerFunc) return;
    const bool visible = _checkerFunc();
    // The constructor shows the object, so a first answer of true ends here silently, while false
    // hides it and sends the event.
    if (visible == _obj->IsActiveSelf()) return;
    _obj->SetActive(visible);
    if (_visibleChangeAction) _visibleChangeAction(visible);
    core::EventManager::Send(core::NavigationVisibleChangeEvent());
}

}  // namespace torv::ui
