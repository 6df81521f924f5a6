/*
 * Builds the download address and save path of two remote configurations and cuts the answer down
 * to the part worth keeping. Both record types share the two static helpers here: `TestHost`
 * rewrites the host for debug addresses, and `DataMember`, reached through `Preprocess`, extracts
 * the payload. Nothing here does any network or file work; the caller gets strings back.
 */
#include "sdk/abtest/bi_update_config.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace torv::sdk {

namespace {

constexpr std::string_view kWhitespace = " \t\r\n";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

}  // namespace

std::string BIUpdateConfig::DataMember(std::string_view content) {
    // With exceptions switched off, malformed text parses to a discarded value, which fails
    // `is_object` and so ends in the same exception as a missing member. The ordered type keeps
    // the members in their downloaded order when dumped.
    const auto root = nlohmann::ordered_json::parse(content, nullptr, false);
    if (!root.is_object() || !root.contains("data"))
        throw std::invalid_argument("the download is no object with a \"data\" member");
    return root["data"].dump();
}

std::string BIUpdateConfig::TestHost(std::string_view host) {
    const auto scheme = host.find("://");
    const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t end = host.find_first_of(".:/", start);
    const std::size_t at = end == std::string_view::npos ? host.size() : end;
    return fmt::format("{}-test{}", host.substr(0, at), host.substr(at));
}

std::string BIABTestUpdateConfig::GetUrl(bool isDebug) const {
    std::string_view path;
    switch (abtestVersion) {
        case Version::V43:
            path = "/v4.3/cms/gridova/abtest/params/export";
            break;
        case Version::V48:
        case Version::V49:
            path = "/v4.8/cms/gridova/abtest/params/export";
            break;
        default:
            path = "/v4/cms/gridova/abtest/export";
            break;
    }
    return fmt::format("{}{}?production_id={}", isDebug ? TestHost(host) : host, path, productionId);
}

std::string BIUacUpdateConfig::GetUrl(bool isDebug) const {
    return fmt::format("{}/adconfig/v5/uac-info/production/{}?uacVersionId=0", isDebug ? TestHost(host) : host,
                       Trim(productionId));
}

std::string BIUacUpdateConfig::GetSavePath(bool) const {
    return fmt::format("{}/{}", platform == Platform::iOS ? kIosFolder : kAndroidFolder, kFileName);
}

}  // namespace torv::sdk
