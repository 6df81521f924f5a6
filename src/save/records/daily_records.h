#pragma once
/// The camp's daily features: the daily chest (ready again after a wait, numbered in a cycle of 49)
/// and the daily trade (hand in one element, get another, renewed each period); and two calendars
/// a camp record can hold: a 14-day claim strip and a 28-day purchase calendar. "Now" is UTC
/// Unix seconds.
#include <cstdint>

#include "save/archive/archive_info.h"

namespace torv::design_data {
struct ConfDailyTrade;
}

namespace torv::save {

class DailyChestInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.Daily.DailyChestInfo")

    /// The chest offered now, 1 to 49.
    int BoxIndex = 1;
    /// When the chest is ready.
    std::int64_t CollectTimeStamp = 0;

    void UpdateTimeStampAsCurrent();
    /// Seconds until ready, at least 0.
    std::int64_t GetCountDownTime() const;
    void SetCountDownTime(int seconds);
    bool IsReady() const;
    /// The next chest of the cycle, ready after the rule parameters' wait.
    void GenerateNext();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// An offer is visible for the first T0 seconds of a period of T1 (the rule parameters'
/// `DailyTradeTime`); `TradeId` 0 is no offer, and counts of -1 mark a completed one.
class DailyTradeInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.Daily.DailyTradeInfo")

    int TradeId = 0;
    /// When the current period ends.
    std::int64_t CollectTimeStamp = 0;
    int RequireElementId = 0;
    int RewardElementId = 0;
    int CollectMaxCount = 0;
    int CollectCurCount = 0;
    bool IsRead = false;
    int CompleteTimes = 0;

    bool IsTradeValid() const { return TradeId != 0; }
    bool CanCollectReward() const;
    bool IsThisTradeRoundEnd() const;
    bool IsThisTradeRoundDisappear() const;
    /// Seconds until the offer disappears, at least 0.
    std::int64_t GetCountdownTime() const;
    void Mark() { IsRead = true; }
    void SetCountDownTime(int seconds);
    /// Ends the offer early: no trade, counts -1, one more completed.
    void Complete();
    /// A new offer chosen by the camp's dragon power.
    void GenerateNext(int dragonPower);
    /// A new offer of the given row (a row the table lacks keeps the elements and count).
    void GenerateWith(int tradeId);
    /// The handed-in count moves within 0 .. the required count.
    void AddCollectCount(int count);
    int GetRemainCount() const;
    /// A weighted draw over the rows open at that dragon power; the first row when none is.
    static int CalculateNextId(int dragonPower);
    /// The table's first row, or null for an empty table.
    static const design_data::ConfDailyTrade* GetDefaultTradeCfg();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);

    /// The elements and a fresh required count from a table row.
    void FillFrom(const design_data::ConfDailyTrade& row);
};

class DailyInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.Daily.DailyInfo")

    DailyChestInfo ChestInfo;
    DailyTradeInfo TradeInfo;

    void TickSec(int) {}

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// A 14-day claim cycle.
class DailyRewardInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.Daily.DailyRewardInfo")

    static constexpr int TickInterval = 60;
    static constexpr int kStripLength = 14;

    int ClaimedDayCount = 0;
    int LastClaimDay = 0;

    void TickSec(int seconds);
    bool IsCanClaim() const { return LastClaimDay < _currentDay; }
    /// False when today's reward was claimed; otherwise claims it and announces the change.
    bool Claim();
    void ResetLastClaimDay();
    /// The slot of the strip to claim next.
    int ClaimIndex() const { return ClaimedDayCount % kStripLength; }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);

    int _currentDay = 0;
    int _time = TickInterval;
};

/// A 28-day purchase calendar: bit d of `State` is day d of the current turn bought, bit n of
/// `SumState` cumulative reward n taken.
class DailyChargeInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.Daily.DailyChargeInfo")

    static constexpr int kTurnDays = 28;

    int State = 0;
    int SumState = 0;
    int Turn = 0;
    /// Not saved.
    int IsRedDotShow = 0;
    /// Day of the calendar; -1 before the first.
    int CurrentDay = -1;

    void TickSec(int) {}
    /// Days bought in this turn.
    int GetSumDay() const;
    int GetCurrentDay() const { return CurrentDay % kTurnDays; }
    void SetCurrentDay(int day) { CurrentDay = day; }
    void SetPurchase(int day);
    /// True outside the turn, while the stored turn lies ahead of the present one, or when bought.
    bool IsPurchase(int day) const;
    void SetSumReward(int level);
    bool IsSumRewardGet(int level) const;
    void SetRedDotShow(bool show) { IsRedDotShow = show ? 1 : 0; }
    bool IsDotshow() const { return IsRedDotShow != 0; }
    /// Moves to the present turn by the player's day count, and announces the state.
    void RefreshPurchaseState();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);

    bool _isValid = true;
};

}  // namespace torv::save
