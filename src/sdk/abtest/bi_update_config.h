#pragma once
/// Build-time records: where the build tools download a default configuration from, what they
/// keep of the answer and where they save it. The running game does not use them.
#include <string>
#include <string_view>

namespace torv::sdk {

class BIUpdateConfig {
public:
    virtual ~BIUpdateConfig() = default;
    virtual std::string GetUrl(bool isDebug) const = 0;
    virtual std::string GetSavePath(bool isDebug) const = 0;
    /// What is saved of the downloaded text.
    virtual std::string Preprocess(std::string_view content) const = 0;

    /// The "data" member of a downloaded object, as JSON text. Throws std::invalid_argument when the
    /// text is no object with one.
    static std::string DataMember(std::string_view content);
    /// The host with "-test" after its first name, for the services' test hosts.
    static std::string TestHost(std::string_view host);
};

/// The A/B service's export, from which the default configuration file is made.
class BIABTestUpdateConfig : public BIUpdateConfig {
public:
    enum class Version { V40 = 0, V43 = 1, V48 = 2, V49 = 3 };

    /// The export service's scheme and host, a setting of the build tools.
    std::string host;
    std::string productionId;
    Version abtestVersion = Version::V40;
    std::string debugSavePath = "content/settings/android_abtest_config_debug.json";
    std::string releaseSavePath = "content/settings/android_abtest_config_release.json";

    std::string GetUrl(bool isDebug) const override;
    std::string GetSavePath(bool isDebug) const override { return isDebug ? debugSavePath : releaseSavePath; }
    std::string Preprocess(std::string_view content) const override { return DataMember(content); }
};

/// The ad service's default user-acquisition configuration, saved into the ad plug-in's folder of
/// the platform.
class BIUacUpdateConfig : public BIUpdateConfig {
public:
    enum class Platform { Android = 0, iOS = 1 };
    static constexpr std::string_view kFileName = "adDefaultUac_v5.json";
    static constexpr std::string_view kAndroidFolder = "plugins/ads/android";
    static constexpr std::string_view kIosFolder = "plugins/ads/ios";

    /// The ad service's scheme and host, a setting of the build tools.
    std::string host;
    std::string productionId;
    Platform platform = Platform::Android;

    std::string GetUrl(bool isDebug) const override;
    std::string GetSavePath(bool isDebug) const override;
    std::string Preprocess(std::string_view content) const override { return DataMember(content); }
};

}  // namespace torv::sdk
