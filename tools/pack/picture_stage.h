#pragma once
/// Pictures: every SVG under content/art (but the shared library in content/art/lib) is a sprite
/// named by its path without the extension ("ui/button_green"). The sprites of one folder share
/// the atlas bundle "art/<folder>". Rendered pictures are kept in the cache between runs.
#include "pack/stage.h"

namespace torv::pack {

class PictureStage final : public Stage {
public:
    static constexpr std::string_view kBundlePrefix = "art";
    std::string_view Name() const override { return "pictures"; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;
};

}  // namespace torv::pack
