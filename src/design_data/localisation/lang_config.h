#pragma once
/// Which language the texts are in: the player's saved choice, else the device's language mapped
/// onto the supported ones (English and French; Chinese too in the development mode). Also reads
/// language-file text into a table.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torv::design_data {

/// A language as the device reports it.
enum class SystemLanguage {
    Unknown,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Korean,
    Arabic,
    German,
    Spanish,
    French,
    Indonesian,
    Italian,
    Dutch,
    Polish,
    Portuguese,
    Russian,
    Thai,
    Turkish,
    Romanian,
    Swedish,
    Vietnamese,
    English,
};

class LangConfig {
public:
    static constexpr std::string_view DefaultLangCode = "en";
    /// The preference that holds the player's choice.
    static constexpr std::string_view kPreferenceKey = "localization_lang_code";

    /// Device language to code, in fill order.
    static const std::vector<std::pair<SystemLanguage, std::string_view>>& LangCodes();

    /// What the platform reports: the device language and whether this is the development mode.
    /// Until set, the device language comes from the environment's locale.
    static void SetPlatform(SystemLanguage deviceLanguage, bool debugMode);
    static SystemLanguage GetDeviceLanguage();
    /// A locale name such as "fr_FR.UTF-8" as a device language.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    static const std::string& GetCurrentLanguageCode();
    /// Whether the current code changed.
    static bool ChangeLanguage(SystemLanguage language);
    static bool IsLangCodeExist(std::string_view code);
    static SystemLanguage GetLanguageFromCode(std::string_view code);
    static bool IsLanguageSupport(SystemLanguage language);
    static std::string _Convert2SupportLangCode(SystemLanguage language);

    static std::optional<std::string> GetSaveLanguageCode();
    static void SaveLanguageCode(std::string_view code);
    static void RemoveSavedLanguageCode();

    /// Adds the entries of language-file text to `table`. A repeated key is logged and its first
    /// text kept. Returns the repeated keys.
    static std::vector<std::string> Parse(std::string_view text, std::map<std::string, std::string, std::less<>>& table,
                                          char separator = '=');

    /// Forgets the cached code and the platform answers (for tests and the developer tools).
    static void Reset();

private:
    static std::vector<SystemLanguage> SupportedLanguages();
    static std::optional<std::string_view> CodeOf(SystemLanguage language);
};

}  // namespace torv::design_data
