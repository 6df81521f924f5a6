/*
 * Keeps an A/B test record, converts it to and from one JSON object, and reconciles two such
 * records. Experiment values are held as JSON text under their keys, beside a table from tags to
 * experiment keys and plain lists of tags. Init takes over a cache and derives two joined tag
 * strings from it. MergeForward brings another cache's state into the held one, while MergeBack
 * adds to the other cache what the held one can contribute.
 */
#include "sdk/abtest/ab_test_cache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace torv::sdk {

namespace {

using Json = nlohmann::ordered_json;

// A null gives an empty list. Anything else must be an array of strings: a single wrong element
// throws, with what naming the field, and no partial list is returned.
std::vector<std::string> Strings(const Json& array, std::string_view what) {
    std::vector<std::string> out;
    if (array.is_null()) return out;
    if (!array.is_array()) throw std::invalid_argument(std::string(what) + " is no array");
    for (const auto& v : array) {
        if (!v.is_string()) throw std::invalid_argument(std::string(what) + " holds a value that is no text");
        out.push_back(v.get<std::string>());
    }
    return out;
}

}  // namespace

// The pointer leads to the stored text itself, so a later Set of the same key changes what it
// shows. Null means the key is absent.
const std::string* ABTestCache::Find(std::string_view key) const {
    for (const auto& [k, v] : data)
        if (k == key) return &v;
    return nullptr;
}

void ABTestCache::Set(std::string key, std::string jsonText) {
    for (auto& [k, v] : data)
        if (k == key) {
            // Replacing in place keeps the key's position, and with it the order in which
            // Serialize writes the values.
            v = std::move(jsonText);
            return;
        }
    data.emplace_back(std::move(key), std::move(jsonText));
}

const std::vector<std::string>* ABTestCache::TagKeys(std::string_view tag) const {
    for (const auto& [t, keys] : abTestTagConf)
        if (t == tag) return &keys;
    // Null means an unknown tag, as distinct from a known tag with an empty list.
    return nullptr;
}

std::string ABTestCache::Serialize() const {
    Json j = Json::object();
    // Each nested object is filled before the next field is added to j. An ordered object stores
    // its members in a vector, so adding one may move them and leave this reference dangling.
    Json& values = j["data"] = Json::object();
    for (const auto& [k, v] : data) values[k] = Json::parse(v, nullptr, false);
    Json& tags = j["abTestTagConf"] = Json::object();
    for (const auto& [t, keys] : abTestTagConf) tags[t] = keys;
    j["emptyTestTagConf"] = emptyTestTagConf;
    j["versionCode"] = versionCode;
    j["userLayer"] = userLayer ? Json(*userLayer) : Json(nullptr);
    j["stainTags"] = stainTags;
    return j.dump();
}

ABTestCache ABTestCache::Parse(std::string_view text) {
    // Malformed text throws the JSON library's own parse error; the shape checks below throw
    // std::invalid_argument.
    const Json j = Json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("the A/B record is no JSON object");
    ABTestCache cache;
    // The contains test must come first, since operator[] on a const object may not be given a
    // missing key. An absent or null field keeps the cache's default.
    if (j.contains("data") && !j["data"].is_null()) {
        if (!j["data"].is_object()) throw std::invalid_argument("\"data\" is no object");
        // Values go back to JSON text, so a string keeps its quotes: "on" is stored as four
        // characters.
        for (const auto& [k, v] : j["data"].items()) cache.data.emplace_back(k, v.dump());
    }
    if (j.contains("abTestTagConf") && !j["abTestTagConf"].is_null()) {
        if (!j["abTestTagConf"].is_object()) throw std::invalid_argument("\"abTestTagConf\" is no object");
        for (const auto& [t, keys] : j["abTestTagConf"].items())
            cache.abTestTagConf.emplace_back(t, Strings(keys, "a tag's experiments"));
    }
    if (j.contains("emptyTestTagConf")) cache.emptyTestTagConf = Strings(j["emptyTestTagConf"], "\"emptyTestTagConf\"");
    if (j.contains("stainTags")) cache.stainTags = Strings(j["stainTags"], "\"stainTags\"");
    if (j.contains("versionCode") && !j["versionCode"].is_null()) {
        if (!j["versionCode"].is_number_integer()) throw std::invalid_argument("\"versionCode\" is no whole number");
        cache.versionCode = j["versionCode"].get<std::int32_t>();
    }
    // A userLayer that is not a string is passed over rather than refused, which also covers the
    // null Serialize writes for an unset one.
    if (j.contains("userLayer") && j["userLayer"].is_string()) cache.userLayer = j["userLayer"].get<std::string>();
    return cache;
}

// Sorting makes the result independent of the input order: b, a and a, b both give "ab".
// Duplicates are kept.
std::string JoinSortedTags(std::vector<std::string> tags) {
    std::sort(tags.begin(), tags.end());
    std::string joined;
    for (const auto& t : tags) joined += t;
    return joined;
}

void ABTestInfo::Init(ABTestCache cache) {
    // The cache must be in place before the two generators run, as both read _info.
    _info = std::move(cache);
    GenerateAbTestTag();
    GenerateAbTestAllTag();
}

void ABTestInfo::GenerateAbTestTag() {
    std::vector<std::string> tags = _info.stainTags;
    tags.insert(tags.end(), _info.emptyTestTagConf.begin(), _info.emptyTestTagConf.end());
    _abTestTag = JoinSortedTags(std::move(tags));
}

void ABTestInfo::GenerateAbTestAllTag() {
    std::vector<std::string> tags;
    tags.reserve(_info.abTestTagConf.size());
    for (const auto& [t, keys] : _info.abTestTagConf) tags.push_back(t);
    _abTestAllTag = JoinSortedTags(std::move(tags));
}

bool ABTestInfo::IsTagStained(std::string_view tag) const {
    return std::find(_info.stainTags.begin(), _info.stainTags.end(), tag) != _info.stainTags.end();
}

// If several tags list the experiment, the first in table order wins.
std::optional<std::string> ABTestInfo::TryGetTagForExperiment(std::string_view experiment) const {
    for (const auto& [tag, keys] : _info.abTestTagConf)
        if (std::find(keys.begin(), keys.end(), experiment) != keys.end()) return tag;
    return std::nullopt;
}

// The other cache wins on shared keys, and keys found only here survive: {a:1, b:2} merged with
// {b:3, c:4} gives {a:1, b:3, c:4}. The tag table is replaced whole.
void ABTestInfo::MergeForward(const ABTestCache& other) {
    _info.versionCode = other.versionCode;
    _info.userLayer = other.userLayer;
    for (const auto& [k, v] : other.data) _info.Set(k, v);
    _info.abTestTagConf = other.abTestTagConf;
    _info.stainTags.insert(_info.stainTags.end(), other.stainTags.begin(), other.stainTags.end());
    // Walking from the back means an erase shifts only entries already checked. With three tags, i
    // takes 2, 1, 0 and the unsigned count stops there.
    for (auto i = _info.stainTags.size(); i-- > 0;)
        if (!_info.HasTag(_info.stainTags[i])) _info.stainTags.erase(_info.stainTags.begin() + static_cast<long>(i));
    _info.emptyTestTagConf = other.emptyTestTagConf;
}

// Here the other cache's values win and only its missing keys are filled: {a:1, b:2} held and
// {b:3} in other leaves other with {b:3, a:1}.
void ABTestInfo::MergeBack(ABTestCache& other) const {
    for (const auto& [k, v] : _info.data)
        if (!other.Find(k)) other.data.emplace_back(k, v);
    for (const auto& tag : _info.stainTags)
        if (other.HasTag(tag)) other.stainTags.push_back(tag);
}

}  // namespace torv::sdk
