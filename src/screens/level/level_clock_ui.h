#pragma once
/// The challenge's count-down clock with its add-time button.
#include "ui/core/base_ui.h"

namespace torv::screens {

class LevelClockUI final : public ui::BaseUI {
public:
    /// Shows the remaining whole seconds; the alert sounds near the end when allowed.
    void UpdateTime(int remainSeconds, bool playAlert);
};

}  // namespace torv::screens
