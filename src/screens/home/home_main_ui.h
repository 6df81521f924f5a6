#pragma once
/// The camp's root screen: it shows every currency, opens the mission panel and the edge arrows,
/// and hands every screen's opening and closing to the camp's HUD controller, so that a dialog
/// over the camp slides the camp HUD away and its closing brings it back.
#include "ui/core/base_ui.h"

namespace torv::core {
class OpenUIEvent;
class CloseUIEvent;
}  // namespace torv::core

namespace torv::screens {

class HomeMainUI final : public ui::BaseUI {
public:
    HomeMainUI() {
        SetDepthMode(ui::UIDepthMode::Normal);
        SetDepthIndex(0);
    }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void OnOpenUIEvent(const core::OpenUIEvent& e);
    void OnCloseUIEvent(const core::CloseUIEvent& e);
};

}  // namespace torv::screens
