#pragma once
/// The table of one language: key to text, keys compared exactly.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/util/string_extension.h"

namespace torv::design_data {

using core::FormatArg;

class LangLoader {
public:
    /// Reads the language asset `asset` of the bundle `bundle`; a missing bundle or asset loads nothing.
    void LoadLanguage(std::string_view bundle, std::string_view asset);
    /// The text of an asset of a bundle, or nothing when either is missing.
    static std::optional<std::string> ReadAsset(std::string_view bundle, std::string_view asset);
    /// Replaces the table with the entries of `text`. Empty or absent text leaves the table as it
    /// was and answers false; otherwise answers whether the table holds an entry.
    bool OnTextLoad(std::optional<std::string_view> text);
    /// Adds the entries of `text` whose keys the table lacks (a partial table over a full one).
    void FillMissing(std::string_view text);

    /// The text of `key`: the default when the key is missing; without values the stored text
    /// (the default when it is empty); with values the filled text, the default when filling fails.
    std::optional<std::string> GetWithDefault(std::string_view key, std::optional<std::string_view> fallback,
                                              std::span<const FormatArg> values = {}) const;
    std::optional<std::string> GetWithDefault(std::int64_t number, std::optional<std::string_view> fallback,
                                              std::span<const FormatArg> values = {}) const;
    std::optional<std::string> Get(std::string_view key, std::span<const FormatArg> values = {}) const {
        return GetWithDefault(key, std::nullopt, values);
    }
    /// Whether the table holds the key.
    bool Contains(std::string_view key) const { return _lang.count(key) > 0; }

    void Clear() { _lang.clear(); }
    std::size_t GetCount() const { return _lang.size(); }

private:
    std::map<std::string, std::string, std::less<>> _lang;
};

}  // namespace torv::design_data
