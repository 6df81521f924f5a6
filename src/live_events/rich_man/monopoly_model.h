#pragma once
/// The board game's run: the board, the pawn and the dice.
#include "live_events/models/model_manager.h"

namespace torv::live_events {

class IMonopolyModel {
public:
    virtual ~IMonopolyModel() = default;
};

class MonopolyModel final : public IdleModel, public IMonopolyModel {
public:
    // TODO(live_events): the board game's state, records and requests.
};

}  // namespace torv::live_events
