#pragma once
/// Pays the board game's real-money bundles: the purchase handling calls it once for every
/// completed purchase, and it pays only the bundles of the running season.

namespace torv::live_events {

class EventsIAPRewardDispatcher {
public:
    // TODO(live_events): the season's bundle contents, the orb, the dice and the gift flags.
    static void DispatchRewardsIfFromEvents(int chargeId) {}
};

}  // namespace torv::live_events
