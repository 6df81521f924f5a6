#include "pack/required_children.h"

#include <fmt/format.h>
#include <string>

#include "engine/scene/template.h"

namespace torv::pack {

namespace {

/// A template's tree as the game builds it: a widget holds the tree of the template it instances,
/// with the widget's own children put where their `into` says.
struct Built {
    std::string name;
    std::vector<Built> children;
};

/// Widgets nest no deeper than this; a deeper chain is a loop, which the template check reports.
constexpr int kMaxWidgetDepth = 16;

Built* Walk(Built& from, std::string_view path) {
    Built* at = &from;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        Built* next = nullptr;
        for (Built& child : at->children)
            if (child.name == segment) {
                next = &child;
                break;
            }
        at = next;
    }
    return at;
}

Built Build(const TemplateNode& node, const std::function<const Template*(std::string_view)>& findTemplate, int depth) {
    Built built{node.name, {}};
    if (!node.widget.empty() && depth < kMaxWidgetDepth)
        if (const Template* widget = findTemplate(node.widget))
            built.children = Build(widget->GetRoot(), findTemplate, depth + 1).children;
    for (const TemplateNode& child : node.children) {
        Built* under = child.into.empty() ? &built : Walk(built, child.into);
        if (under) under->children.push_back(Build(child, findTemplate, depth + 1));
    }
    return built;
}

}  // namespace

std::vector<ContentError> CheckRequiredChildren(std::span<const catalog::RequiredChildren> table,
                                                const std::function<const Template*(std::string_view)>& findTemplate) {
    std::vector<ContentError> errors;
    for (const catalog::RequiredChildren& entry : table) {
        const Template* t = findTemplate(entry.templateId);
        if (!t) continue;
        Built root = Build(t->GetRoot(), findTemplate, 0);
        for (const std::string_view path : entry.paths)
            if (!Walk(root, path))
                errors.push_back({t->GetFile(), t->GetRoot().line,
                                  fmt::format("template '{}' has no child \"{}\", which the code asks for; add it",
                                              entry.templateId, path)});
    }
    return errors;
}

}  // namespace torv::pack
