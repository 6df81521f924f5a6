#pragma once
/// The pass's purchase dialog: its frame only. Like the pass screen, nothing opens it.
#include "ui/core/dialog_ui.h"

namespace torv::screens {

class PassBuyUI final : public ui::DialogUI {
public:
    PassBuyUI();
};

}  // namespace torv::screens
