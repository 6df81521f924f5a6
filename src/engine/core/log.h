#pragma once
/// The one logger. Lines start with the time in brackets; errors always reach standard error,
/// everything else only while logging is switched on (the development mode).
#include <fmt/format.h>
#include <functional>
#include <string_view>

namespace torv {

enum class LogLevel { Info, Warning, Error, Fatal };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view line)>;

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    /// Listeners see every line, also while console output is off. Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static void Write(LogLevel level, std::string_view message);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }
};

std::string_view LogLevelName(LogLevel level);

}  // namespace torv
