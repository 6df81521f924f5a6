/*
 * Plans bundles from content kept as files: checked XML stored as text, sound lists rendered into
 * banks, and fonts with glyph fields drawn ahead. Each stage's Plan finds its inputs, reports
 * problems to the context and appends planned bundles; the rendering and writing wait in their
 * build functions. Those functions run after Plan's locals are gone, so they hold their own copies
 * of paths and settings. Sound recipes and glyph fields are spread over the context's pool, where
 * each task writes to slots of its own.
 */
#include "pack/file_stages.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <thread>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "pack/content_hash.h"
#include "pack/thread_pool.h"
#include "tools/pack/sounds/sound_render.h"

namespace torv::pack {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSoundFolder = "sound";
// Part of each recipe text here and of the rendered sounds' cache key, so raising it makes the
// sounds render afresh.
constexpr int kRecipeVersion = 2;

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

/// The characters whose fields are made ahead: Latin letters, digits, signs and the punctuation of
/// typeset text. Anything else is rasterised when a text first needs it.
constexpr std::pair<char32_t, char32_t> kFieldRanges[] = {{0x20, 0x7e},     {0xa0, 0xff},     {0x2010, 0x2027},
                                                          {0x2030, 0x203a}, {0x20ac, 0x20ac}, {0x2122, 0x2122}};

// Fonts and sound banks pass through here, so ReadText must hand back a file's bytes unchanged.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    const std::string text = ReadText(file);
    return {text.begin(), text.end()};
}

}  // namespace

// Goes over the files twice: first to parse them and enter their names in the context, then to
// check them and group them into bundles. The config decides the folder, the name set, the check
// and the asset kind.
void CheckedXmlStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    const fs::path root = context.Content() / _config.folder;
    struct Source {
        fs::path file;
        std::string text;
        bool last;
    };
    // All names first, so that a file may name one that sorts after it.
    std::vector<Source> sources;
    // An empty skip must stay an empty path, since root / "" would name the root itself.
    for (const auto& file : ListFiles(root, {".xml"}, _config.skip.empty() ? fs::path() : root / _config.skip)) {
        Source s{file, ReadText(file), false};
        pugi::xml_document doc;
        if (auto r = doc.load_buffer(s.text.data(), s.text.size()); !r) {
            context.AddError(file, LineOf(s.text, r.offset),
                             fmt::format("malformed XML: {}; mend the markup there", r.description()));
            // A malformed file drops out here: it enters no name, is not checked and joins no
            // bundle.
            continue;
        }
        const auto top = doc.document_element();
        // Files with this root element enter no name and are checked after the others; an empty
        // lastRoot marks none.
        s.last = !_config.lastRoot.empty() && top.name() == _config.lastRoot;
        if (_config.names && !s.last) {
            // A missing attribute reads as "", and the file's stem then stands in: rock.xml enters
            // "rock".
            const std::string name = top.attribute("name").value();
            (context.*_config.names).insert(name.empty() ? file.stem().string() : name);
        }
        sources.push_back(std::move(s));
    }
    // Ordered maps, so bundles and their picture dependencies come out in the same order every
    // run.
    std::map<std::string, std::vector<fs::path>> bundles;
    // The picture bundles that the files' sprite attributes name (a rig's pieces): open with them.
    std::map<std::string, std::set<std::string>> pictures;
    static const std::regex kSprite(R"re(\bsprite="([^"]+)")re");
    for (const bool last : {false, true})
        for (const auto& s : sources) {
            if (s.last != last) continue;
            // A failed check is reported but does not take the file out of its bundle.
            for (auto& e : _config.check(context, s.text, context.Describe(s.file))) context.AddError(std::move(e));
            const std::string bundle = BundleFor(_config.bundlePrefix, root, s.file);
            bundles[bundle].push_back(s.file);
            // A sprite that spriteBundles lacks adds neither a dependency nor an error here, so
            // that map must be filled before this stage plans.
            for (std::sregex_iterator it(s.text.begin(), s.text.end(), kSprite), end; it != end; ++it)
                if (auto found = context.spriteBundles.find((*it)[1].str()); found != context.spriteBundles.end())
                    pictures[bundle].insert(found->second);
        }
    for (auto& [name, files] : bundles) {
        // The configured dependencies come first, and a picture bundle already among them is not
        // repeated: {a} with pictures {a, b} gives a, b.
        std::vector<std::string> dependencies = _config.dependencies;
        for (const auto& picture : pictures[name])
            if (std::find(dependencies.begin(), dependencies.end(), picture) == dependencies.end())
                dependencies.push_back(picture);
        PlannedBundle b{name, files, fmt::format("{} {}", _config.name, kRecipeVersion), std::move(dependencies), {}};
        // Copies the file list and reads each file again when building, as the texts held above
        // end with Plan.
        b.build = [files, kind = _config.kind](PackContext&, BundleWriter& writer) {
            for (const auto& f : files) writer.Add(f.stem().string(), kind, ReadText(f));
        };
        out.push_back(std::move(b));
    }
}

// Gathers the lists lying directly in the sound folder into one bundle. Without the folder, or
// without a list that can be read, it plans no bundle.
void SoundStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    const fs::path root = context.Content() / kSoundFolder;
    struct Bank {
        fs::path list;
        std::vector<SoundEntry> events;
    };
    std::vector<Bank> banks;
    PlannedBundle b{std::string(kBundle), {}, fmt::format("sounds {}", kRecipeVersion), {}, {}};
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (entry.path().extension() != ".sounds") continue;
        Bank bank{entry.path(), {}};
        if (auto err = ReadSoundList(bank.list, bank.events); !err.empty()) {
            static const std::regex kPlace(R"(^(.*?):(\d+): (.*)$)");
            std::smatch m;
            if (std::regex_match(err, m, kPlace))
                context.AddError(fs::path(m[1].str()), std::stoi(m[2]), m[3].str());
            else
                context.AddError(bank.list, 0, err);
            continue;
        }
        b.inputs.push_back(bank.list);
        for (const auto& e : bank.events) {
            if (!fs::exists(e.source, ec))
                context.AddError(bank.list, e.line,
                                 fmt::format("no recipe at {}; add it or fix the path", context.Describe(e.source)));
            b.inputs.push_back(e.source);
        }
        banks.push_back(std::move(bank));
    }
    if (banks.empty()) return;
    // Directory order is unspecified; sorting writes the banks in the same order every run.
    std::sort(banks.begin(), banks.end(), [](const Bank& x, const Bank& y) { return x.list < y.list; });
    b.build = [banks = std::move(banks)](PackContext& context, BundleWriter& writer) {
        // Every recipe renders once, all banks' together, so a bank of one long tune does not hold
        // up the rest.
        std::vector<fs::path> recipes;
        // Events that share a source share one render. A recipe's position here is also its index
        // in rendered and ok.
        for (const auto& bank : banks)
            for (const auto& e : bank.events)
                if (std::find(recipes.begin(), recipes.end(), e.source) == recipes.end()) recipes.push_back(e.source);
        std::vector<fs::path> rendered(recipes.size());
        // Chars rather than vector<bool>, whose packed bits could not be written from several
        // threads at once.
        std::vector<char> ok(recipes.size(), 0);
        ParallelFor(context.Pool(), recipes.size(), [&](std::size_t n) {
            // The key covers the recipe's path and contents, so an edited recipe gets a new cache
            // file instead of meeting its old one.
            ContentHash key;
            key.Add(fmt::format("sound {}", kRecipeVersion));
            key.AddFile(recipes[n]);
            const fs::path cached = context.Cache() / "sounds" / (key.Hex() + ".ogg");
            std::error_code ec;
            if (!fs::exists(cached, ec)) {
                fs::create_directories(cached.parent_path(), ec);
                // Rendered under a name of this thread's own and then renamed, so that a render
                // broken off halfway does not pass for a finished one.
                fs::path temp = cached;
                temp += fmt::format(".{}.ogg", std::hash<std::thread::id>()(std::this_thread::get_id()));
                if (auto err = RenderSound(recipes[n], temp); !err.empty()) {
                    context.AddError(recipes[n], 0, err);
                    // Leaves ok[n] at 0 while the other recipes go on, so one run can report
                    // several failures.
                    return;
                }
                fs::rename(temp, cached, ec);
            }
            rendered[n] = cached;
            ok[n] = 1;
        });
        // One failed recipe stops the whole bundle before any bank is built, since each bank needs
        // its sounds complete.
        if (std::count(ok.begin(), ok.end(), 0) > 0) return;
        for (std::size_t k = 0; k < banks.size(); ++k) {
            const Bank& bank = banks[k];
            std::vector<BankSound> sounds;
            for (const SoundEntry& e : bank.events) {
                // The search succeeds for every event, as recipes was gathered from these same
                // banks.
                const auto n = std::find(recipes.begin(), recipes.end(), e.source) - recipes.begin();
                sounds.push_back({e.path, rendered[n], e.bus, e.volume, e.looping});
            }
            // ui.sounds becomes ui.bank, both in the cache and as the bundle's entry. Unlike the
            // sounds, banks are built anew each time.
            const fs::path bankFile = context.Cache() / "banks" / (bank.list.stem().string() + ".bank");
            std::error_code ec;
            fs::create_directories(bankFile.parent_path(), ec);
            if (auto err = BuildBank(sounds, bankFile); !err.empty()) {
                context.AddError(bank.list, 0, err);
                return;
            }
            writer.Add(bank.list.stem().string() + ".bank", AssetKind::SoundBank, ReadBytes(bankFile));
        }
    };
    out.push_back(std::move(b));
}

// Plans two bundles: the font files as they are, and the glyph fields of the first font. A missing
// font is reported and left out, and the rest are still planned.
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
    // A copy, because the bundle keeps its own input list when it is moved out below.
    b.build = [files = b.inputs](PackContext&, BundleWriter& writer) {
        for (const auto& f : files) writer.Add(f.filename().string(), AssetKind::Font, ReadBytes(f));
    };
    out.push_back(std::move(b));

    const fs::path face = kFonts[0].file;
    // Returns quietly, as the loop above has already reported this file missing.
    if (!fs::exists(face)) return;
    PlannedBundle fields{std::string(kFieldsBundle), {face}, fmt::format("glyph fields {}", kRecipeVersion), {}, {}};
    fields.build = [face](PackContext& context, BundleWriter& writer) {
        const std::vector<std::uint8_t> bytes = ReadBytes(face);
        // A face for each worker: a FreeType face serves one thread at a time. Faces are made and
        // ended on this thread alone, as FreeType asks.
        const std::size_t workers = static_cast<std::size_t>(std::max(1, context.Pool().GetThreadCount())) + 1;
        std::vector<std::unique_ptr<Font>> faces;
        for (std::size_t i = 0; i < workers; ++i) {
            std::string error;
            faces.push_back(Font::FromBytes("fields", bytes, error));
            if (!faces.back()) {
                context.AddError(face, 0, error);
                return;
            }
        }
        // Holds glyph indices, not characters: 0 means the face lacks the character, and
        // characters that share a glyph are drawn once.
        std::vector<std::uint32_t> glyphs;
        for (const auto& [first, last] : kFieldRanges)
            for (char32_t c = first; c <= last; ++c)
                if (const std::uint32_t glyph = faces[0]->GlyphIndex(c);
                    glyph != 0 && std::find(glyphs.begin(), glyphs.end(), glyph) == glyphs.end())
                    glyphs.push_back(glyph);
        // Sized before the work starts, so that workers fill separate elements and nothing is
        // reallocated under them.
        std::vector<GlyphField> made(glyphs.size());
        std::vector<char> drawn(glyphs.size(), 0);
        // Each task takes every workers-th glyph with its own face: with 9 workers, task 2 draws
        // glyphs 2, 11, 20 and so on. The results are read straight afterwards, so this call must
        // not return before the tasks end.
        ParallelFor(context.Pool(), workers, [&](std::size_t worker) {
            for (std::size_t i = worker; i < glyphs.size(); i += workers)
                drawn[i] = RenderGlyphField(*faces[worker], glyphs[i], made[i]) ? 1 : 0;
        });
        // Gathered on this thread once the drawing is done; glyphs that gave no field are left
        // out.
        std::map<std::uint32_t, GlyphField> fieldsByGlyph;
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            if (drawn[i]) fieldsByGlyph[glyphs[i]] = std::move(made[i]);
        // The hash of the font's bytes goes in with the fields and ties them to this exact file.
        writer.Add(face.filename().string() + ".fields", AssetKind::GlyphFields,
                   GlyphFields::Encode(Font::HashOf(bytes), fieldsByGlyph));
    };
    out.push_back(std::move(fields));
}

}  // namespace torv::pack
