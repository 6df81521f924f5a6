#pragma once
/// Map data of A/B tests: a test group may ship map files of its own, in the folder
/// "data_ab/<test>/<group>", read in place of the normal ones by whoever runs the test.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/asset_uri.h"

namespace torv::sdk {

/// One group of one test; written "<test>_<group>".
struct ABTestUri {
    std::string TestName;
    std::string GroupName;

    std::string ToString() const { return TestName + "_" + GroupName; }
};

class ABTestConfigure {
public:
    struct TestFiles {
        ABTestUri Test;
        std::vector<std::string> Files;
    };

    /// Every test group with map data, and its files.
    static const std::vector<TestFiles>& CfgTests();
    /// "data_ab/<test>/<group>".
    static std::string FormatAssetUriPath(std::string_view testName, std::string_view groupName);
    /// The addresses of every file of `CfgTests`, lower-cased.
    static std::vector<core::AssetUri> GetPreLoadABCfg();
};

class DataABTestManager {
public:
    static void Startup() {}
    /// The bytes of map file `index` of a test group, loaded at once; empty when the group ships
    /// no such file or it cannot be read (logged).
    static std::vector<std::uint8_t> LoadMap(std::string_view testName, std::string_view groupName, int index);
};

}  // namespace torv::sdk
