#pragma once
/// The developer's window that opens any registered dialog by name.
#include "debug/hacker/base_panel_window.h"

namespace torv::debug::hacker {

class DialogDebug : public BasePanelWindow {
public:
    ~DialogDebug() override;

protected:
    void OnCreate() override;
    void OnDraw() override;
};

}  // namespace torv::debug::hacker
