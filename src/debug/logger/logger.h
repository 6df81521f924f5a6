#pragma once
/// The debug tools' own logger: a named logger with a list of appenders, each writing a line to
/// one sink, switched on and off as a whole.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torv::debug {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2, Fatal = 3 };

class ILogFormatter {
public:
    virtual ~ILogFormatter() = default;
    virtual std::string Format(LogLevel level, std::string_view msg) const = 0;
};

/// Puts the local time of day in front of a line: "[14:03:27] text".
class LogFormatterNormal final : public ILogFormatter {
public:
    std::string Format(LogLevel level, std::string_view msg) const override;
};

class ILogAppender {
public:
    virtual ~ILogAppender() = default;
    virtual void Append(LogLevel level, std::string_view msg) = 0;
};

class LogAppenderBase : public ILogAppender {
public:
    LogAppenderBase(std::string name, std::shared_ptr<ILogFormatter> formatter)
        : Name(std::move(name)), _formatter(std::move(formatter)) {}
    const std::string Name;
    const std::shared_ptr<ILogFormatter>& GetLogFormatter() const { return _formatter; }
    void SetLogFormatter(std::shared_ptr<ILogFormatter> formatter) { _formatter = std::move(formatter); }

protected:
    std::shared_ptr<ILogFormatter> _formatter;
};

/// The engine's console; fatal lines are not written there.
class LogAppenderConsole final : public LogAppenderBase {
public:
    explicit LogAppenderConsole(std::shared_ptr<ILogFormatter> formatter)
        : LogAppenderBase("Console", std::move(formatter)) {}
    void Append(LogLevel level, std::string_view msg) override;
};

/// The debug log server, with a level prefix; dropped while the server is not running.
class LogAppenderWebServer final : public LogAppenderBase {
public:
    LogAppenderWebServer() : LogAppenderBase("WebSocket", nullptr) {}
    void Append(LogLevel level, std::string_view msg) override;
};

/// Writes nothing.
class LogAppenderEmpty final : public LogAppenderBase {
public:
    explicit LogAppenderEmpty(std::shared_ptr<ILogFormatter> formatter = nullptr)
        : LogAppenderBase("Empty", std::move(formatter)) {}
    void Append(LogLevel, std::string_view) override {}
};

/// "[Warning]: ", "[Error]: ", "[WTF]: " or "[Info]: ".
std::string_view LevelPrefix(LogLevel level);

/// The console appender is writing this thread's line to the engine's log: listeners that pass
/// the engine's lines on to the log server skip it, since the logger sends it there itself.
bool IsConsoleAppenderWriting();

class LLogger {
public:
    explicit LLogger(std::string name) : Name(std::move(name)) {}

    /// The logger named "Default".
    static LLogger& Default();
    static std::unique_ptr<LLogger> GetLogger(std::string name) { return std::make_unique<LLogger>(std::move(name)); }
    /// Rebuilds the default logger's appenders when the state changes.
    static void SetEnabled(bool enable);
    static bool IsEnabled() { return _enabled; }

    void AttachAppender(std::shared_ptr<ILogAppender> appender) { _appenderList.push_back(std::move(appender)); }
    void DetachAll() { _appenderList.clear(); }
    const std::vector<std::shared_ptr<ILogAppender>>& Appenders() const { return _appenderList; }

    /// Every appender in attach order; an appender that throws stops the write.
    void Write(LogLevel level, std::string_view msg);

    template <class... A>
    static void Log(LogLevel level, fmt::format_string<A...> f, A&&... args) {
        Default().Write(level, fmt::format(f, std::forward<A>(args)...));
    }

    const std::string Name;

private:
    static void EnabledDefaultLogger(bool value);
    std::vector<std::shared_ptr<ILogAppender>> _appenderList;
    static inline bool _enabled = false;
};

/// The facade for game code.
class ULog {
public:
    template <class... A>
    static void D(fmt::format_string<A...> f, A&&... args) {
        LLogger::Log(LogLevel::Info, f, std::forward<A>(args)...);
    }
    template <class... A>
    static void W(fmt::format_string<A...> f, A&&... args) {
        LLogger::Log(LogLevel::Warning, f, std::forward<A>(args)...);
    }
    template <class... A>
    static void E(fmt::format_string<A...> f, A&&... args) {
        LLogger::Log(LogLevel::Error, f, std::forward<A>(args)...);
    }
    template <class... A>
    static void WTF(fmt::format_string<A...> f, A&&... args) {
        LLogger::Log(LogLevel::Fatal, f, std::forward<A>(args)...);
    }
    static void Init(bool isEnable) { LLogger::SetEnabled(isEnable); }
    /// Starts the log server, or stops it when this switch started it.
    static void SwitchWebServer();
    static void StopWebServer();

private:
    static inline bool _isWebServerOpen = false;
};

}  // namespace torv::debug
