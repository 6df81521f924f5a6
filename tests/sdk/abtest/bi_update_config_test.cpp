// The build tools' download records: each service's address by version and mode, what is kept of
// the answer and where it is saved.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/abtest/bi_update_config.h"

namespace torv::sdk {
namespace {

TEST(BIUpdateConfig, TheExportAddressFollowsTheVersionAndTheModesHost) {
    BIABTestUpdateConfig config;
    config.host = "https://cms.torv.example";
    config.productionId = "p7";
    using V = BIABTestUpdateConfig::Version;
    // 4.9 shares the 4.8 address, and a number outside the named versions falls back to the oldest
    // one, whose path has no "params" part.
    const struct {
        V version;
        const char* url;
    } cases[] = {
        {V::V40, "https://cms.torv.example/v4/cms/gridova/abtest/export?production_id=p7"},
        {V::V43, "https://cms.torv.example/v4.3/cms/gridova/abtest/params/export?production_id=p7"},
        {V::V48, "https://cms.torv.example/v4.8/cms/gridova/abtest/params/export?production_id=p7"},
        {V::V49, "https://cms.torv.example/v4.8/cms/gridova/abtest/params/export?production_id=p7"},
        {static_cast<V>(9), "https://cms.torv.example/v4/cms/gridova/abtest/export?production_id=p7"},
    };
    for (const auto& c : cases) {
        config.abtestVersion = c.version;
        EXPECT_EQ(config.GetUrl(false), c.url) << static_cast<int>(c.version);
    }
    config.abtestVersion = V::V43;
    // The test host is made by adding "-test" to the first label, so "cms" becomes "cms-test"
    // while the path and query stay as they were.
    EXPECT_EQ(config.GetUrl(true),
              "https://cms-test.torv.example/v4.3/cms/gridova/abtest/params/export?production_id=p7");
    config.debugSavePath = "debug.json";
    config.releaseSavePath = "release.json";
    EXPECT_EQ(config.GetSavePath(true), "debug.json");
    EXPECT_EQ(config.GetSavePath(false), "release.json");
}

TEST(BIUpdateConfig, TheAdConfigurationIsFetchedForTheTrimmedProductAndSavedByPlatform) {
    BIUacUpdateConfig config;
    config.host = "https://ads.torv.example:8443";
    // The blanks and the line break would otherwise end up inside the address's path.
    config.productionId = "  p7 \n";
    EXPECT_EQ(config.GetUrl(false), "https://ads.torv.example:8443/adconfig/v5/uac-info/production/p7?uacVersionId=0");
    // The suffix goes before the first dot and not at the end of the host text, so the port 8443
    // stays intact.
    EXPECT_EQ(config.GetUrl(true),
              "https://ads-test.torv.example:8443/adconfig/v5/uac-info/production/p7?uacVersionId=0");
    EXPECT_EQ(config.GetSavePath(false), "plugins/ads/android/adDefaultUac_v5.json");
    // The mode flag changes too, yet only the platform's folder differs in the path: debug and
    // release downloads share one file name.
    config.platform = BIUacUpdateConfig::Platform::iOS;
    EXPECT_EQ(config.GetSavePath(true), "plugins/ads/ios/adDefaultUac_v5.json");
}

TEST(BIUpdateConfig, TheDownloadsDataMemberIsWhatIsKept) {
    const BIABTestUpdateConfig abtest;
    const BIUacUpdateConfig uac;
    EXPECT_EQ(abtest.Preprocess(R"({"status":0,"data":{"layers":[],"params":[]}})"), R"({"layers":[],"params":[]})");
    // Putting "b" before "a" is what makes this a check: a parser that sorts its keys would write
    // them back as a, b.
    EXPECT_EQ(uac.Preprocess(R"({"data":{"b":1,"a":2}})"), R"({"b":1,"a":2})") << "in the download's order";
    // Text that is no JSON, an object without "data", and a top level that is no object all throw,
    // so none of them can be saved as a configuration.
    for (const char* bad : {"not json", R"({"status":0})", "[1]"})
        EXPECT_THROW(abtest.Preprocess(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace torv::sdk
