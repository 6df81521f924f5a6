#include "engine/scene/sight_watch.h"

#include <bitset>
#include <cstdint>
#include <unordered_set>

#include "engine/scene/node.h"

namespace torv {

namespace {

std::unordered_set<const Node*> gWatched;
std::vector<const Node*> gSeenAgain;

/// A sieve in front of the set, for the drawing that notes hundreds of nodes a frame: a clear bit
/// says at once that a node is not watched. Bits of watches that ended stay set until the sieve is
/// laid anew from the set.
constexpr std::size_t kSieveBits = 1 << 16;
std::bitset<kSieveBits> gSieve;
std::size_t gEndedSinceLaid = 0;

std::size_t SieveBit(const Node* node) {
    const auto bits = reinterpret_cast<std::uintptr_t>(node);
    return ((bits >> 4) ^ (bits >> 20)) & (kSieveBits - 1);
}

void NoteEnded() {
    ++gEndedSinceLaid;
    if (gEndedSinceLaid < 1024 && gEndedSinceLaid < gWatched.size()) return;
    gEndedSinceLaid = 0;
    gSieve.reset();
    for (const Node* node : gWatched) gSieve.set(SieveBit(node));
}

}  // namespace

void SightWatch::Note(const Node& node, std::uint32_t frame, bool shown) {
    node.NoteSight(frame, shown);
    if (!shown || !gSieve.test(SieveBit(&node))) return;
    if (gWatched.erase(&node) == 0) return;
    gSeenAgain.push_back(&node);
    NoteEnded();
}

void SightWatch::Watch(const Node& node) {
    gWatched.insert(&node);
    gSieve.set(SieveBit(&node));
}

void SightWatch::Forget(const Node* node) {
    if (gWatched.erase(node) > 0) NoteEnded();
}

void SightWatch::TakeSeenAgain(std::vector<const Node*>& into) {
    into.clear();
    into.swap(gSeenAgain);
}

}  // namespace torv
