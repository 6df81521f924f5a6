#pragma once
/// The rules of the gem shop's offers.

namespace torv::player {

class IapDataHandler {
public:
    // TODO(player): the gem shop's offers.
    /// The gem shop's free advert reward can be claimed now.
    static bool IsAdRewardReady() { return false; }
};

}  // namespace torv::player
