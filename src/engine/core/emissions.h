#pragma once
/// What the game sends out of itself as it plays: the events on its bus, the sounds and effects it
/// starts, the analytics and statistics lines it writes, the screens it opens. Each sender notes
/// its own with `Emissions::Note`; a tool that watches a run (the driver) sets one watcher and
/// hears every note with the frame it came in. Without a watcher a note costs one test.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/enum.h"

namespace torv {

TORV_ENUM(EmissionKind, std::uint8_t, Event, Sound, Effect, Analytics, Statistics, Screen)

class Emissions {
public:
    using Watcher = std::function<void(EmissionKind kind, std::string_view name)>;

    /// The one watcher; an empty function stops watching.
    static void Watch(Watcher watcher);
    static bool IsWatched() { return _watched; }

    static void Note(EmissionKind kind, std::string_view name) {
        if (_watched) Tell(kind, name);
    }

private:
    static void Tell(EmissionKind kind, std::string_view name);
    static inline bool _watched = false;
};

}  // namespace torv
