#pragma once

namespace torv::live_events {

/// The mission kinds and the game events each of them listens to.
class MissionEventsRegistry {
public:
    // TODO(live_events): the registry.
    static void Init() {}
    static void UnInit() {}
};

}  // namespace torv::live_events
