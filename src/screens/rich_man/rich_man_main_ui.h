#pragma once
/// The board of the dice event: the ring of tiles with the pawn, the lap prize in the middle, the
/// normal and the remote die with their counts, the missions, the event shop, the help and the
/// time left. The model plays every round in its state; this screen plays each announced round
/// back: the die, the pawn hopping tile by tile, prizes flying into the reward tray, and at the
/// end of a lap the lap dialog and a new board.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "core/framework/events/subscriptions.h"
#include "engine/task/task.h"
#include "live_events/rich_man/monopoly_game.h"
#include "ui/core/base_ui.h"

namespace torv::core {
class MonopolyMissionProgressChangeEvent;
class MonopolyResourceChangeEvent;
}  // namespace torv::core
namespace torv::ui {
class RewardOrbOverlayUI;
}

namespace torv::screens {

class ChessPerformanceController;

class RichManMainUI final : public ui::BaseUI {
public:
    /// Seconds between two tiles appearing or going, and of the pawn's scale-in and scale-out.
    static constexpr float kTileStepSeconds = 0.05f, kPawnScaleSeconds = 0.3f, kLapPrizeScaleSeconds = 0.5f;
    static constexpr float kTipSeconds = 3.0f;

    RichManMainUI();
    ~RichManMainUI() override;

    /// The rounds waiting for their playback.
    std::size_t QueuedRounds() const { return _roundEvents.size(); }
    bool IsPlayingRound() const { return _playing; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    class DiceButton;
    class TelecontrolDiceButton;
    class MissionButton;

    void OnRound(const live_events::MonopolyRoundEvent& e);
    void OnResourceChange(const core::MonopolyResourceChangeEvent&);
    void OnMissionProgress(const core::MonopolyMissionProgressChangeEvent&);
    void OpenShop();
    void ShowTip();
    void HideTip();

    void RefreshMap();
    Task<> GoShowMap();
    Task<> GoHideMap();
    Task<> GoRefreshMap(float waitSec);
    Task<> RoundLoop();
    Task<> GoRound(live_events::MonopolyRoundEvent e);
    Task<> ProcessStepCommand(live_events::StepCommands commands);
    Task<> LapConclusion(int rewardId, int rewardCount, int price);
    Task<> UpdateCountdown();
    Task<> HideTipLater();
    void FlyToTray(int rewardId, const Ref<Node>& from);
    Ref<Node> TileItem(int id) const;

    std::map<int, Ref<Node>> _richManTiles;
    std::vector<int> _tileOrder;
    int _pawnSite = 0;
    Ref<Node> _chessboardTf, _lapRewardEffectNode, _lapRewardActorObj, _lapRewardCountObj, _diceObject,
        _targetAimEffectObj, _countdownText, _lapTipsObj, _pawn;
    Ref<ChessPerformanceController> _chessPerformance;
    std::unique_ptr<DiceButton> _diceButton;
    std::unique_ptr<TelecontrolDiceButton> _remoteDiceButton;
    std::unique_ptr<MissionButton> _missionButton;
    Ref<ui::RewardOrbOverlayUI> _rewardOverlayUI;
    std::int64_t _validEndTime = 0;
    std::deque<live_events::MonopolyRoundEvent> _roundEvents;
    bool _pausing = false, _playing = false;
    core::Subscriptions _subscriptions;
    /// Set by the lap dialog's callbacks, which may come after this screen has gone.
    std::shared_ptr<bool> _buyDouble, _onSure;
};

}  // namespace torv::screens
