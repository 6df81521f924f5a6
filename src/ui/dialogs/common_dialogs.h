#pragma once
/// Small screens shared by several features: the quit question of the back key, the notice when
/// the player's progress cannot be loaded, and the burst that greets a rare new find.
#include <functional>

#include "engine/task/task.h"
#include "ui/core/dialog_ui.h"

namespace torv::ui {

class QuitUI final : public DialogUI {
public:
    /// From the press to the app going to the background.
    static constexpr float kQuitDelay = 0.4f;

    QuitUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(30);
    }

    void OnQuitClick();
    void OnCloseClick();
    bool IsQuitting() const { return _quitting; }

protected:
    void OnOpen(const UIParams& paramsList) override;

private:
    static Task<> QuitAfterDelay();
    bool _quitting = false;
};

class ErrorContactUsUI final : public BaseUI {
public:
    ErrorContactUsUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(0);
    }

    void OnButtonClick();

protected:
    /// (callback or none). With a callback the button only calls it; without, it closes.
    void OnOpen(const UIParams& paramsList) override;

private:
    std::function<void()> _callback;
};

class SupperFairyUI final : public BaseUI {
public:
    SupperFairyUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(60);
    }

protected:
    void OnOpen(const UIParams& paramsList) override;
};

}  // namespace torv::ui
