#pragma once
/// The packer's check of the children that the code asks templates for (catalog/required_children.h):
/// a listed template that is packed must hold every listed path, widgets' own trees included.
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "catalog/required_children.h"
#include "engine/core/content_error.h"

namespace torv {
class Template;
}

namespace torv::pack {

/// One error per missing child, at the template's file and the line of its root. A listed template
/// that is not packed is no error here.
std::vector<ContentError> CheckRequiredChildren(std::span<const catalog::RequiredChildren> table,
                                                const std::function<const Template*(std::string_view)>& findTemplate);

}  // namespace torv::pack
