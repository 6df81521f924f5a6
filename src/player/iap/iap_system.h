#pragma once

namespace torv::player {

/// The real-money offers and their day timer.
class IapSystem {
public:
    // TODO(player): the offers.
    void Tick(float) {}
    void Dispose() {}
};

}  // namespace torv::player
