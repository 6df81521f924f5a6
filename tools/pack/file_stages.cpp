#include "pack/file_stages.h"

#include <fmt/format.h>
#include <map>
#include <pugixml.hpp>

#include "pack/content_hash.h"
#include "pack/sounds/sound_render.h"
#include "pack/thread_pool.h"

namespace torv::pack {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSoundFolder = "sound";
constexpr std::string_view kSoundPrefix = "sound";
constexpr int kRecipeVersion = 1;

struct FontPackage {
    const char* file;
    const char* package;
};
/// Dosis for every text, the wide fallback for Chinese.
constexpr FontPackage kFonts[] = {
    {"/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf", "fonts-dosis"},
    {"/usr/share/fonts/opentype/dosis/Dosis-Bold.otf", "fonts-dosis"},
    {"/usr/share/fonts/opentype/dosis/Dosis-SemiBold.otf", "fonts-dosis"},
    {"/usr/share/fonts/opentype/dosis/Dosis-Medium.otf", "fonts-dosis"},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"},
};

int LineOf(std::string_view text, std::ptrdiff_t offset) {
    const auto end = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    const std::string text = ReadText(file);
    return {text.begin(), text.end()};
}

}  // namespace

void CheckedXmlStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    const fs::path root = context.Content() / _folder;
    std::map<std::string, std::vector<fs::path>> bundles;
    for (const auto& file : ListFiles(root, {".xml"})) {
        const std::string text = ReadText(file);
        pugi::xml_document doc;
        if (auto r = doc.load_buffer(text.data(), text.size()); !r) {
            context.AddError(file, LineOf(text, r.offset),
                             fmt::format("malformed XML: {}; mend the markup there", r.description()));
            continue;
        }
        for (auto& e : _check(context, text, context.Describe(file))) context.AddError(std::move(e));
        bundles[BundleFor(_prefix, root, file)].push_back(file);
    }
    for (auto& [name, files] : bundles) {
        PlannedBundle b{name, files, fmt::format("{} {}", _name, kRecipeVersion), {}, {}};
        b.build = [files](PackContext&, BundleWriter& writer) {
            for (const auto& f : files) writer.Add(f.stem().string(), AssetKind::Text, ReadText(f));
        };
        out.push_back(std::move(b));
    }
}

void SoundStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    const fs::path root = context.Content() / kSoundFolder;
    std::map<std::string, std::vector<fs::path>> bundles;
    for (const auto& file : ListFiles(root, {".abc", ".sox"}))
        bundles[BundleFor(kSoundPrefix, root, file)].push_back(file);
    for (auto& [name, files] : bundles) {
        PlannedBundle b{name, files, fmt::format("sounds {}", kRecipeVersion), {}, {}};
        b.build = [files](PackContext& context, BundleWriter& writer) {
            std::vector<std::vector<std::uint8_t>> oggs(files.size());
            ParallelFor(context.Pool(), files.size(), [&](std::size_t i) {
                ContentHash key;
                key.Add(fmt::format("sound {}", kRecipeVersion));
                key.AddFile(files[i]);
                const fs::path cached = context.Cache() / "sounds" / (key.Hex() + ".ogg");
                std::error_code ec;
                if (!fs::exists(cached, ec)) {
                    fs::create_directories(cached.parent_path(), ec);
                    fs::path temp = cached;
                    temp += fmt::format(".{}", i);
                    if (auto err = RenderSound(files[i], temp); !err.empty()) {
                        context.AddError(files[i], 0, err);
                        return;
                    }
                    fs::rename(temp, cached, ec);
                }
                oggs[i] = ReadBytes(cached);
            });
            for (std::size_t i = 0; i < files.size(); ++i)
                writer.Add(files[i].stem().string(), AssetKind::Sound, oggs[i]);
        };
        out.push_back(std::move(b));
    }
}

void FontStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    PlannedBundle b{std::string(kBundle), {}, fmt::format("fonts {}", kRecipeVersion), {}, {}};
    for (const auto& font : kFonts) {
        if (!fs::exists(font.file)) {
            context.AddError(font.file, 0,
                             fmt::format("the font is missing; install the package {} (make setup)", font.package));
            continue;
        }
        b.inputs.emplace_back(font.file);
    }
    b.build = [files = b.inputs](PackContext&, BundleWriter& writer) {
        for (const auto& f : files) writer.Add(f.filename().string(), AssetKind::Font, ReadBytes(f));
    };
    out.push_back(std::move(b));
}

}  // namespace torv::pack
