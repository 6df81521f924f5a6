#pragma once
/// Styles and templates. content/ui/styles.xml holds the named styles and content/ui/text_styles.xml
/// the text styles; both go into the bundle "ui/styles". A template content/ui/templates/kit/Button.xml
/// is "Button" in the bundle "ui/kit", known to other templates as "ui/kit/Button"; the world's objects
/// under content/map/templates/ go the same way into bundles "map/...".
#include "pack/stage.h"

namespace torv::pack {

class StyleStage final : public Stage {
public:
    std::string_view Name() const override { return "styles"; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;
};

class TemplateStage final : public Stage {
public:
    static constexpr std::string_view kBundlePrefix = "ui";
    std::string_view Name() const override { return "templates"; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;
};

}  // namespace torv::pack
