/*
 * Loads a language asset into a map and looks texts up in it. LoadLanguage passes the result of
 * ReadAsset to OnTextLoad, which replaces the map; FillMissing may then add what it lacks.
 * GetWithDefault fills in values at lookup time, so the map keeps the texts unfilled.
 */
#include "design_data/localisation/lang_loader.h"

#include "design_data/localisation/lang_config.h"
#include "engine/assets/bundles.h"

namespace torv::design_data {

std::optional<std::string> LangLoader::ReadAsset(std::string_view bundle, std::string_view asset) {
    if (!Bundles::IsInitialized()) return std::nullopt;
    BundleResult opened = Bundles::Open(bundle);
    if (!opened.handle) return std::nullopt;
    auto stored = opened.handle->GetText(asset);
    return stored ? std::optional<std::string>(std::string(*stored)) : std::nullopt;
}  // the handle closes here: the table keeps its own copy of the texts

void LangLoader::LoadLanguage(std::string_view bundle, std::string_view asset) {
    OnTextLoad(ReadAsset(bundle, asset));
}

bool LangLoader::OnTextLoad(std::optional<std::string_view> text) {
    if (!text || text->empty()) return false;
    // Parse keeps the first text of a key, so without this the old table's texts would win over
    // the new ones.
    _lang.clear();
    LangConfig::Parse(*text, _lang, '=');
    return !_lang.empty();
}

void LangLoader::FillMissing(std::string_view text) {
    // Parsing straight into the table would log each shared key as given twice.
    std::map<std::string, std::string, std::less<>> other;
    LangConfig::Parse(text, other, '=');
    _lang.merge(other);  // keeps what the table already holds
}

std::optional<std::string> LangLoader::GetWithDefault(std::string_view key, std::optional<std::string_view> fallback,
                                                      std::span<const FormatArg> values) const {
    const auto asString = [&]() -> std::optional<std::string> {
        return fallback ? std::optional<std::string>(std::string(*fallback)) : std::nullopt;
    };
    const auto it = _lang.find(key);
    if (it == _lang.end()) return asString();
    // Without values the text is returned unformatted, so a "{0}" in it stays as written.
    if (values.empty()) return it->second.empty() ? asString() : std::optional<std::string>(it->second);
    // A text that cannot be filled gives way to the fallback rather than appearing half done.
    if (auto filled = core::StringExtension::TryFormat(it->second, values)) return filled;
    return asString();
}

std::optional<std::string> LangLoader::GetWithDefault(std::int64_t number, std::optional<std::string_view> fallback,
                                                      std::span<const FormatArg> values) const {
    // Numbered texts share the map with the others: 42 is the key "42".
    return GetWithDefault(std::to_string(number), fallback, values);
}

}  // namespace torv::design_data
