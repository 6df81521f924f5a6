#pragma once
/// Situations of the developer tools for scripted runs (development runs only):
///   "udebugger on|off|open|close", "udebugger page Info/System", "logserver on|off",
///   "element states", "camera outlines", "abtest tool [CONFIG]".
#include <optional>
#include <string>
#include <string_view>

namespace torv::debug {

/// Why the situation could not be set (empty when it was); none when `what` is not one of these.
std::optional<std::string> DeveloperToolsSetup(std::string_view what);

}  // namespace torv::debug
