/*
 * Turns a settings file and a clock time into the event or season that applies. Reading checks
 * `key=value` lines and overwrites the defaults, then widens the board gap if needed. Lookups keep
 * no state: they divide the time since `epoch` by a period length, and the resulting index yields
 * the id, the start and the list row. The same settings and time therefore give the same answer,
 * while changing `epoch` or a duration renumbers and moves events.
 */
#include "server_schedule.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>

namespace torv::server {

namespace {

constexpr std::int64_t kHour = 3600;

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole text must be the number: "96h" stops before the end and is refused, as is empty text.
bool ToInt(const std::string& text, std::int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ToList(const std::string& text, std::vector<int>& out) {
    std::vector<int> values;
    std::size_t pos = 0;
    // `<=` lets an empty last piece be seen, so "1,2," and an empty value fail instead of passing
    // as shorter lists. `out` is replaced only once every piece has parsed.
    while (pos <= text.size()) {
        const auto comma = std::min(text.find(',', pos), text.size());
        std::int64_t value = 0;
        if (!ToInt(Trim(text.substr(pos, comma - pos)), value) || value <= 0) return false;
        values.push_back(static_cast<int>(value));
        pos = comma + 1;
    }
    if (values.empty()) return false;
    out = std::move(values);
    return true;
}

// Rows repeat in order, also before the epoch: with three ids, index -1 gives (-1 + 3) % 3 = 2,
// the last one. An empty list gives 0.
int Pick(const std::vector<int>& ids, std::int64_t index) {
    if (ids.empty()) return 0;
    const auto n = static_cast<std::int64_t>(ids.size());
    return ids[static_cast<std::size_t>(((index % n) + n) % n)];
}

/// The cycle a time falls in, counted from the epoch (negative before it).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Plain division rounds toward zero and would put the times on both sides of the epoch in
    // cycle 0. With b = 10, a = -1 gives -1, and so does -10, while -11 gives -2.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

bool ServerSchedule::Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) return true;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A '#' starts a comment anywhere in the line, so no value can contain one.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        // The first '=' splits the line; later ones stay in the value.
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            error = fmt::format("{}:{}: no '=' in the line", file.string(), number);
            return false;
        }
        const std::string key = Trim(line.substr(0, equals)), value = Trim(line.substr(equals + 1));
        std::int64_t number64 = 0;
        bool ok = true;
        // Accepts 1 to 8759 and leaves the field alone otherwise. `pass_days` shares this check,
        // though its number counts days.
        auto hours = [&](int& out) {
            ok = ToInt(value, number64) && number64 > 0 && number64 < 24 * 365;
            if (ok) out = static_cast<int>(number64);
        };
        if (key == "epoch")
            ok = ToInt(value, epoch);
        else if (key == "activity_hours")
            hours(activityHours);
        else if (key == "activity_notice")
            hours(activityNotice);
        else if (key == "board_gap_hours")
            hours(boardGapHours);
        else if (key == "board_hours")
            hours(boardHours);
        else if (key == "board_notice")
            hours(boardNotice);
        else if (key == "pass_days")
            hours(passDays);
        else if (key == "activity_events")
            ok = ToList(value, activityEvents);
        else if (key == "board_events")
            ok = ToList(value, boardEvents);
        else if (key == "pass_configs")
            ok = ToList(value, passConfigs);
        else if (key == "min_version")
            minVersion = value;
        else if (key == "abtest_config")
            abTestConfig = value;
        else
            ok = false;
        // An unknown key also ends here. Settings from earlier lines stay applied when this
        // returns false.
        if (!ok) {
            error = fmt::format("{}:{}: cannot use '{}'", file.string(), number, line);
            return false;
        }
    }
    // The board game's notice must not reach back into the activity, nor the next activity's
    // notice into the board game: each answer names one event.
    boardGapHours = std::max(boardGapHours, boardNotice);
    return true;
}

std::int64_t ServerSchedule::CycleSeconds() const {
    // The next activity is named only after the board game ended, and starts no sooner than 72 h
    // after the last activity ended.
    const std::int64_t afterBoard = (boardGapHours + boardHours + activityNotice) * kHour;
    // With the defaults, 12 + 72 + 48 = 132 h exceeds 72 h, so a cycle is 96 + 132 = 228 h, or
    // 820800 seconds.
    return activityHours * kHour + std::max<std::int64_t>(afterBoard, 72 * kHour);
}

std::optional<ScheduledEvent> ServerSchedule::EventAt(std::int64_t now) const {
    const std::int64_t cycle = CycleSeconds();
    // The activity of the next cycle may already be within its notice.
    for (std::int64_t k = FloorDiv(now - epoch, cycle); k <= FloorDiv(now - epoch, cycle) + 1; ++k) {
        const std::int64_t start = epoch + k * cycle;
        const std::int64_t end = start + activityHours * kHour;
        // Ends are exclusive. By default the activity is named until hour 96, the board game from
        // 96 to 180, and the next activity from 180, which is 228 - 48.
        if (now >= start - activityNotice * kHour && now < end)
            return ScheduledEvent{fmt::format("activity-{}", k), Pick(activityEvents, k), start, end, minVersion};
        const std::int64_t boardStart = end + boardGapHours * kHour;
        const std::int64_t boardEnd = boardStart + boardHours * kHour;
        if (now >= boardStart - boardNotice * kHour && now < boardEnd)
            return ScheduledEvent{fmt::format("board-{}", k), Pick(boardEvents, k), boardStart, boardEnd, minVersion};
    }
    // Reached in the pauses that longer gaps leave between one event's end and the next notice.
    return std::nullopt;
}

ScheduledEvent ServerSchedule::SeasonAt(std::int64_t now) const {
    // The field is public, so the lower bound of one day keeps the division below from dividing by
    // zero.
    const std::int64_t length = std::max(1, passDays) * 24 * kHour;
    const std::int64_t k = FloorDiv(now - epoch, length);
    const std::int64_t start = epoch + k * length;
    return ScheduledEvent{fmt::format("season-{}", k), Pick(passConfigs, k), start, start + length, minVersion};
}

std::string FormatTime(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace torv::server
