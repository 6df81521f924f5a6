/*
 * Groups plain counters and flags by subject into small records, which BehaviorInfo owns by value,
 * so the whole set is created and destroyed with that one object. Callers raise a counter through
 * its Increment or Inc method and read it through a getter or straight from the public field; only
 * the purchase figures are private. Each record overrides Encode and Decode to pass through the
 * archive. The maps carry no locking, so a record must not be changed on one thread while another
 * thread reads it.
 */
#pragma once
/// The statistics of what the player has done: counters of merges, collects, builds, taps,
/// screens and levels, a few one-time flags, the scene the player is in and a purchase summary.
/// Per-id counters live in dictionaries; a missing id reads as 0.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "save/archive/archive_info.h"

namespace torv::save {

using CountMap = std::map<int, int>;

// The overall, camp and per-level counts are separate fields, not computed from one another.
// Nothing in the type keeps them in step, so do not assume that the level entries add up to the
// overall figure.
class CollectData : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.CollectData")

    int TotalCollectTime = 0;
    int TotalBuildTime = 0;
    int TotalForceCollectTime = 0;
    int TotalForceBuildTime = 0;
    int TotalForceCollectTimeInCamp = 0;
    int TotalForceBuildTimeInCamp = 0;
    /// By level id.
    CountMap TotalCollectTimeInLevel;
    CountMap TotalBuildTimeInLevel;
    CountMap TotalForceCollectTimeInLevel;
    CountMap TotalForceBuildTimeInLevel;
    /// By element id.
    CountMap ItemCollectTimeDic;

    void IncrementTotalCollectTime(int n);
    void IncrementTotalBuildTime(int n);
    void IncrementTotalForceCollectTime(int n);
    void IncrementTotalForceBuildTime(int n);
    void IncrementTotalForceCollectTimeInCamp(int n);
    void IncrementTotalForceBuildTimeInCamp(int n);
    void IncrementTotalCollectTimeInLevel(int levelId, int n);
    void IncrementTotalBuildTimeInLevel(int levelId, int n);
    void IncrementTotalForceCollectTimeInLevel(int levelId, int n);
    void IncrementTotalForceBuildTimeInLevel(int levelId, int n);
    void IncrementItemCollectTime(int id, int n);
    // Const, so asking for an id that was never counted cannot insert an entry: reading does not
    // make the dictionary grow. It also rules out operator[] on the map, which inserts missing
    // keys.
    int GetItemCollectTime(int id) const;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    // Self is a template parameter so that one key list can take a const record when writing and a
    // mutable one when reading. With two lists, a key could be written under one name and looked
    // up under another.
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class MergeData : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.MergeData")

    int TotalMergeTime = 0;
    int TotalMergeTimeInCamp = 0;
    CountMap TotalMergeTimeInLevel;
    CountMap ItemMergeTimeDic;
    /// Element id of a jar -> items it gave out.
    CountMap JarItemDispatchTimeDic;

    void IncrementTotalMergeTime(int n);
    void IncrementTotalMergeTimeInCamp(int n);
    void IncrementTotalMergeTimeInLevel(int levelId, int n);
    int GetTotalMergeTimeInLevel(int levelId) const;
    void IncrementItemMergeTime(int id, int n);
    int GetItemMergeTime(int id) const;
    // The id is that of the jar, not of the item it hands out, and n lets several items be booked
    // in one call.
    void IncrementJarItemDispatchTime(int id, int n);
    int GetJarItemDispatchTime(int id) const;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// Screens are counted under their simple class name; the tracker passes an empty name for a
/// class that is not a screen, which is ignored.
class UiData : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.UiData")

    std::map<std::string, int> UiOpenTimeDic;
    // The keys are owning strings, so an entry does not depend on the buffer behind the
    // string_view it was counted under. The map uses the default comparator, so a lookup has to
    // build a std::string from the view first.
    std::map<std::string, int> UiCloseTimeDic;

    void IncrementUiOpenTime(std::string_view screen, int n);
    int GetUiOpenTime(std::string_view screen) const;
    void IncrementUiCloseTime(std::string_view screen, int n);
    int GetUiCloseTime(std::string_view screen) const;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

// Entering and completing are counted independently per level id. A level entered three times and
// finished once holds 3 in one dictionary and 1 in the other.
class LevelData : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.LevelData")

    CountMap LevelEnterTimeDic;
    CountMap LevelCompleteTimeDic;

    void IncrementLevelEnterTime(int levelId, int n);
    int GetLevelEnterTime(int levelId) const;
    void IncrementLevelCompleteTime(int levelId, int n);
    int GetLevelCompleteTime(int levelId) const;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

// Unlike the other records, the Inc methods here take no amount: one call stands for one event.
class ActiveElementData : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.ActiveElementData")

    /// Every activation of an unlocked element.
    CountMap ElementActiveTimeDicWithoutIsNew;
    /// Activations reported as new, by element or NPC id.
    CountMap ElementActiveTimeDic;
    CountMap ElementClickTimeDic;
    CountMap ElementDoubleClickTimeDic;
    int CreateFloatingTimes = 0;

    // Element and NPC ids share this one dictionary, so the two id ranges must not overlap, or
    // their counts would run together.
    void IncActiveTime(int id);
    int GetActiveTime(int id) const;
    void IncActiveTimeWithoutIsNew(int id);
    int GetActiveTimeWithoutIsNew(int id) const;
    void IncClickTime(int id);
    int GetClickTime(int id) const;
    void IncDoubleClickTime(int id);
    int GetDoubleClickTime(int id) const;
    void IncCreateFloatingTimes();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

// The figures are private, so other code changes them only through the two recording methods or
// Decode. Counting a success and recording a charge are separate calls; a purchase that should
// show in both needs both.
class PurchaseData : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.PurchaseData")

    void IncrementPurchaseSuccessCount();
    /// The last charge id, the price into the total, and the charge row's dollar value when known.
    void RecordCharge(int chargeId, double price);
    int GetPurchaseSuccessCount() const { return _purchaseSuccessCount; }
    double GetTotalCharge() const { return _totalCharge; }
    double GetTotalChargeInUSD() const { return _totalChargeInUSD; }
    int GetCurrentChargeId() const { return _currentChargeId; }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);

    int _purchaseSuccessCount = 0;
    double _totalCharge = 0;
    // Can lag behind _totalCharge, because a charge whose dollar value is not known adds to the
    // other total only. The two are therefore not convertible into each other by a fixed rate.
    double _totalChargeInUSD = 0;
    // Stays -1 until a charge is recorded, which keeps "no charge yet" apart from a charge id of
    // 0.
    int _currentChargeId = -1;
};

class BehaviorInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.BehaviorInfo")

    enum class SceneType : std::uint8_t { StartUp = 0, Camp = 1, LevelMap = 2, Level = 3, Activity = 4 };

    // These flags start false and their setters take a value, so a flag can also be cleared again;
    // setting one is not final.
    bool IsFirstStartUp = false;
    int ClaimDailyRewardTime = 0;
    int DailyChestCollectTime = 0;
    int ChallengeAddTimeCount = 0;
    bool AwakeNpcForCoinBuild = false;
    bool GoToLevelWeakGuided = false;
    bool GoToShopWeakGuided = false;
    bool GoToLevelShopGuided = false;
    bool NpcFirstRest = false;
    int ReleaseBlessTime = 0;
    /// Not saved: for the current run only.
    int ReleaseBlessValue = 0;
    /// Not saved: for the current run only.
    int StarCountInCamp = 0;
    // The save:: prefix is needed because the member has the same name as its type. Without it,
    // the name would change its meaning inside the class, which compilers may reject.
    save::CollectData CollectData;
    save::MergeData MergeData;
    save::UiData UiData;
    save::LevelData LevelData;
    save::ActiveElementData ActiveElementData;
    save::PurchaseData PurchaseData;
    // Both scenes start as StartUp. Entering Camp gives last StartUp and current Camp; setting
    // Camp a second time gives Camp for both, so the earlier StartUp is lost.
    SceneType LastSceneType = SceneType::StartUp;
    SceneType CurrentSceneType = SceneType::StartUp;

    void SetIsFirstStartUp(bool value) { IsFirstStartUp = value; }
    void SetAwakeNpcForCoinBuild(bool value) { AwakeNpcForCoinBuild = value; }
    void SetGoToLevelWeakGuided(bool value) { GoToLevelWeakGuided = value; }
    void SetGoToShopWeakGuided(bool value) { GoToShopWeakGuided = value; }
    void SetGoToLevelShopGuided(bool value) { GoToLevelShopGuided = value; }
    // Writes NpcFirstRest; the field lacks the "Showed" of the setter's name, so search for both
    // when tracing its use.
    void SetNpcFirstRestShowed(bool value) { NpcFirstRest = value; }
    void IncrementClaimDailyRewardTime(int n);
    void IncrementDailyChestCollectTime(int n);
    void IncrementChallengeAddTimeCount(int n);
    void IncrementReleaseBlessTime(int n);
    // Adds to a value that lasts for the current run only, so it cannot be compared with
    // ReleaseBlessTime once the game has been restarted.
    void IncrementReleaseBlessValue(int n);
    void IncrementStarCountInCamp(int n);
    /// The current scene becomes the last one, also when the two are equal.
    void SetCurrentSceneType(SceneType scene);

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

}  // namespace torv::save
