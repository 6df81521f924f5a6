#pragma once
/// The camp manager.
#include <cstdint>
#include <string_view>

namespace torv::player {

/// The camp: its world, its notifications and its catching up on time spent away.
class HomeManager {
public:
    // TODO(player): the camp.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}
    static void EnterHome(std::string_view origin) {}
    /// Advances the camp's per-second work by the seconds spent away.
    static void OnOffline(std::int64_t seconds) {}
    /// The local notifications' mute switch.
    struct Notifications {
        bool IsMute;
    };
    static inline Notifications NotificationSys{false};
};

}  // namespace torv::player
