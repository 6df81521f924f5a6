#pragma once
/// Every text the player reads, by key, in the current language. The table is loaded once at
/// start-up by `Create`; until then, and for a key the table lacks, a key reads as itself.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/util/string_extension.h"
#include "design_data/localisation/lang_config.h"

namespace torv::design_data {

class LangLoader;

class Lang {
public:
    /// The bundle of the language tables; each table is an asset named by its code in lower case.
    static constexpr std::string_view kBundle = "data/i18n";
    /// The language whose table fills the gaps of the development-only Chinese one.
    static constexpr std::string_view kFillCode = "en";
    static constexpr std::string_view kDevelopmentCode = "zh_CN";

    /// Makes an empty table, loads the current language into it and lets labels look keys up here.
    static void Create();
    static void LoadLanguage();
    /// Changes the language; when the code changed, reloads the table, refreshes the labels that
    /// show a key, and answers true.
    static bool ReloadLanguage(SystemLanguage language);

    struct FilePath {
        std::string bundle;
        std::string asset;
    };
    static FilePath GetLangFilePath(std::string_view code);

    static std::string Get(std::string_view key) { return GetWithDefault(key, key, {}); }
    static std::string Get(std::string_view key, std::initializer_list<core::FormatArg> values) {
        return GetWithDefault(key, key, values);
    }
    /// The text of a numbered key; the number itself when there is none.
    static std::string Get(std::int64_t number, std::initializer_list<core::FormatArg> values = {});
    static std::string GetWithDefault(std::string_view key, std::string_view fallback,
                                      std::initializer_list<core::FormatArg> values = {});
    /// The text of a key the table holds, or nothing.
    static std::optional<std::string> Find(std::string_view key);

    /// The process's table; null before `Create`.
    static LangLoader* Loader();
    /// Drops the table (for tests).
    static void Destroy();
};

}  // namespace torv::design_data
