/*
 * Plans the bundles for styles and templates, parsing the XML while planning so that errors
 * surface before anything is built. StyleStage fills context.styles, which the template checks
 * look up, so it has to plan before TemplateStage; the sprite bundles and text keys in the context
 * must be there before either. TemplateStage first parses and registers every file and only then
 * checks them, so templates may refer to each other in any order. The planned build functions
 * write the source text they captured, not the parsed form.
 */
#include "pack/template_stage.h"

#include <fmt/format.h>
#include <array>
#include <map>
#include <pugixml.hpp>

#include "engine/scene/template.h"
#include "pack/required_children.h"

namespace torv::pack {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStylesFile = "ui/styles.xml";
constexpr std::string_view kTextStylesFile = "ui/text_styles.xml";
/// Template folders and the bundle prefix each one's files go under: screens, the world's objects,
/// and the creatures, each model in a folder of its own ("npc/<model>/<model>.xml").
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kTemplateRoots{{
    {"ui/templates", TemplateStage::kBundlePrefix},
    {"map/templates", "map"},
    {"npc", "npc"},
}};
/// The bundle of the rigs, which a template with a skeleton needs open.
constexpr std::string_view kRigBundle = "anim/rigs";
// Goes into the recipe string of both kinds of bundle, "styles 2" and "templates 2", so a change
// here alters both.
constexpr int kRecipeVersion = 2;

// The lookups hold the context by reference: they see names added after the catalog was made, and
// the catalog must not outlive the context. Template ids are lowered first, because TemplateStage
// registers them that way.
TemplateCatalog CatalogOf(const PackContext& context) {
    TemplateCatalog catalog;
    catalog.findTemplate = [&context](std::string_view id) -> const Template* {
        auto it = context.templates.find(LowerName(id));
        return it == context.templates.end() ? nullptr : it->second.get();
    };
    catalog.findStyle = [&context](std::string_view name) -> const TemplateStyle* {
        auto it = context.styles.find(name);
        return it == context.styles.end() ? nullptr : &it->second;
    };
    catalog.hasSprite = [&context](std::string_view name) { return context.spriteBundles.count(name) > 0; };
    catalog.hasTextKey = [&context](std::string_view key) { return context.textKeys.count(key) > 0; };
    return catalog;
}

void AddErrors(PackContext& context, const std::vector<ContentError>& errors) {
    for (const auto& e : errors) context.AddError(e);
}

}  // namespace

void StyleStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    const fs::path styles = context.Content() / kStylesFile;
    const fs::path textStyles = context.Content() / kTextStylesFile;
    PlannedBundle b{std::string(PackContext::kStylesBundle), {}, fmt::format("styles {}", kRecipeVersion), {}, {}};
    std::string stylesText, textStylesText;
    if (fs::exists(styles)) {
        stylesText = ReadText(styles);
        std::vector<ContentError> errors;
        auto parsed = ParseStyles(stylesText, context.Describe(styles), errors);
        AddErrors(context, errors);
        AddErrors(context, CheckStyles(parsed, CatalogOf(context)));
        for (auto& s : parsed) {
            // A value that equals the name of a known sprite counts as a use of it and makes that
            // sprite's bundle a dependency; other values add nothing.
            for (const auto& v : s.values)
                if (auto it = context.spriteBundles.find(v.text); it != context.spriteBundles.end())
                    b.dependencies.push_back(it->second);
            // This comes last because it empties `s`. A later style of the same name replaces the
            // earlier one.
            context.styles[s.name] = std::move(s);
        }
        b.inputs.push_back(styles);
    }
    if (fs::exists(textStyles)) {
        textStylesText = ReadText(textStyles);
        // Parsed only to find malformed markup; the document is then dropped and the raw text is
        // what gets packed.
        pugi::xml_document doc;
        if (auto r = doc.load_buffer(textStylesText.data(), textStylesText.size()); !r)
            context.AddError(textStyles, LineOf(textStylesText, r.offset),
                             fmt::format("malformed XML: {}; mend the markup there", r.description()));
        b.inputs.push_back(textStyles);
    }
    if (b.inputs.empty()) return;
    // The texts are captured by value, since this function outlives the locals of Plan.
    b.build = [stylesText, textStylesText](PackContext&, BundleWriter& writer) {
        if (!stylesText.empty()) writer.Add("styles", AssetKind::Styles, stylesText);
        if (!textStylesText.empty()) writer.Add("text_styles", AssetKind::Text, textStylesText);
    };
    out.push_back(std::move(b));
}

void TemplateStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    struct Source {
        fs::path file;
        std::string bundle, asset, text;
        std::shared_ptr<const Template> parsed;
    };
    std::vector<Source> sources;
    for (const auto& [folder, prefix] : kTemplateRoots) {
        const fs::path root = context.Content() / folder;
        for (const auto& file : ListFiles(root, {".xml"})) {
            Source s{file, BundleFor(prefix, root, file), file.stem().string(), ReadText(file), nullptr};
            std::vector<ContentError> errors;
            s.parsed = Template::Parse(s.text, context.Describe(file), errors);
            AddErrors(context, errors);
            const std::string id = s.bundle + "/" + s.asset;
            // Ids are compared in lower case, so "ui/kit/Button" and "ui/kit/button" clash. The
            // first one stays registered, and the second is reported.
            if (s.parsed && !context.templates.emplace(LowerName(id), s.parsed).second)
                context.AddError(file, 0, fmt::format("template '{}' is defined twice; rename one", id));
            sources.push_back(std::move(s));
        }
    }

    const TemplateCatalog catalog = CatalogOf(context);
    std::map<std::string, PlannedBundle> bundles;
    for (const auto& s : sources) {
        auto& b = bundles[s.bundle];
        b.name = s.bundle;
        b.recipe = fmt::format("templates {}", kRecipeVersion);
        b.inputs.push_back(s.file);
        // A file that did not parse still counts as an input of its bundle, but there is nothing
        // to check or to take dependencies from.
        if (!s.parsed) continue;
        AddErrors(context, CheckTemplate(*s.parsed, catalog));
        const TemplateUses uses = CollectUses(*s.parsed);
        // The bundle is what stands before the last slash: "ui/kit/Button" gives "ui/kit". An id
        // without a slash adds no dependency.
        for (const auto& id : uses.templates)
            if (auto slash = id.rfind('/'); slash != std::string::npos)
                b.dependencies.push_back(LowerName(id.substr(0, slash)));
        if (!uses.styles.empty()) b.dependencies.emplace_back(PackContext::kStylesBundle);
        if (s.text.find("<Skeleton") != std::string::npos) b.dependencies.emplace_back(kRigBundle);
        for (const auto& sprite : uses.sprites)
            if (auto it = context.spriteBundles.find(sprite); it != context.spriteBundles.end())
                b.dependencies.push_back(it->second);
    }
    // Runs once over the whole catalog, after every template has been registered.
    AddErrors(context, CheckRequiredChildren(catalog::RequiredTemplateChildren(), catalog.findTemplate));
    for (auto& [name, b] : bundles) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& s : sources)
            if (s.bundle == name) files.emplace_back(s.asset, s.text);
        // The function owns its files, because `sources` is gone once Plan returns.
        b.build = [files = std::move(files)](PackContext&, BundleWriter& writer) {
            for (const auto& [asset, text] : files) writer.Add(asset, AssetKind::Template, text);
        };
        out.push_back(std::move(b));
    }
}

}  // namespace torv::pack
