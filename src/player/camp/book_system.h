#pragma once

namespace torv::player {

/// The camp's collection book over the creatures and eggs on the board.
class BookSystem {
public:
    // TODO(player): the book's chains.
    /// The kinds of egg or creature of which enough copies stand on the board to merge.
    int AnyStateIsReady() const { return 0; }
};

}  // namespace torv::player
