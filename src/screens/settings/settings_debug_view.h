#pragma once
/// The settings as a scripted run reads and arranges them: each switch as stored and as the game
/// applies it, the diagnose console's files, the support mails written, and the links opened.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class SettingsDebugView {
public:
    /// "settings links" keeps the links the game opens instead of handing them to the viewer;
    /// "settings network none|local" sets what the device says of its connection; "settings open
    /// CLASS" queues a dialog that no flow of play opens. None for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "settings".
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
