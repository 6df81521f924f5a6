/*
 * Changes the camp's counters and paid fog chunks, and saves and loads the camp, offline and
 * conversion records. Each record names its keys once in a `Keys` template, which `Encode` runs
 * with a `KeyWriter` over a const record and `Decode` with a `KeyReader` over a mutable one, so
 * both directions share one list. The key strings are the saved format, so renaming one cuts
 * existing saves off from that value.
 */
#include "save/records/home_records.h"

#include <algorithm>
#include <cmath>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/clock.h"
#include "save/records/record_keys.h"

namespace torv::save {

namespace {
/// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochFromYearOne = 62'135'596'800;
}  // namespace

void HomeInfo::AddDragonPower(int value) {
    const int origin = DragonPower;
    DragonPower = origin + value;
    core::EventManager::Send(core::DragonPowerChangedEvent(origin, DragonPower));
}

void HomeInfo::AddStarCount(int value) {
    StarCount += value;
    // The event is sent without an amount, so the new total has to be stored before it goes out.
    core::EventManager::Send<core::StarCountChangedEvent>();
}

void HomeInfo::AddPaidChunk(int fogId) {
    if (std::find(PaidFogChunks.begin(), PaidFogChunks.end(), fogId) == PaidFogChunks.end())
        PaidFogChunks.push_back(fogId);
}

bool HomeInfo::OnIAPPurchase(int chargeId) {
    for (const auto& fog : design_data::ConfFog::Data) {
        if (fog.Charge && fog.ChargeBundle == chargeId) {
            AddPaidChunk(fog.ID);
            // Also true when the chunk was already paid for, since `AddPaidChunk` ignores a
            // repeated id.
            return true;
        }
    }
    return false;
}

template <class Self, class K>
void HomeInfo::Keys(Self& self, const K& key) {
    key("DragonPower", self.DragonPower);
    key("StarCount", self.StarCount);
    key("CurrentDay", self.CurrentDay);
    key("UserPower", self.UserPower);
    key("Key", self.Key);
    key("Other", self.Other);
    key("MainWorldInfo", self.MainWorldInfo);
    key("MainWorldMapHash", self.MainWorldMapHash);
    key("Chain", self.Chain);
    key("Daily", self.Daily);
    key("PiggyBank", self.PiggyBank);
    key("Quest", self.Quest);
    key("PaidFogChunks", AsList(self.PaidFogChunks));
}

void HomeInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}
void HomeInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader(decoder));
}

// `GlobalTime` is declared first and so is initialised first; copying it gives both times the same
// clock reading.
OfflineInfo::OfflineInfo() : GlobalTime(Now()), CampTime(GlobalTime) {}

std::int64_t OfflineInfo::Now() {
    // The fraction is floored away before the sums. With UTC at 0 and an offset of 3600 the result
    // is 62135600400.
    return static_cast<std::int64_t>(std::floor(Clock::UtcNow())) + Clock::LocalOffsetSeconds() + kEpochFromYearOne;
}

template <class Self, class K>
void OfflineInfo::Keys(Self& self, const K& key) {
    // A record made now, so a missing time is the time of loading.
    key("GlobalTime", self.GlobalTime);
    key("CampTime", self.CampTime);
    key("IsCampTimeUsed", self.IsCampTimeUsed, true);
}

void OfflineInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void OfflineInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

template <class Self, class K>
void ConversionInfo::Keys(Self& self, const K& key) {
    key("Value", self.Value);
    key("UnlockedMaxFogIndex", self.UnlockedMaxFogIndex);
}

void ConversionInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void ConversionInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

}  // namespace torv::save
