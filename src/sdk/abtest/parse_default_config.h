#pragma once
/// The built-in default A/B configuration turned into this player's record: the experiments that
/// apply to the app version, country, device and attribution, each with the variant of the
/// player's bucket (a digest of the layer id and the group id, modulo 100).
#include <optional>
#include <string>
#include <string_view>

#include "sdk/abtest/ab_test_cache.h"

namespace torv::sdk {

class ParseDefaultConfig {
public:
    static constexpr int kBuckets = 100;

    /// Throws std::exception on a text that is no configuration of the right shape, a version
    /// part that is no number, a missing layer or bucket, or an experiment without variants.
    static ABTestCache GetConfig(std::string_view defaultConfig, std::string_view abTestGroupId,
                                 std::string_view country, std::string_view versionName, std::string_view afStatus,
                                 std::string_view mediaSource, std::string_view campaignId,
                                 std::string_view deviceCategory);
    /// -1, 0 or 1; "1.2" equals "1.2.0". Throws std::invalid_argument on a part that is no number.
    static int CompareVersion(std::string_view oldVersionName, std::string_view newVersionName);
    /// The bucket of a layer for a group id.
    static int Bucket(std::string_view layerId, std::string_view abTestGroupId);
    static std::optional<std::string> GetMd5Hash(std::optional<std::string_view> input);
};

}  // namespace torv::sdk
