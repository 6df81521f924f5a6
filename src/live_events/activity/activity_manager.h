#pragma once
/// The timed points activity: the server names it, `ActivityManager` keeps the saved record in step
/// with it, works out its status once a second, opens its screens by itself and moves the player
/// in and out of its world. The rules of its points and rewards are `ActivityDataHandler`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "design_data/tables/config_values.h"
#include "live_events/activity/activity_data_handler.h"

namespace torv::core {
class AssetUri;
class FeatureOpenEvent;
class IAPPurchasesEvent;
}  // namespace torv::core
namespace torv::save {
class ActivityInfo;
struct HttpResponse;
}  // namespace torv::save

namespace torv::live_events {

class ActivityController;
class HandledEventData;

enum class ActivityStatus : int {
    None = 0,
    NotRequested = 1,
    ServerTimeNotValidated = 2,
    BeforeWarmUp = 3,
    OutOfVersion = 4,
    InvalidActivityId = 5,
    InWarmUp = 6,
    InProgress = 7,
    Finished = 8
};
/// The activity's place in time, by one clock or the other.
enum class TimeStatus : int { BeforeWarmUp = 0, InWamUp = 1, InProgress = 2, Finished = 3 };
/// Where the player entered the activity world from: the navigation entry or a dialog.
enum class EnterFromType : int { Entrance = 0, Alert = 1, Auto = Alert };

class ActivityManager {
public:
    /// Seconds before the start during which the activity is announced.
    static constexpr std::int64_t WarmUpDuration = 172800;
    /// Seconds after the saved end during which the point reward may still be settled on screen.
    static constexpr std::int64_t DispatchRewardDuration = 259200;

    static void Startup();
    static void Tick(float dt);
    static void Shutdown();

    // --- Server and status ----------------------------------------------------------------------
    /// Asks the server for the current event, unless a request is pending or one already succeeded.
    static void RequestActivity();
    /// The answer of the event request. Only a readable success counts: a failed or unreadable
    /// answer leaves the manager unrequested, free to ask again, and never settles anything.
    static void OnEventResponse(const save::HttpResponse& response);
    static ActivityStatus GetActivityStatus();
    /// By the device clock; BeforeWarmUp without a requested event.
    static TimeStatus GetActivityLocalTimeStatus();
    /// The time status of an event running from `start` to `end` at `now`.
    static TimeStatus TimeStatusAt(std::int64_t start, std::int64_t end, std::int64_t now);
    /// Its entry shows: warming up or running, also by the device clock without server time.
    static bool IsActivityEntryCanShow();
    /// Its bundles may be offered: running, with its entry feature open.
    static bool IsActivityBundleCanShow();
    /// Within 72 h of the saved end, by the server clock when it is known, else the device's.
    static bool IsCurrentActivityInDispatchRewardDuration();
    /// Seconds of the requested event; 0 without one.
    static std::int64_t GetActivityStartTimeStamp();
    static std::int64_t GetActivityEndTimeStamp();
    /// Seconds to the start and to the end; 0 without event data, negative once passed.
    static std::int64_t GetActivityComingTime();
    static std::int64_t GetActivityEndingTime();
    /// The activity of the saved record: the last one the player saw; below 1 before the first.
    static int GetCurrentActivityId();
    static int GetActivityId() { return GetCurrentActivityId(); }
    /// The charge of bundle 1, 2 or 3 of the saved activity, 0 without one.
    static int GetActivityBundleChargeId(int index);
    /// The server's current activity, or null.
    static const HandledEventData* GetRequestedEventData();

    // --- Screens and scene ----------------------------------------------------------------------
    /// The activity's entry screen, once per process unless forced.
    static void OnAutoOpenActivityEnterUI(bool forceShow);
    /// Queues the settlement of an attended activity that has ended and is not yet settled.
    static void CheckOpenActivityFinishUI();
    static void SwitchSceneToActivity(EnterFromType fromType, bool isAutoOpen);
    static void SwitchSceneExitActivity();
    /// The back key inside the activity world: leaves it.
    static void OnBackClick() { SwitchSceneExitActivity(); }
    /// The running visit of the activity world, or null.
    static ActivityController* GetController();

    // --- Design data of the saved activity ------------------------------------------------------
    static int GetActivityRewardIdByTier(int index);
    /// The gem price of a spin: the first spin, then the respins, the last one repeating.
    static int GetSpinPrice(int times);
    static void GetActivityBundleChargeId(int& c1, int& c2, int& c3);
    static std::vector<design_data::ConfigIdCount> GetActivityAdBundleRewards();
    /// Chest index 1 to 3 are the paid chests; any other index is the free one.
    static std::vector<int> GetChestPossibleRewards(int index);
    static int GetActivityChestBoxId(int index);
    static int GetActivityChestElementId(int index);
    static int GetActivityChestElementPrice(int index);
    static int GetChestCertainRewards();
    static std::string GetActivityName();
    static std::string GetActivityResourcePath();
    static const core::AssetUri* GetActivityPointIconUri();
    static const core::AssetUri* GetActivityBg1();
    static const core::AssetUri* GetActivityBg2();
    static const core::AssetUri* GetActivityRibbon();
    static const core::AssetUri* GetActivityEntryIcon();
    static const core::AssetUri* GetActivityUnderGroundBg();
    static const core::AssetUri* GetActivityCloseBtn();
    /// Text colours of the theme's title and its other texts; null when the column is empty.
    static const core::AssetUri* GetActivityTitleColor();
    static const core::AssetUri* GetActivityAdvertiseColor();
    static const core::AssetUri* GetActivityThemeItemUri();
    static std::string GetActivityAdvertiseName();

    // --- The free chest (server clock) ----------------------------------------------------------
    static void ClaimFreeChest();
    static std::int64_t GetActivityFreeChestRemainTime();
    static bool CanClaimFreeChest();

    /// Forgets everything, the once-per-process flags too (tests).
    static void ResetForTests();

private:
    static void CheckSavedData();
    static void SettlePointReward();
    static void CheckStatusChange();
    static void EnterActivity(EnterFromType fromType, bool isAutoOpen);
    static void ExitActivity();
    static std::int64_t Now();
    static save::ActivityInfo* Info();

    static void OnFeatureOpen(const core::FeatureOpenEvent& e);
    static void OnPurchase(const core::IAPPurchasesEvent& e);
};

}  // namespace torv::live_events
