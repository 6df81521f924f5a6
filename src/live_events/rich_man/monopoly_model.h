#pragma once
/// The board game's run: the board, the pawn and the dice.
#include "live_events/models/model_manager.h"

namespace torv::live_events {

class IMonopolyModel {
public:
    virtual ~IMonopolyModel() = default;
    virtual bool IsGameActive() const = 0;
    virtual bool AnyMissionCanReward() const = 0;
    virtual int DiceCount() const = 0;
    virtual int RemoteDiceCount() const = 0;
    /// The running game's board-game row; 0 without a game.
    virtual int GameId() const = 0;
    /// Laps completed; 0 without a game.
    virtual int LapCount() const = 0;
    /// Adds dice to the player's stock (negative counts as 0); nothing without a game.
    virtual void AddDiceCount(int normal, int remote) = 0;
    /// Marks the season's ad bundle as taken; nothing without a game.
    virtual void SetClaimedAdBundle() = 0;
};

class MonopolyModel final : public IdleModel, public IMonopolyModel {
public:
    // TODO(live_events): the board game's state, records and requests.
    bool IsGameActive() const override { return false; }
    bool AnyMissionCanReward() const override { return false; }
    int DiceCount() const override { return 0; }
    int RemoteDiceCount() const override { return 0; }
    int GameId() const override { return 0; }
    int LapCount() const override { return 0; }
    void AddDiceCount(int, int) override {}
    void SetClaimedAdBundle() override {}
};

}  // namespace torv::live_events
