/*
 * Collects log lines from any thread and shows them as a filtered list with a detail panel. A line
 * first enters _pending under the lock; TakePending moves it to _logs, which the drawing code
 * reads without a lock, so _logs must stay with the drawing thread. Draw runs tool bar, list and
 * detail in that order: the list pass applies the filters just set and settles the counts and the
 * selection that the detail panel then uses.
 */
#include "debug/udebug/log_page.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "debug/udebug/debugger.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"

namespace torv::udebug::debug::debug_item {

namespace {
constexpr float kBarHeight = 25;
constexpr float kDetailHeight = 100;
/// The window's title, frame-rate button, tabs, tool bar, detail panel and margins.
constexpr float kChromeHeight = 285;
}  // namespace

LogDebuggerItem::LogDebuggerItem() {
    // The listener captures this, so it must be removed before the object goes away; the
    // destructor sees to that. The engine's lines bring no stack trace, hence the empty one.
    _listener = Log::AddListener(
        [this](LogLevel level, std::string_view line) { HandleLog(std::string(line), {}, TypeOf(level)); });
}

LogDebuggerItem::~LogDebuggerItem() {
    Dispose();
}

void LogDebuggerItem::Dispose() {
    // The -1 marks that nothing is registered, so calling Dispose by hand and again from the
    // destructor removes the listener once.
    if (_listener >= 0) Log::RemoveListener(_listener);
    _listener = -1;
}

LogDebuggerItem::LogType LogDebuggerItem::TypeOf(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return LogType::Log;
        case LogLevel::Warning:
            return LogType::Warning;
        case LogLevel::Error:
            return LogType::Error;
        case LogLevel::Fatal:
            // PassList gives this kind neither a counter nor a filter, so fatal lines stay in the
            // list whatever the toggles say.
            return LogType::Exception;
    }
    return LogType::Log;
}

void LogDebuggerItem::HandleLog(std::string message, std::string stackTrace, LogType type) {
    const std::lock_guard guard(_pendingLock);
    _pending.push_back({std::move(message), std::move(stackTrace), type});
}

void LogDebuggerItem::TakePending() {
    const std::lock_guard guard(_pendingLock);
    for (auto& entry : _pending) _logs.push_back(std::move(entry));
    _pending.clear();
}

const std::vector<LogDebuggerItem::LogInfo>& LogDebuggerItem::GetLogs() {
    TakePending();
    return _logs;
}

void LogDebuggerItem::Clear() {
    // Lines still waiting are fetched first so that they are dropped too; otherwise they would
    // show up right after the clearing.
    TakePending();
    _logs.clear();
}

std::string LogDebuggerItem::GetLogMsg(const LogInfo& info) {
    switch (info.Type) {
        case LogType::Error:
        case LogType::Exception:
            return fmt::format("<color=Red>{}</color>", info.Message);
        case LogType::Assert:
        case LogType::Log:
            return fmt::format("<color=White>{}</color>", info.Message);
        case LogType::Warning:
            return fmt::format("<color=Yellow>{}</color>", info.Message);
    }
    return {};
}

void LogDebuggerItem::Draw() {
    TakePending();
    DrawToolBar();
    DrawList();
    DrawDetail();
}

void LogDebuggerItem::DrawToolBar() {
    gui::BeginHorizontal();
    if (gui::Button("<b>Clear</b>", nullptr, {gui::Width(50), gui::Height(kBarHeight)})) Clear();
    _isLock = gui::Toggle(_isLock, "Lock", nullptr, {gui::Width(50), gui::Height(kBarHeight)});
    gui::FlexibleSpace();
    // The counts come from the previous list pass, as this bar is drawn before the list, so they
    // trail by one draw.
    _isShowInfo = gui::Toggle(_isShowInfo, fmt::format("Info({})", _infoCount), nullptr,
                              {gui::Width(65), gui::Height(kBarHeight)});
    _isShowWarning = gui::Toggle(_isShowWarning, fmt::format("Warning({})", _warningCount), nullptr,
                                 {gui::Width(80), gui::Height(kBarHeight)});
    _isShowError = gui::Toggle(_isShowError, fmt::format("Error({})", _errorCount), nullptr,
                               {gui::Width(65), gui::Height(kBarHeight)});
    gui::EndHorizontal();
}

void LogDebuggerItem::DrawList() {
    gui::BeginVertical(&gui::GetSkin().box);
    if (_isLock) _scrollPosition.y = std::numeric_limits<float>::max();
    // The list takes what the window leaves above the detail panel.
    const float height = std::max(kDetailHeight, Debugger::NormalBounds.height - kChromeHeight);
    _scrollPosition = gui::BeginScrollView(_scrollPosition, {gui::Height(height)});
    // PassList walks _logs while this draws. A line logged meanwhile goes to _pending and so
    // cannot move the entries underneath it.
    PassList([this](std::size_t index, bool selected) { return gui::Toggle(selected, GetLogMsg(_logs[index])); });
    gui::EndScrollView();
    gui::EndVertical();
}

void LogDebuggerItem::DrawDetail() {
    gui::BeginVertical(&gui::GetSkin().box);
    _traceScrollPosition = gui::BeginScrollView(_traceScrollPosition, {gui::Height(kDetailHeight)});
    if (_traceNode && *_traceNode < _logs.size()) {
        const LogInfo& entry = _logs[*_traceNode];
        gui::BeginHorizontal();
        gui::Label(fmt::format("<b>{}</b>", GetLogMsg(entry)));
        if (gui::Button("Copy", nullptr, {gui::Width(60), gui::Height(30)}))
            gui::SetClipboard(fmt::format("{}\n{}\n", entry.Message, entry.StackTrace));
        gui::EndHorizontal();
        gui::Label(entry.StackTrace);
    }
    gui::EndScrollView();
    gui::EndVertical();
}

}  // namespace torv::udebug::debug::debug_item
