#pragma once
/// The trade dialog: what the trader asks and gives, the bonus chance, the progress, the time
/// the offer still shows, and the give and claim buttons.
#include "core/framework/events/subscriptions.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class Slider;
class Text;
}  // namespace torv
namespace torv::core {
class DailyTradeStateChangedEvent;
}

namespace torv::screens {

class DailyTradeUi final : public ui::DialogUI {
public:
    DailyTradeUi();

    /// A developer overview: every trade row in turn, each opened as the current trade; a press
    /// goes on to the next row, Escape stops with the dialog left open.
    static void DebugOverview();
    int GetShownTradeId() const { return _tradeId; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    void RefreshView();
    void RefreshInfo();
    void OnStateChanged(const core::DailyTradeStateChangedEvent& e);
    void OnBtnCloseClick();
    void OnBtnCollectClick();
    void OnBtnGiveClick();

    Ref<Text> _collectText;
    Ref<Slider> _collectBar;
    Ref<Text> _timeText;
    int _tradeId = 0;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
