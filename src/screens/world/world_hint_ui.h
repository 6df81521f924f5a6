#pragma once
/// Small hints over board elements: the bubble that asks for a second tap before an element is
/// used, and the label over the element that a dragged creature would work on.
#include <functional>

#include "core/input/event_system_listener.h"
#include "ui/core/scene_ui.h"

namespace torv::screens {

/// (action to run on confirmation, element id). The next touch that reaches the board closes it.
class WorldTapConfirmUI final : public ui::SceneUI {
protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void OnConfirm();
    void OnGlobalPointerDown(const core::EventSystemData& data);

    std::function<void()> _action;
};

/// (text).
class WorldWorkArrowUI final : public ui::SceneUI {
protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::screens
