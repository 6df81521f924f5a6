#pragma once
/// The timed activity as scripted runs see and arrange it.
#include <optional>
#include <string>
#include <string_view>

namespace torv::screens {

class ActivityDebugView {
public:
    /// The activity's status, its saved record's points, stage and flags, its times and the
    /// prepared reward, as a JSON object.
    static std::string DescribeJson();
    /// "activity ..." situations; the error, empty when done, nothing for another word:
    ///   activity tutorial [GROUP]   the festival's own tutorial groups (or one of them) are to come
    ///                               again, the rest stay done
    static std::optional<std::string> Setup(std::string_view what);
    /// With no activity in the saved record, the festival as one the player saw end with a few tiers
    /// reached and nothing claimed, so that its screens can be shown; false without a player.
    static bool EnsureSampleActivity();
};

}  // namespace torv::screens
