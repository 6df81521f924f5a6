#include "core/host/user_time_stamp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/storage/preferences.h"

namespace torv::core {

namespace {

constexpr std::int64_t kMillisPerDay = 24LL * 60 * 60 * 1000;
constexpr std::int64_t kMillisPerSecond = 1000;
constexpr int kDefaultDays = 1;

std::int64_t ToLong(std::string_view text, std::int64_t fallback) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

std::vector<std::string_view> SplitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

int VersionCompare::coverStringToInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

int VersionCompare::compare(std::string_view first, std::string_view second) {
    const auto a = SplitDots(first);
    const auto b = SplitDots(second);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int x = i < a.size() ? coverStringToInt(a[i]) : 0;
        const int y = i < b.size() ? coverStringToInt(b[i]) : 0;
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

Preferences& UserTimeStamp::Store() {
    return _store ? *_store : Preferences::Main();
}

std::int64_t UserTimeStamp::currentTimeSeconds() {
    return static_cast<std::int64_t>(std::nearbyint(Clock::UtcNow()));
}

std::int64_t UserTimeStamp::currentTimeMillis() {
    return static_cast<std::int64_t>(std::nearbyint(Clock::UtcNow() * kMillisPerSecond));
}

bool UserTimeStamp::markAppOnCreate() {
    auto& store = Store();
    const std::string cur = getCurLaunchVersion();
    if (cur.empty()) {
        store.SetString(APP_CUR_VERSION, kAppVersion);
    } else if (VersionCompare::compare(cur, kAppVersion) < 0) {
        store.SetString(APP_LAST_VERSION, cur);
        store.SetString(APP_FROM_VERSION, cur);
        store.SetString(APP_CUR_VERSION, kAppVersion);
        store.SetInt(VERSION_REAL_USE_DAY, 0);
    } else {
        store.SetString(APP_LAST_VERSION, kAppVersion);
        store.SetString(APP_CUR_VERSION, kAppVersion);
    }
    const std::int64_t now = currentTimeMillis();
    if (getAppFirstOnCreate() != 0) return false;
    store.SetString(APP_FIRST_ONCREATE, std::to_string(now));
    store.SetString(APP_FIRST_ONCREATE_VERSION, kAppVersion);
    return true;
}

void UserTimeStamp::onStart() {
    auto& store = Store();
    const std::int64_t now = currentTimeMillis();
    const std::int64_t last = getCurrentLaunchTime();
    store.SetString(APP_LAST_LAUNCHTIME, std::to_string(last));
    store.SetString(APP_CUR_LAUNCHTIME, std::to_string(now));
    const int days = last < 1 ? 0 : getTimeSpanDay(now, last);
    int continued = getCountinueLaunchDays();
    int realUse = getRealUseDays();
    int versionUse = getVersionRealUseDays();
    int today = getTodayLaunchTimes();
    if (days == 0) {
        ++today;
    } else {
        continued = days == 1 ? continued + 1 : 1;
        ++realUse;
        ++versionUse;
        today = 1;
    }
    store.SetInt(APP_CONTINUS_DAY, continued);
    store.SetInt(APP_REAL_USE_DAY, realUse);
    store.SetInt(VERSION_REAL_USE_DAY, versionUse);
    store.SetInt(USER_TODAY_LAUCH_TIMES, today);
}

int UserTimeStamp::getTimeSpanDay(std::int64_t a, std::int64_t b) {
    if (a == b) return 0;
    // Both sides shift by the same local offset, so whole periods are counted on UTC seconds.
    const std::int64_t later = std::max(a, b) / kMillisPerSecond;
    const std::int64_t earlier = std::min(a, b) / kMillisPerSecond;
    return static_cast<int>((later - earlier) * kMillisPerSecond / kMillisPerDay);
}

int UserTimeStamp::getUserDayCount() {
    const std::int64_t first = getAppFirstOnCreate();
    return first == 0 ? 0 : getTimeSpanDay(currentTimeMillis(), first);
}

std::int64_t UserTimeStamp::getAppFirstOnCreate() {
    return ToLong(Store().GetString(APP_FIRST_ONCREATE), 0);
}
std::string UserTimeStamp::getAppFirstOnCreateVersion() {
    return Store().GetString(APP_FIRST_ONCREATE_VERSION);
}
std::string UserTimeStamp::getCurLaunchVersion() {
    return Store().GetString(APP_CUR_VERSION);
}
std::string UserTimeStamp::getLastLaunchVersion() {
    return Store().GetString(APP_LAST_VERSION);
}
std::string UserTimeStamp::getFromVersion() {
    return Store().GetString(APP_FROM_VERSION);
}
std::int64_t UserTimeStamp::getCurrentLaunchTime() {
    return ToLong(Store().GetString(APP_CUR_LAUNCHTIME), 0);
}
std::int64_t UserTimeStamp::getLastLaunchTime() {
    return ToLong(Store().GetString(APP_LAST_LAUNCHTIME), 0);
}
int UserTimeStamp::getRealUseDays() {
    return Store().GetInt(APP_REAL_USE_DAY, kDefaultDays);
}
int UserTimeStamp::getVersionRealUseDays() {
    return Store().GetInt(VERSION_REAL_USE_DAY, kDefaultDays);
}
int UserTimeStamp::getCountinueLaunchDays() {
    return Store().GetInt(APP_CONTINUS_DAY, kDefaultDays);
}
int UserTimeStamp::getTodayLaunchTimes() {
    return Store().GetInt(USER_TODAY_LAUCH_TIMES, 0);
}

}  // namespace torv::core
