/*
 * Stamps and formats a line, then under one lock prints it and hands it to the listeners on the
 * thread that wrote it. The enabled switch and the level decide about the console alone.
 */
#include "engine/core/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

#include "engine/core/clock.h"

namespace torv {

namespace {
bool gEnabled = false;
int gNextListenerId = 1;
/// Lines may come from helper threads (the debug log server); one line is written at a time.
/// Recursive, since a listener may write a line of its own.
std::recursive_mutex& WriteLock() {
    // Built on first use, so a line written during static initialisation finds the lock and the
    // listener list ready.
    static std::recursive_mutex lock;
    return lock;
}
std::vector<std::pair<int, Log::Listener>>& Listeners() {
    static std::vector<std::pair<int, Log::Listener>> listeners;
    return listeners;
}

std::string TimeStamp() {
    // UtcNow is 0 until the clock is started, and the system's time stands in until then.
    const double utc = Clock::UtcNow() > 0 ? Clock::UtcNow() : Clock::SystemUtcNow();
    const auto whole = static_cast<std::time_t>(utc);
    // The fraction is cut, not rounded, so it stays below 1000 and fits three digits: 12.25 s
    // gives 250.
    const int millis = static_cast<int>((utc - static_cast<double>(whole)) * 1000.0);
    std::tm parts{};
    gmtime_r(&whole, &parts);
    return fmt::format("[{:02}:{:02}:{:02}.{:03}]", parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
}
}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Fatal:
            return "WTF";
    }
    return "Info";
}

void Log::SetEnabled(bool enabled) {
    gEnabled = enabled;
}
bool Log::IsEnabled() {
    return gEnabled;
}

int Log::AddListener(Listener listener) {
    const std::lock_guard guard(WriteLock());
    Listeners().emplace_back(gNextListenerId, std::move(listener));
    return gNextListenerId++;
}

void Log::RemoveListener(int id) {
    const std::lock_guard guard(WriteLock());
    std::erase_if(Listeners(), [id](const auto& entry) { return entry.first == id; });
}

void Log::Write(LogLevel level, std::string_view message) {
    const std::string line = fmt::format("{} [{}]: {}", TimeStamp(), LogLevelName(level), message);
    const std::lock_guard guard(WriteLock());
    // Relies on the order of LogLevel: Error and what follows it print even while logging is off.
    if (gEnabled || level >= LogLevel::Error) {
        std::FILE* out = level >= LogLevel::Error ? stderr : stdout;
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        // Flushed line by line, so that the last one is out even if the process ends right after,
        // as in ForceCrash.
        std::fflush(out);
    }
    // A snapshot, so that a listener may add or remove listeners.
    const auto listeners = Listeners();
    // The lock is still held here, so lines from other threads wait for the listeners. A listener
    // that writes a line is called again for that line and needs a condition that ends this. One
    // removed during this pass still gets the current line.
    for (const auto& [id, listener] : listeners) listener(level, line);
}

}  // namespace torv
