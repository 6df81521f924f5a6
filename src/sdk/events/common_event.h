#pragma once
/// The game's common analytics events: start-up timing, screens and dialogs, level and activity
/// start and end, currency gains and spends, settings switches and the gem-shop page. Each carries
/// the session id first; all wait until the analytics services are ready, then go out in order.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "sdk/analytics/analytics_value.h"
#include "sdk/statistics/stat_event.h"

namespace torv::sdk {

class CommonEvent {
public:
    static constexpr AnalyticsPlatform Platform_Firebase_Brackwell = kFirebaseBrackwell;
    static constexpr AnalyticsPlatform Platform_Facebook = AnalyticsPlatform::Facebook;
    static constexpr AnalyticsPlatform Platform_Appsflyer = AnalyticsPlatform::AppsFlyer;
    static constexpr AnalyticsPlatform Platform_All = AnalyticsPlatform::All;

    /// The services are ready: waiting events go out from the next frame on, later ones at once.
    static void MarkAnalyzeReady();
    static bool IsReadyToSend() { return _isReadyToSend; }
    /// The session id: the UTC milliseconds at which it was first asked for, as text.
    static std::string GetSessionID();
    /// The next event starts a new session.
    static void ResetSessionID();

    static void Send(std::string_view name, AnalyticsArgs args, AnalyticsPlatform platform,
                     std::function<void()> callback = {});
    /// `probability` in percent; below 100 a fresh draw may drop the event (and its callback).
    static void SendWithProb(std::string_view name, AnalyticsArgs args, AnalyticsPlatform platform, int probability,
                             std::function<void()> callback = {});
    /// Sends the events that waited for the services. The SDK front calls it once a frame.
    static void Update();
    /// Events still waiting for the services.
    static std::size_t PendingCount();
    /// Back to the state of a new process: for tests.
    static void ResetForTests();

    /// Where the player stands, as the events report it: whether the camp, a level or an
    /// activity's world is loaded, the level and the activity being played, and how many of the
    /// unlocked levels were entered at least once. The start-up gives the answers
    /// (`GameLogic::Startup`); a question without one answers no, or 0.
    struct Whereabouts {
        bool (*isCampLoaded)() = nullptr;
        bool (*isLevelLoaded)() = nullptr;
        bool (*isActivityLoaded)() = nullptr;
        int (*currentLevelId)() = nullptr;
        int (*currentActivityId)() = nullptr;
        int (*playedLevelCount)() = nullptr;
    };
    static void SetWhereabouts(const Whereabouts& whereabouts);

    struct PerfMonitor {
        static constexpr std::string_view name = "perf_monitor";
        static constexpr std::string_view Step_Engine_Start = "engine_start";
        static constexpr std::string_view Step_Preload_Start = "preload_start";
        static constexpr std::string_view Step_Preload_Finish = "preload_finish";
        static constexpr std::string_view Step_Data_Start = "data_start";
        static constexpr std::string_view Step_Data_Finish = "data_finish";
        static constexpr std::string_view Step_Main_Create = "main_create";
        static constexpr std::string_view Step_Main_Enter = "main_enter";
        static constexpr std::string_view Report_Summary = "summary";

        static void Event(std::string_view step, float totalTimeSecond);
        /// Seconds since the application started.
        static void Event(std::string_view step);
        static void OnApplicationPause(bool paused);

        static inline float _lastPauseTimestamp = 0;
        static inline bool _isReboot = false;
        static inline bool _isLoadFinish = false;
        static inline float _loadingTotalPauseTime = 0;
    };

    struct FromSource {
        static constexpr std::string_view Source_From_Level_Map = "level_scr";
        static constexpr std::string_view Source_From_Level = "level_main_scr";
        static constexpr std::string_view Source_From_Camp = "camp_scr";
        static constexpr std::string_view Source_From_Elf_Shop = "elf_shop_dlg";
        static std::string_view GetSrcFrom();
        /// "elf_shop_dlg" when the gem shop was opened from the common shop.
        static std::string_view GetSrcFrom(EnumCode iapFromType);
    };

    struct Scene {
        static constexpr std::string_view Type_Splash = "splash_scr";
        static constexpr std::string_view Type_Level_Map = "level_main_scr";
        static constexpr std::string_view Type_Level = "level_scr";
        static constexpr std::string_view Type_Reward = "rew_get";
        static constexpr std::string_view Type_Camp = "camp_scr";
        static constexpr std::string_view Type_Activity = "activity_scr";
        static void Show(std::string_view type, std::string_view sceneID = {});
        static void Show(std::string_view type, int sceneID) { Show(type, std::to_string(sceneID)); }
    };

    struct Dialog {
        static constexpr std::string_view Type_ChestRoom = "chest_room_dlg";
        static constexpr std::string_view Type_TaskTotalStars = "stars_dlg";
        static constexpr std::string_view Type_LackOfPower = "no_chalices_dlg";
        static constexpr std::string_view Type_FullPower = "full_chalices_dlg";
        static constexpr std::string_view Type_LevelInfo = "level_info_dlg";
        static constexpr std::string_view Type_LevelStart = "level_start_dlg";
        static constexpr std::string_view Type_LevelEnd = "level_end_dlg";
        static constexpr std::string_view Type_CampInfo = "camp_info_dlg";
        static constexpr std::string_view Type_ViewCoin = "coins_dig";
        static constexpr std::string_view Type_ViewWood = "timbers_dlg";
        static constexpr std::string_view Type_ElfBook = "elf_book";
        static constexpr std::string_view Type_Chain = "discovery";
        static constexpr std::string_view Type_Setting = "game_settings_dlg";
        static constexpr std::string_view Type_ElfShop = "elf_shop_dlg";
        static constexpr std::string_view Type_ActivityWarmUp = "activity_pre_dlg";
        static constexpr std::string_view Type_Activity = "activity_start_dlg";
        /// `gameId` 0: the level or activity being played, if any.
        static void Show(std::string_view type, bool isByClick, int gameId = 0);
        static std::string _GetCurrentGameID();
    };

    struct SettingSwitch {
        static constexpr std::string_view Switch_Music = "music";
        static constexpr std::string_view Switch_Sound = "sound";
        static constexpr std::string_view Switch_Notification = "notification";
        static constexpr std::string_view Switch_Overlap = "overlap";
        static constexpr std::string_view Switch_Combo = "combo";
        static constexpr std::string_view Switch_TapConfirm = "tapconfirm";
        static constexpr std::string_view Switch_Prefer5 = "prefer5";
        static void Switch(std::string_view switchName, bool isOn);
    };

    struct LevelStart {
        static constexpr std::string_view PlayType_Continue = "continue";
        static constexpr std::string_view PlayType_New = "new";
        static constexpr std::string_view PlayType_Again = "again";
        static void PlayNormal(int levelID, std::string_view playType, int needPower, int playCount);
        static void PlayChallenge(int levelID, std::string_view playType, int needPower, int limitTime, int playCount,
                                  int passCount);
        static int _GetPlayedLevelCount();
    };

    struct LevelEnd {
        /// `exitType`: Quit 0, Failure 1, Success 2, ToLevelMap 3, ToCamp 4, Reset 5.
        static void ExitNormal(int levelID, EnumCode exitType, int levelScore, int levelDuration, int starNum);
        static void ExitChallenge(int levelID, EnumCode exitType, int passCount, int levelScore, int timeLimit,
                                  int levelDuration);
        static std::string_view ResultOf(EnumCode exitType);
    };

    struct ActivityStart {
        static void Enter(int activityID, int enterCount, EnumCode fromType);
    };

    struct ActivityEnd {
        static void Progress(int activityID, int score, int mergeCount, int forceWorkCount, int healedLand,
                             int timeSpend, int rewardReachCount, int starCount);
    };

    struct PropResource {
        /// A gain; nothing is sent for an amount of 0 or less.
        static void Get(int elementId, EnumCode sourceType, EnumCode curType, int add, int total);
        static void Use(int sourceId, EnumCode sourceType, EnumCode curType, int useValue, int total);
        static std::string_view PropName(EnumCode curType);
        static std::string_view SourceName(EnumCode sourceType);
    };

    struct DiamondShopPage {
        static void Show(EnumCode iapFromType);
        static void Click(int shopChargeId, EnumCode iapFromType);
        static void Reset(std::string_view transactionID = {});
        static std::string GetPayID(std::string_view transactionID = {});

        static inline std::int64_t _payid = 0;
        static inline std::map<std::string, std::int64_t, std::less<>> _transactionIDRecords;
    };

private:
    static inline bool _isReadyToSend = false;
    static inline std::int64_t _sessionID = 0;
};

}  // namespace torv::sdk
