#pragma once
/// Rows of the design tables: levels, missions, the tutorial, activities and the board game.
/// Fields carry the column names; `Data` holds the rows by id in file order, `Get` one row or null.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design_data/tables/config_column.h"
#include "design_data/tables/table_enums.h"

namespace torv::design_data {

/// "level": normal and challenge levels.
struct ConfLevel : ConfigRow<ConfLevel> {
    static constexpr std::string_view kKey = "level";
    static std::span<const Column<ConfLevel>> Columns();

    std::int32_t ID = 0;
    design_data::LevelType LevelType{};
    std::string Map;
    std::string Name;
    std::string ChallengeName;
    std::string Icon;
    std::int32_t IconActorId = 0;
    float IconScale = 0;
    std::int32_t IconPosition = 0;
    std::string TemplateUse;
    std::int32_t TemplateInOrder = 0;
    std::string Music;
    bool IsExtraProduct = false;
    std::int32_t CommonPower = 0;
    bool Challenge = false;
    std::vector<std::int32_t> ChallengePower;
    std::int32_t RewardBoxShow = 0;
    std::vector<std::int32_t> RewardElementShow;
    float Scale = 0;
    std::vector<std::int32_t> Unlock;
    std::int32_t NextID = 0;
    std::int32_t FinishMission = 0;
    std::int32_t CommonMission1 = 0;
    std::int32_t CommonMission2 = 0;
    std::int32_t CommonMission3 = 0;
    std::vector<std::optional<ConfigIdCount>> CompleteElement;
    std::vector<std::int32_t> CompleteElementCount;
    std::vector<std::optional<ConfigProbCount>> CoreReward;
    std::vector<std::optional<ConfigProbCount>> FreeReward1;
    std::int32_t FreeRewardNum1 = 0;
    std::vector<std::optional<ConfigProbCount>> FreeReward2;
    std::int32_t FreeRewardNum2 = 0;
    std::vector<std::optional<ConfigProbCount>> CommonPayReward;
    std::int32_t CommonPayRewardNum = 0;
    std::int32_t LandPayRewardNum = 0;
    std::vector<std::optional<ConfigIdCount>> CommonBoxRewardProb;
    std::vector<std::optional<ConfigIdCount>> CommonWinReward;
    std::vector<std::int32_t> ChallengeTime;
    std::vector<std::optional<ConfigIdCount>> ChallengeReward;
};

/// "levelmap": segments of the scrolling level map; the map is built from the segments in file order, and a segment's
/// position is looked up by its template name.
struct ConfLevelMap : ConfigRow<ConfLevelMap> {
    static constexpr std::string_view kKey = "levelmap";
    static std::span<const Column<ConfLevelMap>> Columns();

    std::int32_t ID = 0;
    std::string Template;
    std::vector<float> PositionPort;
    std::vector<float> PositionLand;
};

/// "quest": missions of the camp, levels, events, the battle pass and the board game; a mission's progress record is
/// built from its row.
struct ConfQuest : ConfigRow<ConfQuest> {
    static constexpr std::string_view kKey = "quest";
    static std::span<const Column<ConfQuest>> Columns();

    std::int32_t ID = 0;
    bool isStar = false;
    std::string Name;
    std::string Des;
    std::string Icon;
    design_data::QuestType Type{};
    std::vector<std::int32_t> CertainID;
    std::vector<std::int32_t> ChainID;
    std::int32_t RequireCount = 0;
    std::int32_t Param = 0;
    std::int32_t RewardShow = 0;
    std::vector<std::optional<ConfigIdCount>> RewardGainProb;
    std::int32_t Skip = 0;
    std::int32_t NextID = 0;
    design_data::QuestGuideType GuideType{};
    std::vector<std::int32_t> GuideParam;
};

/// "guide": tutorial steps from the table (the guide groups themselves are built in code).
struct ConfGuide : ConfigRow<ConfGuide> {
    static constexpr std::string_view kKey = "guide";
    static std::span<const Column<ConfGuide>> Columns();

    std::int32_t ID = 0;
    std::int32_t GroupId = 0;
    std::int32_t StepId = 0;
    std::string TalkIcon;
    std::string TalkName;
    std::int32_t TalkGroupId = 0;
    std::string PointText;
    std::vector<float> PointTextPosition;
    std::int32_t FocusElementId = 0;
    std::int32_t FocusFogId = 0;
    std::int32_t Quest = 0;
    std::string QuestEffect;
    std::string QuestText;
    std::int32_t RestoreGuide = 0;
};

/// "talk": tutorial talk lines.
struct ConfTalk : ConfigRow<ConfTalk> {
    static constexpr std::string_view kKey = "talk";
    static std::span<const Column<ConfTalk>> Columns();

    std::int32_t ID = 0;
    std::int32_t GroupID = 0;
    std::int32_t Order = 0;
    std::string TalkText;
};

/// "event": the points activity: its world, looks, missions, point tiers, chests and bundles.
struct ConfEvent : ConfigRow<ConfEvent> {
    static constexpr std::string_view kKey = "event";
    static std::span<const Column<ConfEvent>> Columns();

    std::int32_t ID = 0;
    bool isOpen = false;
    std::string Map;
    float Scale = 0;
    std::string Name;
    std::string AdvertiseSkeleton;
    std::string UIResource;
    std::string UITemplate;
    std::string UIFont1;
    std::string UIFont2;
    std::int32_t Quest1 = 0;
    std::int32_t Quest2 = 0;
    std::int32_t Quest3 = 0;
    std::vector<std::optional<ConfigIdCount>> QuestReward;
    std::int32_t QuestNum = 0;
    std::vector<std::int32_t> RewardPoint;
    std::vector<std::int32_t> RewardElement;
    std::int32_t ChestPointReward = 0;
    std::int32_t Chest1 = 0;
    std::vector<std::int32_t> ChestPossibleReward1;
    std::int32_t Chest2 = 0;
    std::vector<std::int32_t> ChestPossibleReward2;
    std::int32_t Chest3 = 0;
    std::vector<std::int32_t> ChestPossibleReward3;
    std::int32_t Chest4 = 0;
    std::vector<std::int32_t> ChestPossibleReward4;
    std::int32_t ChargeBundle1 = 0;
    std::int32_t ChargeBundle2 = 0;
    std::int32_t ChargeBundle3 = 0;
    std::vector<std::optional<ConfigIdCount>> AdBundle;
    std::string AdBundleName;
    std::int32_t AdBundleValue = 0;
};

/// "eventlist": maps the event-list id that the game server sends with a scheduled event to the row that drives it.
struct ConfEventList : ConfigRow<ConfEventList> {
    static constexpr std::string_view kKey = "eventlist";
    static std::span<const Column<ConfEventList>> Columns();

    std::int32_t ID = 0;
    std::int32_t OriginalID = 0;
    design_data::OriginalSheet OriginalSheet{};
};

/// "eventparameter": parameters of the points activity; the game reads row 1.
struct ConfEventParameter : ConfigRow<ConfEventParameter> {
    static constexpr std::string_view kKey = "eventparameter";
    static std::span<const Column<ConfEventParameter>> Columns();

    std::int32_t ID = 0;
    std::int32_t ChestUnlock = 0;
    std::int32_t ChestResumeTime = 0;
    std::int32_t RewardSpinPrice = 0;
    std::vector<std::int32_t> RewardRespinPrice;
};

/// "eventelementquestup": upgradeable elements that progress through quest groups.
struct ConfEventElementQuestUp : ConfigRow<ConfEventElementQuestUp> {
    static constexpr std::string_view kKey = "eventelementquestup";
    static std::span<const Column<ConfEventElementQuestUp>> Columns();

    std::int32_t ID = 0;
    std::int32_t ElementChain = 0;
    std::int32_t FirstQuestGroup = 0;
};

/// "eventelementquestgroup": a group of quests of an upgradeable event element, and the group after it.
struct ConfEventElementQuestGroup : ConfigRow<ConfEventElementQuestGroup> {
    static constexpr std::string_view kKey = "eventelementquestgroup";
    static std::span<const Column<ConfEventElementQuestGroup>> Columns();

    std::int32_t ID = 0;
    bool IsWait = false;
    std::vector<std::int32_t> QuestGroup;
    std::vector<std::int32_t> QuestPoint;
    std::int32_t NextGroup = 0;
};

/// "eventpuzzlepic": pictures of the puzzle event.
struct ConfEventPuzzlePic : ConfigRow<ConfEventPuzzlePic> {
    static constexpr std::string_view kKey = "eventpuzzlepic";
    static std::span<const Column<ConfEventPuzzlePic>> Columns();

    std::int32_t ID = 0;
    std::vector<std::int32_t> FragmentID;
    std::int32_t PicSplitRow = 0;
    std::int32_t PicSplitCol = 0;
    std::string PicResource;
    std::string PicShowResource;
    std::vector<std::optional<ConfigIdCount>> RewardFinish;
    std::vector<std::optional<ConfigIdCount>> RewardRow;
    std::vector<std::optional<ConfigIdCount>> RewardCol;
};

/// "eventpuzzlegroup": a set of puzzle pictures with its reward.
struct ConfEventPuzzleGroup : ConfigRow<ConfEventPuzzleGroup> {
    static constexpr std::string_view kKey = "eventpuzzlegroup";
    static std::span<const Column<ConfEventPuzzleGroup>> Columns();

    std::int32_t ID = 0;
    std::vector<std::int32_t> PicID;
    std::string Resource;
    std::vector<std::int32_t> WaitTime;
    std::vector<std::optional<ConfigIdCount>> Reward;
};

/// "eventpuzzlefragement": a puzzle fragment and the quest that earns it.
struct ConfEventPuzzleFragement : ConfigRow<ConfEventPuzzleFragement> {
    static constexpr std::string_view kKey = "eventpuzzlefragement";
    static std::span<const Column<ConfEventPuzzleFragement>> Columns();

    std::int32_t ID = 0;
    std::int32_t Quest = 0;
};

/// "boardgamegroup": a season of the board game (dice on a loop of tiles).
struct ConfBoardGameGroup : ConfigRow<ConfBoardGameGroup> {
    static constexpr std::string_view kKey = "boardgamegroup";
    static std::span<const Column<ConfBoardGameGroup>> Columns();

    std::int32_t ID = 0;
    std::int32_t MapId = 0;
    std::optional<ConfigIdCount> RewardTurn1;
    std::int32_t RewardPaid1 = 0;
    float Scale1 = 0;
    std::optional<ConfigIdCount> RewardTurn2;
    std::int32_t RewardPaid2 = 0;
    float Scale2 = 0;
    std::optional<ConfigIdCount> RewardTurn3;
    std::int32_t RewardPaid3 = 0;
    float Scale3 = 0;
    std::optional<ConfigIdCount> RewardTurn;
    std::int32_t RewardPaid = 0;
    float Scale4 = 0;
    std::vector<std::optional<ConfigIdCount>> DailyMission1;
    std::vector<std::optional<ConfigIdCount>> DailyMission2;
    std::vector<std::optional<ConfigIdCount>> DailyMission3;
    std::vector<std::optional<ConfigIdCount>> CumulMission;
    std::vector<std::int32_t> ShopId;
    std::int32_t ChargeId1 = 0;
    std::optional<ConfigIdCount> Charge1RewardC1;
    std::optional<ConfigIdCount> Charge1RewardC2;
    std::optional<ConfigIdCount> Charge1RewardS1;
    std::optional<ConfigIdCount> Charge1RewardS2;
    std::int32_t ChargeId2 = 0;
    std::optional<ConfigIdCount> Charge2RewardC1;
    std::optional<ConfigIdCount> Charge2RewardC2;
    std::optional<ConfigIdCount> Charge2RewardS1;
    std::optional<ConfigIdCount> Charge2RewardS2;
    std::int32_t ChargeId3 = 0;
    std::optional<ConfigIdCount> Charge3RewardC1;
    std::optional<ConfigIdCount> Charge3RewardC2;
    std::optional<ConfigIdCount> Charge3RewardS1;
    std::optional<ConfigIdCount> Charge3RewardS2;
    std::vector<std::optional<ConfigIdCount>> AdBundle;
    std::string AdBundleName;
    std::int32_t AdBundleValue = 0;
};

/// "boardgamegrid": tiles of the board.
struct ConfBoardGameGrid : ConfigRow<ConfBoardGameGrid> {
    static constexpr std::string_view kKey = "boardgamegrid";
    static std::span<const Column<ConfBoardGameGrid>> Columns();

    std::int32_t ID = 0;
    std::string GridType;
    std::string RewardType;
    std::vector<std::optional<ConfigProbCount>> Reward;
};

/// "boardgamemap": a board.
struct ConfBoardGameMap : ConfigRow<ConfBoardGameMap> {
    static constexpr std::string_view kKey = "boardgamemap";
    static std::span<const Column<ConfBoardGameMap>> Columns();

    std::int32_t ID = 0;
    /// The column "template"; the name is a C++ keyword.
    std::string Template;
    std::vector<std::int32_t> MapGirdId;
};

}  // namespace torv::design_data
