#pragma once
/// Stages that pack files much as they are: animation content (checked), sounds (rendered), fonts.
#include <functional>

#include "pack/stage.h"

namespace torv::pack {

/// XML files of one folder (content/<folder>/<sub>/<name>.xml), checked and packed as <name> in
/// the bundle "<prefix>/<sub>".
class CheckedXmlStage final : public Stage {
public:
    using Check = std::function<std::vector<ContentError>(PackContext&, std::string_view xml, std::string_view file)>;
    struct Config {
        std::string name, folder, bundlePrefix;
        AssetKind kind;
        Check check;
        std::string skip;                       // a sub-folder that another stage packs
        std::vector<std::string> dependencies;  // bundles every bundle of this stage needs
        /// Where the names of the packed files go (the root's name attribute, else the file
        /// name), for checks: presets for effects, rigs for skins.
        std::set<std::string, std::less<>> PackContext::* names = nullptr;
        /// Files whose root element has this name are packed after the others, which they need
        /// when the bundle opens (skins after their rigs).
        std::string lastRoot;
    };
    explicit CheckedXmlStage(Config config) : _config(std::move(config)) {}

    std::string_view Name() const override { return _config.name; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;

private:
    Config _config;
};

/// Sound banks: each list content/sound/<name>.sounds names its events and their recipes; the
/// recipes are rendered to Ogg (kept in the cache between runs) and the bank is packed as
/// "<name>.bank" in the bundle "bank", the catalog's folder of the banks.
class SoundStage final : public Stage {
public:
    static constexpr std::string_view kBundle = "bank";
    std::string_view Name() const override { return "sounds"; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;
};

/// The fonts of the system's font packages, copied into the bundle "fonts" under their file names,
/// and the distance fields of the game's face for the letters of Western texts, rasterised once
/// here into "fonts/fields" rather than at every start.
class FontStage final : public Stage {
public:
    static constexpr std::string_view kBundle = "fonts";
    static constexpr std::string_view kFieldsBundle = "fonts/fields";
    std::string_view Name() const override { return "fonts"; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;
};

}  // namespace torv::pack
