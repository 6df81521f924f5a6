/*
 * Turns a table key or a set of ready texts into words in the current language, and converts both
 * kinds to and from a save record. ToArchiveInfo and Encode lead to the save; Decode and
 * ToLocalizationText lead back, with the consistency checks in the latter. LocalText looks the
 * language up on each call, so a text object needs no rebuilding after a language change.
 */
#include "design_data/localisation/localization_text.h"

#include "save/archive/archive_decoder.h"
#include "save/archive/archive_encoder.h"

#include "design_data/localisation/lang.h"

namespace torv::design_data {

namespace {
// The two spellings differ in use: the first is a key, looked up in the language table, while the
// second is shown as it stands.
constexpr const char* kUnknownKey = "Unknown";
constexpr const char* kNoTextForLanguage = "UnKnown";
}  // namespace

LocalizationText LocalizationText::CreateStaticText(std::optional<std::string> key) {
    LocalizationText text;
    text.Type = LocalizationTextType::Static;
    text._staticTextKey = key ? std::move(*key) : kUnknownKey;
    return text;
}

LocalizationText LocalizationText::CreateDynamicText(std::shared_ptr<TextMap> map) {
    LocalizationText text;
    text.Type = LocalizationTextType::Dynamic;
    // The map is shared, so changes the caller makes to it later show in this text.
    text._dynamicTextMap = std::move(map);
    return text;
}

LocalizationText LocalizationText::CreateDynamicText() {
    return CreateDynamicText(nullptr);
}

std::string LocalizationText::LocalText() const {
    switch (Type) {
        case LocalizationTextType::Static:
            return Lang::Get(_staticTextKey);
        case LocalizationTextType::Dynamic: {
            if (!_dynamicTextMap) return kNoTextForLanguage;
            // The code must match exactly, and no other language steps in: a map with only "en"
            // reads as "UnKnown" while the language is "fr".
            const auto it = _dynamicTextMap->find(LangConfig::GetCurrentLanguageCode());
            return it == _dynamicTextMap->end() ? kNoTextForLanguage : it->second;
        }
    }
    // Type is a public field and can hold a number outside the enum, in which case neither branch
    // above returns.
    throw LocalizationTextError("Impossible Error");
}

LocalizationTextArchiveInfo LocalizationText::ToArchiveInfo() const {
    LocalizationTextArchiveInfo info;
    info.Type = Type;
    if (Type == LocalizationTextType::Static) info.StaticTextKey = _staticTextKey;
    // One loop fills both arrays, so equal positions belong together. A missing map leaves them
    // empty and comes back as an empty map, which reads the same.
    if (Type == LocalizationTextType::Dynamic && _dynamicTextMap)
        for (const auto& [code, words] : *_dynamicTextMap) {
            info.DynamicTextKey.push_back(code);
            info.DynamicTextValue.push_back(words);
        }
    return info;
}

LocalizationText LocalizationTextArchiveInfo::ToLocalizationText() const {
    switch (Type) {
        case LocalizationTextType::Static:
            return LocalizationText::CreateStaticText(StaticTextKey);
        case LocalizationTextType::Dynamic: {
            // This makes every index in the loop below valid for both arrays. Surplus texts are
            // ignored: with two codes and three texts, the third text is dropped.
            if (DynamicTextValue.size() < DynamicTextKey.size())
                throw LocalizationTextError("a dynamic text record holds fewer texts than language codes");
            auto map = std::make_shared<LocalizationText::TextMap>();
            for (std::size_t i = 0; i < DynamicTextKey.size(); ++i)
                if (!map->emplace(DynamicTextKey[i], DynamicTextValue[i]).second)
                    throw LocalizationTextError("a dynamic text record repeats the language code '" +
                                                DynamicTextKey[i] + "'");
            return LocalizationText::CreateDynamicText(std::move(map));
        }
    }
    return LocalizationText::CreateStaticText(kUnknownKey);
}

void LocalizationTextArchiveInfo::Encode(save::ArchiveEncoder& encoder) const {
    // The enum's numbers go into the save, so changing them would alter the meaning of existing
    // records.
    encoder.Write("Type", static_cast<std::int32_t>(Type));
    if (Type == LocalizationTextType::Static) {
        encoder.Write("StaticTextKey", StaticTextKey);
    } else if (Type == LocalizationTextType::Dynamic) {
        encoder.WriteArray("DynamicTextKey", DynamicTextKey);
        encoder.WriteArray("DynamicTextValue", DynamicTextValue);
    }
}

void LocalizationTextArchiveInfo::Decode(const save::ArchiveDecoder& decoder) {
    // The default 0 stands for Static. The cast does not check the number, so an unknown type is
    // kept here and handled in ToLocalizationText.
    Type = static_cast<LocalizationTextType>(decoder.Read("Type", std::int32_t{0}));
    if (Type == LocalizationTextType::Static) {
        StaticTextKey = decoder.Read("StaticTextKey", std::string(kUnknownKey));
    } else if (Type == LocalizationTextType::Dynamic) {
        DynamicTextKey = decoder.ReadArray<std::string>("DynamicTextKey", {});
        DynamicTextValue = decoder.ReadArray<std::string>("DynamicTextValue", {});
    }
}

}  // namespace torv::design_data
