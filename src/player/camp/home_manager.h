#pragma once
/// The camp manager.
#include <cstdint>
#include <string_view>

namespace torv::player {

/// The camp: its world, its notifications and its catching up on time spent away.
class HomeManager {
public:
    // TODO(player): the camp's world, its systems and its entry and exit.
    static void Startup() { _isInited = true; }
    static void Tick(float) {}
    static void Shutdown() { _isInited = false; }
    static bool IsInited() { return _isInited; }
    static void EnterHome(std::string_view origin) {}
    /// Catches up on the seconds spent away: the user power regenerates for all of them.
    static void OnOffline(std::int64_t seconds);
    /// The local notifications' mute switch.
    struct Notifications {
        bool IsMute;
    };
    static inline Notifications NotificationSys{false};

private:
    static inline bool _isInited = false;
};

}  // namespace torv::player
