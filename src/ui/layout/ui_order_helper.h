#pragma once
/// Lifts the drawables and canvases of its tree just above the order its parent draws at, each
/// time it is enabled: effects and sub-canvases inside a screen draw over that screen.
#include "engine/scene/node.h"

namespace torv::ui {

class UIOrderHelper : public Component {
public:
    static constexpr int kAboveParent = 10;
    static void Describe(ComponentFields<UIOrderHelper>&) {}
    void OnEnable() override;
};

}  // namespace torv::ui
