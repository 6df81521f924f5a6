#pragma once
/// The A/B client's constants: preference keys, the cache file's name, the boundary keys of the
/// default configuration, the request's header names and the experiment states.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace torv::sdk {

struct ABTestDefine {
    static constexpr std::int32_t GroupIdMax = 1000000000;
    static constexpr std::string_view LocalCacheConfigName = "abtest_cache_config_v4";
    static constexpr std::string_view PlayerGroupIdKey = "abtest-v4-groupId";
    static constexpr std::string_view InstallTimeKey = "idle-game-install-time";
    static constexpr std::string_view UserLayerKey = "abtest-userlayer";
    static constexpr std::string_view CampaignIdCacheKey = "abtest-campaign_id";
    static constexpr std::string_view MediaSourceCacheKey = "abtest-media_source";
    static constexpr std::string_view AFStatusCacheKey = "abtest-af_status";
    static constexpr std::string_view LastAppVersionKey = "abtest_last_app_version";
    static constexpr std::string_view RequestLanguageKey = "requestLanguage";
    static constexpr std::string_view RequestCountryKey = "requestCountry";
    static constexpr std::string_view LogPrefixTag = "[ABTestLib]:";
    static constexpr std::string_view EMPTY_AF_PARAM = "Unknown";

    static constexpr std::string_view BoundaryKeyCountry = "country";
    static constexpr std::string_view BoundaryKeyDeviceCategory = "device_category";
    static constexpr std::string_view BoundaryKeyAfStatus = "af_status";
    static constexpr std::string_view BoundaryKeyMediaSource = "media_source";
    static constexpr std::string_view BoundaryKeyCampaignId = "campaign_id";

    static constexpr std::string_view RequestHeaderAppKey = "app";
    static constexpr std::string_view RequestHeaderVersionKey = "version";
    static constexpr std::string_view RequestHeaderLanguageKey = "language";
    static constexpr std::string_view RequestHeaderApiVersionKey = "apiVersion";
    static constexpr std::string_view RequestHeaderUserAgentKey = "user-agent";
    static constexpr std::string_view RequestHeaderPlatformKey = "platform";
    static constexpr std::string_view RequestHeaderApiVersion = "1";

    static constexpr std::string_view UserLayerEventName = "user_layer";
    static constexpr std::string_view UserLayerEventKeyTags1 = "tags_1";
    static constexpr std::string_view UserLayerEventKeyTags2 = "tags_2";
    static constexpr std::size_t UserLayerLengthLimit = 90;
    /// The service's path, on the game server's host.
    static constexpr std::string_view RemoteConfigPath = "/gridova/v4.9/abtest/getConfig";
    /// A separator the tag strings do not use: they are concatenated without one.
    static constexpr std::string_view AbTestTagSplit = "|";

    /// An experiment's state in the default configuration; only a published one is bucketed.
    struct ExperienceState {
        static constexpr std::string_view Manual = "manual";
        static constexpr std::string_view Published = "exp_published";
        static constexpr std::string_view Finish = "exp_finish";
        static constexpr std::string_view Terminated = "exp_terminated";
    };
};

}  // namespace torv::sdk
