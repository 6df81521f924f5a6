#pragma once
/// The camp's small records: user power (the energy a level costs) and its regeneration, mission
/// keys, the merge chains found for the book, the piggy bank, the player survey and one-off flags.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/archive/archive_info.h"

namespace torv::save {

class TalentInfo;

/// The user power limit and the seconds per restored point, as the talents make them.
struct UserPowerRule {
    int Limit = 0;
    int Interval = 1;
    /// From row 1 of the rule parameters and the talents; read afresh at every use.
    static UserPowerRule From(const TalentInfo& talent);
};

/// Every change of power is announced as `UserPowerChangedEvent`.
class UserPowerInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.UserPowerInfo")

    int Power = 0;
    /// Seconds gathered toward the next point.
    int Time = 0;

    /// Power from the rule parameters.
    UserPowerInfo();

    /// Regenerates while below the limit; reaching it drops the rest of the time.
    void TickSec(int seconds, const UserPowerRule& rule);
    bool IsLimit(const UserPowerRule& rule) const { return Power >= rule.Limit; }
    /// Adds up to the limit; nothing at or over it.
    void AddPower(int value, const UserPowerRule& rule);
    /// Adds without an upper bound (rewards may lift power over the limit).
    void AddPowerAbsolute(int value, const UserPowerRule& rule);
    /// Never below 0; a negative value changes nothing. Always announced.
    void CostPower(int value);
    /// Seconds to the next point.
    int GetRemainTime(const UserPowerRule& rule) const;
    /// Seconds until full; negative when over the limit.
    std::int64_t GetMaxPowerRemainTime(const UserPowerRule& rule) const;
    void SetPower(int value);

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class KeyInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.KeyInfo")

    int Count = 0;
    int CollectCur = 0;
    int CollectMax = 0;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class ChainInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.ChainInfo")

    /// Element and NPC ids found, in the order found, each once.
    std::vector<int> UnlockedList;
    /// Found entries looked at in the book, each once.
    std::vector<int> ReviewedList;

    /// Distinct chains among the found NPCs and eggs.
    int GetUnlockedNpcChainCount() const;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// `Level` is always 0 in this version.
class PiggyBankInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.PiggyBankInfo")

    int Level = 0;
    int Score = 0;
    int CountDown = 0;
    int PurchasingLevel = 0;
    int PurchasingScore = 0;

    void AddLevel() { Level = 0; }
    static int GetClampedLevel(int) { return 0; }
    void SetScore(int value) { Score = value < 0 ? 0 : value; }
    void SetCountDown(int value) { CountDown = value < 0 ? 0 : value; }
    void SetPurchasingLevel(int value) { PurchasingLevel = value < 0 ? 0 : value; }
    void SetPurchasingScore(int value) { PurchasingScore = value < 0 ? 0 : value; }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// The player survey shown as a camp entry.
class QuestInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.QuestInfo")

    int QuestEntryShowCount = 0;
    int QuestSubmitCount = 0;
    /// Seconds before the entry is shown.
    int QuestDelay = 0;
    /// Seconds the entry stays once shown; -1 = no limit.
    int QuestDuration = 0;
    bool IsAnswered = false;
    int Days = -1;
    /// The survey page; none = no survey.
    std::optional<std::string> Url;
    std::optional<std::string> AsqUrl;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class OtherInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Home.OtherInfo")

    /// The reward for following the game's social page was taken.
    bool IsGetFaceBookReward = false;

    void ChangeIsGetFaceBookReward(bool state) { IsGetFaceBookReward = state; }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

}  // namespace torv::save
