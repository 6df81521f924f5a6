/*
 * Turns a JSON configuration into one player's set of experiment values and tags. GetConfig works
 * in two passes: the first filters the experiments by version and boundary lists and keeps the
 * narrowest one per key, the second picks a variant for each kept experiment. The variant comes
 * from hashing the layer id and group id into a bucket, whose entry in the layer names a variant
 * tag. The passes share pointers into the parsed document, so that document has to outlive both.
 * Malformed input ends in an exception, not in a partial result.
 */
#include "sdk/abtest/parse_default_config.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "core/util/md5_helpter.h"
#include "sdk/abtest/ab_test_define.h"

namespace torv::sdk {

namespace {

using Json = nlohmann::ordered_json;

// The order is a ranking: CompareBoundary stops at the first key on which two experiments differ,
// so moving an entry changes which experiment wins.
constexpr std::string_view kBoundaryKeys[] = {ABTestDefine::BoundaryKeyCountry, ABTestDefine::BoundaryKeyDeviceCategory,
                                              ABTestDefine::BoundaryKeyAfStatus, ABTestDefine::BoundaryKeyMediaSource,
                                              ABTestDefine::BoundaryKeyCampaignId};

// There is at least one part, since an empty text gives one empty part. The parts are views into
// the text and must not outlive it.
std::vector<std::string_view> SplitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('.', start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

int VersionPart(std::string_view part) {
    int value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Trailing characters, an overflowing number and an empty part all throw, so "1..2" and "1.2b"
    // are rejected.
    if (ec != std::errc() || end != part.data() + part.size() || part.empty())
        throw std::invalid_argument(fmt::format("the version part '{}' is no number", part));
    return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The cast to unsigned char is needed since tolower is undefined for negative
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// The experiment's list for a boundary key, or none when it is open on the key.
const Json* BoundaryList(const Json& experiment, std::string_view key) {
    // On a const Json, operator[] requires the key to exist, so contains comes before each access.
    if (!experiment.contains("boundary") || !experiment["boundary"].is_object()) return nullptr;
    const Json& boundary = experiment["boundary"];
    // A missing list, one that is no array and an empty one all count as open. An empty list
    // therefore admits everybody, not nobody.
    if (!boundary.contains(key) || !boundary[std::string(key)].is_array() || boundary[std::string(key)].empty())
        return nullptr;
    return &boundary[std::string(key)];
}

bool IsInBoundary(const Json& experiment, std::string_view key, std::string_view value) {
    const Json* list = BoundaryList(experiment, key);
    if (!list) return true;
    // A player whose value is unknown stays out of an experiment that restricts this key, but
    // passes one that is open on it.
    if (value.empty()) return false;
    return std::any_of(list->begin(), list->end(), [value](const Json& e) {
        return e.is_string() && EqualsIgnoreCase(e.get<std::string>(), value);
    });
}

// Negative means that a is narrower. A list beats no list and a shorter list beats a longer one:
// one country against three gives -1. Only the lengths count, not the entries.
int CompareBoundaryKey(const Json& a, const Json& b, std::string_view key) {
    const Json* la = BoundaryList(a, key);
    const Json* lb = BoundaryList(b, key);
    if (!la && !lb) return 0;
    if (!la) return 1;
    if (!lb) return -1;
    if (la->size() == lb->size()) return 0;
    return la->size() < lb->size() ? -1 : 1;
}

// Later keys matter only on a tie. An experiment for one country beats one for two countries even
// if the second also restricts the campaign.
int CompareBoundary(const Json& a, const Json& b) {
    for (const auto key : kBoundaryKeys)
        if (const int c = CompareBoundaryKey(a, b, key); c != 0) return c;
    return 0;
}

// A member that is missing or no string reads as empty, and the callers treat both cases alike.
std::string Text(const Json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

// Also serves as the shape check for GetConfig, whose later loop over "value" relies on it being a
// non-empty array.
const Json& FirstVariant(const Json& experiment) {
    if (!experiment.contains("value") || !experiment["value"].is_array() || experiment["value"].empty())
        throw std::invalid_argument(fmt::format("the experiment {} has no variants", Text(experiment, "key")));
    return experiment["value"][0];
}

}  // namespace

// Parts compare as numbers, so "1.2" is below "1.10". The loop returns at the first difference, so
// parts after it are not parsed: "2.x" against "1.x" gives 1 without throwing.
int ParseDefaultConfig::CompareVersion(std::string_view oldVersionName, std::string_view newVersionName) {
    const auto a = SplitDots(oldVersionName), b = SplitDots(newVersionName);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int x = i < a.size() ? VersionPart(a[i]) : 0;
        const int y = i < b.size() ? VersionPart(b[i]) : 0;
        if (x < y) return -1;
        if (x > y) return 1;
    }
    return 0;
}

// No input gives no hash, while an empty input is still hashed.
std::optional<std::string> ParseDefaultConfig::GetMd5Hash(std::optional<std::string_view> input) {
    if (!input) return std::nullopt;
    return core::MD5Helpter::GetMD5Hash(*input);
}

// The same two ids give the same bucket on each call, which keeps a player's variant stable.
// Changing the order of the ids, the part of the digest or the modulus would move players between
// variants.
int ParseDefaultConfig::Bucket(std::string_view layerId, std::string_view abTestGroupId) {
    const std::string digest = core::MD5Helpter::GetMD5Hash(std::string(layerId) + std::string(abTestGroupId));
    std::uint64_t value = 0;
    // Sixteen hexadecimal digits fill 64 bits exactly, so the value cannot overflow. A tail of
    // 00000000000000ff is 255 and gives bucket 55.
    const std::string_view tail = std::string_view(digest).substr(16, 16);
    std::from_chars(tail.data(), tail.data() + tail.size(), value, 16);
    return static_cast<int>(value % kBuckets);
}

ABTestCache ParseDefaultConfig::GetConfig(std::string_view defaultConfig, std::string_view abTestGroupId,
                                          std::string_view country, std::string_view versionName,
                                          std::string_view afStatus, std::string_view mediaSource,
                                          std::string_view campaignId, std::string_view deviceCategory) {
    ABTestCache result;
    const Json config = Json::parse(defaultConfig);
    if (!config.is_object() || !config.contains("params") || !config["params"].is_array())
        throw std::invalid_argument("the default A/B configuration has no experiments");
    // Without "layers" the list is empty, which is enough as long as no selected experiment is
    // published; a published one then throws for its missing layer.
    const Json layers = config.contains("layers") ? config["layers"] : Json::array();
    if (!layers.is_array()) throw std::invalid_argument("the default A/B configuration's layers are no array");

    // Selection: the narrowest experiment of each key that applies to this player.
    std::vector<std::pair<std::string, const Json*>> selected;
    for (const Json& experiment : config["params"]) {
        if (!experiment.is_object()) throw std::invalid_argument("an experiment is no object");
        const std::string version = Text(experiment, "version");
        // The experiment's version is a minimum: a player on 1.2 skips an experiment that asks for
        // 1.10. Without one, the player's version is not parsed at all.
        if (!version.empty() && CompareVersion(versionName, version) < 0) continue;
        if (!IsInBoundary(experiment, ABTestDefine::BoundaryKeyCountry, country) ||
            !IsInBoundary(experiment, ABTestDefine::BoundaryKeyAfStatus, afStatus) ||
            !IsInBoundary(experiment, ABTestDefine::BoundaryKeyCampaignId, campaignId) ||
            !IsInBoundary(experiment, ABTestDefine::BoundaryKeyDeviceCategory, deviceCategory) ||
            !IsInBoundary(experiment, ABTestDefine::BoundaryKeyMediaSource, mediaSource))
            continue;
        const std::string key = Text(experiment, "key");
        const auto held = std::find_if(selected.begin(), selected.end(), [&](const auto& e) { return e.first == key; });
        if (held == selected.end())
            selected.emplace_back(key, &experiment);
        else if (CompareBoundary(experiment, *held->second) < 0)
            held->second = &experiment;
    }

    // Assignment: the variant of the player's bucket, and its tag.
    for (const auto& [key, experimentPtr] : selected) {
        const Json& experiment = *experimentPtr;
        const bool isEmpty = experiment.contains("is_empty") && experiment["is_empty"].is_boolean() &&
                             experiment["is_empty"].get<bool>();
        // The first variant is the answer for an unpublished experiment, and for a published one
        // whose bucket tag matches no variant.
        const Json* chosen = &FirstVariant(experiment);
        if (Text(experiment, "event") == ABTestDefine::ExperienceState::Published) {
            const std::string layerId = Text(experiment, "layer_id");
            const auto layer = std::find_if(layers.begin(), layers.end(),
                                            [&](const Json& l) { return l.is_object() && Text(l, "id") == layerId; });
            if (layer == layers.end()) throw std::invalid_argument(fmt::format("no layer {}", layerId));
            if (!layer->contains("buckets") || !(*layer)["buckets"].is_array())
                throw std::invalid_argument(fmt::format("the layer {} has no buckets", layerId));
            const Json& buckets = (*layer)["buckets"];
            const int bucket = Bucket(layerId, abTestGroupId);
            if (static_cast<std::size_t>(bucket) >= buckets.size())
                throw std::invalid_argument(fmt::format("the layer {} has no bucket {}", layerId, bucket));
            // An entry that is no string becomes the empty tag. That matches the first variant
            // without a tag, whose value is then used but whose tag is not recorded below.
            const std::string bucketTag = buckets[static_cast<std::size_t>(bucket)].is_string()
                                              ? buckets[static_cast<std::size_t>(bucket)].get<std::string>()
                                              : std::string();
            const Json* match = nullptr;
            for (const Json& variant : experiment["value"])
                if (variant.is_object() && Text(variant, "tag") == bucketTag) {
                    match = &variant;
                    break;
                }
            if (match) {
                chosen = match;
                const std::string tag = Text(*match, "tag");
                if (!tag.empty()) {
                    if (isEmpty) {
                        // Several empty experiments can lead to the same tag, which is listed
                        // once.
                        if (std::find(result.emptyTestTagConf.begin(), result.emptyTestTagConf.end(), tag) ==
                            result.emptyTestTagConf.end())
                            result.emptyTestTagConf.push_back(tag);
                    } else {
                        // Keys are grouped under their tag: if experiments k1 and k2 both land on
                        // tag "A", the record holds A with k1 and k2.
                        auto it = std::find_if(result.abTestTagConf.begin(), result.abTestTagConf.end(),
                                               [&](const auto& e) { return e.first == tag; });
                        if (it == result.abTestTagConf.end())
                            result.abTestTagConf.emplace_back(tag, std::vector<std::string>{key});
                        else
                            it->second.push_back(key);
                    }
                }
            }
        }
        // The value is kept as JSON text, so a string keeps its quotes. An empty experiment
        // contributes its tag at most, never a value.
        if (!isEmpty) result.Set(key, chosen->contains("value") ? (*chosen)["value"].dump() : std::string("null"));
    }
    return result;
}

}  // namespace torv::sdk
