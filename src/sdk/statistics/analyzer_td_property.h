#pragma once
/// The lasting values of the statistics service: super properties (attached to every later event)
/// and the player's profile (user properties), kept current by full refreshes and by single-key
/// updates at the moment a tracked value changes.
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/statistics/stat_event.h"
#include "sdk/statistics/stat_value.h"

namespace torv::save {
class PlayerInfo;
}

namespace torv::sdk::AnalyzerTD {

struct SuperProperty {
    static constexpr std::string_view SuperPropertyDiamond = "diamond";
    static constexpr std::string_view SuperPropertyTimber = "timber";
    static constexpr std::string_view SuperPropertyCoin = "coin";
    static constexpr std::string_view SuperPropertyElfinChalices = "elfin_chalices";
    static constexpr std::string_view SuperPropertyWishStar = "wish_star";
    static constexpr std::string_view SuperPropertyElfNum = "elf_num";
    static constexpr std::string_view SuperPropertyElfinPower = "elfin_power";
    static constexpr std::string_view SuperPropertyElfinEndurance = "elfin_endurance";
    static constexpr std::string_view SuperPropertyScene = "scene";
    static constexpr std::string_view SuperPropertyTotalPlayTime = "play_time";

    static void InitSuperProperties();
    /// The key, then "play_time": every single-key update refreshes the play time too.
    static void SetSuperPropertyWithTime(std::string_view key, StatValue value);
    /// After a gain, with the new balance; a currency other than the three sets nothing.
    static void UpdateCurrency(EnumCode type, int value);
    static void UpdateUserPower();
    static void UpdateStar();
    static void UpdateNpcCount();
    static void UpdateDragonPower();
    static void UpdateCampNpcTotalEndurance();
    static void UpdateCurrentScene(std::string_view scene);
    static void UpdateUnlockedLandCount();
    static void UpdateUnlockedNpcChainCount();
    static void UpdateMaxLevel();
    /// Slots 0 to 2 of the loaded world's sub-missions.
    static void UpdateCampQuest(int index, int missionId);
    static void UpdateUnlockedFogCount(int unlockedFreeFogCount);
    static void UpdateChainMaxLevel(int chainId, std::string_view propertyName, int maxLevel);
};

struct UserProperty {
    static constexpr std::string_view UserPropertyDiamond = "current_diamond";
    static constexpr std::string_view UserPropertyMaxDiamond = "max_diamond";
    static constexpr std::string_view UserPropertyTimber = "current_timber";
    static constexpr std::string_view UserPropertyMaxTimber = "max_timber";
    static constexpr std::string_view UserPropertyCoin = "current_coin";
    static constexpr std::string_view UserPropertyMaxCoin = "max_coin";
    static constexpr std::string_view UserPropertyElfinChalices = "current_elfin_chalices";
    static constexpr std::string_view UserPropertyCurrentDiamondElement = "current_diamond_element";
    static constexpr std::string_view UserPropertyCurrentTimberElement = "current_timber_element";
    static constexpr std::string_view UserPropertyCurrentCoinElement = "current_coin_element";
    static constexpr std::string_view UserPropertyCurrentElfinEndurance = "current_elfin_endurance";
    static constexpr std::string_view UserPropertyMergeCount = "merge_count";
    static constexpr std::string_view UserPropertyMergeCountCamp = "camp_merge_count";
    static constexpr std::string_view UserPropertyForceWork = "force_work";
    static constexpr std::string_view UserPropertyForceWorkCamp = "camp_force_work";
    static constexpr std::string_view UserPropertyUnlockedFreeFogCount = "unlocked_fog";
    static constexpr std::string_view UserPropertyHealedLand = "healed_land";
    static constexpr std::string_view UserPropertyElfDiscovery = "elf_discovery";
    static constexpr std::string_view UserPropertyCampScore = "camp_score";
    static constexpr std::string_view UserPropertyDragonPower = "elfin_power";
    static constexpr std::string_view UserPropertyNpcCount = "elf_num";
    static constexpr std::string_view UserPropertyStarCount = "wish_star";
    static constexpr std::string_view UserPropertyCampFirstQuest = "camp_first_quest";
    static constexpr std::string_view UserPropertyCampSecondQuest = "camp_second_quest";
    static constexpr std::string_view UserPropertyCampThirdQuest = "camp_third_quest";
    static constexpr std::string_view UserPropertyMaxLevel = "max_level";

    /// The values of "login_status", by the way the player signed in.
    static constexpr std::string_view LoginStatusNone = "None";
    static constexpr std::string_view LoginStatusBuid = "Buid";
    static constexpr std::string_view LoginStatusGoogle = "Google";
    static constexpr std::string_view LoginStatusFacebook = "Facebook";
    static constexpr std::string_view LoginStatusApple = "Apple";

    static void UpdateUnlockedFogCount(int unlockedFreeFogCount);
    static void UpdateChainMaxLevel(int chainId, std::string_view propertyName, int maxLevel);
    /// The whole profile; nothing while the player data is not loaded.
    static void UpdateUserProperties();
    static void LastLoginTime();
    static void DebugFlagOnce();
    static void DeviceIDOnce();
    static void FirstLoginTimeOnce();
    static void FirstAdTimeOnce();
    static void AbTestTag(std::string_view tag);
    static void PlayNewEventAdd();
    static void LoginStatus(std::string_view status);
    static void ConversionValue(int value);
    /// The gem, wood and coin held by resource elements on the camp board.
    static void GetResElementValues(int& diamondValue, int& timberValue, int& coinValue);
};

struct SuperAndUserProperty {
    static void UpdateUnlockedFogCount();
    static void UpdateChainMaxLevel(int chainId);
};

struct Define {
    /// Chain id to the key of its highest level in the camp.
    static std::span<const std::pair<int, std::string_view>> ChainIdMapForMaxLevel();
    /// Chain id to its key in the daily snapshot, in sending order.
    static std::span<const std::pair<int, std::string_view>> ChainIdMapForUserSnapshot();
    static std::string_view MaxLevelKeyOf(int chainId);
};

/// Counts over the camp world and the player's records, as the reports read them.
struct Util {
    /// The player record the reports read: the loaded one, or the one a test gives.
    static save::PlayerInfo* Player();
    static void UsePlayerForTests(save::PlayerInfo* player) { _testPlayer = player; }

    static int GetCampNpcCountForAnalyze();
    static int GetCampNpcTotalRemainEndurance();
    static int GetCampSubmissionId(int index);
    static int GetCampMaxLevelIDByChain(int chainId);
    static int GetCampUserPower();
    static int GetCampStarCount();
    static int GetCampDragonPower();
    static int GetCampUnlockedFreeChunkCount();
    static int GetCampUnlockedLandCount();
    static int GetCampScore();
    static int GetUnlockedNpcChainCount();
    static int GetBiggestUnlockedMainLevelId();
    static int GetCurrentPlayingLevelId();
    /// Merges and forced collects of the behaviour records, everywhere or in the camp only.
    static int GetTotalMergeTime(bool campOnly);
    static int GetForceWorkTime(bool campOnly);
    /// How many of `id` the camp holds: NPCs wherever they stand, elements on healthy land.
    static int GetCountById(int id);
    /// One count per member of the chain, in member order; empty without a chain row.
    static std::vector<int> GetCountArrayByChainId(int chainId);
    static std::string_view ItemFromToAnalyzeString(EnumCode from);
    static std::string_view BoxTypeToAnalyzeString(EnumCode type);

private:
    static inline save::PlayerInfo* _testPlayer = nullptr;
};

}  // namespace torv::sdk::AnalyzerTD
