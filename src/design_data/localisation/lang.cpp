/*
 * Answers text lookups from one process-wide LangLoader. Create makes the loader, loads the table
 * for the code that LangConfig chooses, then gives labels Find as their key lookup. ReloadLanguage
 * changes the choice first, because loading asks LangConfig for the code, and refreshes labels
 * last, once the new words are in.
 */
#include "design_data/localisation/lang.h"

#include <algorithm>
#include <memory>

#include "design_data/localisation/lang_loader.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene.h"

namespace torv::design_data {

namespace {

// Returns a reference so that callers can fill, replace or reset the one loader; it stays null
// until one of them does.
std::unique_ptr<LangLoader>& TheLoader() {
    static std::unique_ptr<LangLoader> loader;
    return loader;
}

/// Labels that show a key take the words of the current table.
void RefreshLabels() {
    Scene::Get().ForEachActive([](const Node& node) {
        for (const auto& component : node.Components())
            if (auto* label = dynamic_cast<Text*>(component.get()); label && !label->GetTextKey().empty())
                label->SetTextKey(label->GetTextKey());
    });
}

}  // namespace

void Lang::Create() {
    TheLoader() = std::make_unique<LangLoader>();
    LoadLanguage();
    // The lookup captures no loader, and Find checks for one on each call, so it can outlive
    // Destroy.
    Text::SetKeyLookup([](std::string_view key) { return Find(key); });
}

void Lang::LoadLanguage() {
    if (!TheLoader()) TheLoader() = std::make_unique<LangLoader>();
    const std::string& code = LangConfig::GetCurrentLanguageCode();
    const FilePath path = GetLangFilePath(code);
    TheLoader()->LoadLanguage(path.bundle, path.asset);
    // The development-only table is partial: what it lacks reads in English.
    if (code == kDevelopmentCode) {
        const FilePath fill = GetLangFilePath(kFillCode);
        // This has to follow the main load, which clears the table when it finds text.
        if (auto text = LangLoader::ReadAsset(fill.bundle, fill.asset)) TheLoader()->FillMissing(*text);
    }
}

bool Lang::ReloadLanguage(SystemLanguage language) {
    if (!LangConfig::ChangeLanguage(language)) return false;
    // A load that finds no text leaves the table alone, so without this the old language's words
    // would remain under the new code.
    if (TheLoader()) TheLoader()->Clear();
    LoadLanguage();
    RefreshLabels();
    return true;
}

Lang::FilePath Lang::GetLangFilePath(std::string_view code) {
    std::string asset(code);
    // "zh_CN" names the asset "zh_cn".
    std::transform(asset.begin(), asset.end(), asset.begin(), [](unsigned char c) { return std::tolower(c); });
    return {std::string(kBundle), std::move(asset)};
}

std::string Lang::Get(std::int64_t number, std::initializer_list<core::FormatArg> values) {
    // The empty fallback marks a missing text: 42 without an entry comes back as "42".
    std::string text = GetWithDefault(std::to_string(number), "", values);
    return text.empty() ? std::to_string(number) : text;
}

std::string Lang::GetWithDefault(std::string_view key, std::string_view fallback,
                                 std::initializer_list<core::FormatArg> values) {
    if (!TheLoader()) return std::string(fallback);
    const std::span<const core::FormatArg> args(values.begin(), values.size());
    return TheLoader()->GetWithDefault(key, fallback, args).value_or(std::string(fallback));
}

std::optional<std::string> Lang::Find(std::string_view key) {
    // Unlike Get, a missing key gives nothing here, so the caller can tell it from a text that
    // equals its key.
    if (!TheLoader() || !TheLoader()->Contains(key)) return std::nullopt;
    return TheLoader()->Get(key);
}

LangLoader* Lang::Loader() {
    return TheLoader().get();
}

void Lang::Destroy() {
    TheLoader().reset();
}

}  // namespace torv::design_data
