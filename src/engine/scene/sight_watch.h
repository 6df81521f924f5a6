#pragma once
/// What waits for a node to be seen again: an endless cosmetic animation resting while its node is
/// out of sight is woken by the drawing that shows the node, instead of asking the node every frame.
#include <cstdint>
#include <vector>

namespace torv {

class Node;

class SightWatch {
public:
    /// Notes what a drawing of `frame` found of `node` (see `Node::NoteSight`); a watched node that
    /// showed is reported once by `TakeSeenAgain`, and its watch is over.
    static void Note(const Node& node, std::uint32_t frame, bool shown);
    static void Watch(const Node& node);
    /// Ends a watch that nobody waits on any more (its node may be gone).
    static void Forget(const Node* node);
    /// Moves into `into` (emptied first) the watched nodes shown since the last call. A node
    /// destroyed since may be among them: the pointers are for finding who watched, not for use.
    static void TakeSeenAgain(std::vector<const Node*>& into);
};

}  // namespace torv
