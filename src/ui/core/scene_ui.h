#pragma once
/// Base of screens that live in the world: tips and entries over elements, floating texts. The
/// manager opens them on the bottom canvas; the world-space opener then moves them under a world
/// node and calls `CanvasPropertyReady`, so what depends on the world placement belongs in
/// `OnCanvasPropertyReady`.
#include "ui/core/base_ui.h"

namespace torv::ui {

class SceneUI : public BaseUI {
public:
    /// Called by the world-space opener once the screen hangs under its world node.
    void CanvasPropertyReady() { OnCanvasPropertyReady(); }

protected:
    SceneUI() {
        SetDepthMode(UIDepthMode::Bottom);
        SetPermanent(true);
    }
    virtual void OnCanvasPropertyReady() {}
};

}  // namespace torv::ui
