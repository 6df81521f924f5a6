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
    ///   activity tutorial   the festival's own tutorial groups are to come again, the rest stay done
    static std::optional<std::string> Setup(std::string_view what);
};

}  // namespace torv::screens
