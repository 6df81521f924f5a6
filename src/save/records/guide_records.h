#pragma once
/// How far the player has been led into the game: the opened features, the tutorial's state and
/// the saved states of instruction actions.
#include <map>
#include <vector>

#include "save/archive/archive_info.h"
#include "world/records/mission_info.h"

namespace torv::save {

/// One flag per feature, all closed for a new player.
class FeatureOpenInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.FeatureOpenInfo")

    bool IsDailyTradeOpen = false;
    bool IsDailyChestOpen = false;
    bool IsShopOpen = false;
    bool IsShopTradeOpen = false;
    bool IsShopBuildOpen = false;
    bool IsShopNpcOpen = false;
    bool IsShopResourceOpen = false;
    bool IsLevelOpen = false;
    bool IsChainOpen = false;
    bool IsBookOpen = false;
    bool IsCampQuestOpen = false;
    bool IsSaleButtonOpen = false;
    bool IsAutoCollectOpen = false;
    bool IsNpcEnduranceCost = false;
    bool IsFloatingOpen = false;
    bool IsActivityEntryOpen = false;
    bool CanAttendActivity = false;
    bool IsElementGuideOpen = false;
    bool IsDailyCheckinOpened = false;
    bool IsContinuousBundleOpened = false;
    bool IsParachuteBundleOpened = false;
    bool IsBattlePassOpened = false;
    bool IsFloatingAdOpened = false;

    /// Opens every feature (archives from before feature gates existed).
    void OpenAll();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// The tutorial's saved state.
class GuideInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.GuideInfo")

    bool OpenGuide = true;
    /// The guide step in progress; below 1 means none.
    int CurrentGuideId = -1;
    bool CurrentGuideIsForce = false;
    /// Guide group id -> done.
    std::map<int, bool> GuideMap;
    /// Guide id -> progress of the mission that guide waits for.
    std::map<int, world::MissionInfo> GuideMissions;

    void SetOpenGuide(bool open) { OpenGuide = open; }
    void SetCurrentGuideId(int id, bool forced) {
        CurrentGuideId = id;
        CurrentGuideIsForce = forced;
    }
    /// The forced flag stays.
    void ClearCurrentGuideId() { CurrentGuideId = 0; }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// Saved states of instruction actions (missions, shop tabs, capacities) and an NPC flag.
class InstructionInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.InstructionInfo")

    static constexpr int kMissionStates = 3;
    static constexpr int kShopStates = 4;

    bool IsNpcNormalPower = false;
    std::vector<bool> MissionState = std::vector<bool>(kMissionStates, false);
    std::vector<bool> ShopState = std::vector<bool>(kShopStates, false);
    /// By the number of the instruction action type.
    std::map<int, bool> CapacityStateDic;

    void SetNpcNormalPower(bool value) { IsNpcNormalPower = value; }
    /// True outside the array.
    bool GetMissionState(int index) const;
    void SetMissionState(int index, bool value);
    /// False outside the array.
    bool GetShopState(int index) const;
    void SetShopState(int index, bool value);
    bool GetCapacityState(int actionType) const;
    void SetCapacityState(int actionType, bool value) { CapacityStateDic[actionType] = value; }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

}  // namespace torv::save
