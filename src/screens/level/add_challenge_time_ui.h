#pragma once
/// The dialog that sells a challenge level more time: the configured seconds for gems, free the
/// first time in the player's life, or for a rewarded advert once per run. However it closes, the
/// level then checks its clock, and a run whose time is up is lost.
#include <span>

#include "ui/core/dialog_ui.h"

namespace torv::player {
class ChallengeLevel;
}

namespace torv::screens {

class AddChallengeTimeUi final : public ui::DialogUI {
public:
    /// After this many advert presses in one opening the advert is no longer offered.
    static constexpr int kMaxAdClicks = 1;

    AddChallengeTimeUi();

    /// The gem price of the next added time: nothing while the player has never added time, else
    /// the entry for the purchases of this run, the last entry once they run out.
    static int GetPrice(int lifetimeAddTimeCount, int addTimeCount, std::span<const int> prices);
    /// The price for this player and run, from the rule parameters.
    int GetCurrentPrice() const;

    void OnBtnBuyClick();
    void OnBtnAdClick();
    void OnBtnCloseClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnPlayOpenAnimation(std::function<void()> done) override;

private:
    void Refresh();
    /// The challenge level given at opening, while it is still the one being played.
    player::ChallengeLevel* Level() const;
    void OnAdError();

    int _addTimeCount = 0;
    int _clickAdCount = 0;
    /// The level given at opening, found again through the level manager at each use; 0 for none.
    int _challengeLevelId = 0;
};

}  // namespace torv::screens
