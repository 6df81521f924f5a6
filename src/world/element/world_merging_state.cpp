/*
 * Keeps a static count of running merges and turns it into a delayed idle state. When `SetMerging`
 * brings the count to 0 it starts a timed task, which comes back through `OnIdleWaitOver` and, if
 * its generation is still current, lets `BecomeIdle` run the queue.
 */
#include "world/element/world_merging_state.h"

#include <algorithm>

#include "engine/task/task.h"

namespace torv::world {

namespace {

Task<> WaitForIdle(int generation, double delay) {
    co_await Seconds(delay);
    WorldMergingState::OnIdleWaitOver(generation);
}

}  // namespace

void WorldMergingState::SetMerging(bool isMerging) {
    ++_generation;
    if (isMerging) {
        ++_mergingEventCnt;
        _isMerging = true;
        return;
    }
    if (_mergingEventCnt > 0) --_mergingEventCnt;
    // With two merges running, the first end leaves 1 and returns; the second starts the wait.
    // `_isMerging` stays true meanwhile, so the count can be 0 while `IsIdle` is false.
    if (_mergingEventCnt != 0) return;
    Routines::Start(WaitForIdle(_generation, kIdleDelay));
}

void WorldMergingState::OnIdleWaitOver(int generation) {
    // A merge that started (or ended) during the wait begins its own wait.
    if (generation != _generation || _mergingEventCnt != 0) return;
    BecomeIdle();
}

void WorldMergingState::BecomeIdle() {
    // Cleared before the actions run, so an action that adds another has it run at once, unless a
    // merge has started by then.
    _isMerging = false;
    if (!_callbacks) return;
    // Actions may queue further ones; those run at the next idle moment.
    auto due = std::move(*_callbacks);
    _callbacks->clear();
    for (auto& [key, action] : due)
        if (action) action();
}

int WorldMergingState::AddMergeIdleEvent(Action action) {
    const int key = ++_nextKey;
    if (IsIdle()) {
        if (action) action();
        return key;
    }
    if (!_callbacks) _callbacks = std::make_unique<std::vector<std::pair<int, Action>>>();
    _callbacks->emplace_back(key, std::move(action));
    return key;
}

void WorldMergingState::RemoveMergeIdleEvent(int key) {
    if (!_callbacks) return;
    std::erase_if(*_callbacks, [key](const auto& entry) { return entry.first == key; });
}

void WorldMergingState::Reset() {
    ++_generation;
    _mergingEventCnt = 0;
    if (_callbacks) _callbacks->clear();
    _callbacks.reset();
}

void WorldMergingState::ForceIdle() {
    ++_generation;
    _mergingEventCnt = 0;
    BecomeIdle();
}

}  // namespace torv::world
