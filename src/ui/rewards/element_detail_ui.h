#pragma once
/// What a reward is: the picture, name, level and description of an element or a box's element,
/// or the picture, name, level and power of a creature. Reward lists open it by id.
#include "ui/core/dialog_ui.h"

namespace torv::ui {

class ElementDetailUI final : public DialogUI {
public:
    /// Which of the views shows.
    enum class View { None, Element, Npc };

    ElementDetailUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(20);
    }

    View GetView() const { return _view; }

protected:
    /// (an element, creature or box id).
    void OnOpen(const UIParams& paramsList) override;

private:
    bool ShowElement(int elementId);
    bool ShowNpc(int npcId);
    void OnCloseClick();

    View _view = View::None;
};

}  // namespace torv::ui
