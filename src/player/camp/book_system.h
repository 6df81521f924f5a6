#pragma once
/// The collection book: which elements and creatures of each chain the player has found.

namespace torv::player {

class BookSystem {
public:
    // TODO(player): the book's counts, rebuilt on every world load, and its rewards.
    void Dispose() {}
};

}  // namespace torv::player
