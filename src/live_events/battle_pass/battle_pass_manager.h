#pragma once
/// The battle pass: a season the game server announces, with daily, weekly and season missions
/// whose points climb a ladder of tiers. Each tier pays a free reward and, with the paid ticket,
/// paid rewards; points beyond the last tier buy bonus rewards. All its time is server time.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "design_data/tables/config_values.h"
#include "world/records/mission_info.h"

namespace torv::save {
class BattlePassInfo;
struct BattlePassData;
struct HttpResponse;
class HttpRequestAbstract;
}  // namespace torv::save
namespace torv::core {
class BaseEvent;
class FeatureOpenEvent;
class IAPPurchasesEvent;
class ServerTimeRequestedEvent;
}  // namespace torv::core
namespace torv::design_data {
struct ConfBattlePass;
struct ConfBattlePassTier;
}  // namespace torv::design_data

namespace torv::live_events {

enum class BattlePassStatus : int {
    None = 0,
    NotRequested = 1,
    ServerTimeNotValidated = 2,
    BeforeStart = 3,
    OutOfVersion = 4,
    InvalidBattlePassId = 5,
    InProgress = 6,
    Finished = 7
};

class BattlePassManager {
public:
    using Status = BattlePassStatus;
    using IdCount = design_data::ConfigIdCount;

    static constexpr int DailyMissionUpdateClock = 8;
    /// Days of the week count from Sunday 0.
    static constexpr int WeekMissionUpdateWeek = 1;
    static constexpr int WeekMissionUpdateClock = 8;
    static constexpr std::int64_t kMailTimeToLive = std::int64_t{30} * 86400;
    static constexpr std::string_view kOrbName = "Element_LootOrb_EventReward";
    static constexpr std::string_view kMailTitle = "CampMail_BattlePassReward_Title";
    static constexpr std::string_view kMailContent = "CampMail_BattlePassReward_Cont";
    /// Seconds between the automatic opening's wait and the pass screen.
    static constexpr float kDisplayDelay = 0.7f;

    // --- Season ----------------------------------------------------------------------------------
    /// Keeps the record (none leaves the pass idle), listens, and asks for the season.
    static void Startup(save::BattlePassInfo* info);
    static void Tick(float deltaTime);
    static void Shutdown();

    static BattlePassStatus GetBattlePassStatus();
    /// Asks the server for the current season, unless one was accepted or a request is on its way.
    static void Request();
    /// Opens the pass screen once per season, in the camp.
    static void CheckDisplayUI();
    static int GetBattlePassID();
    /// The server season's start and end; 0 without a season.
    static std::int64_t GetStartTimeStamp();
    static std::int64_t GetEndTimeStamp();
    static bool HasTicket();
    static void ActiveTicket();

    /// The season reply as it arrived: the request's handle is forgotten first.
    static void OnSeasonResponse(const save::HttpResponse& response);
    /// The first daily and weekly refresh after a given refresh time.
    static std::int64_t NextDailyRefresh(std::int64_t lastUpdate);
    static std::int64_t NextWeeklyRefresh(std::int64_t lastUpdate);
    /// Seconds the chosen mission list still runs: the season's end, or the list's next refresh.
    static std::int64_t SeasonRemainSeconds();
    static std::int64_t DailyRemainSeconds();
    static std::int64_t WeekRemainSeconds();
    static const design_data::ConfBattlePass* GetConfig();
    static const design_data::ConfBattlePassTier* GetTier(int level);

    // --- Missions --------------------------------------------------------------------------------
    static void UpdateDailyMissions();
    static void UpdateWeekMissions();
    static void UpdateSeasonMissions();
    static int GetDailyMissionCount();
    static int GetWeekMissionCount();
    static int GetSeasonMissionCount();
    static std::vector<world::MissionInfo> GetAllDailyMission();
    static std::vector<world::MissionInfo> GetAllWeekMission();
    static std::vector<world::MissionInfo> GetAllSeasonMission();
    static std::optional<world::MissionInfo> GetDailyMission(int index);
    static std::optional<world::MissionInfo> GetWeekMission(int index);
    static std::optional<world::MissionInfo> GetSeasonMission(int index);
    static void ClaimDailyMissionReward(int index);
    static void ClaimWeakMissionReward(int index);
    static void ClaimSeasonMissionReward(int index);
    static void ClaimAllDailyMissions();
    static void ClaimAllWeekMissions();
    static int ClaimableDailyMissionRewardCount();
    static int ClaimableWeekMissionRewardCount();
    static int ClaimableSeasonMissionRewardCount();
    /// Claimable daily, weekly and season mission rewards.
    static int ClaimableMissionRewardCount();

    // --- Points and tiers ------------------------------------------------------------------------
    static void AddPoint(int value, std::string_view reason, std::string_view reasonDetail);
    static int GetPoint();
    /// The last tier fully paid by `point` (-1 before the first), the points toward the next tier
    /// and what it needs; at the last tier, the points beyond the ladder and the last tier's need.
    static int CalculateLevelByPoint(int point, int& remainPoint, int& needPoint);
    static int GetCurrentLevel(int& currentLevelPoints, int& currentLevelNeedPoints);
    static int GetCurrentLevel();
    static int GetLevelCount();
    /// Buys the next tier for gems; nothing when the gems fall short or the last tier is reached.
    static void SkipToNextLevel();

    // --- Tier rewards ----------------------------------------------------------------------------
    static bool IsClaimedRewardFree(int level);
    static bool IsClaimedRewardPass(int level);
    static void SetClaimedRewardFree(int level);
    static void SetClaimedRewardPass(int level);
    static bool ClaimLevelRewardFree(int level, std::vector<IdCount>& rewards, bool analyze);
    static bool ClaimLevelRewardPass(int level, std::vector<IdCount>& rewards, bool analyze);
    static bool ClaimAllRewards(std::vector<IdCount>& rewards);
    /// The lowest reached tier with something unclaimed that the player may take.
    static bool HasClaimableLevel(int& level);
    /// Unclaimed rewards of the tiers reached, plus the bonus rewards earned.
    static int ClaimableLevelRewardCount();
    static std::vector<IdCount> GetPassRewards(int level);

    // --- Bonus rewards ---------------------------------------------------------------------------
    static int GetExtraPoints();
    static int GetExtraRewardCount();
    static int GetClaimedExtraRewardCount();
    static bool ClaimExtraReward(std::optional<IdCount>& rewardToDisplay, bool analyze);

    static void AnaLogUserStatus();

    // --- Developer tools (only while the season runs) --------------------------------------------
    static void CompleteDailyMissionDebug(int index);
    static void CompleteWeekMissionDebug(int index);
    static void CompleteSeasonMissionDebug(int index);
    static void AddPointDebug(int value);
    static void ActiveTicketDebug();
    static void DeActiveTicketDebug();

    /// Back to the state of a new process: for tests.
    static void ResetForTests();

private:
    /// Joins the mission registry, which calls its owners by member function.
    struct Listener {
        void OnMissionEvent(const core::BaseEvent& evt) { BattlePassManager::OnMissionEvent(evt); }
    };

    static void Validate();
    static void MailLeftovers();
    static void OnMissionEvent(const core::BaseEvent& evt);
    static void OnPurchase(const core::IAPPurchasesEvent& evt);
    static void OnServerTime(const core::ServerTimeRequestedEvent& evt);
    static void OnFeatureOpen(const core::FeatureOpenEvent& evt);
    static void PushTierRewards(std::span<const IdCount> rewards);
    static int PayExtraRewards();

    static inline save::BattlePassInfo* _info = nullptr;
    static inline bool _isRequestSuccess = false;
    static inline std::shared_ptr<save::BattlePassData> _requestedBattlePassData;
    static inline std::shared_ptr<save::HttpRequestAbstract> _request;
    static inline BattlePassStatus _lastStatus = BattlePassStatus::None;
    static inline float _timer = 0;
    static inline std::unique_ptr<Listener> _listener;
};

}  // namespace torv::live_events
