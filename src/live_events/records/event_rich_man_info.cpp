/*
 * Keeps what the player has seen of one board-game event instance and when its shop restocks.
 * EventRichManManager calls Reset when the schedule's id differs from the saved one, and
 * ResetEventShopTime after it has restocked the shop.
 */
#include "live_events/records/event_rich_man_info.h"

#include "core/util/time_helper.h"

namespace torv::live_events {

void EventRichManInfo::Reset(std::string uniqueId, std::int32_t eventId) {
    UniqueId = std::move(uniqueId);
    EventId = eventId;
    // Zero lies before the present server time, so the manager's shop update finds the reset due
    // and restocks.
    EventShopResetTime = 0;
    IsEventWarmUpAnimPlayed = false;
    IsEventOpenAnimPlayed = false;
}

void EventRichManInfo::ResetEventShopTime(std::int64_t serverNow) {
    EventShopResetTime = core::TimeHelper::GetNextUtcNTimeStamp(serverNow, kShopResetHourUtc);
}

void EventRichManInfo::ReSetAnimationPlayedFlagForHacker() {
    // EventShopResetTime is left alone, so showing the screens again does not also restock the
    // shop.
    IsEventWarmUpAnimPlayed = false;
    IsEventOpenAnimPlayed = false;
}

void EventRichManInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("UniqueId", UniqueId);
    encoder.Write("EventId", EventId);
    encoder.Write("EventShopResetTime", EventShopResetTime);
    encoder.Write("IsEventWarmUpAnimPlayed", IsEventWarmUpAnimPlayed);
    encoder.Write("IsEventOpenAnimPlayed", IsEventOpenAnimPlayed);
}

void EventRichManInfo::Decode(const save::ArchiveDecoder& decoder) {
    UniqueId = decoder.Read("UniqueId", UniqueId);
    EventId = decoder.Read("EventId", EventId);
    EventShopResetTime = decoder.Read("EventShopResetTime", EventShopResetTime);
    IsEventWarmUpAnimPlayed = decoder.Read("IsEventWarmUpAnimPlayed", IsEventWarmUpAnimPlayed);
    IsEventOpenAnimPlayed = decoder.Read("IsEventOpenAnimPlayed", IsEventOpenAnimPlayed);
}

}  // namespace torv::live_events
