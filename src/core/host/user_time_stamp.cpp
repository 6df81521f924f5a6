/*
 * Converts between date texts, Unix seconds and milliseconds, and keeps the launch history in a
 * preferences store. Two strict parsers read ISO-like and HTTP dates through small cursor helpers
 * that advance a shared position, and both end in the same calendar arithmetic. At launch
 * markAppOnCreate must run before onStart: the first may reset the days counted for a version, and
 * the second may then raise them. Times are stored as decimal text and counters as integers, both
 * through the accessors at the end.
 */
#include "core/host/user_time_stamp.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/storage/preferences.h"

namespace torv::core {

namespace {

constexpr std::int64_t kMillisPerDay = 24LL * 60 * 60 * 1000;
constexpr std::int64_t kMillisPerSecond = 1000;
// Stands in for a missing day counter, so the day of the first launch already counts as day 1.
constexpr int kDefaultDays = 1;

// The whole text must be one number in range: an empty text, "12x" or an overflow gives the
// fallback.
std::int64_t ToLong(std::string_view text, std::int64_t fallback) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

/// The parts of a dotted version one after another, without a list: the whole text is one part
/// when it holds no dot, and an empty text is one empty part.
class DottedParts {
public:
    // Keeps only a view, so the text must outlive this object.
    explicit DottedParts(std::string_view text) : _rest(text) {}
    bool HasNext() const { return !_done; }
    std::string_view Next() {
        const auto dot = _rest.find('.');
        if (dot == std::string_view::npos) {
            // A flag marks the end, not an empty rest, because "1." still has an empty last part
            // to hand out. Ask HasNext first: a further call would return the last part again.
            _done = true;
            return _rest;
        }
        const std::string_view part = _rest.substr(0, dot);
        _rest.remove_prefix(dot + 1);
        return part;
    }

private:
    std::string_view _rest;
    bool _done = false;
};

}  // namespace

// A part counts only when it is a number to its last character, so "9a" and a number too large for
// int both give 0.
int VersionCompare::coverStringToInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

int VersionCompare::compare(std::string_view first, std::string_view second) {
    // Runs every frame for the events' entry buttons, so it builds no lists of parts.
    DottedParts a(first), b(second);
    // Runs until both texts are used up, with 0 for the shorter one: "1.9" equals "1.9.0". Parts
    // compare as numbers, so "1.10.0" against "1.9.0" gives 1, as 10 > 9.
    while (a.HasNext() || b.HasNext()) {
        const int x = a.HasNext() ? coverStringToInt(a.Next()) : 0;
        const int y = b.HasNext() ? coverStringToInt(b.Next()) : 0;
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

Preferences& UserTimeStamp::Store() {
    return _store ? *_store : Preferences::Main();
}

std::int64_t UserTimeStamp::currentTimeSeconds() {
    // Rounding can run ahead of the millisecond clock: at 10.6 s this gives 11, while
    // currentTimeMillis gives 10600, which is 10 whole seconds.
    return static_cast<std::int64_t>(std::nearbyint(Clock::UtcNow()));
}

namespace {

/// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and the result is 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Integer division rounds toward zero, so a negative year is first moved down by 399 to land
    // in the era below.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March = 0 to February = 11. The fraction yields the days before the month: 0
    // for March, 155 / 5 = 31 for April, 308 / 5 = 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

/// Reads digits at `pos` into `out`; at least `minDigits`, at most `maxDigits`.
bool Digits(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    // The position moves past the digits read even when there are too few, so a false result ends
    // the parse for callers that need the field. The callers ask for at most 9 digits, which fit
    // in an int.
    int n = 0, value = 0;
    while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos++] - '0');
        ++n;
    }
    out = value;
    return n >= minDigits;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    // A mismatch leaves the position alone, which lets callers try one character after another
    // with ||.
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

bool ValidTime(int year, int month, int day, int hour, int minute, int second) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February has 29 days in the table; the next line takes the 29th away in common years, so
    // 2000 keeps it and 1900 does not.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    if (month == 2 && day == 29 && !(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) return false;
    // Second 60 is let through for leap seconds and counts as second 0 of the next minute.
    // Negative values need no check, since Digits reads no sign.
    return hour < 24 && minute < 60 && second < 61;
}

std::int64_t Seconds(int year, int month, int day, int hour, int minute, int second) {
    // Hours and minutes are widened before multiplying, so the sum is made in 64 bits. 1970-01-02
    // 00:01:00 gives 86400 + 60 = 86460.
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
}

/// "YYYY-MM-DD", then "T" or " " and "HH:MM[:SS[.fff]]", then "Z" or "+hh:mm"/"-hh:mm".
std::int64_t ParseIso(std::string_view text) {
    std::size_t pos = 0;
    int year, month, day, hour = 0, minute = 0, second = 0;
    // Slashes and one-digit months and days are accepted too, as in "2026/1/5". A failure returns
    // 0, the same value as the start of 1970.
    if (!Digits(text, pos, 4, 4, year) || !(Expect(text, pos, '-') || Expect(text, pos, '/')) ||
        !Digits(text, pos, 1, 2, month) || !(Expect(text, pos, '-') || Expect(text, pos, '/')) ||
        !Digits(text, pos, 1, 2, day))
        return 0;
    int offset = 0;
    // A date alone is midnight UTC.
    if (pos < text.size()) {
        if (!(Expect(text, pos, 'T') || Expect(text, pos, ' '))) return 0;
        if (!Digits(text, pos, 1, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, 2, minute)) return 0;
        // Seconds may be absent, but a colon after the minutes must be followed by two digits.
        if (Expect(text, pos, ':') && !Digits(text, pos, 2, 2, second)) return 0;
        // The fraction is checked and dropped, never rounded: 07:30:00.999 stays at second 0.
        if (Expect(text, pos, '.')) {
            int fraction;
            if (!Digits(text, pos, 1, 9, fraction)) return 0;
        }
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            const int sign = text[pos++] == '-' ? -1 : 1;
            int oh, om = 0;
            if (!Digits(text, pos, 2, 2, oh)) return 0;
            // Colon and minutes are both optional, so "+01", "+0100" and "+01:00" all give 3600;
            // om is 0 when no digits follow.
            Expect(text, pos, ':');
            Digits(text, pos, 0, 2, om);
            offset = sign * (oh * 3600 + om * 60);
        } else {
            Expect(text, pos, 'Z');
        }
        // Anything left over, such as text after the zone, rejects the whole date.
        if (pos != text.size()) return 0;
    }
    if (!ValidTime(year, month, day, hour, minute, second)) return 0;
    // Local time is ahead of UTC by the offset, so it is subtracted: 08:30 at +01:00 becomes 07:30
    // UTC.
    return Seconds(year, month, day, hour, minute, second) - offset;
}

/// "Tue, 29 Dec 2026 07:30:00 GMT"; -1 when the text has another form.
std::int64_t ParseRfc1123(std::string_view text) {
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto comma = text.find(", ");
    // The weekday must be three characters long, but it is not compared with the date.
    if (comma != 3) return -1;
    std::size_t pos = 5;
    int day, year, hour, minute, second;
    // The length check ensures the month's three letters and the space after them exist before
    // substr reads there.
    if (!Digits(text, pos, 2, 2, day) || !Expect(text, pos, ' ') || pos + 4 > text.size()) return -1;
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (text.substr(pos, 3) == kMonths[i]) month = i + 1;
    pos += 3;
    if (month == 0 || !Expect(text, pos, ' ') || !Digits(text, pos, 4, 4, year) || !Expect(text, pos, ' ') ||
        !Digits(text, pos, 2, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, 2, minute) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, 2, second) || text.substr(pos) != " GMT")
        return -1;
    if (!ValidTime(year, month, day, hour, minute, second)) return -1;
    return Seconds(year, month, day, hour, minute, second);
}

}  // namespace

std::int64_t UserTimeStamp::DateStringToTimeStampSeconds(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Must come before the look at the first character, which an empty text does not have.
    if (text.empty()) return 0;
    if (text[0] >= '0' && text[0] <= '9') return ParseIso(text);
    // Turns the -1 of a failed parse into 0, and dates before 1970 as well.
    return std::max<std::int64_t>(ParseRfc1123(text), 0);
}

bool UserTimeStamp::TryParseRfc1123(std::string_view text, std::int64_t& seconds) {
    const std::int64_t parsed = ParseRfc1123(text);
    // Zero is a valid result here, the start of 1970; negative results, including real dates
    // before 1970, count as failure. The output is left untouched then.
    if (parsed < 0) return false;
    seconds = parsed;
    return true;
}

DateTime UserTimeStamp::GetDateTimeFromSeconds(std::int64_t seconds, bool toLocal) {
    // The offset is asked for without passing the time, so it does not depend on the date being
    // converted.
    return DateTime1970 + std::chrono::seconds(seconds + (toLocal ? Clock::LocalOffsetSeconds() : 0));
}

DateTime UserTimeStamp::fromMillions(std::int64_t millis, bool toLocal) {
    return GetDateTimeFromSeconds(millis / kMillisPerSecond, toLocal);
}

std::string UserTimeStamp::getDisplayTimeSec(std::int64_t millis) {
    const DateTime time = fromMillions(millis, true);
    // Flooring to the day splits the date from the time of day. The zero-padded fields keep a
    // fixed width, so for four-digit years the texts sort in time order.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - day)};
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

std::int64_t UserTimeStamp::currentTimeMillis() {
    // Scaled before rounding, so the milliseconds are kept.
    return static_cast<std::int64_t>(std::nearbyint(Clock::UtcNow() * kMillisPerSecond));
}

bool UserTimeStamp::markAppOnCreate() {
    const std::string cur = getCurLaunchVersion();
    // Nothing stored means no earlier version to record. Coming from "1.8.0" to "1.9.0", both the
    // last and the from version become "1.8.0" and the version's days restart at 0. With the same
    // or a newer version stored, the from version stays as it was.
    if (cur.empty()) {
        setCurLaunchVersion(kAppVersion);
    } else if (VersionCompare::compare(cur, kAppVersion) < 0) {
        setLastLaunchVersion(cur);
        setFromVersion(cur);
        setCurLaunchVersion(kAppVersion);
        setVersionRealUseDays(0);
    } else {
        setLastLaunchVersion(kAppVersion);
        setCurLaunchVersion(kAppVersion);
    }
    const std::int64_t now = currentTimeMillis();
    // The first launch is written once and not replaced by later launches; 0 means that no
    // readable time is stored.
    if (getAppFirstOnCreate() != 0) return false;
    auto& store = Store();
    store.SetString(APP_FIRST_ONCREATE, std::to_string(now));
    store.SetString(APP_FIRST_ONCREATE_VERSION, kAppVersion);
    return true;
}

void UserTimeStamp::onStart() {
    const std::int64_t now = currentTimeMillis();
    // Read before setCurLaunchTime overwrites it: until then the "current" entry still holds the
    // previous launch.
    const std::int64_t last = getCurrentLaunchTime();
    setLastLaunchTime(last);
    setCurLaunchTime(now);
    // Days are whole 24-hour periods since the previous launch, not calendar dates: a gap of 20
    // hours gives 0 even across midnight. Without a previous launch it is 0 as well, so the first
    // start only raises today's count from 0 to 1.
    const int days = last < 1 ? 0 : getTimeSpanDay(now, last);
    int continued = getCountinueLaunchDays();
    int realUse = getRealUseDays();
    int versionUse = getVersionRealUseDays();
    int today = getTodayLaunchTimes();
    if (days == 0) {
        ++today;
    } else {
        // Only a gap of exactly one period extends the run: 30 hours give 1 and add a day, 50
        // hours give 2 and start again at 1.
        continued = days == 1 ? continued + 1 : 1;
        ++realUse;
        ++versionUse;
        today = 1;
    }
    setCountinueLaunchDays(continued);
    setRealUseDays(realUse);
    setVersionRealUseDays(versionUse);
    updateTodayLaunchTimes(today);
}

int UserTimeStamp::getTimeSpanDay(std::int64_t a, std::int64_t b) {
    // The order of the two times does not matter, so the result is never negative.
    if (a == b) return 0;
    // Both sides shift by the same local offset, so whole periods are counted on UTC seconds.
    const std::int64_t later = std::max(a, b) / kMillisPerSecond;
    const std::int64_t earlier = std::min(a, b) / kMillisPerSecond;
    // Milliseconds were dropped on each side before subtracting, so 86400000 and 1 count as a full
    // day although they are 1 ms short of it.
    return static_cast<int>((later - earlier) * kMillisPerSecond / kMillisPerDay);
}

int UserTimeStamp::getUserDayCount() {
    const std::int64_t first = getAppFirstOnCreate();
    // Without this case a missing first launch would count the days since 1970.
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
    // Written by markAppOnCreate on an upgrade only, so it outlasts later launches of the same
    // version, when the last version becomes the current one.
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
    // Defaults to 0, unlike the day counters, because onStart adds the launch itself.
    return Store().GetInt(USER_TODAY_LAUCH_TIMES, 0);
}

void UserTimeStamp::setCurLaunchVersion(std::string_view version) {
    Store().SetString(APP_CUR_VERSION, version);
}
void UserTimeStamp::setLastLaunchVersion(std::string_view version) {
    Store().SetString(APP_LAST_VERSION, version);
}
void UserTimeStamp::setFromVersion(std::string_view version) {
    Store().SetString(APP_FROM_VERSION, version);
}
void UserTimeStamp::setCurLaunchTime(std::int64_t millis) {
    Store().SetString(APP_CUR_LAUNCHTIME, std::to_string(millis));
}
void UserTimeStamp::setLastLaunchTime(std::int64_t millis) {
    Store().SetString(APP_LAST_LAUNCHTIME, std::to_string(millis));
}
void UserTimeStamp::setRealUseDays(int days) {
    Store().SetInt(APP_REAL_USE_DAY, days);
}
void UserTimeStamp::setVersionRealUseDays(int days) {
    Store().SetInt(VERSION_REAL_USE_DAY, days);
}
void UserTimeStamp::setCountinueLaunchDays(int days) {
    Store().SetInt(APP_CONTINUS_DAY, days);
}
void UserTimeStamp::updateTodayLaunchTimes(int times) {
    Store().SetInt(USER_TODAY_LAUCH_TIMES, times);
}

}  // namespace torv::core
