#include "debug/logger/logger.h"

#include <chrono>

#include "debug/log_server/log_web_socket_server.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace torv::debug {

std::string LogFormatterNormal::Format(LogLevel, std::string_view msg) const {
    constexpr std::int64_t kSecondsPerDay = std::int64_t{24} * 60 * 60;
    const auto local = static_cast<std::int64_t>(Clock::UtcNow()) + Clock::LocalOffsetSeconds();
    const auto ofDay = ((local % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    return fmt::format("[{:02}:{:02}:{:02}] {}", ofDay / 3600, ofDay / 60 % 60, ofDay % 60, msg);
}

std::string_view LevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[Warning]: ";
        case LogLevel::Error:
            return "[Error]: ";
        case LogLevel::Fatal:
            return "[WTF]: ";
        case LogLevel::Info:
            break;
    }
    return "[Info]: ";
}

namespace {
thread_local bool tConsoleWriting = false;
}  // namespace

bool IsConsoleAppenderWriting() {
    return tConsoleWriting;
}

void LogAppenderConsole::Append(LogLevel level, std::string_view msg) {
    const std::string line = _formatter ? _formatter->Format(level, msg) : std::string(msg);
    tConsoleWriting = true;
    struct Reset {
        ~Reset() { tConsoleWriting = false; }
    } reset;
    switch (level) {
        case LogLevel::Info:
            Log::Write(torv::LogLevel::Info, line);
            break;
        case LogLevel::Warning:
            Log::Write(torv::LogLevel::Warning, line);
            break;
        case LogLevel::Error:
            Log::Write(torv::LogLevel::Error, line);
            break;
        case LogLevel::Fatal:
            break;
    }
}

void LogAppenderWebServer::Append(LogLevel level, std::string_view msg) {
    if (!log_server::LogWebSocketServer::IsServerOpen()) return;
    log_server::LogWebSyncClient::SendLog(fmt::format("{}{}", LevelPrefix(level), msg));
}

LLogger& LLogger::Default() {
    static LLogger logger("Default");
    return logger;
}

void LLogger::SetEnabled(bool enable) {
    // The engine's own log stays on either way, so that faults and load errors remain visible.
    if (_enabled != enable) EnabledDefaultLogger(enable);
}

void LLogger::EnabledDefaultLogger(bool value) {
    _enabled = value;
    auto& logger = Default();
    logger.DetachAll();
    if (value) {
        logger.AttachAppender(std::make_shared<LogAppenderConsole>(std::make_shared<LogFormatterNormal>()));
        logger.AttachAppender(std::make_shared<LogAppenderWebServer>());
    } else {
        logger.AttachAppender(std::make_shared<LogAppenderEmpty>());
    }
}

void LLogger::Write(LogLevel level, std::string_view msg) {
    for (const auto& appender : _appenderList) appender->Append(level, msg);
}

void ULog::SwitchWebServer() {
    if (_isWebServerOpen)
        log_server::LogWebSocketServer::StopServer();
    else
        log_server::LogWebSocketServer::CreateServer();
    _isWebServerOpen = !_isWebServerOpen;
}

void ULog::StopWebServer() {
    log_server::LogWebSocketServer::StopServer();
    _isWebServerOpen = false;
}

}  // namespace torv::debug
