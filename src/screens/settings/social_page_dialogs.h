#pragma once
/// The invitation to visit the game's social page, its thanks with a one-time gem reward, and the
/// notice that there is no connection. The settings keep their button hidden, so nothing in play
/// opens the invitation; the three behave as below when opened.
#include <span>
#include <string_view>
#include <utility>

#include "ui/core/dialog_ui.h"

namespace torv::screens {

/// Shared: the Top layer at depth 2, texts from numeric keys.
class SocialPageDialog : public ui::DialogUI {
protected:
    SocialPageDialog() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(2);
    }
    /// Each child's text from its numeric key.
    void SetTexts(std::span<const std::pair<std::string_view, int>> texts);
    void CloseThroughQueue();
};

class FaceBookUI final : public SocialPageDialog {
public:
    /// The connect button: connected once the reward was taken.
    void Refresh();
    /// With a connection, the page opens in the browser and the first visit is thanked; without,
    /// the no-connection notice takes this dialog's place.
    void OnBtnConnectClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

class FaceBookOKUI final : public SocialPageDialog {
public:
    /// Either button: the reward, its gems flying to the counter, and the dialog closes.
    void OnBtnClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

class FaceBookErrUI final : public SocialPageDialog {
protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::screens
