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
    /// Adds dice to the running game and reports each kind gained, normal first, naming the
    /// charge (or the ad bundle's object) that paid them.
    static void PayDice(int normal, int remote, int reasonObject);
};

}  // namespace torv::live_events
