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
};

class MonopolyModel final : public IdleModel, public IMonopolyModel {
public:
    // TODO(live_events): the board game's state, records and requests.
    bool IsGameActive() const override { return false; }
    bool AnyMissionCanReward() const override { return false; }
    int DiceCount() const override { return 0; }
    int RemoteDiceCount() const override { return 0; }
};

}  // namespace torv::live_events
