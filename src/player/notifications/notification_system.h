#pragma once
/// The reminders the phone shows while the game is away: a daily rotation of messages at two
/// local hours and five reminders of the game's state. Every scheduled one is cancelled when the
/// game comes to the front, and the whole set is scheduled anew when it goes to the back or shuts
/// down, unless the player switched reminders off.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"

namespace torv::core {
class EnterBackgroundEvent;
class EnterForegroundEvent;
}  // namespace torv::core

namespace torv::player {

/// One reminder: what the phone shows, and when.
class Notification {
public:
    virtual ~Notification() = default;
    virtual std::string GroupName() const = 0;
    virtual std::int32_t ID() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Body() const = 0;
    virtual std::map<std::string, std::string> UserData() const { return {}; }
    virtual bool ShouldSchedule() const = 0;
    /// Milliseconds since 1970 UTC.
    virtual std::int64_t FireDate() const = 0;
    /// Milliseconds between repeats; 0 shows it once.
    virtual std::int64_t Interval() const { return 0; }
};

/// A message of the daily rotation: every value given when made.
class DailyNotification final : public Notification {
public:
    DailyNotification(std::string groupName, std::int32_t id, std::string title, std::string body,
                      std::int64_t fireDate, std::int64_t interval, std::map<std::string, std::string> userData)
        : _groupName(std::move(groupName)),
          _id(id),
          _title(std::move(title)),
          _body(std::move(body)),
          _fireDate(fireDate),
          _interval(interval),
          _userData(std::move(userData)) {}
    std::string GroupName() const override { return _groupName; }
    std::int32_t ID() const override { return _id; }
    std::string Title() const override { return _title; }
    std::string Body() const override { return _body; }
    std::map<std::string, std::string> UserData() const override { return _userData; }
    bool ShouldSchedule() const override { return true; }
    std::int64_t FireDate() const override { return _fireDate; }
    std::int64_t Interval() const override { return _interval; }

private:
    std::string _groupName;
    std::int32_t _id;
    std::string _title, _body;
    std::int64_t _fireDate, _interval;
    std::map<std::string, std::string> _userData;
};

class DailyNotificationHelper {
public:
    static constexpr std::string_view kFirstDateKey = "first_notification_date";
    /// The rotation's messages from today on, in scheduling order.
    static std::vector<DailyNotification> GetDailyNotifications();
    /// Days from the first daily scheduling to today, modulo `count`.
    static int GetNtfContinueIndex(int count);
    /// Seconds since 1970 of the local date and time of the first daily scheduling; stored on
    /// the first call. An unreadable stored text counts as missing.
    static std::int64_t GetFirstPushDate();
    /// Greatest common divisor and least common multiple; 1 when either value is below 1.
    static std::int32_t GCD(std::int32_t a, std::int32_t b);
    static std::int32_t LCM(std::int32_t a, std::int32_t b);
};

class NotificationSystem : public Object {
public:
    static constexpr std::string_view kIcon = "icon_512";
    /// Hours before an activity's start and end at which their reminders come.
    static constexpr int kActivityNoticeHours = 6;

    NotificationSystem();
    ~NotificationSystem() override;

    void Tick(float) {}
    /// Schedules the set one last time, then stops listening.
    void Dispose();
    /// Cancels everything and schedules the set anew, unless muted.
    void Resume();
    void Pause();
    void MuteNotification(bool mute) { _isMute = mute; }
    bool IsMute() const { return _isMute; }
    void ScheduleDailyNotification();
    void ScheduleEventNotification();
    void Schedule(const Notification& notification);
    static std::int64_t NowTimeStamp();

private:
    void OnEnterBackground(const core::EnterBackgroundEvent&);
    void OnEnterForeground(const core::EnterForegroundEvent&);

    bool _isMute = false;
    bool _disposed = false;
};

}  // namespace torv::player
