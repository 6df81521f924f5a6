#pragma once
/// The collection book: which elements and creatures of each chain the player has found.

namespace torv::player {

class BookSystem {
public:
    // TODO(player): the book's counts, rebuilt on every world load, and its rewards.
    void Dispose() {}
    /// The kinds of egg or creature of which enough copies stand on the board to merge.
    int AnyStateIsReady() const { return 0; }
};

}  // namespace torv::player
