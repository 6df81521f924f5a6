#pragma once
/// The growth and status events: one-parameter events, the player-status records "u_status", the
/// early-progress milestones for the attribution service and the social network, and a debug
/// report. Also the keys of the analytics user and game properties that other areas set.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torv::design_data {
struct ConfigIdCount;
}

namespace torv::sdk {

class Analyzer {
public:
    /// The current scene: a level id as text (0 the camp), or "Map" on the level map.
    static inline std::string Scene = "unknown";

    static void Send(std::string_view eventName, std::string_view key);
    static void Send(std::string_view eventName, std::string_view key, std::string_view value);

    struct Debug {
        static constexpr std::string_view Name = "debug_report";
        static void Report(std::string_view key, std::string_view value);
    };

    struct ServerAnalyzeUserData {
        static constexpr std::string_view Name = "ServerAnalyzer";
        static void SendData(bool success);
    };

    /// Records of the player's status, each one "u_status" event with one parameter.
    struct UserStatus {
        static constexpr std::string_view Name = "u_status";
        static void Currency(int coin, int wood, int gem);
        static void Capacity(int coinMax, int woodMax, int gemMax);
        static void UnlockFog(int free, int paid1, int paid2, int paid3);
        static void Level(int max, int current);
        static void Mission(int mission1, int mission2, int mission3);
        static void ChainNpcOwn(int chain, std::span<const int> levelCount);
        static void ChainElementOwn(int chainId, std::span<const int> levelCount);
    };

    /// Early-progress milestones.
    struct Aeo {
        static constexpr int FlowerId3 = 1001401;
        static constexpr int FlowerId4 = 1001501;
        static constexpr int FlowerId5 = 1001601;
        static constexpr int FlowerId6 = 1001701;
        static constexpr int FlowerId7 = 1001801;
        static constexpr int GuideLevelCount = 3;
        static constexpr std::string_view CustomKeyDay1MergeFlower5 = "grt_1r_merge_flower5_1d";
        static constexpr std::string_view CustomKeyDay1MergeFlower6 = "grt_1r_merge_flower6_1d";
        static constexpr std::string_view CustomKeyDay3MergeFlower6 = "grt_3r_merge_flower6_3d";
        static constexpr std::string_view CustomKeyDay3MergeFlower7 = "grt_3r_merge_flower7_3d";
        static constexpr std::string_view CustomKeyDay1FinishLevel5 = "grt_1r_finish_level5_1d";
        static constexpr std::string_view CustomKeyDay1FinishLevel8 = "grt_1r_finish_level8_1d";
        static constexpr std::string_view CustomKeyDay3FinishLevel8 = "grt_3r_finish_level8_3d";
        static constexpr std::string_view CustomKeyDay3FinishLevel10 = "grt_3r_finish_level10_3d";
        static constexpr std::string_view CustomKeyDay3FinishLevel13 = "grt_3r_finish_level13_3d";

        /// The checks after a merge whose product is `elementId`, and after a level is passed.
        static void Merge(int elementId);
        static void PassLevel(int levelId);

        static void MergeFlower4First();
        static void MergeFlower5First();
        static void MergeFlower6First();
        static void GuideStepAllNpcSleep();
        static void GuideFinishLevel3();
        static void MergeFlower5Day1();
        static void MergeFlower6Day1();
        static void MergeFlower6Day3();
        static void MergeFlower7Day3();
        static void FinishLevel5Day1();
        static void FinishLevel8Day1();
        static void FinishLevel8Day3();
        static void FinishLevel10Day3();
        static void FinishLevel13Day3();
    };

    struct UserProperties {
        static constexpr std::string_view AbTestGroupId = "abTestGroupId";
        static constexpr std::string_view AbTestLanguage = "abTestLanguage";
        static constexpr std::string_view AbTestTagKey = "abTestTag";
        static constexpr std::string_view AbTestTagPlusKey = "abTestTagPlus";
        static constexpr std::string_view AdsAbTest = "ads_ab_test";
        static constexpr std::string_view MediaSource = "media_source";
        static constexpr std::string_view Campaign = "campaign";
        static constexpr std::string_view AfSiteId = "af_siteid";
        static constexpr std::string_view AfStatus = "af_status";
        static constexpr std::string_view CampaignId = "campaign_id";
        static constexpr std::string_view AdSetId = "adset_id";
        static constexpr std::string_view AdId = "ad_id";
        static constexpr std::string_view CostCentsUsd = "cost_cents_USD";
        static constexpr std::string_view AfChannel = "af_channel";
    };

    struct GameProperties {
        static constexpr std::string_view GameScene = "scene";
        static constexpr std::string_view Gender = "gender";
        static constexpr std::string_view Age = "age";
        static constexpr std::string_view GamePlay = "game_play";
        static constexpr std::string_view GameDay = "active_day";
    };

    /// Each element as decimal text followed by ",".
    static std::string CombineArray(std::span<const int> values);
    static std::string CombineArray(std::span<const std::string> values);
    /// "key_value," per entry, in the map's order.
    static std::string CombineDictionary(std::span<const std::pair<int, int>> entries);
    static std::string CombineDictionary(std::span<const std::pair<int, std::string>> entries);
    static std::string CombineIdCountsList(std::span<const design_data::ConfigIdCount> items);
    /// Counts each id (first occurrence fixes the order) as "id_count,".
    static std::string CombineEntityList(std::span<const int> ids);
    /// (id, count) pairs summed per id; empty for fewer than two entries. A last unpaired entry is
    /// ignored.
    static std::string CombineElementCountList(std::span<const int> pairs);
};

}  // namespace torv::sdk
