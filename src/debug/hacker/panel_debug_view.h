#pragma once
/// The developer windows as a scripted run reaches them: scripts cannot press buttons drawn by
/// the immediate-mode GUI, so these words do what the buttons do, only in a development run.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::debug::hacker {

class PanelDebugView {
public:
    /// "panel ...": open and close windows ("open cfg|archive|level|dialog|resource|lang",
    /// "close NAME"), query and edit a table row ("query TABLE ID", "set FIELD TEXT"), the archive
    /// copies ("archive save [NAME]|rename OLD NEW|select NAME|delete NAME|info NAME"), a custom level
    /// ("level FILE", and "level-file FILE MAP [MISSIONS]" to copy a packed map there), a dialog row ("dialog N", from
    /// 1), the outlines ("outline on|off") and a debug setting ("setting KEY VALUE"). Empty on success, the reason
    /// otherwise; none for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "panel": the open windows, the text window's title and text, the queried row with its
    /// live values, the listed copies and levels, the outlined elements, the debug settings, and
    /// the on-screen debugger's state (open, frame rate, page) while it is on.
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::debug::hacker
