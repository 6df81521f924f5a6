#pragma once
/// The diagnose console: a line typed into the settings screen's hidden dialog, run by the first
/// command that accepts it. A text a command has to show opens as a page.
#include <memory>
#include <string_view>

#include "debug/diagnose/cmd_executors.h"

namespace torv::debug {

class CmdParser {
public:
    /// False for an empty or blank line or one that no command accepts; else the command's answer.
    static bool Execute(std::string_view line);
    /// The command that accepts the line, or none.
    static std::unique_ptr<ICmdExecutor> _GetCmdExecutor(std::string_view line);
    /// What every command's text goes to: the page, opened.
    static const CmdResultCallback& ResultCallback();
};

}  // namespace torv::debug
