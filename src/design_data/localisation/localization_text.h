#pragma once
/// A text the player reads that is either a key of the language table (static) or a ready text
/// per language code sent by the game server (dynamic: mails and announcements), and its record
/// in the save.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "save/archive/archive_info.h"

namespace torv::design_data {

enum class LocalizationTextType : int { Static = 0, Dynamic = 1 };

/// A record that cannot be turned back into a text, or a text of an unknown type.
struct LocalizationTextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LocalizationTextArchiveInfo;

class LocalizationText {
public:
    using TextMap = std::map<std::string, std::string>;

    /// A key of the table; an absent key is the key "Unknown".
    static LocalizationText CreateStaticText(std::optional<std::string> key);
    /// Texts by language code, shared with the caller rather than copied.
    static LocalizationText CreateDynamicText(std::shared_ptr<TextMap> map);
    /// A dynamic text without texts: it reads as "UnKnown" in every language.
    static LocalizationText CreateDynamicText();

    LocalizationTextType Type = LocalizationTextType::Static;

    /// The words in the current language.
    std::string LocalText() const;
    LocalizationTextArchiveInfo ToArchiveInfo() const;

private:
    std::string _staticTextKey;
    std::shared_ptr<TextMap> _dynamicTextMap;
};

/// The save record of a `LocalizationText`: "Type", then "StaticTextKey" for a static text or
/// "DynamicTextKey" and "DynamicTextValue" (parallel arrays) for a dynamic one; a type other
/// than those two writes only "Type".
class LocalizationTextArchiveInfo final : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Language.LocalizationTextArchiveInfo")
    static constexpr const char* kTypeName = "Game.Language.LocalizationTextArchiveInfo";

    LocalizationTextType Type = LocalizationTextType::Static;
    std::string StaticTextKey = "Unknown";
    std::vector<std::string> DynamicTextKey;
    std::vector<std::string> DynamicTextValue;

    /// The text again. A value array shorter than the code array, or a repeated code, throws
    /// `LocalizationTextError`; an unknown type is the static text "Unknown".
    LocalizationText ToLocalizationText() const;

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::design_data
