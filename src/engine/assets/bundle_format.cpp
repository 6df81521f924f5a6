/*
 * Turns named assets into the bytes of a bundle file and back, and the manifest into text and
 * back. `BundleWriter` holds copies of the items until `Finish` lays them out; `ReadBundleTable`
 * takes the same fields in the same order, so the two must change together, along with
 * `kEntryFixedSize`. The manifest's text is built and parsed apart from the binary layout, and its
 * `Find` and `AllDependencies` answer from the decoded entries. Readers report failure as a text,
 * and an empty text means success.
 */
#include "engine/assets/bundle_format.h"

#include <fmt/format.h>
#include <zlib.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace torv {

namespace {

/// One byte, a name length of 16 bits, and the fixed fields of an entry.
constexpr std::size_t kEntryFixedSize = 2 + 1 + 8 + 8 + 4;
// `Decode` compares the whole first line with this, so a changed number turns away manifests
// written before.
constexpr std::string_view kManifestHeader = "torv-manifest 1";

// The type of the argument decides how many bytes go out, hence the casts at the calls: 0x0102 as
// 16 bits becomes 02 01, on a host of either byte order.
template <class N>
void Put(std::vector<std::uint8_t>& out, N value) {
    for (std::size_t i = 0; i < sizeof(N); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

/// Reads little-endian integers from a span, remembering when it ran past the end.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> data) : _data(data) {}

    template <class N>
    N Take() {
        N value = 0;
        // A read past the end gives 0 and does not move, but the flag stays set, so a caller can
        // take a whole entry and ask `Overrun` once.
        if (_pos + sizeof(N) > _data.size()) {
            _overrun = true;
            return 0;
        }
        // The inner cast widens the byte before the shift; an int could not be shifted by the 56
        // bits that a 64-bit value needs.
        for (std::size_t i = 0; i < sizeof(N); ++i) value |= static_cast<N>(static_cast<N>(_data[_pos + i]) << (8 * i));
        _pos += sizeof(N);
        return value;
    }
    std::string TakeText(std::size_t size) {
        if (_pos + size > _data.size()) {
            _overrun = true;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(_data.data() + _pos), size);
        _pos += size;
        return text;
    }
    bool Overrun() const { return _overrun; }

private:
    std::span<const std::uint8_t> _data;
    std::size_t _pos = 0;
    bool _overrun = false;
};

// Empty parts are kept and there is at least one part: "a<TAB><TAB>b" gives "a", "" and "b". The
// parts are views into `line`.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return parts;
        start = tab + 1;
    }
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> data) {
    // zlib's CRC-32 is the same sum, several bytes a step: every entry of every bundle is checked
    // as it opens, megabytes at the start.
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes its length as a `uInt`, so data longer than that type can count goes in several
    // steps, each continuing the last sum.
    for (std::size_t done = 0; done < data.size();) {
        const auto step =
            static_cast<uInt>(std::min<std::size_t>(data.size() - done, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, data.data() + done, step);
        done += step;
    }
    return static_cast<std::uint32_t>(crc);
}

// Only A to Z change, whatever the locale; the bytes of UTF-8 letters outside ASCII pass through
// untouched.
std::string LowerName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string BundleFileName(std::string_view bundle) {
    // The manifest's name already carries its extension.
    if (bundle == bundle_format::kManifestName) return std::string(bundle);
    return std::string(bundle) + std::string(bundle_format::kFileExtension);
}

void BundleWriter::Add(std::string name, AssetKind kind, std::span<const std::uint8_t> data) {
    _items.push_back({std::move(name), kind, {data.begin(), data.end()}});
}

void BundleWriter::Add(std::string name, AssetKind kind, std::string_view text) {
    Add(std::move(name), kind, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Compares exactly, case included. `Add` does not ask this itself, so keeping names unique rests
// on the caller.
bool BundleWriter::Has(std::string_view name) const {
    return std::any_of(_items.begin(), _items.end(), [&](const Item& i) { return i.name == name; });
}

std::vector<std::uint8_t> BundleWriter::Finish() const {
    // Offsets count from the start of the file, so the table's size must be known before its first
    // entry is written. One item "a" of 5 bytes makes a table of 23 + 1 = 24 bytes, its data
    // starts at 16 + 24 + 4 = 44, and the file has 49 bytes.
    std::size_t tableSize = 0;
    for (const auto& item : _items) tableSize += kEntryFixedSize + item.name.size();
    std::uint64_t offset = bundle_format::kHeaderSize + tableSize + sizeof(std::uint32_t);

    std::vector<std::uint8_t> table;
    table.reserve(tableSize);
    for (const auto& item : _items) {
        Put(table, static_cast<std::uint16_t>(item.name.size()));
        table.insert(table.end(), item.name.begin(), item.name.end());
        Put(table, static_cast<std::uint8_t>(item.kind));
        Put(table, offset);
        Put(table, static_cast<std::uint64_t>(item.data.size()));
        Put(table, Crc32(item.data));
        offset += item.data.size();
    }

    std::vector<std::uint8_t> out;
    // After the loop `offset` has passed the last item, so it equals the size of the whole file.
    out.reserve(offset);
    out.insert(out.end(), std::begin(bundle_format::kMagic), std::end(bundle_format::kMagic));
    Put(out, bundle_format::kVersion);
    Put(out, static_cast<std::uint32_t>(_items.size()));
    Put(out, static_cast<std::uint32_t>(table.size()));
    out.insert(out.end(), table.begin(), table.end());
    Put(out, Crc32(table));
    for (const auto& item : _items) out.insert(out.end(), item.data.begin(), item.data.end());
    return out;
}

std::string ReadBundleTable(std::span<const std::uint8_t> file, std::vector<BundleEntry>& entries) {
    entries.clear();
    if (file.size() < bundle_format::kHeaderSize) return fmt::format("the file is truncated ({} bytes)", file.size());
    if (std::memcmp(file.data(), bundle_format::kMagic, sizeof bundle_format::kMagic) != 0)
        return "the file is not a bundle (wrong magic)";
    // The size check above covers these three integers, so this cursor cannot overrun.
    Cursor header(file.subspan(sizeof bundle_format::kMagic));
    const auto version = header.Take<std::uint32_t>();
    const auto count = header.Take<std::uint32_t>();
    const auto tableSize = header.Take<std::uint32_t>();
    if (version != bundle_format::kVersion)
        return fmt::format("the bundle has format version {}, this build reads {}; pack again", version,
                           bundle_format::kVersion);
    // Summed in 64 bits, so that a table size near the 32-bit limit cannot wrap round and pass.
    if (bundle_format::kHeaderSize + std::uint64_t{tableSize} + sizeof(std::uint32_t) > file.size())
        return "the file is truncated inside its entry table";

    const auto table = file.subspan(bundle_format::kHeaderSize, tableSize);
    Cursor tableCrc(file.subspan(bundle_format::kHeaderSize + tableSize));
    if (tableCrc.Take<std::uint32_t>() != Crc32(table)) return "the entry table is damaged (checksum mismatch)";

    Cursor cursor(table);
    // The header's count is not under the table's checksum: reserve no more than the table holds.
    entries.reserve(std::min<std::size_t>(count, table.size() / kEntryFixedSize));
    for (std::uint32_t i = 0; i < count; ++i) {
        BundleEntry e;
        // The inner `Take` runs first: the length is read, then that many bytes of name.
        e.name = cursor.TakeText(cursor.Take<std::uint16_t>());
        e.kind = static_cast<AssetKind>(cursor.Take<std::uint8_t>());
        e.offset = cursor.Take<std::uint64_t>();
        e.size = cursor.Take<std::uint64_t>();
        e.crc = cursor.Take<std::uint32_t>();
        // Asked before the fields are used, since an overrun leaves zeros in them.
        if (cursor.Overrun()) return "the entry table is shorter than its entry count";
        // Written as a subtraction because offset + size could wrap; the first test keeps the
        // subtraction from going below zero. In a file of 100 bytes, offset 90 with size 11 fails,
        // as only 10 remain.
        if (e.offset > file.size() || e.size > file.size() - e.offset)
            return fmt::format("the file is truncated: entry '{}' ends past its end", e.name);
        if (Crc32(file.subspan(e.offset, e.size)) != e.crc)
            return fmt::format("entry '{}' is damaged (checksum mismatch)", e.name);
        // When a later entry fails, those already added stay in `entries`; the returned text tells
        // whether the list is complete.
        entries.push_back(std::move(e));
    }
    return {};
}

// Each line ends in a newline, the last one too; `Decode` takes a missing one as a sign of
// truncation.
std::string Manifest::Encode() const {
    std::string out(kManifestHeader);
    out += '\n';
    for (const auto& e : _entries) {
        out += e.bundle + '\t' + e.hash;
        for (const auto& d : e.dependencies) out += '\t' + d;
        out += '\n';
    }
    return out;
}

std::string Manifest::Decode(std::string_view text, Manifest& out) {
    out._entries.clear();
    const auto firstEnd = text.find('\n');
    if (text.substr(0, firstEnd) != kManifestHeader) return "the manifest does not start with its header line";
    // A header alone, with no newline, is a manifest without bundles.
    if (firstEnd == std::string_view::npos) return {};
    std::string_view rest = text.substr(firstEnd + 1);
    int line = 1;
    while (!rest.empty()) {
        ++line;
        const auto end = rest.find('\n');
        if (end == std::string_view::npos) return fmt::format("the manifest is truncated at line {}", line);
        const auto parts = SplitTabs(rest.substr(0, end));
        rest.remove_prefix(end + 1);
        if (parts.size() < 2 || parts[0].empty()) return fmt::format("manifest line {} lacks a name and a hash", line);
        ManifestEntry entry{std::string(parts[0]), std::string(parts[1]), {}};
        for (std::size_t i = 2; i < parts.size(); ++i) entry.dependencies.emplace_back(parts[i]);
        out._entries.push_back(std::move(entry));
    }
    return {};
}

// The pointer leads into `_entries` and holds until the manifest is assigned, decoded into or
// destroyed.
const ManifestEntry* Manifest::Find(std::string_view bundle) const {
    for (const auto& e : _entries)
        if (e.bundle == bundle) return &e;
    return nullptr;
}

std::vector<std::string> Manifest::AllDependencies(std::string_view bundle) const {
    std::vector<std::string> order;
    // The bundle asked for counts as seen from the start, so a cycle leading back to it does not
    // list it.
    std::unordered_set<std::string> seen{std::string(bundle)};
    // Depth first; a bundle joins the list once all it needs is in.
    auto visit = [&](auto& self, std::string_view name) -> void {
        // A dependency without an entry of its own ends the descent here, yet its caller still
        // lists it.
        const ManifestEntry* e = Find(name);
        if (!e) return;
        for (const auto& d : e->dependencies) {
            // Marked before the descent, which is what ends cycles. If a needs b and c, and b
            // needs c, the visit goes a, b, c and lists c, then b; the second c is skipped.
            if (!seen.insert(d).second) continue;
            self(self, d);
            order.push_back(d);
        }
    };
    visit(visit, bundle);
    return order;
}

}  // namespace torv
