#include "engine/assets/bundles.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <future>
#include <limits>
#include <map>

#include "engine/anim/clip.h"
#include "engine/anim/particles.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/mapped_file.h"
#include "engine/assets/png_image.h"
#include "engine/audio/audio.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/core/fault.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/template.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_styles.h"

namespace torv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDataSubfolder = "bundles";
constexpr std::string_view kPackedFolderName = "bundles";
constexpr std::string_view kAtlasPagePrefix = "page ";
/// The entry of the styles bundle that holds the named text looks.
constexpr std::string_view kTextStylesEntry = "text_styles";
/// Updates after a bundle's opening within which its pictures are taken to be drawn soon: two
/// seconds of frames, longer than a screen's opening.
constexpr int kFramesBeforeWaitingPixelsGo = 120;

/// The manifest keeps its file name; every other bundle name is lower case.
std::string NameOf(std::string_view bundle) {
    return bundle == bundle_format::kManifestName ? std::string(bundle) : LowerName(bundle);
}

std::string_view TextOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Files from this size up are mapped rather than read, so that a bundle with no pictures to
/// decode is read in place and only the parts that are used come into memory.
constexpr std::size_t kMapFromBytes = std::size_t{1} << 20;

/// The file mapped when it is large enough to be worth it; null to read it instead.
std::shared_ptr<const MappedFile> MapLargeFile(const fs::path& path) {
    std::string unused;
    return MappedFile::Open(path, unused, kMapFromBytes);
}

bool ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(in);
}

/// One frame line of an atlas: "name<TAB>x y w h pivotX pivotY left bottom right top", in pixels
/// of the page from its top left.
bool ParseFrameLine(std::string_view line, std::string& name, float (&v)[10]) {
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return false;
    name = std::string(line.substr(0, tab));
    std::string_view rest = line.substr(tab + 1);
    for (float& f : v) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), f);
        if (ec != std::errc()) return false;
        rest.remove_prefix(static_cast<std::size_t>(p - rest.data()));
    }
    return true;
}

}  // namespace

namespace {
struct ReadOutcome;
struct Slot;
}  // namespace

/// What a bundle decodes into: pictures first as pixels (on the reading thread), then as
/// textures and registered frames, templates and styles (on the main thread).
struct BundleContents {
    struct Frame {
        std::string page;
        SpriteFrame frame;
        float x, y, w, h;
        bool traced = false;  // outlines traced from the decoded page

        /// Places the frame on its page: uvMin is its top left, as rows are stored from the top.
        void Place(glm::vec2 pageSize) {
            frame.uvMin = glm::vec2(x, y) / pageSize;
            frame.uvMax = glm::vec2(x + w, y + h) / pageSize;
        }
    };
    std::map<std::string, PixelImage> pixels;  // premultiplied, by lower-case entry name, until finished
    /// The pictures' PNG bytes, kept by each texture until it is first drawn so that it can let its
    /// pixels go while it waits (`LetWaitingPixelsGo`).
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> pngs;
    int framesOpen = 0;  // counted by `Bundles::Update` until the waiting pixels go
    std::map<std::string, std::unique_ptr<Texture>> textures;
    std::map<std::string, std::shared_ptr<const Template>> templates;
    std::vector<Frame> frames;
    std::vector<TemplateStyle> styles;
    std::vector<std::string> registeredTemplates;
    std::vector<std::string> banks;
    std::vector<std::string> glyphFields;  // under the owner names they were added with
    bool registered = false;

    static ReadOutcome Read(std::string name, const fs::path& path);
    static void Complete(Slot& slot, ReadOutcome outcome);

    /// Decodes what can be decoded off the main thread. Returns an error text.
    std::string Decode(Bundle& b) {
        // The pictures decode side by side, each premultiplied where it decoded, while the rest is read.
        // The image comes before the future: if anything below throws, each future waits for its
        // worker before the image that worker writes into is freed.
        struct Decoding {
            const BundleEntry* entry;
            PixelImage image;
            std::future<std::string> error;
        };
        std::vector<Decoding> decoding;
        for (const auto& e : b.Entries())
            if (e.kind == AssetKind::Image) decoding.push_back({&e, {}, {}});
        for (Decoding& d : decoding)
            d.error = std::async(std::launch::async, [&b, &d] {
                std::string err = DecodePng(b.GetBytes(d.entry->name), d.image);
                if (err.empty()) PremultiplyAlpha(d.image.rgba);
                return err;
            });
        std::string error = DecodeOthers(b);
        for (Decoding& d : decoding) {
            std::string err = d.error.get();
            if (error.empty() && !err.empty()) error = fmt::format("picture '{}': {}", d.entry->name, err);
            if (!err.empty()) continue;
            const auto png = b.GetBytes(d.entry->name);
            pngs[LowerName(d.entry->name)] = std::make_shared<const std::vector<std::uint8_t>>(png.begin(), png.end());
            pixels[LowerName(d.entry->name)] = std::move(d.image);
        }
        // Outlines are traced here too, off the main thread, while the pages' pixels are at hand.
        for (Frame& f : frames) {
            auto page = pixels.find(f.page);
            if (page == pixels.end()) continue;
            const glm::ivec2 pageSize(page->second.width, page->second.height);
            f.Place(glm::vec2(pageSize));
            Sprites::Trace(f.frame, page->second.rgba, pageSize);
            f.traced = true;
        }
        return error;
    }

    std::string DecodeOthers(const Bundle& b) {
        for (const auto& e : b.Entries()) {
            const auto bytes = b.GetBytes(e.name);
            const std::string where = b.GetName() + "/" + e.name;
            switch (e.kind) {
                case AssetKind::Template: {
                    std::vector<ContentError> errors;
                    auto t = Template::Parse(TextOf(bytes), where, errors);
                    if (!t) return errors.empty() ? "unreadable template" : Describe(errors.front());
                    templates[LowerName(e.name)] = std::move(t);
                    break;
                }
                case AssetKind::Styles: {
                    std::vector<ContentError> errors;
                    auto parsed = ParseStyles(TextOf(bytes), where, errors);
                    if (!errors.empty()) return Describe(errors.front());
                    styles.insert(styles.end(), parsed.begin(), parsed.end());
                    break;
                }
                case AssetKind::Atlas:
                    if (auto err = ReadAtlas(b, e.name, TextOf(bytes)); !err.empty()) return err;
                    break;
                default:
                    break;
            }
        }
        return {};
    }

    std::string ReadAtlas(const Bundle& b, const std::string& entry, std::string_view text) {
        const auto firstEnd = text.find('\n');
        const std::string_view first = text.substr(0, firstEnd);
        if (!first.starts_with(kAtlasPagePrefix)) return fmt::format("atlas '{}' names no page", entry);
        const std::string page = LowerName(first.substr(kAtlasPagePrefix.size()));
        const BundleEntry* pageEntry = b.Find(page);
        if (!pageEntry || pageEntry->kind != AssetKind::Image)
            return fmt::format("atlas '{}' names the page '{}', which the bundle lacks", entry, page);
        std::string_view rest = firstEnd == std::string_view::npos ? std::string_view() : text.substr(firstEnd + 1);
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            const auto line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (line.empty()) continue;
            Frame f;
            float v[10];
            if (!ParseFrameLine(line, f.frame.name, v))
                return fmt::format("atlas '{}' has a bad line: {}", entry, line);
            f.page = page;
            f.x = v[0], f.y = v[1], f.w = v[2], f.h = v[3];
            f.frame.size = {v[2], v[3]};
            f.frame.pivot = {v[4], v[5]};
            f.frame.border = {v[6], v[7], v[8], v[9]};
            frames.push_back(std::move(f));
        }
        return {};
    }

    /// Uploads the pictures and makes the bundle's frames, templates and styles known.
    void Register(const Bundle& b) {
        const std::string& bundle = b.GetName();
        for (auto& [name, image] : pixels) {
            auto& texture = textures[name];
            const glm::ivec2 size{image.width, image.height};
            texture = Texture::FromPremultipliedRgba(fmt::format("{}/{}", bundle, name), size, std::move(image.rgba));
            texture->SetPixelSource([png = std::move(pngs[name]), size] {
                PixelImage again;
                if (!DecodePng(*png, again).empty() || glm::ivec2(again.width, again.height) != size) return again.rgba;
                PremultiplyAlpha(again.rgba);
                return std::move(again.rgba);
            });
        }
        pixels.clear();
        pngs.clear();
        for (auto& f : frames) {
            const Texture* page = textures[f.page].get();
            f.frame.texture = page;
            f.Place(glm::vec2(page->GetSize()));
            if (f.traced)
                Sprites::AddTraced(f.frame);
            else
                Sprites::Add(f.frame);
        }
        for (const auto& e : b.Entries()) {
            if (e.kind != AssetKind::Template) continue;
            registeredTemplates.push_back(bundle + "/" + e.name);
            Templates::Add(registeredTemplates.back(), templates[LowerName(e.name)]);
        }
        for (const auto& s : styles) Templates::AddStyle(s);
        // Presets first: effects are read over them.
        for (const auto& e : b.Entries())
            if (e.kind == AssetKind::EffectPreset) LoadContent(b, e);
        for (const auto& e : b.Entries())
            if (e.kind != AssetKind::EffectPreset) LoadContent(b, e);
        registered = true;
    }

    /// Hands animation, behaviour and sound content to the systems that play it.
    void LoadContent(const Bundle& b, const BundleEntry& e) {
        const auto bytes = b.GetBytes(e.name);
        const std::string_view text = TextOf(bytes);
        const std::string where = b.GetName() + "/" + e.name;
        std::vector<ContentError> errors;
        switch (e.kind) {
            case AssetKind::Clip:
                errors = Clips::Load(text, where);
                break;
            case AssetKind::Rig:
                errors = Rigs::Load(text, where);
                break;
            case AssetKind::EffectPreset:
                errors = Effects::LoadPreset(text, where);
                break;
            case AssetKind::Effect:
                errors = Effects::Load(e.name, text, where);
                break;
            case AssetKind::BehaviourTree:
                errors = BehaviourTrees::Load(e.name, text, where);
                break;
            case AssetKind::Text:
                // The named text looks travel with the component styles; other texts stay entries.
                if (e.name == kTextStylesEntry)
                    if (std::string err; !TextStyles::Load(text, err)) errors.push_back({where, 0, err});
                break;
            case AssetKind::SoundBank:
                if (auto err = AudioBanks::Load(e.name, std::as_bytes(bytes), b.ShareBytes()); !err.empty())
                    errors.push_back({where, 0, err});
                else
                    banks.push_back(e.name);
                break;
            case AssetKind::GlyphFields:
                if (auto err = GlyphFields::Add(where, bytes); !err.empty())
                    errors.push_back({where, 0, err});
                else
                    glyphFields.push_back(where);
                break;
            default:
                return;
        }
        for (const auto& error : errors) Faults::Report("Bundles", Describe(error));
    }

    /// Pictures not drawn within a while of the bundle's opening (a screen not yet open, a creature
    /// family not yet met) wait as PNG bytes rather than as pixels, and are decoded again when first
    /// drawn: the same pixels, at a tenth of the memory or less.
    void LetWaitingPixelsGo() {
        for (auto& [name, texture] : textures) texture->LetPixelsGoUntilDrawn();
    }

    void Unregister() {
        if (!registered) return;
        for (const auto& f : frames) Sprites::Remove(f.frame.name);
        for (const auto& id : registeredTemplates) Templates::Remove(id);
        for (const auto& s : styles) Templates::RemoveStyle(s.name);
        for (const auto& bank : banks) AudioBanks::Unload(bank);
        for (const auto& owner : glyphFields) GlyphFields::Remove(owner);
        registered = false;
    }
};

namespace {

struct ReadOutcome {
    std::unique_ptr<Bundle> bundle;
    std::string error;
    fs::path file;  // what was read
};

struct Slot {
    enum class Phase { Reading, Open, Failed };
    Phase phase = Phase::Reading;
    std::future<ReadOutcome> read;
    std::unique_ptr<Bundle> bundle;
    std::string error;
    int references = 0;
};

}  // namespace

struct BundleRequest::State {
    BundleHandle handle;
    std::string error;
    bool done = false;
    float progress = 0;
};

namespace {

struct World {
    fs::path packed, data;
    Manifest manifest;
    bool initialized = false;
    std::uint32_t generation = 1;
    std::map<std::string, Slot, std::less<>> slots;
    std::vector<std::weak_ptr<BundleRequest::State>> requests;
    std::vector<std::future<ReadOutcome>> draining;  // reads of bundles released while being read
    std::vector<fs::path> failedFiles;
    bool waitForReads = false;
    /// No slot is being read or counting its first frames: `Update` need not look at them until
    /// `Acquire` adds one.
    bool slotsSettled = false;
};

World& TheWorld() {
    // Never destroyed: handles kept in other statics still give their counts back at exit, and
    // textures are not released after the window's context is gone.
    static World* w = new World;
    return *w;
}

ReadOutcome ReadAndDecode(std::string name, const fs::path& path) {
    return BundleContents::Read(std::move(name), path);
}

}  // namespace

/// Reads a bundle file and decodes it. Safe on any thread.
ReadOutcome BundleContents::Read(std::string name, const fs::path& path) {
    ReadOutcome out;
    out.file = path;
    auto b = std::unique_ptr<Bundle>(new Bundle());
    const auto mapped = MapLargeFile(path);
    if (mapped) {
        b->_held = mapped;
        b->_bytes = mapped->Bytes();
    } else {
        auto bytes = std::make_shared<std::vector<std::uint8_t>>();
        if (!ReadWholeFile(path, *bytes)) {
            out.error = fmt::format("bundle '{}' is missing: no file at {}", name, path.string());
            return out;
        }
        b->_bytes = *bytes;
        b->_held = std::move(bytes);
    }
    std::vector<BundleEntry> entries;
    if (auto err = ReadBundleTable(b->_bytes, entries); !err.empty()) {
        out.error = fmt::format("bundle '{}' ({}) is unreadable: {}", name, path.string(), err);
        return out;
    }
    b->_name = std::move(name);
    b->_fileSize = b->_bytes.size();
    b->_entries = std::move(entries);
    for (std::size_t i = 0; i < b->_entries.size(); ++i) {
        b->_byLowerName.emplace(LowerName(b->_entries[i].name), i);
        b->_heldOffsets.push_back(b->_entries[i].offset);
    }
    b->_contents = std::make_unique<BundleContents>();
    if (auto err = b->_contents->Decode(*b); !err.empty()) {
        out.error = fmt::format("bundle '{}' ({}): {}", b->GetName(), path.string(), err);
        return out;
    }
    b->LetPicturesGo();
    if (mapped && b->_held == mapped) {
        // Nothing decoded from it needs its bytes in memory; what is read later comes from the file.
        b->_mapped = mapped;
        mapped->Forget();
    }
    out.bundle = std::move(b);
    return out;
}

void BundleContents::Complete(Slot& slot, ReadOutcome outcome) {
    if (outcome.bundle) {
        slot.bundle = std::move(outcome.bundle);
        slot.bundle->_contents->Register(*slot.bundle);
        // Registering read the indexes of its sound banks: those pages are not needed again.
        if (slot.bundle->_mapped) slot.bundle->_mapped->Forget();
        slot.phase = Slot::Phase::Open;
        slot.error.clear();
    } else {
        slot.phase = Slot::Phase::Failed;
        slot.error = std::move(outcome.error);
        auto& failed = TheWorld().failedFiles;
        if (std::find(failed.begin(), failed.end(), outcome.file) == failed.end()) failed.push_back(outcome.file);
    }
}

namespace {

void Complete(Slot& slot, ReadOutcome outcome) {
    BundleContents::Complete(slot, std::move(outcome));
}

/// Every bundle a bundle needs and the bundle itself, in the order they open.
std::string Closure(std::string_view bundle, std::vector<std::string>& openOrder) {
    World& w = TheWorld();
    if (!w.initialized) return fmt::format("bundle '{}' was asked for before the manifest was read", bundle);
    if (bundle != bundle_format::kManifestName && !w.manifest.Find(bundle))
        return fmt::format("no bundle '{}' in the manifest", bundle);
    openOrder = w.manifest.AllDependencies(bundle);
    openOrder.emplace_back(bundle);
    return {};
}

}  // namespace

// --- Bundle -------------------------------------------------------------------------------------

Bundle::~Bundle() {
    if (_contents) _contents->Unregister();
}

const BundleEntry* Bundle::Find(std::string_view asset) const {
    auto it = _byLowerName.find(LowerName(asset));
    return it == _byLowerName.end() ? nullptr : &_entries[it->second];
}

std::span<const std::uint8_t> Bundle::GetBytes(std::string_view asset) const {
    auto it = _byLowerName.find(LowerName(asset));
    if (it == _byLowerName.end()) return {};
    const std::uint64_t offset = _heldOffsets[it->second];
    const std::uint64_t size = _entries[it->second].size;
    if (offset > _bytes.size() || size > _bytes.size() - offset) return {};  // a picture, let go
    return _bytes.subspan(offset, size);
}

void Bundle::LetPicturesGo() {
    std::size_t kept = 0;
    bool pictures = false;
    for (const BundleEntry& e : _entries) {
        if (e.kind == AssetKind::Image)
            pictures = true;
        else
            kept += e.size;
    }
    if (!pictures) return;
    // Pictures become textures when the bundle opens: their pixels, not their PNG bytes, are what
    // is drawn, and an atlas page's bytes can be a large part of the file.
    auto held = std::make_shared<std::vector<std::uint8_t>>();
    held->reserve(kept);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const BundleEntry& e = _entries[i];
        if (e.kind == AssetKind::Image) {
            _heldOffsets[i] = std::numeric_limits<std::uint64_t>::max();
            continue;
        }
        const auto bytes = _bytes.subspan(_heldOffsets[i], e.size);
        _heldOffsets[i] = held->size();
        held->insert(held->end(), bytes.begin(), bytes.end());
    }
    _bytes = *held;
    _held = std::move(held);
}

std::optional<std::string_view> Bundle::GetText(std::string_view asset) const {
    if (!Find(asset)) return std::nullopt;
    return TextOf(GetBytes(asset));
}

const Texture* Bundle::GetImage(std::string_view asset) const {
    auto it = _contents->textures.find(LowerName(asset));
    return it == _contents->textures.end() ? nullptr : it->second.get();
}

std::shared_ptr<const Template> Bundle::GetTemplate(std::string_view asset) const {
    auto it = _contents->templates.find(LowerName(asset));
    return it == _contents->templates.end() ? nullptr : it->second;
}

std::size_t Bundle::GetAssetSize(const BundleEntry& entry) const {
    if (entry.kind == AssetKind::Image)
        if (const Texture* t = GetImage(entry.name)) return t->GetByteSize();
    return entry.size;
}

int Bundle::GetReferenceCount() const {
    const auto& slots = TheWorld().slots;
    auto it = slots.find(_name);
    return it == slots.end() ? 0 : it->second.references;
}

// --- BundleHandle -------------------------------------------------------------------------------

BundleHandle::BundleHandle(BundleHandle&& other) noexcept
    : _names(std::exchange(other._names, {})), _generation(other._generation) {}

BundleHandle& BundleHandle::operator=(BundleHandle&& other) noexcept {
    if (this != &other) {
        Reset();
        _names = std::exchange(other._names, {});
        _generation = other._generation;
    }
    return *this;
}

Bundle* BundleHandle::Get() const {
    if (_names.empty() || _generation != TheWorld().generation) return nullptr;
    auto& slots = TheWorld().slots;
    auto it = slots.find(_names.front());
    return it == slots.end() ? nullptr : it->second.bundle.get();
}

void BundleHandle::Reset() {
    if (_names.empty()) return;
    if (_generation == TheWorld().generation) Bundles::Release(_names);
    _names.clear();
}

// --- BundleRequest ------------------------------------------------------------------------------

bool BundleRequest::IsDone() const {
    return !_state || _state->done;
}
float BundleRequest::GetProgress() const {
    return _state ? _state->progress : 1.0f;
}

const std::string& BundleRequest::GetError() const {
    static const std::string kNoRequest = "no request was made";
    return _state ? _state->error : kNoRequest;
}

BundleResult BundleRequest::TakeResult() {
    if (!_state) return {{}, GetError()};
    if (!_state->done) return {{}, "the bundle is still opening"};
    return {std::move(_state->handle), _state->error};
}

// --- Bundles ------------------------------------------------------------------------------------

/// Counts a reference on each bundle, starting reads of the new ones.
BundleHandle Bundles::Acquire(const std::vector<std::string>& openOrder, bool overFrames) {
    World& w = TheWorld();
    BundleHandle handle;
    handle._generation = w.generation;
    for (auto it = openOrder.rbegin(); it != openOrder.rend(); ++it) handle._names.push_back(*it);
    for (const auto& name : openOrder) {
        auto [slotIt, added] = w.slots.try_emplace(name);
        Slot& slot = slotIt->second;
        ++slot.references;
        if (!added) continue;
        w.slotsSettled = false;
        // Every new bundle starts reading at once, side by side: `Update` finishes those opened
        // over frames, `Open` the others in order, dependencies first.
        slot.read = std::async(std::launch::async, ReadAndDecode, name, Bundles::PathOf(name));
    }
    return handle;
}

std::string Bundles::Initialize(const fs::path& packedFolder, const fs::path& dataFolder) {
    Shutdown();
    World& w = TheWorld();
    w.packed = packedFolder;
    w.data = dataFolder;
    const fs::path path = PathOf(bundle_format::kManifestName);
    ReadOutcome read = ReadAndDecode(std::string(bundle_format::kManifestName), path);
    if (!read.bundle) {
        if (!fs::exists(path))
            return fmt::format("The bundle manifest is missing ({}). Pack the content first: make pack", path.string());
        return fmt::format("The bundle manifest is damaged: {}. Pack the content again: make pack", read.error);
    }
    const BundleEntry* entry = read.bundle->Find(bundle_format::kManifestAsset);
    if (!entry || entry->kind != AssetKind::Manifest)
        return fmt::format("The bundle manifest {} holds no manifest. Pack the content again: make pack",
                           path.string());
    Manifest manifest;
    if (auto err = Manifest::Decode(TextOf(read.bundle->GetBytes(entry->name)), manifest); !err.empty())
        return fmt::format("The bundle manifest {} is damaged: {}. Pack the content again: make pack", path.string(),
                           err);
    w.manifest = std::move(manifest);
    w.initialized = true;
    return {};
}

void Bundles::SetWaitForReads(bool wait) {
    TheWorld().waitForReads = wait;
}

bool Bundles::IsInitialized() {
    return TheWorld().initialized;
}

fs::path Bundles::PackedFolderBesideProgram() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::path(kPackedFolderName);
    return program.parent_path().parent_path() / kPackedFolderName;
}
const std::vector<fs::path>& Bundles::FailedFiles() {
    return TheWorld().failedFiles;
}

const Manifest& Bundles::GetManifest() {
    return TheWorld().manifest;
}

fs::path Bundles::PathOf(std::string_view bundle) {
    const World& w = TheWorld();
    const std::string file = BundleFileName(bundle);
    if (!w.data.empty()) {
        fs::path copy = w.data / kDataSubfolder / file;
        std::error_code ec;
        if (fs::is_regular_file(copy, ec)) return copy;
    }
    return w.packed / file;
}

BundleResult Bundles::Open(std::string_view asked) {
    const std::string bundle = NameOf(asked);
    std::vector<std::string> order;
    if (auto err = Closure(bundle, order); !err.empty()) return {{}, err};
    World& w = TheWorld();
    BundleHandle handle = Acquire(order, false);
    for (const auto& name : order) {
        Slot& slot = w.slots.at(name);
        if (slot.phase == Slot::Phase::Reading) Complete(slot, slot.read.get());
        if (slot.phase == Slot::Phase::Failed) Complete(slot, ReadAndDecode(name, PathOf(name)));  // once more
        if (slot.phase == Slot::Phase::Failed) return {{}, slot.error};  // the handle gives the counts back
    }
    return {std::move(handle), {}};
}

BundleRequest Bundles::OpenAsync(std::string_view asked) {
    const std::string bundle = NameOf(asked);
    BundleRequest request;
    request._state = std::make_shared<BundleRequest::State>();
    std::vector<std::string> order;
    if (auto err = Closure(bundle, order); !err.empty()) {
        request._state->done = true;
        request._state->error = err;
        Faults::Report("Bundles", err);
        return request;
    }
    request._state->handle = Acquire(order, true);
    const auto& slots = TheWorld().slots;
    if (std::all_of(order.begin(), order.end(),
                    [&](const std::string& n) { return slots.at(n).phase == Slot::Phase::Open; })) {
        request._state->done = true;  // already open: no frame to wait for
        request._state->progress = 1;
    } else {
        TheWorld().requests.push_back(request._state);
    }
    return request;
}

Task<BundleResult> Bundles::Load(std::string bundle) {
    BundleRequest request = OpenAsync(bundle);
    co_await WaitDone(request);
    co_return request.TakeResult();
}

Bundle* Bundles::Find(std::string_view bundle) {
    auto& slots = TheWorld().slots;
    auto it = slots.find(NameOf(bundle));
    return it == slots.end() ? nullptr : it->second.bundle.get();
}

void Bundles::Update() {
    World& w = TheWorld();
    // Hundreds of bundles stay open for the whole game: once all of them are read and past their
    // first frames, the frame does not walk them.
    if (!w.slotsSettled) {
        bool settled = true;
        for (auto& [name, slot] : w.slots) {
            if (slot.phase == Slot::Phase::Open && slot.bundle->_contents->framesOpen <= kFramesBeforeWaitingPixelsGo) {
                BundleContents& contents = *slot.bundle->_contents;
                ++contents.framesOpen;
                if (contents.framesOpen > kFramesBeforeWaitingPixelsGo)
                    contents.LetWaitingPixelsGo();
                else
                    settled = false;
            }
            if (slot.phase != Slot::Phase::Reading) continue;
            if (w.waitForReads) slot.read.wait();
            if (slot.read.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                Complete(slot, slot.read.get());
            settled = false;  // opened now, it counts its frames from the next one
        }
        w.slotsSettled = settled;
    }
    std::erase_if(w.draining, [](std::future<ReadOutcome>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    std::erase_if(w.requests, [&](const std::weak_ptr<BundleRequest::State>& weak) {
        auto state = weak.lock();
        if (!state || state->done) return true;
        const auto& names = state->handle.Names();
        int open = 0;
        for (const auto& name : names) {
            const Slot& slot = w.slots.at(name);
            if (slot.phase == Slot::Phase::Failed) {
                state->error = slot.error;
                state->done = true;
                state->handle.Reset();
                Faults::Report("Bundles", state->error);
                return true;
            }
            open += slot.phase == Slot::Phase::Open;
        }
        state->progress = names.empty() ? 1.0f : static_cast<float>(open) / static_cast<float>(names.size());
        state->done = open == static_cast<int>(names.size());
        return state->done;
    });
}

void Bundles::Release(const std::vector<std::string>& names) {
    World& w = TheWorld();
    for (const auto& name : names) {
        auto it = w.slots.find(name);
        if (it == w.slots.end() || --it->second.references > 0) continue;
        if (it->second.phase == Slot::Phase::Reading) w.draining.push_back(std::move(it->second.read));
        w.slots.erase(it);  // unregisters what the bundle made known
    }
}

std::vector<LoadedAsset> Bundles::ListAssets() {
    std::vector<LoadedAsset> out;
    for (const Bundle* b : ListBundles())
        for (const auto& e : b->Entries()) out.push_back({b->GetName(), e.name, e.kind, b->GetAssetSize(e)});
    return out;
}

std::vector<const Bundle*> Bundles::ListBundles() {
    std::vector<const Bundle*> out;
    for (const auto& [name, slot] : TheWorld().slots)
        if (slot.bundle) out.push_back(slot.bundle.get());
    return out;
}

void Bundles::Shutdown() {
    World& w = TheWorld();
    for (auto& [name, slot] : w.slots)
        if (slot.read.valid()) slot.read.wait();
    for (auto& f : w.draining) f.wait();
    w.draining.clear();
    w.slots.clear();
    for (auto& weak : w.requests)
        if (auto state = weak.lock()) {
            state->handle._names.clear();
            state->done = true;
            state->error = "the bundles were shut down";
        }
    w.requests.clear();
    w.manifest = {};
    w.initialized = false;
    w.failedFiles.clear();
    ++w.generation;
}

}  // namespace torv
