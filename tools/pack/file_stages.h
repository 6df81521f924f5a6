#pragma once
/// Stages that pack files much as they are: animation content (checked), sounds (rendered), fonts.
#include <functional>

#include "pack/stage.h"

namespace torv::pack {

/// XML files of one folder (content/<folder>/<sub>/<name>.xml), checked and packed as texts named
/// <name> in the bundle "<prefix>/<sub>".
class CheckedXmlStage final : public Stage {
public:
    using Check = std::function<std::vector<ContentError>(PackContext&, std::string_view xml, std::string_view file)>;
    CheckedXmlStage(std::string name, std::string folder, std::string bundlePrefix, Check check)
        : _name(std::move(name)),
          _folder(std::move(folder)),
          _prefix(std::move(bundlePrefix)),
          _check(std::move(check)) {}

    std::string_view Name() const override { return _name; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;

private:
    std::string _name, _folder, _prefix;
    Check _check;
};

/// Sound recipes (content/sound/<sub>/<name>.abc or .sox), rendered to Ogg and packed as <name>
/// in the bundle "sound/<sub>". Rendered sounds are kept in the cache between runs.
class SoundStage final : public Stage {
public:
    std::string_view Name() const override { return "sounds"; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;
};

/// The fonts of the system's font packages, copied into the bundle "fonts" under their file names.
class FontStage final : public Stage {
public:
    static constexpr std::string_view kBundle = "fonts";
    std::string_view Name() const override { return "fonts"; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;
};

}  // namespace torv::pack
