#pragma once
/// What the board game's bundles pay: each season's group row names three shop charges, each with
/// two element rewards for the camp and two dice entries, and a free bundle paid by an advert.
#include <vector>

#include "design_data/tables/config_values.h"

namespace torv::live_events {

class EventsIAPRewardDispatcher {
public:
    /// A dice entry of this id is a remote die; any other id a normal one.
    static constexpr int kRemoteDiceId = 2;
    /// The ad bundle's report names this object.
    static constexpr int kAdBundleObject = -1;

    /// Pays a bought event bundle of the running season; any other charge pays nothing here.
    static void DispatchRewardsIfFromEvents(int chargeId);
    /// The contents of one bundle; empty and 0 when the group or the charge is not one of its three.
    static void GetBoardGameChargeRewards(int boardGameId, int chargeId,
                                          std::vector<design_data::ConfigIdCount>& rewards, int& normalDice,
                                          int& specialDice);
    /// The watched advert's bundle: its elements to the camp, its dice to the game, marked claimed.
    /// Nothing without an active game.
    static void DispatchAdBundleReward();
};

}  // namespace torv::live_events
