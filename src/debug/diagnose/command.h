#pragma once
/// One line of the diagnose console, read as a command name and optional arguments:
/// `name`, or `name?key=value&key=value`.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace torv::debug {

struct Command {
    /// The trimmed line up to the first "?".
    std::string uri;
    /// The pairs after the "?"; a key seen again keeps its last value.
    std::map<std::string, std::string> args;

    /// None for a line that is empty or blank.
    static std::optional<Command> From(std::string_view line);
};

}  // namespace torv::debug
