#pragma once
/// The camp's settings: seven on/off switches kept in the device's preferences, buttons to rate
/// the game, write to support, sync the save and read the privacy policy, and the version. Three
/// quick taps on the title lead to the diagnose console.
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/core/dialog_ui.h"

namespace torv::screens {

class SettingUi final : public ui::DialogUI {
public:
    /// A title tap counts towards the diagnose console when it follows the last within this time.
    static constexpr std::int64_t kQuickTapMillis = 1000;
    static constexpr int kTapsToDiagnose = 3;
    /// Where a switch's knob stands: right when on, left when off.
    static constexpr float kKnobX = 27;
    /// A tapped switch slides its knob over this time; opening sets every knob at once.
    static constexpr float kSwitchSeconds = 0.2f;
    /// The numeric text of the social page row.
    static constexpr int kConnectTextKey = 537;

    /// One switch: its row under "Dialog/", its preference and its value when never stored.
    struct SwitchRow {
        std::string_view row;
        std::string_view key;
        int fallback;
        std::string_view analyticsName;
    };
    static std::span<const SwitchRow> Switches();
    /// The row's stored state: on when the preference holds 1.
    static bool IsOn(const SwitchRow& row);

    SettingUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(6);
    }

    void OnTitleClick();
    void OnBtnCloseClick();
    void OnBtnMusicClick();
    void OnBtnSoundClick();
    void OnBtnNoticeClick();
    void OnBtnOverlayClick();
    void OnBtnComboClick();
    void OnBtnHighClick();
    void OnBtnFiveClick();
    void OnBtnRateClick();
    void OnFeedBackClick();
    void OnSyncClick();
    void OnBtnPrivateClick();

    /// Every switch as stored, its knob moving over `time`.
    void RefreshInfo(float time);
    void ChangeButtonState(std::string_view buttonName, bool isOpen, float time);
    void SettingOpen(const Ref<Node>& trans, float time);
    void SettingClose(const Ref<Node>& trans, float time);

    int GetTitleTapCount() const { return _clickTitleCnt; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    /// Flips the row's preference (through `store` where the setting system owns it) and shows it;
    /// the new state.
    bool Toggle(std::size_t index, void (*store)(bool isOpen));
    void MoveKnob(const Ref<Node>& trans, bool isOpen, float time);

    int _clickTitleCnt = 0;
    std::int64_t _clickTitleTime = 0;
};

}  // namespace torv::screens
