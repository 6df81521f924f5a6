#pragma once
/// A panel window that shows one long text with a title, scrollable, with a close button.
#include "debug/hacker/base_panel_window.h"

namespace torv::debug::hacker {

class DisplayInfoPlan : public BasePanelWindow {
public:
    /// The font size that leaves the window's own.
    static constexpr int kDefaultFontSize = -1;

    ~DisplayInfoPlan() override;
    /// Opens the window, or reuses the open one, with this title and text.
    static void Show(const std::string& title, const std::string& text, int fontSize);

protected:
    void OnCreate() override;
    void OnDraw() override;
};

/// Outlines the touch shapes of the board elements, while `DoDraw` is on.
class DrawColliderOutline {
public:
    static inline bool DoDraw = false;

    static void SetStatus(bool on) { DoDraw = on; }
    static void Draw();
    static void DontDraw();
};

}  // namespace torv::debug::hacker
