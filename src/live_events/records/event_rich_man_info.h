#pragma once
/// The saved state of the board-game event: which scheduled instance the player knows, when its
/// shop resets next and which intro screens were shown for it.
#include <cstdint>
#include <string>

#include "save/archive/archive_decoder.h"

namespace torv::live_events {

enum class EventRichManState : std::int32_t { None = 0, InWarmUp = 1, InProgress = 2, End = 3 };

class EventRichManInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.EventRichMan.EventRichManInfo")

    /// Hour of the day (UTC) at which the event shop resets.
    static constexpr int kShopResetHourUtc = 8;

    std::string UniqueId;                  ///< the server's id of the instance
    std::int32_t EventId = -1;             ///< its board-game group
    std::int64_t EventShopResetTime = -1;  ///< unix seconds (server clock)
    bool IsEventWarmUpAnimPlayed = false;
    bool IsEventOpenAnimPlayed = false;

    /// Takes up a new instance: its shop resets at the next frame and no screen has been shown.
    void Reset(std::string uniqueId, std::int32_t eventId);
    void RecordShowWarmUpUi() { IsEventWarmUpAnimPlayed = true; }
    void RecordShowOpenUi() { IsEventOpenAnimPlayed = true; }
    /// The next 08:00 UTC strictly after `serverNow` (unix seconds).
    void ResetEventShopTime(std::int64_t serverNow);
    /// Developer operation: shows both screens again.
    void ReSetAnimationPlayedFlagForHacker();

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::live_events
