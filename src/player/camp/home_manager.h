#pragma once
/// The camp manager.
#include <cstdint>
#include <span>
#include <string_view>

namespace torv::world {
enum class ItemFrom : std::uint8_t;
enum class LootOrbSfxEnum : std::int32_t;
}  // namespace torv::world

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
    /// Spends user power on the camp record (never below 0).
    static void CostUserPower(int value);
    /// A loot orb of `count` elements for the camp, at the last camp screen centre.
    static void PushOrb(int elementId, int count, std::string_view nameKey, world::ItemFrom from,
                        std::string_view fromDetail, bool needRandomPos, std::span<const world::LootOrbSfxEnum> sfx);
    /// The camp's dragon power rises (or falls, for a negative value).
    static void AddDragonPower(int value) {}
    /// The local notifications' mute switch.
    struct Notifications {
        bool IsMute;
    };
    static inline Notifications NotificationSys{false};

private:
    static inline bool _isInited = false;
};

}  // namespace torv::player
