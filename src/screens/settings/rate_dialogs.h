#pragma once
/// The two dialogs that ask the player to rate the game: the prompt, and after its yes the one
/// that leads to the store page.
#include "ui/core/dialog_ui.h"

namespace torv::screens {

/// Shared by both: a title on the ribbon, a line of text, no, yes and close.
class RateDialogBase : public ui::DialogUI {
public:
    int GetStage() const { return _stage; }
    virtual void OnButtonYesClick() = 0;
    void OnButtonCloseClick();

protected:
    RateDialogBase() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(2);
    }
    /// Parameter 0: the stage (0 from the settings).
    void OpenWithTexts(const ui::UIParams& paramsList, std::string_view prefix);

    int _stage = 0;
};

class RatePreUI final : public RateDialogBase {
public:
    /// Makes way for the store dialog, with the same stage.
    void OnButtonYesClick() override;

protected:
    void OnOpen(const ui::UIParams& paramsList) override { OpenWithTexts(paramsList, "CommonRateGuide"); }
};

class RateCheckUI final : public RateDialogBase {
public:
    /// Opens the store page and remembers that the player rated.
    void OnButtonYesClick() override;
    void OnRateButtonClick() { OnButtonYesClick(); }
    void OnCloseButtonClick() { OnButtonCloseClick(); }

protected:
    void OnOpen(const ui::UIParams& paramsList) override { OpenWithTexts(paramsList, "CommonRate"); }
};

}  // namespace torv::screens
