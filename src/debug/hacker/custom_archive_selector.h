#pragma once
/// The developer's window that copies the save under a name and restores a chosen copy.
#include "debug/hacker/base_panel_window.h"

namespace torv::debug::hacker {

class CustomArchiveSelector : public BasePanelWindow {
public:
    ~CustomArchiveSelector() override;

protected:
    void OnCreate() override;
    void OnDraw() override;
};

}  // namespace torv::debug::hacker
