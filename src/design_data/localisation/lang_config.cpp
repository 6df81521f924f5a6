/*
 * Chooses the language code for texts and parses language tables. The shared PlatformState caches
 * the device language and the current code; GetCurrentLanguageCode works the code out on first
 * use, from the saved preference or else from the device language, and then keeps it.
 * ChangeLanguage updates the cached code and the preference together. SetPlatform does not touch a
 * code already cached, so it belongs before the first lookup.
 */
#include "design_data/localisation/lang_config.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"

namespace torv::design_data {

namespace {

// An empty optional means the value has not been worked out yet, which is also the state Reset
// returns to.
struct PlatformState {
    std::optional<SystemLanguage> deviceLanguage;
    bool debugMode = false;
    std::optional<std::string> currentCode;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

}  // namespace

const std::vector<std::pair<SystemLanguage, std::string_view>>& LangConfig::LangCodes() {
    using L = SystemLanguage;
    // Order matters where a code appears twice: GetLanguageFromCode takes the first match, so
    // "zh_CN" gives Chinese and not ChineseSimplified.
    static const std::vector<std::pair<SystemLanguage, std::string_view>> codes = {
        {L::Chinese, "zh_CN"},
        {L::ChineseSimplified, "zh_CN"},
        {L::ChineseTraditional, "zh_TW"},
        {L::Japanese, "ja"},
        {L::Korean, "ko"},
        {L::Arabic, "ar"},
        {L::German, "de"},
        {L::Spanish, "es"},
        {L::French, "fr"},
        {L::Indonesian, "id"},
        {L::Italian, "it"},
        {L::Dutch, "nl"},
        {L::Polish, "pl"},
        {L::Portuguese, "pt"},
        {L::Russian, "ru"},
        {L::Thai, "th"},
        {L::Turkish, "tr"},
        {L::Romanian, "ro"},
        {L::Swedish, "sv"},
        {L::Vietnamese, "vi"},
        {L::English, "en"},
    };
    return codes;
}

void LangConfig::SetPlatform(SystemLanguage deviceLanguage, bool debugMode) {
    State().deviceLanguage = deviceLanguage;
    State().debugMode = debugMode;
}

SystemLanguage LangConfig::LanguageFromLocale(std::string_view locale) {
    // "fr_FR.UTF-8" is cut to "fr"; a name without any of these separators is taken whole.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language == "zh") {
        // Chinese needs the region or script as well: "zh_TW.UTF-8" is traditional, while "zh_CN"
        // and a bare "zh" are simplified.
        const bool traditional = locale.find("TW") != std::string_view::npos ||
                                 locale.find("HK") != std::string_view::npos ||
                                 locale.find("Hant") != std::string_view::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // Only two-letter codes are compared, since the Chinese ones were dealt with above. A locale
    // such as "C.UTF-8" matches none and ends as Unknown.
    for (const auto& [lang, code] : LangCodes())
        if (code.size() == 2 && code == language) return lang;
    return SystemLanguage::Unknown;
}

SystemLanguage LangConfig::GetDeviceLanguage() {
    auto& state = State();
    // A language given by SetPlatform wins. Otherwise the environment is read once and the answer
    // kept, even when it is Unknown.
    if (!state.deviceLanguage) {
        const char* locale = std::getenv("LC_ALL");
        // LC_ALL overrides LANG, and a variable set to an empty string counts as unset.
        if (!locale || !*locale) locale = std::getenv("LANG");
        state.deviceLanguage = LanguageFromLocale(locale ? locale : "");
    }
    return *state.deviceLanguage;
}

std::optional<std::string_view> LangConfig::CodeOf(SystemLanguage language) {
    for (const auto& [lang, code] : LangCodes())
        if (lang == language) return code;
    return std::nullopt;
}

std::vector<SystemLanguage> LangConfig::SupportedLanguages() {
    std::vector<SystemLanguage> supported{SystemLanguage::English, SystemLanguage::French};
    if (State().debugMode) supported.push_back(SystemLanguage::Chinese);
    return supported;
}

bool LangConfig::IsLanguageSupport(SystemLanguage language) {
    const auto supported = SupportedLanguages();
    return std::find(supported.begin(), supported.end(), language) != supported.end();
}

std::string LangConfig::_Convert2SupportLangCode(SystemLanguage language) {
    // The supported list holds only Chinese, so both variants are folded into it before the check.
    // In debug mode ChineseTraditional therefore gives "zh_CN"; outside it, the same language
    // gives "en".
    if (State().debugMode &&
        (language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional))
        language = SystemLanguage::Chinese;
    // Having a code is not enough: German has "de" in the table but is not supported, so it
    // becomes "en".
    const auto code = CodeOf(IsLanguageSupport(language) ? language : SystemLanguage::English);
    return std::string(code.value_or(DefaultLangCode));
}

// The reference points into the shared state, so ChangeLanguage and Reset alter or end what it
// refers to. Copy the string to keep it across those calls.
const std::string& LangConfig::GetCurrentLanguageCode() {
    auto& state = State();
    if (!state.currentCode) {
        // The saved code is checked against the whole of LangCodes, not against the supported
        // list. An unlisted code is ignored, and the device language decides.
        if (auto saved = GetSaveLanguageCode(); saved && IsLangCodeExist(*saved)) state.currentCode = std::move(*saved);
    }
    if (!state.currentCode) state.currentCode = _Convert2SupportLangCode(GetDeviceLanguage());
    return *state.currentCode;
}

bool LangConfig::ChangeLanguage(SystemLanguage language) {
    auto& state = State();
    // A copy is needed because the cached code is overwritten below. If no code was cached yet, a
    // successful change always counts as one.
    const std::optional<std::string> before = state.currentCode;
    if (language == SystemLanguage::Unknown) {
        // Unknown means following the device again. The preference must go before the code is
        // worked out anew, or the old choice would be read straight back.
        RemoveSavedLanguageCode();
        state.currentCode.reset();
        GetCurrentLanguageCode();
    } else {
        // A refused language leaves both the cached code and the preference as they were.
        if (!IsLanguageSupport(language)) return false;
        state.currentCode = _Convert2SupportLangCode(language);
        SaveLanguageCode(*state.currentCode);
    }
    return before != state.currentCode;
}

bool LangConfig::IsLangCodeExist(std::string_view code) {
    const auto& codes = LangCodes();
    return std::any_of(codes.begin(), codes.end(), [&](const auto& entry) { return entry.second == code; });
}

SystemLanguage LangConfig::GetLanguageFromCode(std::string_view code) {
    if (code.empty()) return SystemLanguage::Unknown;
    for (const auto& [lang, c] : LangCodes())
        if (c == code) return lang;
    return SystemLanguage::Unknown;
}

std::optional<std::string> LangConfig::GetSaveLanguageCode() {
    const auto value = Preferences::Main().Find(kPreferenceKey);
    if (!value) return std::nullopt;
    // A preference of another type counts as no saved choice.
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    return std::nullopt;
}

void LangConfig::SaveLanguageCode(std::string_view code) {
    Preferences::Main().SetString(kPreferenceKey, code);
    // A failed save is only logged; the cached code still holds for this run.
    if (auto error = Preferences::Main().Save(); !error.empty())
        Log::Warning("the language choice was not saved: {}", error);
}

void LangConfig::RemoveSavedLanguageCode() {
    Preferences::Main().DeleteKey(kPreferenceKey);
    if (auto error = Preferences::Main().Save(); !error.empty())
        Log::Warning("the language choice was not saved: {}", error);
}

std::vector<std::string> LangConfig::Parse(std::string_view text,
                                           std::map<std::string, std::string, std::less<>>& table, char separator) {
    std::vector<std::string> repeated;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Every carriage return goes, not just one at the line's end.
        std::erase(line, '\r');
        if (line.empty()) continue;
        // The first separator splits the line, so a text may contain more of them. Nothing is
        // trimmed: spaces around the separator belong to the key or the text.
        const auto at = line.find(separator);
        if (at == std::string::npos) continue;
        std::string key = line.substr(0, at);
        std::string value;
        value.reserve(line.size() - at);
        for (std::size_t i = at + 1; i < line.size(); ++i) {
            // A backslash followed by "n" becomes a line break. Any other backslash is kept,
            // including one at the very end, which the length check guards.
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += line[i];
            }
        }
        // Entries that were in the table before the call count too, so a key already there is also
        // reported as repeated.
        if (table.count(key)) {
            Log::Error("the language text key '{}' is given twice; the first text is kept", key);
            repeated.push_back(std::move(key));
            continue;
        }
        table.emplace(std::move(key), std::move(value));
    }
    return repeated;
}

// The stored preference survives, so the next lookup can still pick up the saved choice.
void LangConfig::Reset() {
    State() = PlatformState{};
}

}  // namespace torv::design_data
