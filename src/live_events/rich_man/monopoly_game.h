#pragma once
/// The rules of one board-game instance: a ring of tiles read from the board tables, a pawn that
/// goes round it, normal dice that roll 1 to 5 and remote dice whose number the player picks,
/// tile behaviours that react as the pawn leaves, crosses or lands on a tile, and a lap reward
/// (with a gem-paid second copy) each time the pawn comes home to the start tile. A round gives a
/// list of steps with commands that the board screen plays back one by one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/events/base_event.h"
#include "design_data/tables/config_values.h"
#include "world/records/mission_info.h"

namespace torv::design_data {
struct ConfBoardGameGroup;
}
namespace torv::save {
class MonopolyGameArchiveInfo;
}

namespace torv::live_events {

/// One byte of flags: what a tile's behaviour made of the pawn's visit.
enum class TileBehaviorResult : std::uint8_t { ResultNoThing = 0, ResultBlock = 1, ResultLapConclusion = 128 };
constexpr TileBehaviorResult operator|(TileBehaviorResult a, TileBehaviorResult b) {
    return static_cast<TileBehaviorResult>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Has(TileBehaviorResult set, TileBehaviorResult flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

enum class CommandType : int { TypeRefreshTile = 0, TypeGetReward = 1, TypeLapConclusion = 2 };

/// What the board screen does at one point of a step's playback.
class IStepCommand {
public:
    virtual ~IStepCommand() = default;
    virtual CommandType CmdType() const = 0;
};
/// The tile now shows its reward as taken.
struct RefreshTileCommand final : IStepCommand {
    explicit RefreshTileCommand(int tileId) : TileId(tileId) {}
    CommandType CmdType() const override { return CommandType::TypeRefreshTile; }
    int TileId;
};
/// A reward flies from a tile into the reward tray.
struct GetRewardCommand final : IStepCommand {
    GetRewardCommand(int id, int count, int fromTileId) : RewardId(id), RewardCount(count), FromTileId(fromTileId) {}
    CommandType CmdType() const override { return CommandType::TypeGetReward; }
    int RewardId, RewardCount, FromTileId;
};
/// A lap ends: its reward, and the gems a second copy costs.
struct LapConclusionCommand final : IStepCommand {
    LapConclusionCommand(int id, int count, int doublePrice)
        : RewardId(id), RewardCount(count), RewardDoublePrice(doublePrice) {}
    CommandType CmdType() const override { return CommandType::TypeLapConclusion; }
    int RewardId, RewardCount, RewardDoublePrice;
};
using StepCommands = std::vector<std::shared_ptr<const IStepCommand>>;

class MonopolyMapTile;

/// How a tile reacts to the pawn. Each hook may add commands to the step's pre and post lists.
class BaseTileBehavior {
public:
    virtual ~BaseTileBehavior() = default;
    /// Prepares the tile for a new lap.
    virtual void ResetTile(MonopolyMapTile&) {}
    virtual TileBehaviorResult OnPawnCross(MonopolyMapTile&, StepCommands&, StepCommands&) {
        return TileBehaviorResult::ResultNoThing;
    }
    virtual TileBehaviorResult OnPawnReached(MonopolyMapTile&, StepCommands&, StepCommands&) {
        return TileBehaviorResult::ResultNoThing;
    }
    virtual void OnPawnLeaved(MonopolyMapTile&, StepCommands&, StepCommands&) {}
};

/// The start tile: the pawn stops on it whenever it gets there, and the lap ends.
class StartTileBehavior final : public BaseTileBehavior {
public:
    void ResetTile(MonopolyMapTile& tile) override;
    TileBehaviorResult OnPawnCross(MonopolyMapTile&, StepCommands&, StepCommands&) override {
        return TileBehaviorResult::ResultBlock;
    }
    TileBehaviorResult OnPawnReached(MonopolyMapTile&, StepCommands&, StepCommands&) override {
        return TileBehaviorResult::ResultLapConclusion;
    }
};

/// A tile that draws one reward per lap from its weighted candidates and pays it to the pawn that
/// stops on it.
class RewardTileBehavior final : public BaseTileBehavior {
public:
    RewardTileBehavior(std::vector<design_data::ConfigProbCount> candidates, std::string tileType);
    /// One candidate of weight 1.
    RewardTileBehavior(int elementId, int count);

    void ResetTile(MonopolyMapTile& tile) override;
    TileBehaviorResult OnPawnReached(MonopolyMapTile& tile, StepCommands& pre, StepCommands& post) override;

    /// The candidate a draw of r (1 to the sum of the weights) lands on.
    const design_data::ConfigProbCount& Pick(int r) const;
    int AllWeight() const { return _allWeight; }

private:
    std::vector<design_data::ConfigProbCount> _candidates;
    int _allWeight = 0;
    std::string _tileType;
};

class MonopolyMapTile {
public:
    static constexpr std::string_view kCommon = "Common", kStart = "Start";

    int Id = 0;
    int TileRewardId = 0;
    int TileRewardCount = 0;
    /// The reward of this lap was taken.
    bool TileRewardGotFlag = false;
    std::string TileType{kCommon};
    int Next = 0;
    const std::vector<std::shared_ptr<BaseTileBehavior>>& Behaviors() const { return _behaviors; }
    void AddBehavior(std::shared_ptr<BaseTileBehavior> behavior) { _behaviors.push_back(std::move(behavior)); }

private:
    std::vector<std::shared_ptr<BaseTileBehavior>> _behaviors;
};

struct GameLapReward {
    int rewardId = 0;
    int rewardCount = 0;
    int rewardDoublePrice = 0;
    float rewardCustomScale = 1;
};

/// One step of a round: the tile it reaches and what the screen shows on the way.
struct RoundStep {
    int ToId = 0;
    StepCommands PreCommands, PostCommands, FinalCommands;
};

/// A round was played: where the pawn stopped, the number, and the steps.
class MonopolyRoundEvent final : public core::BaseEvent {
    TORV_EVENT_NAME(MonopolyRoundEvent)
    MonopolyRoundEvent(int targetId, int diceNumber, std::vector<RoundStep> steps)
        : BaseEvent(kEventName), TargetId(targetId), DiceNumber(diceNumber), Steps(std::move(steps)) {}
    const int TargetId;
    const int DiceNumber;
    const std::vector<RoundStep> Steps;
};

struct GameUtils {
    /// The group's four lap rewards, the fourth repeated for every later lap.
    static std::vector<GameLapReward> ReadLapRewards(const design_data::ConfBoardGameGroup& group);
};

class MonopolyGame {
public:
    static constexpr int kMaxDiceNumber = 5;
    static constexpr std::string_view kDiceNormal = "normal", kDiceControl = "control";

    /// A new game: one free die, the pawn on the start tile, the first lap drawn.
    MonopolyGame(std::string runtimeId, int gameId, std::int64_t validStartTime, std::int64_t validEndTime);
    /// A saved game; its tiles are drawn again.
    explicit MonopolyGame(const save::MonopolyGameArchiveInfo& saved);

    void GoDiceAndRound();
    void GoRemoteRound(int number);
    void GoRound(int diceNumber, std::string_view diceTypeForAnalyzer);
    void RefreshMap(bool newLap);
    void AwardDoubleLapReward();
    void AddDiceCount(int normal, int remote);
    void SetGiftFlags(std::uint32_t flag) { GiftFlags |= flag; }
    void SetClaimedAdBundle() { IsClaimedAdBundle = true; }
    static void AttachStepCommands(StepCommands& pre, StepCommands& post, const StepCommands& preAdditions,
                                   const StepCommands& postAdditions);

    MonopolyMapTile& GetTile(int id) { return _mapTiles.at(static_cast<std::size_t>(id)); }
    const std::vector<MonopolyMapTile>& MapTiles() const { return _mapTiles; }
    int LapRewardId() const { return _curLapReward.rewardId; }
    int LapRewardCount() const { return _curLapReward.rewardCount; }
    float LapRewardCustomScale() const { return _curLapReward.rewardCustomScale; }
    int LapRewardDoublePrice() const { return _curLapReward.rewardDoublePrice; }
    bool HasLastLapReward() const { return _lastLapReward.has_value(); }

    void WriteTo(save::MonopolyGameArchiveInfo& saved) const;

    std::int64_t ValidStartTime = 0;
    std::int64_t ValidEndTime = 0;
    int PawnSite = 0;
    int DiceCount = 1;
    int RemoteDiceCount = 0;
    std::string GameRuntimeId;
    int GameId = 0;
    int MapId = 0;
    int LapCount = 0;
    std::int64_t DailyMissionValidTime = 0;
    std::vector<world::MissionInfo> DailyMissionInfos;
    std::vector<world::MissionInfo> SeasonMissionInfos;
    std::uint32_t GiftFlags = 0;
    bool IsClaimedAdBundle = false;

    int _baseSeed = 0;
    int _usedDiceCount = 0;
    int _usedRemoteDiceCount = 0;
    int _completeMissionCount = 0;

private:
    void BuildTiles();
    void PushLapRewardOrb(const GameLapReward& reward) const;

    std::vector<MonopolyMapTile> _mapTiles;
    std::vector<GameLapReward> _lapRewards;
    GameLapReward _curLapReward;
    std::optional<GameLapReward> _lastLapReward;
};

}  // namespace torv::live_events
