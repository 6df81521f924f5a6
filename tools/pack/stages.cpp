#include "engine/anim/clip.h"
#include "engine/anim/effect.h"
#include "engine/anim/skeleton.h"
#include "engine/behaviour/behaviour_tree.h"
#include "pack/file_stages.h"
#include "pack/picture_stage.h"
#include "pack/stage.h"
#include "pack/template_stage.h"
#include "pack/text_stage.h"

namespace torv::pack {

std::vector<std::unique_ptr<Stage>> MakeStages() {
    std::vector<std::unique_ptr<Stage>> stages;
    // Texts and pictures first: styles, templates and rigs check the keys and sprites they name.
    stages.push_back(std::make_unique<TextStage>());
    stages.push_back(std::make_unique<PictureStage>());
    stages.push_back(std::make_unique<StyleStage>());
    stages.push_back(std::make_unique<TemplateStage>());
    stages.push_back(std::make_unique<CheckedXmlStage>(
        "clips", "anim/clips", "anim/clips",
        [](PackContext&, std::string_view xml, std::string_view file) { return CheckClip(xml, file); }));
    stages.push_back(std::make_unique<CheckedXmlStage>(
        "rigs", "anim/rigs", "anim/rigs", [](PackContext& context, std::string_view xml, std::string_view file) {
            return CheckRig(xml, file,
                            [&context](std::string_view sprite) { return context.spriteBundles.count(sprite) > 0; });
        }));
    stages.push_back(std::make_unique<CheckedXmlStage>(
        "effects", "effects", "sfx",
        [](PackContext&, std::string_view xml, std::string_view file) { return CheckEffect(xml, file); }));
    stages.push_back(std::make_unique<CheckedXmlStage>(
        "behaviour trees", "behaviour", "behaviour",
        [](PackContext&, std::string_view xml, std::string_view file) { return CheckBehaviourTree(xml, file); }));
    stages.push_back(std::make_unique<SoundStage>());
    stages.push_back(std::make_unique<FontStage>());
    return stages;
}

}  // namespace torv::pack
