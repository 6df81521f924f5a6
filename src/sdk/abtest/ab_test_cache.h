#pragma once
/// The A/B configuration record: experiment values, the tags of the variants this player is in,
/// the tags of empty experiments, the server's version of the record, the user layer and the tags
/// the player has seen. It is the cache file, the result of the default configuration and the
/// server's answer alike, written and read as JSON. Values are kept as their JSON texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torv::sdk {

struct ABTestCache {
    /// Experiment key to its value's JSON text, in the record's order.
    std::vector<std::pair<std::string, std::string>> data;
    /// Tag to the experiment keys of that variant, in the record's order.
    std::vector<std::pair<std::string, std::vector<std::string>>> abTestTagConf;
    std::vector<std::string> emptyTestTagConf;
    std::int32_t versionCode = 0;
    std::optional<std::string> userLayer;
    std::vector<std::string> stainTags;

    /// The value's JSON text, or none.
    const std::string* Find(std::string_view key) const;
    void Set(std::string key, std::string jsonText);
    const std::vector<std::string>* TagKeys(std::string_view tag) const;
    bool HasTag(std::string_view tag) const { return TagKeys(tag) != nullptr; }

    std::string Serialize() const;
    /// Reads the record from a JSON object; missing collections are empty. Throws
    /// std::invalid_argument when the text is no object or a member has the wrong kind.
    static ABTestCache Parse(std::string_view json);
};

/// The record in force, with its two tag strings.
class ABTestInfo {
public:
    void Init(ABTestCache cache);
    const ABTestCache& Record() const { return _info; }
    ABTestCache& Record() { return _info; }

    void GenerateAbTestTag();
    void GenerateAbTestAllTag();
    const std::string& GetAbTestTag() const { return _abTestTag; }
    const std::string& GetAbTestAllTag() const { return _abTestAllTag; }
    bool IsTagValid(std::string_view tag) const { return _info.HasTag(tag); }
    bool IsTagStained(std::string_view tag) const;
    void AddStainedTag(std::string tag) { _info.stainTags.push_back(std::move(tag)); }
    const std::string* GetExperimentValue(std::string_view key) const { return _info.Find(key); }
    /// The first tag whose list holds the experiment.
    std::optional<std::string> TryGetTagForExperiment(std::string_view experiment) const;
    std::string Serialize() const { return _info.Serialize(); }

    /// The default configuration's record over the held one: values replaced key by key, tags and
    /// empty tags taken whole, stain tags kept only while they still name a tag.
    void MergeForward(const ABTestCache& other);
    /// The held values and still-valid stain tags carried into a newer record.
    void MergeBack(ABTestCache& other) const;

private:
    ABTestCache _info;
    std::string _abTestTag;
    std::string _abTestAllTag;
};

/// Tags concatenated in ascending order, without a separator.
std::string JoinSortedTags(std::vector<std::string> tags);

}  // namespace torv::sdk
