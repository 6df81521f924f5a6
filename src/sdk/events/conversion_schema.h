#pragma once
/// The conversion reports and the game events they follow.
namespace torv::sdk {

class ConversionSchema {
public:
    // TODO(sdk): the reports.
    static void RegisterEvents() {}
    static void UnRegisterEvents() {}
};

}  // namespace torv::sdk
