#pragma once
/// The children that the code asks templates for by path and cannot do without, by template. The
/// packer refuses a template that lacks one of them, so a screen never opens without a part that
/// its code looks for. A child a template may leave out on purpose is not listed.
///
/// Paths are the template's own, as written in its file. A board element's template may be a flat
/// picture, which the element's view gives its "base" and "renderer" at run time: its entries name
/// what lies beside the picture ("renderer1" becomes "base/renderer1", "dec0" becomes
/// "base/renderer/dec0").
#include <span>
#include <string_view>

namespace torv::catalog {

struct RequiredChildren {
    std::string_view templateId;  // "ui/activity/activity/ActivityRewardUI"; letter case is ignored
    std::span<const std::string_view> paths;
};

std::span<const RequiredChildren> RequiredTemplateChildren();

}  // namespace torv::catalog
