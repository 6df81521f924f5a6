/*
 * Looks up template descendants by path; the two functions differ only in whether a miss under an
 * existing parent is reported.
 */
#include "core/framework/entity/template_child.h"

#include <fmt/format.h>

#include "engine/core/fault.h"

namespace torv::core {

Ref<Node> FindTemplateChild(const Ref<Node>& parent, std::string_view path) {
    if (!parent) return {};
    if (Node* child = parent->TryFind(path)) return child->Self();
    Faults::Report("Template", fmt::format("no child \"{}\" under {}", path, parent->GetPath()));
    return {};
}

Ref<Node> FindOptionalTemplateChild(const Ref<Node>& parent, std::string_view path) {
    // The parent is checked first because the lookup goes through it.
    if (!parent) return {};
    Node* child = parent->TryFind(path);
    return child ? child->Self() : Ref<Node>();
}

}  // namespace torv::core
