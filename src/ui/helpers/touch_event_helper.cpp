/*
 * Clears pointer callbacks from a node, or from it and its living descendants from the top down,
 * and resolves child paths for the header's templates.
 */
#include "ui/helpers/touch_event_helper.h"

#include "core/framework/entity/template_child.h"

namespace torv::ui {

void TouchEventHelper::ClearEvent(const Ref<Node>& target, core::EventSystemType kind) {
    core::EventSystemListener::ClearCallback(target->Self(), kind);
}

void TouchEventHelper::RemoveAllEvent(const Ref<Node>& target, bool recursively) {
    if (!target) return;
    core::EventSystemListener::ClearCallback(target);
    if (!recursively) return;
    // A child that is no longer alive is skipped together with everything below it.
    for (const auto& child : target->Children())
        if (child->IsAlive()) RemoveAllEvent(child->Self(), true);
}

Ref<Node> TouchEventHelper::Child(const Ref<Node>& parent, std::string_view childPath) {
    return core::FindTemplateChild(parent, childPath);
}

}  // namespace torv::ui
