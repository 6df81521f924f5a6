/*
 * Keeps the device's local notifications in step with the player's state: they are scheduled when
 * the game goes to the background or the system is disposed of, and cancelled when the game
 * returns. Resume clears what is pending, then sends the daily rotation from
 * DailyNotificationHelper and the state reminders through Schedule, which drops those switched off
 * or overdue. Times are worked out in UTC seconds and turned into milliseconds for FireDate and
 * Interval. A first date kept in the preferences decides which message of a rotation is due.
 */
#include "player/notifications/notification_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <numeric>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/localisation/lang.h"
#include "engine/core/clock.h"
#include "engine/storage/preferences.h"
#include "live_events/activity/activity_manager.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/camp_records.h"
#include "save/records/daily_records.h"
#include "sdk/abtest/game_ab_test.h"
#include "sdk/device/notification_manager.h"

namespace torv::player {

namespace {

using design_data::Lang;
constexpr std::int64_t kMillis = 1000;
constexpr std::int64_t kDay = 86400, kHour = 3600;
// In seconds: a chest due in 60 seconds or less gets no reminder.
constexpr std::int64_t kChestReminderLeast = 60;

std::int64_t Now() {
    return core::UserTimeStamp::currentTimeSeconds();
}

// Numbers the calendar days of local time. The second branch rounds down for times before 1970,
// where plain division would round towards zero: -1 gives day -1, not day 0.
std::int64_t LocalDay(std::int64_t utcSeconds) {
    const std::int64_t local = utcSeconds + Clock::LocalOffsetSeconds();
    return local >= 0 ? local / kDay : (local - kDay + 1) / kDay;
}

std::map<std::string, std::string> GroupData(std::string_view group) {
    return {{"group", std::string(group)}, {"key", "1"}};
}

/// One of the five reminders of the game's state.
class Reminder final : public Notification {
public:
    Reminder(std::string group, std::int32_t id, std::string titleKey, std::string bodyKey, bool should,
             std::int64_t fireDate)
        : _group(std::move(group)),
          _id(id),
          _titleKey(std::move(titleKey)),
          _bodyKey(std::move(bodyKey)),
          _should(should),
          _fireDate(fireDate) {}
    std::string GroupName() const override { return _group; }
    std::int32_t ID() const override { return _id; }
    std::string Title() const override { return Lang::Get(_titleKey); }
    std::string Body() const override { return Lang::Get(_bodyKey); }
    std::map<std::string, std::string> UserData() const override {
        // Takes the part between the first and second underscore: "group_5_1" gives "5". The group
        // name must therefore start with "group_" and hold a second underscore.
        return GroupData(_group.substr(6, _group.find('_', 6) - 6));
    }
    bool ShouldSchedule() const override { return _should; }
    std::int64_t FireDate() const override { return _fireDate; }

private:
    std::string _group;
    std::int32_t _id;
    std::string _titleKey, _bodyKey;
    bool _should;
    std::int64_t _fireDate;
};

struct Message {
    std::string title, body;
};
struct MessageGroup {
    std::string id;
    int hour;
    std::vector<Message> messages;
};

// The texts are looked up here, once, and not when a notification is scheduled. Cycle 1 and
// message 2 read "PushTiTle_Cycle1_Group2", or "PushTitle_Cycle1_EventGroup2" during an activity;
// the spelling is part of the key.
MessageGroup Group(std::string id, int hour, int cycle, int count, bool inActivity) {
    MessageGroup group{std::move(id), hour, {}};
    for (int i = 1; i <= count; ++i) {
        const std::string title = inActivity ? fmt::format("PushTitle_Cycle{}_EventGroup{}", cycle, i)
                                             : fmt::format("PushTiTle_Cycle{}_Group{}", cycle, i);
        const std::string body = inActivity ? fmt::format("PushCont_Cycle{}_EventGroup{}", cycle, i)
                                            : fmt::format("PushCont_Cycle{}_Group{}", cycle, i);
        group.messages.push_back({Lang::Get(title), Lang::Get(body)});
    }
    return group;
}

/// The two rotations, with their texts in the language of their first use.
const std::vector<MessageGroup>& NormalNtfConfig() {
    static const std::vector<MessageGroup> groups{Group("12", 12, 1, 4, false), Group("19", 19, 2, 4, false)};
    return groups;
}
const std::vector<MessageGroup>& InActivityNtfConfig() {
    static const std::vector<MessageGroup> groups{Group("12", 12, 1, 2, true), Group("19", 19, 2, 2, true)};
    return groups;
}

/// "yyyy-MM-dd HH:mm:ss" of local time, and back; none for a text that is no such date.
std::string FormatLocal(std::int64_t utcSeconds) {
    // The offset is added first, so that the UTC breakdown of gmtime_r yields local fields.
    // ParseLocal undoes this by reading the fields as UTC and taking the offset off again.
    const auto t = static_cast<std::time_t>(utcSeconds + Clock::LocalOffsetSeconds());
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min, tm.tm_sec);
}
std::optional<std::int64_t> ParseLocal(const std::string& text) {
    std::tm tm{};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The extra %c catches trailing text: it would make seven conversions, and exactly six are
    // accepted.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return static_cast<std::int64_t>(timegm(&tm)) - Clock::LocalOffsetSeconds();
}

}  // namespace

// The date is stored as local text, so it keeps its calendar day when the time zone changes. A
// missing or unreadable entry is replaced by the present moment, which starts the rotation again
// from its first message.
std::int64_t DailyNotificationHelper::GetFirstPushDate() {
    Preferences& prefs = Preferences::Main();
    if (const auto stored = ParseLocal(prefs.GetString(kFirstDateKey))) return *stored;
    const std::int64_t now = Now();
    prefs.SetString(kFirstDateKey, FormatLocal(now));
    return now;
}

std::int32_t DailyNotificationHelper::GCD(std::int32_t a, std::int32_t b) {
    if (a < 1 || b < 1) return 1;
    return std::gcd(a, b);
}

std::int32_t DailyNotificationHelper::LCM(std::int32_t a, std::int32_t b) {
    if (a < 1 || b < 1) return 1;
    // Dividing before multiplying keeps the intermediate value small: 4 and 6 give 4 / 2 * 6 = 12.
    return a / GCD(a, b) * b;
}

int DailyNotificationHelper::GetNtfContinueIndex(int count) {
    // Clamped at 0, so a clock set back before the first date gives the first message and not a
    // negative index. A count of 0 returns the plain number of days, which avoids a division by
    // zero.
    const std::int64_t days =
        std::clamp<std::int64_t>(LocalDay(Now()) - LocalDay(GetFirstPushDate()), 0, std::numeric_limits<int>::max());
    return count == 0 ? static_cast<int>(days) : static_cast<int>(days % count);
}

std::vector<DailyNotification> DailyNotificationHelper::GetDailyNotifications() {
    // One second past today's local midnight, in UTC seconds. Adding 12 hours gives 12:00:01 local
    // time.
    const std::int64_t base = LocalDay(Now()) * kDay + 1 - Clock::LocalOffsetSeconds();
    const bool inActivity =
        live_events::ActivityManager::GetActivityStatus() == live_events::ActivityStatus::InProgress;
    const auto& groups = inActivity ? InActivityNtfConfig() : NormalNtfConfig();
    std::vector<DailyNotification> list;
    // Offsets the IDs so that the rotations don't overlap: two groups of four use 0 to 3 and 4 to
    // 7, clear of the state reminders, which start at 11.
    int running = 0;
    for (const MessageGroup& group : groups) {
        const int n = static_cast<int>(group.messages.size());
        int c = GetNtfContinueIndex(n);
        // A message comes round again after the whole group has had its turn: with four messages,
        // every four days.
        const std::int64_t interval = n * kDay * kMillis;
        // Lays out one message a day from today, starting at the one that is due. Five days after
        // the first date, a group of four starts at index 1 and sends messages 2, 3, 4 and 1.
        // Today's may already be past its hour; Schedule then drops it.
        for (int j = 0; j < n; ++j) {
            const std::int64_t fire = (base + j * kDay + group.hour * kHour) * kMillis;
            const std::string key = std::to_string(c + 1);
            list.emplace_back(fmt::format("group_{}_{}", group.id, c + 1), running + j, group.messages[c].title,
                              group.messages[c].body, fire, interval,
                              std::map<std::string, std::string>{{"group", group.id}, {"key", key}});
            c = (c + 1) % n;
        }
        running += n;
    }
    return list;
}

NotificationSystem::NotificationSystem() {
    // Muted just when the stored setting is 0; without a stored setting notifications are on.
    _isMute = Preferences::Main().GetInt("setting_notice", 1) == 0;
    // Clears what an earlier run left pending, since the player is now in the game.
    sdk::NotificationManager::CancelAll();
    core::EventManager::Register(this, &NotificationSystem::OnEnterBackground);
    core::EventManager::Register(this, &NotificationSystem::OnEnterForeground);
    // A reminder that arrives while the game runs is not acted on.
    sdk::NotificationManager::SetReceiveCallback([](std::string_view) {});
}

NotificationSystem::~NotificationSystem() {
    // Dispose has already unregistered the handlers if it ran. Destruction without it schedules
    // nothing.
    if (!_disposed) {
        core::EventManager::UnRegister(this, &NotificationSystem::OnEnterBackground);
        core::EventManager::UnRegister(this, &NotificationSystem::OnEnterForeground);
    }
}

void NotificationSystem::Dispose() {
    if (_disposed) return;
    // Schedules for the time after the game closes. The player's records must still be loaded at
    // this point, or just the daily rotation goes out.
    Resume();
    _disposed = true;
    core::EventManager::UnRegister(this, &NotificationSystem::OnEnterBackground);
    core::EventManager::UnRegister(this, &NotificationSystem::OnEnterForeground);
}

void NotificationSystem::OnEnterBackground(const core::EnterBackgroundEvent&) {
    Resume();
}

void NotificationSystem::OnEnterForeground(const core::EnterForegroundEvent&) {
    sdk::NotificationManager::CancelAll();
}

void NotificationSystem::Resume() {
    // A muted system neither cancels nor schedules here.
    if (_isMute) return;
    // The whole set is built afresh from the present state, so the old one has to go first.
    sdk::NotificationManager::CancelAll();
    ScheduleDailyNotification();
    ScheduleEventNotification();
}

void NotificationSystem::Pause() {
    sdk::NotificationManager::CancelAll();
}

std::int64_t NotificationSystem::NowTimeStamp() {
    return Now() * kMillis;
}

void NotificationSystem::ScheduleDailyNotification() {
    for (const DailyNotification& n : DailyNotificationHelper::GetDailyNotifications()) Schedule(n);
}

void NotificationSystem::ScheduleEventNotification() {
    // The state reminders read the player's records: without them there is nothing to remind of.
    if (!PlayerManager::IsInited()) return;
    const std::int64_t now = Now();
    const auto rule = save::UserPowerRule::From(PlayerManager::GetTalentInfo());
    const save::UserPowerInfo& power = HomeManager::GetUserPowerInfo();
    const std::int64_t chest = HomeManager::GetDailyInfo().ChestInfo.GetCountDownTime();
    using live_events::ActivityManager;
    const std::int64_t start = ActivityManager::GetActivityStartTimeStamp();
    const std::int64_t end = ActivityManager::GetActivityEndTimeStamp();
    // Fire dates are computed even for reminders whose flag is false; Schedule looks at the flag
    // first. The power reminder fires when the power is due to be full, the offline one an hour
    // from now, and the two activity ones kActivityNoticeHours before the start and the end.
    const Reminder reminders[] = {
        {"group_1_1", 11, "PushTiTle_UserPower", "PushCont_UserPower", !power.IsLimit(rule),
         (now + power.GetMaxPowerRemainTime(rule)) * kMillis},
        {"group_2_1", 21, "PushTiTle_Offline", "PushCont_Offline", true, (now + kHour) * kMillis},
        {"group_5_1", 51, "PushTiTle_DailyChest", "PushCont_DailyChest", chest > kChestReminderLeast,
         (now + chest) * kMillis},
        {"group_3_1", 31, "PushTitle_EventBegin", "PushCont_EventBegin", start > 0,
         (start - kActivityNoticeHours * kHour) * kMillis},
        {"group_4_1", 41, "PushTitle_EventEnd", "PushCont_EventEnd", ActivityManager::GetActivityEndingTime() > 0,
         (end - kActivityNoticeHours * kHour) * kMillis},
    };
    for (const Reminder& r : reminders) Schedule(r);
}

void NotificationSystem::Schedule(const Notification& notification) {
    if (!notification.ShouldSchedule()) return;
    // Both sides are in milliseconds. A time already past is dropped, for example the notice of an
    // activity that is about to start sooner than the notice period.
    if (NowTimeStamp() >= notification.FireDate()) return;
    // The test may supply its own text IDs. Title and body are decided separately, so one can be
    // replaced while the other keeps the notification's own text; an ID below 1 means no
    // replacement.
    int titleId = -1, bodyId = -1;
    sdk::GameABTest::GetLocalNotifyText(notification.GroupName(), titleId, bodyId);
    const std::string title = titleId >= 1 ? Lang::Get(titleId) : notification.Title();
    const std::string body = bodyId >= 1 ? Lang::Get(bodyId) : notification.Body();
    const auto userData = notification.UserData();
    sdk::NotificationManager::Schedule(notification.ID(), title, body, notification.FireDate(), notification.Interval(),
                                       &userData, kIcon, kIcon);
}

}  // namespace torv::player
