#pragma once

namespace torv::sdk {

/// The A/B test's own map-data files. No test of the game ships any, so the start has nothing
/// to prepare.
class DataABTestManager {
public:
    static void Startup() {}
};

}  // namespace torv::sdk
