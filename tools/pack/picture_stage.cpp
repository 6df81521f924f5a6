/*
 * Plans one atlas bundle per art folder and makes its pages when the bundle is built. Planning
 * only lists files, records which bundle holds each sprite and hands the build a closure with its
 * own source list. The build loads the shared SVG library, takes each picture from the cache or
 * renders it, and packs the pictures into pages only when none of them failed.
 */
#include "pack/picture_stage.h"

#include <fmt/format.h>
#include <cstring>
#include <fstream>
#include <map>

#include "pack/atlas_packer.h"
#include "pack/content_hash.h"
#include "pack/svg_render.h"
#include "pack/thread_pool.h"

namespace torv::pack {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolder = "art";
constexpr std::string_view kLibraryFolder = "lib";
constexpr std::string_view kSliceExtension = ".slice";
constexpr int kRecipeVersion = 2;  // raise when the output of the same sources changes
// Part of the bundle's recipe but not of a picture's cache key, so raising it repacks pages from
// cached pictures without rendering them again.
constexpr int kPagesVersion = 3;   // raise when the pages made of the same pictures change
constexpr char kCacheMagic[4] = {'T', 'P', 'I', 'C'};

struct Source {
    fs::path svg, slice;  // slice: empty when there is no sidecar
    std::string sprite;
};

fs::path SidecarOf(const fs::path& svg) {
    fs::path slice = svg;
    slice.replace_extension(kSliceExtension);
    std::error_code ec;
    return fs::exists(slice, ec) ? slice : fs::path();
}

// Returns false for a missing, foreign or cut-off file, and the caller then renders the picture
// anew. The layout must match WriteCached: magic, two 32-bit sizes, six floats, then width *
// height * 4 bytes of pixels.
bool ReadCached(const fs::path& file, Picture& p) {
    std::ifstream in(file, std::ios::binary);
    char magic[4];
    std::int32_t size[2];
    float extra[6];
    if (!in.read(magic, 4) || std::memcmp(magic, kCacheMagic, 4) != 0) return false;
    if (!in.read(reinterpret_cast<char*>(size), sizeof size) || !in.read(reinterpret_cast<char*>(extra), sizeof extra))
        return false;
    // Checked before the resize, so a damaged header cannot ask for a huge buffer.
    if (size[0] <= 0 || size[1] <= 0 || size[0] > kAtlasPageSize || size[1] > kAtlasPageSize) return false;
    p.width = size[0], p.height = size[1];
    p.border = {extra[0], extra[1], extra[2], extra[3]};
    p.pivot = {extra[4], extra[5]};
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(p.rgba.data()), static_cast<std::streamsize>(p.rgba.size())));
}

// Failures are not reported: a file that is missing or short is simply a cache miss in the next
// run.
void WriteCached(const fs::path& file, const Picture& p) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    // Two workers may render identical sources and so write the same key; the thread's id keeps
    // their temporary files apart until the rename.
    temp += fmt::format(".{}", std::hash<std::thread::id>()(std::this_thread::get_id()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::int32_t size[2] = {p.width, p.height};
        const float extra[6] = {p.border.x, p.border.y, p.border.z, p.border.w, p.pivot.x, p.pivot.y};
        out.write(kCacheMagic, 4);
        out.write(reinterpret_cast<const char*>(size), sizeof size);
        out.write(reinterpret_cast<const char*>(extra), sizeof extra);
        out.write(reinterpret_cast<const char*>(p.rgba.data()), static_cast<std::streamsize>(p.rgba.size()));
    }
    fs::rename(temp, file, ec);
}

void BuildAtlas(PackContext& context, const std::vector<Source>& sources, const std::vector<fs::path>& libraryFiles,
                BundleWriter& writer) {
    SvgLibrary library;
    int line = 0;
    fs::path badFile;
    if (auto err = library.Load(libraryFiles, line, badFile); !err.empty()) {
        context.AddError(badFile, line, err);
        return;
    }
    // Goes into every picture's key, because a picture may draw on any library file: changing one
    // renders them all again.
    const std::string libraryHash = HashInputs("", libraryFiles);

    std::vector<Picture> pictures(sources.size());
    // Chars rather than bools, since std::vector<bool> packs flags into shared bytes that workers
    // could not set independently.
    std::vector<char> ok(sources.size(), 0);
    ParallelFor(context.Pool(), sources.size(), [&](std::size_t i) {
        const Source& s = sources[i];
        const std::string svg = ReadText(s.svg);
        const std::string slice = s.slice.empty() ? std::string() : ReadText(s.slice);
        ContentHash key;
        key.Add(fmt::format("picture {}", kRecipeVersion));
        key.Add(libraryHash);
        key.Add(svg);
        key.Add(slice);
        const fs::path cached = context.Cache() / "pictures" / (key.Hex() + ".pic");
        if (ReadCached(cached, pictures[i])) {
            ok[i] = 1;
            return;
        }
        SvgError error;
        if (!RenderSvg(svg, slice, library, pictures[i], error)) {
            context.AddError(s.svg, error.line, error.reason);
            return;
        }
        WriteCached(cached, pictures[i]);
        ok[i] = 1;
    });
    // Checked only after the loop, so one run reports every bad picture of the folder.
    if (std::count(ok.begin(), ok.end(), 0) > 0) return;

    std::vector<AtlasSprite> sprites;
    // The sprites point into pictures, which must not be resized from here on.
    for (std::size_t i = 0; i < sources.size(); ++i) sprites.push_back({sources[i].sprite, &pictures[i]});
    const auto pages = PackAtlas(sprites);
    std::vector<std::vector<std::uint8_t>> pngs(pages.size());
    ParallelFor(context.Pool(), pages.size(),
                [&](std::size_t i) { pngs[i] = EncodePng(pages[i].width, pages[i].height, pages[i].rgba); });
    // Encoding ran in parallel, but pages are added by index, so the bundle's order does not
    // depend on timing.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string name = fmt::format("atlas_{}", i);
        writer.Add(name + ".png", AssetKind::Image, pngs[i]);
        writer.Add(name, AssetKind::Atlas, DescribeAtlas(pages[i], name + ".png"));
    }
}

}  // namespace

void PictureStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    const fs::path root = context.Content() / kFolder;
    const fs::path library = root / kLibraryFolder;
    const auto libraryFiles = ListFiles(library, {".svg"});
    std::map<std::string, std::vector<Source>> bundles;
    for (const auto& svg : ListFiles(root, {".svg"}, library)) {
        // content/art/ui/button.svg becomes the sprite "ui/button".
        fs::path stem = svg.lexically_relative(root);
        stem.replace_extension();
        Source s{svg, SidecarOf(svg), stem.generic_string()};
        context.spriteBundles[s.sprite] = BundleFor(kBundlePrefix, root, svg);
        bundles[BundleFor(kBundlePrefix, root, svg)].push_back(std::move(s));
    }
    for (auto& [name, sources] : bundles) {
        PlannedBundle b{name, {}, fmt::format("pictures {} pages {}", kRecipeVersion, kPagesVersion), {}, {}};
        for (const auto& s : sources) {
            b.inputs.push_back(s.svg);
            if (!s.slice.empty()) b.inputs.push_back(s.slice);
        }
        // Library files are inputs of every art bundle, so a change to one rebuilds them all.
        b.inputs.insert(b.inputs.end(), libraryFiles.begin(), libraryFiles.end());
        // The closure outlives this map and so owns its sources; the move must come after the loop
        // that reads them for the inputs.
        b.build = [sources = std::move(sources), libraryFiles](PackContext& context, BundleWriter& writer) {
            BuildAtlas(context, sources, libraryFiles, writer);
        };
        out.push_back(std::move(b));
    }
}

}  // namespace torv::pack
