#pragma once
/// The Log tab: every line of the engine's log while the debugger exists, as a list with counts
/// and filters by kind, a follow-the-end lock, and the selected line's details with a copy button.
#include <glm/vec2.hpp>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/udebug/debugger_draw_item.h"

namespace torv {
enum class LogLevel;
}

namespace torv::udebug::debug::debug_item {

class LogDebuggerItem final : public BaseDebuggerDrawItem {
public:
    /// The engine's kinds of log message.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    struct LogInfo {
        std::string Message;
        std::string StackTrace;
        LogType Type = LogType::Log;
    };

    /// Starts listening to the engine's log.
    LogDebuggerItem();
    ~LogDebuggerItem() override;

    /// Takes a message; lines written on other threads wait for the next draw.
    void HandleLog(std::string message, std::string stackTrace, LogType type);
    void Draw() override;
    /// Stops listening.
    void Dispose() override;

    /// "<color=Red>...</color>" and the like by kind.
    static std::string GetLogMsg(const LogInfo& info);
    static LogType TypeOf(LogLevel level);

    // What the tool bar and the list act on.
    void Clear();
    /// The list as the next draw sees it.
    const std::vector<LogInfo>& GetLogs();
    unsigned GetInfoCount() const { return _infoCount; }
    unsigned GetWarningCount() const { return _warningCount; }
    unsigned GetErrorCount() const { return _errorCount; }
    std::optional<std::size_t> GetTraceNode() const { return _traceNode; }
    bool _isLock = true;
    bool _isShowInfo = true, _isShowWarning = true, _isShowError = true;

    /// The list pass alone: counts every entry by kind and returns the shown ones, in order.
    /// `toggled(index, selected)` answers whether an entry's toggle reads on after drawing.
    template <class Toggled>
    std::vector<std::size_t> PassList(Toggled&& toggled);

private:
    void TakePending();
    void DrawToolBar();
    void DrawList();
    void DrawDetail();

    std::vector<LogInfo> _logs;
    glm::vec2 _scrollPosition{0, 0}, _traceScrollPosition{0, 0};
    unsigned _infoCount = 0, _warningCount = 0, _errorCount = 0;
    std::optional<std::size_t> _traceNode;
    int _listener = -1;
    std::mutex _pendingLock;
    std::vector<LogInfo> _pending;
};

template <class Toggled>
std::vector<std::size_t> LogDebuggerItem::PassList(Toggled&& toggled) {
    _infoCount = _warningCount = _errorCount = 0;
    std::vector<std::size_t> shown;
    bool anyOn = false;
    for (std::size_t i = 0; i < _logs.size(); ++i) {
        const LogInfo& entry = _logs[i];
        switch (entry.Type) {
            case LogType::Error:
            case LogType::Assert:
                ++_errorCount;
                if (!_isShowError) continue;
                break;
            case LogType::Warning:
                ++_warningCount;
                if (!_isShowWarning) continue;
                break;
            case LogType::Log:
                ++_infoCount;
                if (!_isShowInfo) continue;
                break;
            case LogType::Exception:
                break;
        }
        shown.push_back(i);
        if (toggled(i, _traceNode == i)) {
            if (_traceNode != i) _traceScrollPosition = {0, 0};
            _traceNode = i;
            anyOn = true;
        }
    }
    if (!anyOn) _traceNode.reset();
    return shown;
}

}  // namespace torv::udebug::debug::debug_item
