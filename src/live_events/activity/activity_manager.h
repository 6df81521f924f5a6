#pragma once
#include <cstdint>

namespace torv::core {
class AssetUri;
}

namespace torv::live_events {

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
/// The activity's status by the local clock.
enum class TimeStatus : int { BeforeWarmUp = 0, InWamUp = 1, InProgress = 2, Finished = 3 };
/// Where the player entered the activity world from.
enum class EnterFromType : int { Entrance = 0, Auto = 1 };

/// The timed activities: their schedule and the one running.
class ActivityManager {
public:
    // TODO(live_events): the scheduler.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}

    static ActivityStatus GetActivityStatus() { return ActivityStatus::None; }
    static TimeStatus GetActivityLocalTimeStatus() { return TimeStatus::BeforeWarmUp; }
    /// Its entry shows: warming up or running, also by the local clock without server time.
    static bool IsActivityEntryCanShow() { return false; }
    /// Its bundle may be offered: running, with its entry feature open.
    static bool IsActivityBundleCanShow() { return false; }
    /// Seconds to the activity's end and start; 0 without event data.
    static std::int64_t GetActivityEndingTime() { return 0; }
    static std::int64_t GetActivityComingTime() { return 0; }
    /// Unix seconds of the activity's start and end; 0 without event data.
    static std::int64_t GetActivityStartTimeStamp() { return 0; }
    static std::int64_t GetActivityEndTimeStamp() { return 0; }
    /// The running activity's entry picture, or null.
    static const core::AssetUri* GetActivityEntryIcon() { return nullptr; }
    static void SwitchSceneToActivity(EnterFromType, bool /*isAutoOpen*/) {}
    static void SwitchSceneExitActivity() {}
    /// The activity of the saved activity record.
    static int GetActivityId() { return 0; }
    /// Asks the server for the current activity.
    static void RequestActivity() {}
    /// The activity's entry screen, once per activity unless forced.
    static void OnAutoOpenActivityEnterUI(bool forceShow) {}
    /// The settlement of an activity that has ended.
    static void CheckOpenActivityFinishUI() {}
    /// The id of the last activity the player saw; 0 before the first.
    static int GetCurrentActivityId() { return 0; }
    /// The back key inside the activity world: leaves it.
    static void OnBackClick() {}  // TODO(live_events): leave the activity world.
};

/// The rules of the points activity over its record.
class ActivityDataHandler {
public:
    // TODO(live_events): the activity's bundles.
    /// Bundle 1, 2 or 3 of the activity was bought.
    static bool IsBundleBought(int /*index*/) { return false; }
    static bool IsAdBundleClaimed() { return false; }
    /// A watched advert pays the activity's ad bundle, once.
    static void ClaimAdBundleReward() {}
};

}  // namespace torv::live_events
