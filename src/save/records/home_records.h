#pragma once
/// The camp's saved state, the two reference times of the offline reckoning, and the highest
/// conversion value reported.
#include <cstdint>
#include <string>
#include <vector>

#include "save/archive/archive_info.h"
#include "save/records/camp_records.h"
#include "save/records/daily_records.h"
#include "world/records/world_info.h"

namespace torv::save {

class HomeInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.HomeInfo")

    int DragonPower = 0;
    int StarCount = 0;
    /// The day count the camp last processed.
    int CurrentDay = -1;
    UserPowerInfo UserPower;
    KeyInfo Key;
    OtherInfo Other;
    world::WorldInfo MainWorldInfo;
    /// Version hash of the camp map that `MainWorldInfo` was built from.
    std::string MainWorldMapHash;
    ChainInfo Chain;
    DailyInfo Daily;
    PiggyBankInfo PiggyBank;
    QuestInfo Quest;
    /// Fog chunks opened by payment, in the order opened, each once.
    std::vector<int> PaidFogChunks;

    /// Passes elapsed seconds to the user power's regeneration.
    void TickSec(int seconds, const UserPowerRule& rule) { UserPower.TickSec(seconds, rule); }
    void SetCurrentDay(int day) { CurrentDay = day; }
    void SetMainWorldHash(std::string hash) { MainWorldMapHash = std::move(hash); }
    /// Announced as `DragonPowerChangedEvent`, also for 0.
    void AddDragonPower(int value);
    /// Announced as `StarCountChangedEvent`.
    void AddStarCount(int value);
    void AddPaidChunk(int fogId);
    /// Marks the first fog row sold for that charge id as paid; false when no row sells it.
    bool OnIAPPurchase(int chargeId);

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// Local wall-clock seconds since 0001-01-01.
class OfflineInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.OfflineInfo")

    /// When the game last went to the background.
    std::int64_t GlobalTime = 0;
    /// The camp's offline reference time.
    std::int64_t CampTime = 0;
    /// The camp time has been consumed; the next background entry stamps a new one.
    bool IsCampTimeUsed = true;

    /// Both times now.
    OfflineInfo();
    /// Local wall-clock seconds since 0001-01-01 now.
    static std::int64_t Now();

    void SetGlobalTime(std::int64_t t) { GlobalTime = t; }
    void SetCampTime(std::int64_t t) { CampTime = t; }
    void SetIsCampTimeUsed(bool used) { IsCampTimeUsed = used; }
    void SetDay(std::int64_t) {}

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class ConversionInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.ConversionInfo")

    int Value = 0;
    /// The fog chunk index passed with the value when it was last raised.
    int UnlockedMaxFogIndex = 0;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

}  // namespace torv::save
