#pragma once
/// Children that code asks a template for by path. A template that lacks a child the code needs is
/// a fault of the content, reported like a missing picture; a child that a template may leave out
/// on purpose is asked for as optional, where it is asked for.
#include <string_view>

#include "engine/scene/node.h"

namespace torv::core {

/// The descendant of `parent` at a slash path. Missing under a live parent: a reported fault and an
/// empty handle. An empty parent gives an empty handle (its own absence was reported where it was
/// looked for).
Ref<Node> FindTemplateChild(const Ref<Node>& parent, std::string_view path);
/// The descendant at a slash path, or an empty handle, without a fault.
Ref<Node> FindOptionalTemplateChild(const Ref<Node>& parent, std::string_view path);

}  // namespace torv::core
