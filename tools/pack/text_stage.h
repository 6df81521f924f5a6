#pragma once
/// Texts: `key=value` files per language and area (content/texts/<lang>/<area>.txt), packed as one
/// table per language in the bundle "data/i18n", under the language code.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "pack/stage.h"

namespace torv::pack {

/// The placeholder numbers of a text: "{0} of {1:d2}" has 0 and 1; "{{" is a brace.
std::set<int> PlaceholdersOf(std::string_view text);

class TextStage final : public Stage {
public:
    static constexpr std::string_view kBundle = "data/i18n";
    /// Languages every key must have; English is the reference.
    static constexpr std::string_view kReference = "en";
    static constexpr std::string_view kRequired[] = {"en", "fr"};

    std::string_view Name() const override { return "texts"; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;
};

}  // namespace torv::pack
