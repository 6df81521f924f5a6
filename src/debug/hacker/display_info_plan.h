#pragma once
/// A panel window that shows one long text with a title, scrollable, with a close button.
#include "debug/hacker/base_panel_window.h"

namespace torv::debug::hacker {

class DisplayInfoPlan : public BasePanelWindow {
public:
    ~DisplayInfoPlan() override;
    /// Opens the window, or reuses the open one, with this title and text.
    static void Show(const std::string& title, const std::string& text, int fontSize);

protected:
    void OnCreate() override;
    void OnDraw() override;
};

}  // namespace torv::debug::hacker
