#pragma once
/// Two reporters that send a picture of the player's camp once per UTC calendar day: the
/// statistics event "user_snapshot", and the growth catalogue's player-status records.
#include <memory>
#include <string>
#include <string_view>

namespace torv::sdk {

/// Today's UTC date as "MM/dd/yyyy".
std::string UtcDateText();

class UserSnapshotManager {
public:
    /// Seconds of real time between two date checks.
    static constexpr float CheckUtcInvTime = 10.0f;
    static constexpr std::string_view kSendTimeKey = "user_snapshot_send_time";
    static constexpr std::string_view kNoDate = "00/00/0000";

    static void Startup();
    static void Shutdown();
    static UserSnapshotManager* Instance() { return _instance.get(); }

    /// The daily check: never on the first day, at most once per UTC day.
    void Tick();
    void DoSend(std::string_view utcDateNow);

private:
    static inline std::unique_ptr<UserSnapshotManager> _instance;
    std::string _timestamp;
    double _lastCheckTime = 0;
};

/// Sends the player-status records whenever it is ticked into a new UTC day.
class UtcTimeManager {
public:
    static constexpr float kCheckInterval = 10.0f;
    static constexpr std::string_view kDateKey = "UTCTime";
    static constexpr int ElementChainIds[] = {10000, 10001, 19101, 19102};
    static constexpr int NpcMaxLevelLimit = 10;

    static void Tick(float deltaTime);
    static void ReportPlayerStatus();
    static void ReportStatusUnlockFog();
    static void ReportMission();
    static void ReportElementStatus(int chainId);
    static void ReportStatusNpcOwn();
    /// Back to the state of a new process: for tests.
    static void ResetForTests() { _time = 0; }

private:
    static inline float _time = 0;
};

}  // namespace torv::sdk
