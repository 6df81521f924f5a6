#pragma once
/// The local server's calendar: the points activity and the board game take turns on a repeating
/// cycle, and battle-pass seasons follow one another. Everything is computed from the clock, so a
/// restart of the server changes nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace torv::server {

struct ScheduledEvent {
    std::string id;          // the same for every answer about one instance
    int listId = 0;          // row of the event list (or of the pass table)
    std::int64_t start = 0;  // Unix seconds
    std::int64_t end = 0;
    std::string minVersion;
};

class ServerSchedule {
public:
    std::int64_t epoch = 1798502400;
    int activityHours = 96, activityNotice = 48;
    int boardGapHours = 12, boardHours = 72, boardNotice = 12;
    std::vector<int> activityEvents{1}, boardEvents{2};
    int passDays = 28;
    std::vector<int> passConfigs{1};
    std::string minVersion = "1.8.1";
    /// The A/B service's record for every player (a JSON object), and its version; empty: none.
    std::string abTestConfig;

    /// Reads `key=value` lines over the defaults; a missing file keeps them. False with the reason
    /// on a line it cannot read.
    bool Read(const std::filesystem::path& file, std::string& error);

    /// The event the game is told of at `now`: the one running or the next one within its notice.
    std::optional<ScheduledEvent> EventAt(std::int64_t now) const;
    /// The season running at `now`; there always is one.
    ScheduledEvent SeasonAt(std::int64_t now) const;

    /// Hours from one activity's start to the next.
    std::int64_t CycleSeconds() const;
};

/// A date-time text as the game reads it: "2026-12-29 07:30:00" (UTC).
std::string FormatTime(std::int64_t unixSeconds);

}  // namespace torv::server
