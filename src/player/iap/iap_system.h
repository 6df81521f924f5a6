#pragma once

namespace torv::player {

/// The real-money offers and their day timer.
class IapSystem {
public:
    // TODO(player): the offers.
    void Tick(float) {}
    void Dispose() {}
    /// A bought month card has a daily reward not yet claimed.
    bool IsAnyCanClaim() const { return false; }
};

}  // namespace torv::player
