#pragma once

namespace torv::sdk {

/// The conversion reports and the game events they follow.
class ConversionSchema {
public:
    // TODO(sdk): the reports.
    static void RegisterEvents() {}
    static void UnRegisterEvents() {}
    /// The statistics super properties, then the user properties.
    static void SetStatisticsProperties() {}
};

}  // namespace torv::sdk
