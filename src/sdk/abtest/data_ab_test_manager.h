#pragma once

namespace torv::sdk {

/// The A/B-test client.
class DataABTestManager {
public:
    // TODO(sdk): the tests.
    static void Startup() {}
};

}  // namespace torv::sdk
