#pragma once
/// The adverts, A/B values and reminders as the driver sees and arranges them.
#include <optional>
#include <string>
#include <string_view>

namespace torv::sdk {

class AdsDebugView {
public:
    /// "ads fill|nofill|fail": what the advert stand-in does next; "ads ready": the readiness poll
    /// answers at once; "ads unready": the ready advert is lost; "ads cooled": the
    /// cool-down ends now. None for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// {ready, readyWithInterval, waiting, coolDownLeft, advert: the stand-in's state, abtest: the
    /// group, the stained tag and the survey switch}.
    static std::string DescribeJson();
};

}  // namespace torv::sdk
