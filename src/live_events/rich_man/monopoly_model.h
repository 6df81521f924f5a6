#pragma once
/// The board game's service model: it owns at most one game, builds it when the event's schedule
/// arrives, restores and saves it, renews its daily missions at 08:00 UTC, counts mission progress,
/// pays mission rewards in dice, runs the player's one pending action per update and, after the
/// end, mails the dice that are left.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "core/framework/events/subscriptions.h"
#include "live_events/models/model_manager.h"
#include "live_events/rich_man/monopoly_game.h"

namespace torv::core {
class BaseEvent;
}

namespace torv::live_events {

class HandledEventData;

enum class MonopolyMissionType : int { TypeDaily = 0, TypeSeason = 1 };

/// What the board-game screens, the shop, the bundles and the navigation bar ask of the model.
/// Without a game the reads answer an empty board (no tiles, 0): the board screen can still be
/// open in the second between an ended game's dismissal and its own closing.
class IMonopolyModel {
public:
    virtual ~IMonopolyModel() = default;
    /// A game exists and has not ended (true already in the warm-up).
    virtual bool IsGameActive() const = 0;
    virtual std::int64_t GameValidEndTime() const = 0;
    /// The game's group, 0 without a game.
    virtual int GameId() const = 0;
    virtual void SyncGame(const HandledEventData& schedule) = 0;
    virtual void RequestNormalDice() = 0;
    virtual void RequestAssignDice(int number) = 0;
    virtual void RequestGetDoubleLapReward() = 0;
    virtual void RequestSendAnalyzerProgress() = 0;
    virtual void RequestAcceptMissionReward(MonopolyMissionType type, const world::MissionInfo* mission) = 0;
    virtual bool AnyMissionCanReward() const = 0;
    virtual std::span<const MonopolyMapTile> GameTiles() const = 0;
    virtual int PawnSite() const = 0;
    virtual int LapCount() const = 0;
    virtual int LapRewardId() const = 0;
    virtual int LapRewardCount() const = 0;
    virtual float LapRewardCustomScale() const = 0;
    /// True without a game.
    virtual bool IsClaimedAdBundle() const = 0;
    virtual std::uint32_t GiftFlags() const = 0;
    virtual int DiceCount() const = 0;
    virtual int RemoteDiceCount() const = 0;
    virtual void AddDiceCount(int normal, int remote) = 0;
    virtual void SetGiftFlags(std::uint32_t flags) = 0;
    virtual void SetClaimedAdBundle() = 0;
    virtual std::span<const world::MissionInfo> DailyMissionInfos() const = 0;
    virtual std::span<const world::MissionInfo> MissionInfos() const = 0;
};

class MonopolyModel final : public IModel, public IMonopolyModel {
public:
    /// The dice items a leftover die is mailed as, and how long the mail keeps.
    static constexpr int kNormalDiceElement = 1910102, kRemoteDiceElement = 1910104;
    static constexpr std::int64_t kMailLifetime = 2'592'000;
    /// A game ended longer ago than this is dropped without mail.
    static constexpr std::int64_t kDismissWindow = 2'592'000;
    static constexpr std::string_view kMailTitle = "CampMail_EventBoardGame_Title",
                                      kMailContent = "CampMail_EventBoardGame_Cont";

    MonopolyModel();
    ~MonopolyModel() override;

    void Reload() override;
    void Archive() override;
    void Update(float deltaTime) override;
    void Startup() override;
    void Shutdown() override;

    bool IsGameActive() const override;
    std::int64_t GameValidEndTime() const override { return _game ? _game->ValidEndTime : 0; }
    int GameId() const override { return _game ? _game->GameId : 0; }
    void SyncGame(const HandledEventData& schedule) override;
    void RequestNormalDice() override;
    void RequestAssignDice(int number) override;
    void RequestGetDoubleLapReward() override;
    void RequestSendAnalyzerProgress() override;
    void RequestAcceptMissionReward(MonopolyMissionType type, const world::MissionInfo* mission) override;
    bool AnyMissionCanReward() const override;
    std::span<const MonopolyMapTile> GameTiles() const override;
    int PawnSite() const override { return _game ? _game->PawnSite : 0; }
    int LapCount() const override { return _game ? _game->LapCount : 0; }
    int LapRewardId() const override { return _game ? _game->LapRewardId() : 0; }
    int LapRewardCount() const override { return _game ? _game->LapRewardCount() : 0; }
    float LapRewardCustomScale() const override { return _game ? _game->LapRewardCustomScale() : 1; }
    bool IsClaimedAdBundle() const override { return !_game || _game->IsClaimedAdBundle; }
    std::uint32_t GiftFlags() const override { return _game ? _game->GiftFlags : 0; }
    int DiceCount() const override { return _game ? _game->DiceCount : 0; }
    int RemoteDiceCount() const override { return _game ? _game->RemoteDiceCount : 0; }
    void AddDiceCount(int normal, int remote) override;
    void SetGiftFlags(std::uint32_t flags) override;
    void SetClaimedAdBundle() override;
    std::span<const world::MissionInfo> DailyMissionInfos() const override;
    std::span<const world::MissionInfo> MissionInfos() const override;

    const MonopolyMapTile& GetGameTile(int id) const { return _game->MapTiles().at(static_cast<std::size_t>(id)); }
    /// The game itself, or null: for the rules that act on it directly and for tests.
    MonopolyGame* Game() { return _game.get(); }
    bool HasPendingRequest() const { return static_cast<bool>(_gameRequest); }

    /// Day index and expiry of the daily missions of a game that starts at `start`, at `now`.
    static std::pair<int, std::int64_t> DailyMissionDay(std::int64_t start, std::int64_t now);

private:
    void OnMissionEvent(const core::BaseEvent& e);
    void BuildDailyMission();
    void BuildMission();
    void DismissGame();
    void AcceptMissionReward(MonopolyMissionType type, const world::MissionInfo* mission);
    /// Pays a done, unrewarded mission: its die, the report, the count.
    void InnerTryAcceptMissionReward(world::MissionInfo& mission);
    void SeedMissions();

    std::unique_ptr<MonopolyGame> _game;
    std::function<void(MonopolyGame&)> _gameRequest;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::live_events
