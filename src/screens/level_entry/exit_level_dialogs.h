#pragma once
/// The ways out of a level and off the level map: the quit dialog of a running level (to the map,
/// to the camp, or a fresh start), the back dialog of a challenge (more time, the level shop, or
/// quit), and the two dialogs that offer the way from the level map back to the camp. Leaving for
/// the map or the camp keeps the run for a later continue; a reset drops it. No way out gives
/// energy back.
#include <array>
#include <memory>

#include "ui/core/dialog_ui.h"
#include "ui/message_box/message_box.h"

namespace torv::screens {

class ExitCommonLevelUi final : public ui::DialogUI {
public:
    ExitCommonLevelUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(2);
    }

    void OnBtnBackToMap();
    void OnBtnBackToCamp();
    void OnBtnResetLevel();
    static void OnResetConfirm(ui::MessageBoxButton button);
    void OnBtnCloseClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

class ExitChallengeLevelUi final : public ui::DialogUI {
public:
    ExitChallengeLevelUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(2);
    }

    void OnQuitButtonClick();
    void OnButtonAddTimeClick();
    void OnButtonGoShopClick();
    void OnButtonCloseClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    /// The challenge's seconds left when the dialog opened.
    int _leftTime = 0;
};

/// The children of `ReturnCampUi`, looked up once.
struct ReturnCampElements {
    explicit ReturnCampElements(const Ref<Node>& transform);

    Ref<Node> _transform;
    Ref<Node> NameTextRichText;
    Ref<Node> CloseButtonTransform;
    Ref<Node> DesTextRichText;
    Ref<Node> ConfirmButtonTransform;
    Ref<Node> ConfirmTextRichText;
};

class ReturnCampUi final : public ui::DialogUI {
public:
    ReturnCampUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(1);
    }

    void OnCloseBtnClick();
    void OnConfirmBtnClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    std::unique_ptr<ReturnCampElements> _elements;
};

/// The camp's node on the level map: a summary of the camp and the way into it.
class ReturnCampConfirmUi final : public ui::DialogUI {
public:
    ReturnCampConfirmUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(1);
    }

    void OnCloseBtnClick();
    void OnConfirmBtnClick();
    void Refresh();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    /// The camp's three strongest creatures, -1 for an empty place.
    std::array<int, 3> _npcTop3Ids{-1, -1, -1};
};

}  // namespace torv::screens
