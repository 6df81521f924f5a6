#pragma once
/// Local notifications: reminders that the phone shows while the game is closed, handed to the
/// native notifications package as JSON records.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace torv::sdk {

inline constexpr std::string_view kNotificationsClass = "com.mossden.notifications.EngineAPI";

/// One notification; its fields in this order are its JSON form.
struct LocalNotification {
    int id = 0;
    bool isExact = false;
    bool autoCancel = true;
    std::int64_t repeatInterval = -1;
    std::int64_t fireDate = 0;
    std::string alertBody;
    std::string alertTitle;
    std::string largeIcon;
    std::string smallIcon;
    std::string tinker;
    std::map<std::string, std::string> userData;
    bool isCustom = false;
    std::string customLayout;
    bool isBigStyle = false;
    std::string bigPicture;

    /// Refuses a negative id with std::invalid_argument.
    LocalNotification(int id, std::string title, std::string body, std::int64_t fireDateMillis);
    std::string ToJson() const;
};

class NotificationManager {
public:
    /// Cancels every notification.
    static constexpr int IDAll = -1;

    static void Startup();
    static void Shutdown() {}
    static void Schedule(int id, std::string_view title, std::string_view body, std::int64_t fireDateMillis,
                         std::int64_t interval, const std::map<std::string, std::string>* userData,
                         std::string_view smallIcon, std::string_view largeIcon);
    static void Cancel(int id);
    static void CancelAll() { Cancel(IDAll); }
    /// Notifications handed to the phone since the last cancel of all.
    static int ScheduledCount() { return _scheduled; }
    /// What hears a notification that arrives while the game runs: its JSON text.
    static void SetReceiveCallback(std::function<void(std::string_view)> callback) { _onReceive = std::move(callback); }
    /// Back to the state of a new process: for tests.
    static void ResetForTests() {
        _started = false;
        _scheduled = 0;
    }

private:
    static inline bool _started = false;
    static inline int _scheduled = 0;
    static inline std::function<void(std::string_view)> _onReceive;
};

}  // namespace torv::sdk
