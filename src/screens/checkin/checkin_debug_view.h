#pragma once
/// The check-in as a scripted run reads it: both lines of the main track and the newbie track.
#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class CheckinDebugView {
public:
    /// Adds "checkin".
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
