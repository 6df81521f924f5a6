#pragma once
/// The picture puzzle as a scripted run arranges and reads it: the install age, the waiting
/// picture opened at once, a picture's missions done; and the event's state, its pictures, their
/// fragments and rewards, and the open picture screen.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class PuzzleDebugView {
public:
    /// "puzzle install-days N", "puzzle seen" (both panels already shown), "puzzle open-next" (the waiting picture
    /// opens at the next frame), "puzzle missions-done" (every mission of the picture in progress done); none for
    /// another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "puzzle".
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
