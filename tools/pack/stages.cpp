/*
 * Builds the fixed list of packer stages and wires the generic CheckedXmlStage to its checkers.
 * The order of the list is the order of planning, and facts move through PackContext: a stage
 * records names there while it plans, and the checkers of later stages look them up. Moving a
 * stage ahead of one whose facts it reads would make names that do exist look unknown.
 */
#include "engine/anim/clip.h"
#include "engine/anim/particles.h"
#include "engine/anim/skeleton.h"
#include "engine/behaviour/behaviour_tree.h"
#include "pack/file_stages.h"
#include "pack/map_stage.h"
#include "pack/picture_stage.h"
#include "pack/stage.h"
#include "pack/table_stage.h"
#include "pack/template_stage.h"
#include "pack/text_stage.h"

namespace torv::pack {

namespace {
// Named both by the effect presets stage and in the list given to the effects stage, so one
// constant keeps the two the same.
constexpr const char* kPresetBundle = "sfx/presets";
/// The atlas of the pictures the presets draw (content/art/fx).
constexpr const char* kEffectPicturesBundle = "art/fx";
}  // namespace

std::vector<std::unique_ptr<Stage>> MakeStages() {
    std::vector<std::unique_ptr<Stage>> stages;
    // Texts and pictures first: styles, templates and rigs check the keys and sprites they name.
    stages.push_back(std::make_unique<TextStage>());
    stages.push_back(std::make_unique<PictureStage>());
    stages.push_back(std::make_unique<StyleStage>());
    stages.push_back(std::make_unique<TemplateStage>());
    stages.push_back(std::make_unique<CheckedXmlStage>(CheckedXmlStage::Config{
        "clips", "clips", "anim/clips", AssetKind::Clip,
        [](PackContext&, std::string_view xml, std::string_view file) { return CheckClip(xml, file); }}));
    stages.push_back(std::make_unique<CheckedXmlStage>(CheckedXmlStage::Config{
        "rigs",
        "rigs",
        "anim/rigs",
        AssetKind::Rig,
        [](PackContext& context, std::string_view xml, std::string_view file) {
            // Both lookups read facts of the context: sprite names must already be in
            // spriteBundles, so PictureStage has to come earlier. The lambdas hold the context by
            // reference and are used only during this call.
            return CheckRig(
                xml, file, [&context](std::string_view sprite) { return context.spriteBundles.count(sprite) > 0; },
                [&context](std::string_view rig) { return context.rigs.count(rig) > 0; });
        },
        {},
        {},
        &PackContext::rigs,
        "skin"}));
    // Must stay before the effects stage, whose checker looks each preset name up in
    // effectPresets.
    stages.push_back(std::make_unique<CheckedXmlStage>(CheckedXmlStage::Config{
        "effect presets",
        "effects/presets",
        kPresetBundle,
        AssetKind::EffectPreset,
        [](PackContext&, std::string_view xml, std::string_view file) { return CheckEffectPreset(xml, file); },
        {},
        {kEffectPicturesBundle},
        &PackContext::effectPresets}));
    stages.push_back(std::make_unique<CheckedXmlStage>(CheckedXmlStage::Config{
        "effects",
        "effects",
        "sfx",
        AssetKind::Effect,
        [](PackContext& context, std::string_view xml, std::string_view file) {
            return CheckEffect(xml, file,
                               [&context](std::string_view p) { return context.effectPresets.count(p) > 0; });
        },
        "presets",
        {kPresetBundle}}));
    stages.push_back(std::make_unique<CheckedXmlStage>(CheckedXmlStage::Config{
        "behaviour trees", "behaviour", "ai", AssetKind::BehaviourTree,
        [](PackContext&, std::string_view xml, std::string_view file) { return CheckBehaviourTree(xml, file); }}));
    stages.push_back(std::make_unique<SoundStage>());
    stages.push_back(std::make_unique<FontStage>());
    stages.push_back(std::make_unique<TableStage>());
    stages.push_back(std::make_unique<MapStage>());
    // The caller owns the stages.
    return stages;
}

}  // namespace torv::pack
