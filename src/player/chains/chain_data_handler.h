#pragma once

namespace torv::player {

/// The merge chains the player has recorded and looked at.
class ChainDataHandler {
public:
    // TODO(player): the recorded and reviewed chain ids.
    /// The first recorded id of a chain not yet reviewed; false, and both 0, when none.
    static bool HasUnReviewed(int& chainId, int& elementId) {
        chainId = elementId = 0;
        return false;
    }
};

}  // namespace torv::player
