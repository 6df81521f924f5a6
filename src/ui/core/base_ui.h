#pragma once
/// Base of every screen: a component on the root node of the screen's template.
#include <string_view>

#include "engine/scene/node.h"

namespace torv::ui {

// TODO(ui): the life cycle, layers and the rest of the screen base.
class BaseUI : public Component {
public:
    /// The screen's root.
    Ref<Node> GetUITransform() const { return GetNodeRef(); }
    /// The node at a path under the root ("Dialog/CloseButton"), or empty.
    Ref<Node> FindChild(std::string_view path) const {
        Node* child = GetNode().TryFind(path);
        return child ? child->Self() : Ref<Node>();
    }
};

}  // namespace torv::ui
