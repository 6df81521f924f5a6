#pragma once
/// A clock that does not trust the device's date: once per process it asks the game server for the
/// time (the answer's "date" header), and from then on "now" is that time plus the real time since.
#include <cstdint>
#include <string_view>

namespace torv::core {

class ServerTimeManager {
public:
    static constexpr int MaxRetryCount = 5;
    static constexpr float RetryDelay = 10.0f;

    /// Asks for the server time after `delay` seconds of game time, unless it is known already or
    /// the attempts of this process are used up.
    static void StartRequest(float delay);
    /// Server seconds since 1970; before the first answer, the real seconds since start-up.
    static std::int64_t TimeStamp();
    static bool IsRequestSuccess() { return _isRequestSuccess; }

    /// Takes a server answer's "date" header at the current real time; false when it is unreadable.
    static bool TakeDateHeader(std::string_view date);
    /// Back to the state of a new process: for tests.
    static void ResetForTests();

private:
    static void SendRequest();

    static inline int _retryCount = 0;
    static inline bool _isRequestSuccess = false;
    static inline std::int64_t _serverTimeStamp = 0;
    static inline double _elapsedTimeBeforeSuccess = 0;
};

}  // namespace torv::core
