/*
 * Reports the memory held by the process and by the loaded assets, as debugger pages and as plain
 * lines of text. The summary page measures again at every draw, whereas the two sampling pages
 * keep the result of their last TakeSample, started by a button, and show a request for one until
 * _sampleTime is set. Both get their objects from _source and reduce them to totals and a sorted
 * list. The texture dump in the second namespace is independent of the pages: it estimates sizes
 * from dimensions and format, and writes them with a size format of its own.
 */
#include "debug/udebug/profiler_pages.h"

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/gui/gui.h"
#include "engine/render/texture.h"

namespace torv::udebug::debug::debug_item {

namespace {

constexpr float kButtonHeight = 30;
constexpr float kCountWidth = 120;
constexpr float kTypeWidth = 240;
constexpr float kSizeWidth = 80;

/// The class a loaded asset counts under.
std::string_view ClassOf(AssetKind kind) {
    // These names are more than labels: MemoryInfoItem compares them with its _kind, so renaming
    // one here empties the page that asks for the old name. Images and atlases share Texture,
    // sounds and sound banks share AudioClip, and kinds not listed fall under DataAsset.
    switch (kind) {
        case AssetKind::Text:
            return "TextAsset";
        case AssetKind::Image:
        case AssetKind::Atlas:
            return "Texture";
        case AssetKind::Font:
            return "Font";
        case AssetKind::Sound:
        case AssetKind::SoundBank:
            return "AudioClip";
        case AssetKind::Clip:
            return "AnimationClip";
        default:
            return "DataAsset";
    }
}

/// The resident size of the process, from /proc; 0 when it cannot be read.
std::int64_t ResidentBytes() {
    // The first two numbers of statm are the total and the resident size in pages, so the first is
    // read only to reach the second. With 4096-byte pages, 2560 resident pages give 10485760
    // bytes.
    std::ifstream in("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(in >> pages >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}

double LocalNow() {
    // The engine's UTC time is preferred; the system clock steps in while that is not above zero.
    // The local offset is added to the seconds, so the result is no longer UTC and must be
    // formatted without another conversion.
    const double utc = Clock::UtcNow() > 0 ? Clock::UtcNow() : Clock::SystemUtcNow();
    return utc + Clock::LocalOffsetSeconds();
}

std::string DateText(double localSeconds) {
    const auto whole = static_cast<std::time_t>(localSeconds);
    std::tm parts{};
    // gmtime_r is right for local time here because the offset is already in the seconds;
    // localtime_r would add it twice. The year counts from 1900 and the month from 0, hence the
    // two additions below.
    gmtime_r(&whole, &parts);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
}

const gui::Style& Bold() {
    return gui::GetSkin().label;
}

}  // namespace

std::vector<LoadedObject> ListLoadedObjects() {
    std::vector<LoadedObject> objects;
    // Textures come first, since the bundle loop below relies on them being listed to leave out
    // the images they stand for.
    for (const auto& texture : Textures::List())
        objects.push_back({texture.name, "Texture", static_cast<std::int64_t>(texture.bytes)});
    for (const Bundle* bundle : Bundles::ListBundles())
        for (const BundleEntry& entry : bundle->Entries()) {
            // A decoded picture is one of the textures above: its entry names the same memory.
            if (entry.kind == AssetKind::Image && bundle->GetImage(entry.name)) continue;
            // The bundle name goes in front of the entry name, so entries of the same name in two
            // bundles stay distinguishable.
            objects.push_back({fmt::format("{}/{}", bundle->GetName(), entry.name), std::string(ClassOf(entry.kind)),
                               static_cast<std::int64_t>(bundle->GetAssetSize(entry))});
        }
    return objects;
}

std::string GetSizeString(std::int64_t bytes) {
    constexpr std::int64_t kKilo = 1024;
    const auto scaled = [&](int power) {
        // Dividing as float keeps the fraction: 1536 bytes at power 1 give 1.5.
        return static_cast<float>(bytes) / std::pow(static_cast<float>(kKilo), static_cast<float>(power));
    };
    // Each limit belongs to the next unit: 1023 reads 1023 Bytes and 1024 reads 1.00 KB. Rounding
    // happens after the unit is chosen, so 1048575 reads 1024.00 KB. The largest limit, 1024 to
    // the fourth, needs the 64-bit type.
    if (bytes < kKilo) return fmt::format("{} Bytes", bytes);
    if (bytes < kKilo * kKilo) return fmt::format("{:.2f} KB", scaled(1));
    if (bytes < kKilo * kKilo * kKilo) return fmt::format("{:.2f} MB", scaled(2));
    if (bytes < kKilo * kKilo * kKilo * kKilo) return fmt::format("{:.2f} GB", scaled(3));
    return fmt::format("{:.2f} TB", scaled(4));
}

std::string SummaryItem::MegaBytes(std::int64_t bytes) {
    // Multiplying by 2 to the power of -20 divides by 1048576, so 1572864 bytes give 1.500 MB.
    return fmt::format("{:.3f} MB", static_cast<float>(bytes) * std::ldexp(1.0f, -20));
}

std::vector<std::pair<std::string, std::string>> SummaryItem::Collect() {
    const std::string na = "n/a";
    std::vector<std::pair<std::string, std::string>> rows{
        {"Supported:", "False"}, {"Enabled:", "False"},    {"Enable Binary Log:", "False"},
        {"Area _count:", na},    {"Max Used Memory:", na},
    };
    // The heap as the C library reports it (a sanitized build reports none), and the memory the
    // process holds resident.
    const auto readings = [&] {
        const struct mallinfo2 heap = mallinfo2();
        // Large blocks that malloc maps on their own are not part of uordblks, so hblkhd is added
        // to count all memory in use.
        const auto used = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
        const std::int64_t resident = ResidentBytes();
        rows.emplace_back("Managed Used Size:", na);
        rows.emplace_back("Managed Heap Size:", na);
        rows.emplace_back("Used Heap Size:", used > 0 ? MegaBytes(used) : na);
        rows.emplace_back("Total Allocated Memory:", used > 0 ? MegaBytes(used) : na);
        rows.emplace_back("Total Reserved Memory:", resident > 0 ? MegaBytes(resident) : na);
        // Memory allocated but not yet touched is not resident, so used can exceed resident. The
        // difference is shown only when it is positive, never as a negative size.
        rows.emplace_back("Total Unused Reserved Memory:",
                          used > 0 && resident > used ? MegaBytes(resident - used) : na);
    };
    // Each call appends the same six labels and measures anew, so the values of the second group
    // can differ slightly from the first.
    readings();
    readings();
    rows.emplace_back("Allocated Memory For Graphics Driver:",
                      MegaBytes(static_cast<std::int64_t>(Textures::TotalBytes())));
    rows.emplace_back("Temp Allocator Size:", na);
    return rows;
}

void SummaryItem::OnDrawScrollable() {
    gui::Label("<b>Profiler Information</b>", &Bold());
    gui::BeginVertical(&gui::GetSkin().box);
    for (const auto& [label, value] : Collect()) DrawItem(label, value);
    gui::EndVertical();
}

void MemorySummaryItem::TakeSample() {
    // List, time and totals are all reset before counting, so a new sample replaces the old one
    // instead of adding to it.
    _recordList.clear();
    _sampleTime = LocalNow();
    _sampleCount = 0;
    _sampleSize = 0;
    for (const auto& object : _source()) {
        ++_sampleCount;
        _sampleSize += object.size;
        // The list has one record per type, so a linear search is enough. When the type is new,
        // insert returns an iterator to the added record, which stays valid even if the vector had
        // to grow; the lines below can then update either case alike.
        auto found = std::ranges::find(_recordList, object.type, &Record::Name);
        if (found == _recordList.end()) found = _recordList.insert(_recordList.end(), Record{object.type, 0, 0});
        ++found->Count;
        found->Size += object.size;
    }
    std::ranges::sort(_recordList, [](const Record& a, const Record& b) {
        // Largest total first; at equal size the type with fewer objects leads, then the name
        // decides. Names are unique in this list, so the order is the same for every sample with
        // the same figures.
        if (a.Size != b.Size) return a.Size > b.Size;
        if (a.Count != b.Count) return a.Count < b.Count;
        return a.Name < b.Name;
    });
}

void MemorySummaryItem::OnDrawScrollable() {
    gui::Label("<b>Runtime Memory Summary</b>", &Bold());
    gui::BeginVertical(&gui::GetSkin().box);
    // The button is handled before the test of _sampleTime, so a first sample is already displayed
    // in the draw in which it was taken.
    if (gui::Button("Take Sample", nullptr, {gui::Height(kButtonHeight)})) TakeSample();
    if (!_sampleTime) {
        gui::Label("<b>Please take sample first.</b>");
    } else {
        gui::Label(fmt::format("<b>{} Objects ({}) obtained at  {}.</b>", _sampleCount, GetSizeString(_sampleSize),
                               DateText(*_sampleTime)));
        gui::BeginHorizontal();
        gui::Label("<b>Type</b>");
        gui::Label("<b>_count</b>", nullptr, {gui::Width(kCountWidth)});
        gui::Label("<b>Size</b>", nullptr, {gui::Width(kCountWidth)});
        gui::EndHorizontal();
        for (const auto& record : _recordList) {
            gui::BeginHorizontal();
            gui::Label(record.Name);
            gui::Label(std::to_string(record.Count), nullptr, {gui::Width(kCountWidth)});
            gui::Label(GetSizeString(record.Size), nullptr, {gui::Width(kCountWidth)});
            gui::EndHorizontal();
        }
    }
    gui::EndVertical();
}

void MemoryInfoItem::TakeSample() {
    _sampleTime = LocalNow();
    _sampleSize = _duplicateSampleSize = 0;
    _duplicateSimpleCount = 0;
    _sampleList.clear();
    // Object is the kind that takes everything. Any other kind must equal an object's type
    // exactly, and one that matches none leaves an empty sample.
    const bool all = _kind == "Object";
    for (const auto& object : _source()) {
        if (!all && object.type != _kind) continue;
        _sampleSize += object.size;
        _sampleList.push_back({object.name, object.type, object.size, false});
    }
    // Comparing size, type and name puts entries that agree in all three next to each other, which
    // the duplicate search below depends on.
    std::ranges::sort(_sampleList, [](const Sample& a, const Sample& b) {
        if (a.Size != b.Size) return a.Size > b.Size;
        if (a.Type != b.Type) return a.Type < b.Type;
        return a.Name < b.Name;
    });
    // Each entry is compared with the one before it, so the loop starts at 1 and an empty or
    // single-entry list is skipped. The first of a group is not marked: three equal entries of 100
    // bytes give two duplicates and 200 bytes, the amount beyond one copy.
    for (std::size_t i = 1; i < _sampleList.size(); ++i) {
        const Sample& before = _sampleList[i - 1];
        Sample& here = _sampleList[i];
        if (here.Name == before.Name && here.Type == before.Type && here.Size == before.Size) {
            here.Highlight = true;
            _duplicateSampleSize += here.Size;
            ++_duplicateSimpleCount;
        }
    }
}

std::string MemoryInfoItem::SampleLine() const {
    const std::string when = _sampleTime ? DateText(*_sampleTime) : "";
    // The part about duplicates is left out when there are none. The sizes and counts cover the
    // whole sample, even if the page lists only part of it.
    if (_duplicateSimpleCount == 0)
        return fmt::format("<b>{} {}s ({}) obtained at {}.</b>", _sampleList.size(), _kind, GetSizeString(_sampleSize),
                           when);
    return fmt::format("<b>{} {}s ({}) obtained at {}, while {} {}s ({}) might be duplicated.</b>", _sampleList.size(),
                       _kind, GetSizeString(_sampleSize), when, _duplicateSimpleCount, _kind,
                       GetSizeString(_duplicateSampleSize));
}

void MemoryInfoItem::OnDrawScrollable() {
    gui::Label(fmt::format("<b>{} Runtime Memory Information</b>", _kind), &Bold());
    gui::BeginVertical(&gui::GetSkin().box);
    if (gui::Button(fmt::format("Take Sample for {}", _kind), nullptr, {gui::Height(kButtonHeight)})) TakeSample();
    if (!_sampleTime) {
        gui::Label(fmt::format("<b>Please take sample for {} first.</b>", _kind));
    } else {
        gui::Label(SampleLine());
        // An empty sample still gets its summary line, but no column titles over nothing.
        if (!_sampleList.empty()) {
            gui::BeginHorizontal();
            gui::Label(fmt::format("<b>{} Name</b>", _kind));
            gui::Label("<b>Type</b>", nullptr, {gui::Width(kTypeWidth)});
            gui::Label("<b>Size</b>", nullptr, {gui::Width(kSizeWidth)});
            gui::EndHorizontal();
        }
        const auto mark = [](const Sample& s, std::string_view text) {
            return s.Highlight ? fmt::format("<color=yellow>{}</color>", text) : std::string(text);
        };
        // The number of drawn rows is capped to keep the layout small. As the list is sorted by
        // size, the rows left out are the smallest ones.
        const std::size_t shown = std::min<std::size_t>(_sampleList.size(), kMaxShownSamples);
        for (std::size_t i = 0; i < shown; ++i) {
            const Sample& s = _sampleList[i];
            gui::BeginHorizontal();
            gui::Label(mark(s, s.Name));
            gui::Label(mark(s, s.Type), nullptr, {gui::Width(kTypeWidth)});
            gui::Label(mark(s, GetSizeString(s.Size)), nullptr, {gui::Width(kSizeWidth)});
            gui::EndHorizontal();
        }
    }
    gui::EndVertical();
}

}  // namespace torv::udebug::debug::debug_item

namespace torv::debug {

namespace {
/// Bytes per pixel of a format; none for formats the estimate skips.
std::optional<float> BytesPerPixel(MemoryInfo::TextureFormat format) {
    using F = MemoryInfo::TextureFormat;
    // The compressed formats store fixed blocks, so the figure is block bytes over block pixels.
    // ETC2_RGB packs 4 by 4 pixels into 8 bytes, 8 / 16 = 0.5; ASTC uses 16 bytes for any block
    // size, so 5 by 5 gives 16 / 25 = 0.64 and 6 by 6 gives 16 / 36 = 4 / 9.
    switch (format) {
        case F::Alpha8:
            return 1.0f;
        case F::ARGB32:
        case F::RGBA32:
            return 4.0f;
        case F::ETC2_RGB:
            return 0.5f;
        case F::ETC2_RGBA8:
        case F::ASTC_4x4:
            return 1.0f;
        case F::ASTC_5x5:
            return 0.64f;
        case F::ASTC_6x6:
            return 4.0f / 9.0f;
        case F::ASTC_12x12:
            return 1.0f / 9.0f;
        case F::Other:
            break;
    }
    return std::nullopt;
}

std::string_view FormatName(MemoryInfo::TextureFormat format) {
    using F = MemoryInfo::TextureFormat;
    // Indexed by the enum's value, so the names must stand in the order of the enumerators.
    static constexpr std::string_view kNames[] = {"Alpha8",   "ARGB32",   "RGBA32",   "ETC2_RGB",   "ETC2_RGBA8",
                                                  "ASTC_4x4", "ASTC_5x5", "ASTC_6x6", "ASTC_12x12", "Other"};
    return kNames[static_cast<int>(format)];
    // Checked at compile time although it follows the return. It notices an enumerator added or
    // removed before Other, but not two that swap places.
    static_assert(static_cast<int>(F::Other) == 9);
}
}  // namespace

std::vector<std::string> MemoryInfo::DumpTextureInfo(const std::vector<Texture>& textures) {
    constexpr std::int64_t kLargeTexture = 1'048'576;
    std::vector<std::string> lines;
    for (const auto& texture : textures) {
        const auto perPixel = BytesPerPixel(texture.format);
        if (!perPixel) continue;
        const auto estimate = static_cast<std::int64_t>(static_cast<float>(texture.width * texture.height) * *perPixel);
        // A texture exactly at the limit is kept: 512 by 512 in RGBA32 gives 262144 * 4 = 1048576
        // bytes and is listed as 1.00M, while 512 by 256 is dropped.
        if (estimate < kLargeTexture) continue;
        lines.push_back(fmt::format("{} {}X{} Format:{} Mem: {}", texture.name, texture.width, texture.height,
                                    FormatName(texture.format), FormatStorageUnit(estimate)));
    }
    return lines;
}

std::vector<std::string> MemoryInfo::DumpTextureInfo() {
    std::vector<Texture> textures;
    // Every loaded texture is entered as RGBA32, so this overload reckons with four bytes per
    // pixel for all of them.
    for (const auto& entry : Textures::List())
        textures.push_back({entry.name, entry.size.x, entry.size.y, TextureFormat::RGBA32});
    return DumpTextureInfo(textures);
}

std::string MemoryInfo::FormatStorageUnit(std::int64_t size) {
    constexpr std::int64_t kUnit = 1024;
    // Small sizes are returned as a bare number. This also guarantees at least one division below,
    // without which the letter index would be -1.
    if (size < kUnit) return std::to_string(size);
    static constexpr char kLetters[] = {'K', 'M', 'G'};
    std::int64_t quotient = size, remainder = 0;
    int divisions = 0;
    // Stops after three divisions because G is the last letter, so two tebibytes read 2048.00G.
    // Only the remainder of the last division is kept, as it alone affects the two decimals.
    while (divisions < 3 && (quotient >> 10) > 0) {
        remainder = quotient % kUnit;
        quotient >>= 10;
        ++divisions;
    }
    // Turns 1024ths into hundredths, rounding down. For 1572864 the divisions leave 1536 and then
    // 1 with remainder 512; 512 * 100 / 1024 = 50 gives 1.50M.
    const std::int64_t fraction = remainder * 100 / kUnit;
    return fmt::format("{}.{:02}{}", quotient, fraction, kLetters[divisions - 1]);
}

}  // namespace torv::debug
