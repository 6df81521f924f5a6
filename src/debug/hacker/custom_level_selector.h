#pragma once
/// The developer's window that loads a level from a folder of custom level files.
#include "debug/hacker/base_panel_window.h"

namespace torv::debug::hacker {

class CustomLevelSelector : public BasePanelWindow {
public:
    ~CustomLevelSelector() override;

protected:
    void OnCreate() override;
    void OnDraw() override;
};

}  // namespace torv::debug::hacker
