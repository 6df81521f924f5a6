#pragma once
/// The entry dialogs of the level map: `LevelDetailUI` for a normal level and `ChallengeDetailUI`
/// for a running challenge. Each shows the level's name, history and rewards and a start button
/// with the energy it costs. Starting either hands over to the energy dialog when the energy is
/// short, or flies the energy from the map's tip into the button and changes the world into the
/// level: the dialog, not the level, makes the level's record and spends the energy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/dialog_ui.h"

namespace torv::core {
class InputBlock;
}
namespace torv::design_data {
struct ConfLevel;
}

namespace torv::screens {

class LevelMapUi;

class LevelEntryDialog : public ui::DialogUI {
public:
    /// The energy tip's place and canvas order while the energy flies out of it.
    static constexpr float kTipX = 75, kTipY = -125;
    static constexpr int kTipOrderNormal = 19000, kTipOrderChallenge = 20000;
    /// The start sequence: a pause, the countdown of the tip's number, the flights.
    static constexpr float kCountdownDelay = 0.25f;
    static constexpr float kCountdownSeconds = 0.6f;
    static constexpr float kFlightSeconds = 1.2f;
    static constexpr float kFlightIconScale = 0.7f;
    static constexpr float kFlightInterval = 0.15f;

    void OnPlayClick();
    void OnBtnCloseClick();

    int LevelId() const { return _levelId; }
    bool IsContinue() const { return _isContinue; }

protected:
    LevelEntryDialog();
    ~LevelEntryDialog() override;

    virtual bool IsChallengeDialog() const = 0;
    /// The start's price in energy.
    virtual int StartCost() const = 0;
    /// The challenge's time limit in seconds; 0 for a normal level.
    virtual int TimeLimit() const { return 0; }

    /// Keeps the level and its row, reads the tip's order, registers the two buttons.
    void BeginOpen(const ui::UIParams& paramsList);
    /// The cost on the start button, white when affordable and red when not.
    void ShowCost(int cost);
    /// The start text, which also tells whether the start continues a saved run.
    void ShowPlayText();
    void RestoreTipOrder();

    int _levelId = 0;
    const design_data::ConfLevel* _cfg = nullptr;
    bool _isContinue = false;
    int _originPowerTipsOrder = 0;

private:
    /// What one press of start shares between its callbacks.
    struct StartRun {
        int cost = 0;
        int playCount = 0;
    };
    void OnFlightArrived();
    void OnFlightsDone(const std::shared_ptr<StartRun>& run);
    Ref<LevelMapUi> Overlay() const;
    Ref<Node> PowerTip() const;

    /// Held from the first flight to the last arrival; released with the dialog on any way out.
    std::unique_ptr<core::InputBlock> _inputBlock;
};

class LevelDetailUI final : public LevelEntryDialog {
protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    bool IsChallengeDialog() const override { return false; }
    int StartCost() const override;

private:
    void ShowSweepProgress();
    void ShowRewards();
    void ShowHistory();
};

class ChallengeDetailUI final : public LevelEntryDialog {
public:
    static constexpr int kTiers = 3;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    bool IsChallengeDialog() const override { return true; }
    int StartCost() const override;
    int TimeLimit() const override;

private:
    void ShowTier(int tier);

    /// The stage reached, 0 to 2.
    int _passCount = 0;
};

/// The entry of a challenge at that stage: its cost or time (by the stage, the last for later ones).
int ChallengeStageValue(const std::vector<std::int32_t>& values, int passCount);

}  // namespace torv::screens
