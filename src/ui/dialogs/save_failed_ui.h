#pragma once
/// The banner that says the player's progress is not being saved, and what to do about it. It
/// opens at the first save that fails and closes at the first one that succeeds after it; it lets
/// every touch through to the game under it.
#include "ui/core/base_ui.h"

namespace torv::ui {

class SaveFailedUI final : public BaseUI {
public:
    SaveFailedUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(15);
    }

protected:
    void OnOpen(const UIParams& paramsList) override;
};

}  // namespace torv::ui
