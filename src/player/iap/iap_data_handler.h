#pragma once

namespace torv::player {

/// The rules of the real-money shop over the purchase record.
class IapDataHandler {
public:
    // TODO(player): the shop's free advert reward and its time stamp.
    /// The shop's advert reward may be taken now.
    static bool IsAdRewardReady() { return false; }
};

}  // namespace torv::player
