/*
 * Reads a console line as a command, offers it to the crash command and then to the report
 * command, and runs whichever accepts it first with a shared callback that writes a text as a page
 * and opens it.
 */
#include "debug/diagnose/cmd_parser.h"

#include "debug/diagnose/html_generator.h"

namespace torv::debug {

const CmdResultCallback& CmdParser::ResultCallback() {
    static const CmdResultCallback callback = [](const std::optional<std::string>& text) {
        if (text) HtmlGenerator::Open(HtmlGenerator::_GenerateHtml(*text));
    };
    return callback;
}

std::unique_ptr<ICmdExecutor> CmdParser::_GetCmdExecutor(std::string_view line) {
    const auto cmd = Command::From(line);
    if (!cmd) return nullptr;
    if (auto crash = CrashCmd::Match(*cmd)) return crash;
    return ReportCmd::Match(*cmd);
}

bool CmdParser::Execute(std::string_view line) {
    auto executor = _GetCmdExecutor(line);
    // A line with no executor yields false here without a call through the null pointer.
    return executor && executor->Execute(ResultCallback());
}

}  // namespace torv::debug
