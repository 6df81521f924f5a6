// Feeds damaged bundle files to the bundle reader, and damaged manifests to the manifest reader.
// A bundle input is either a file of its own or a sound bundle, made from the input's own pieces,
// with byte changes in its header and table, the table's checksum made right again (the entries'
// checksums still hold), so that the changes reach the table's checks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle_format.h"

namespace {
using namespace torv;

std::vector<std::uint8_t> MakeBundle(const std::uint8_t* data, std::size_t size) {
    // Two to five entries whose names and bytes come from the input; then changes of three bytes
    // each (a position among the first 512 bytes and a new value).
    BundleWriter writer;
    const std::size_t entries = 2 + data[1] % 4;
    const std::size_t piece = (size - 2) / (entries + 1);
    for (std::size_t e = 0; e < entries; ++e) {
        std::string name = "entry" + std::to_string(e);
        writer.Add(std::move(name), AssetKind{}, std::span<const std::uint8_t>(data + 2 + e * piece, piece));
    }
    std::vector<std::uint8_t> file = writer.Finish();
    const std::size_t changes = 2 + entries * piece;
    for (std::size_t i = changes; i + 2 < size && !file.empty(); i += 3) {
        const std::size_t at = (std::size_t{data[i]} << 8 | data[i + 1]) % std::min<std::size_t>(512, file.size());
        file[at] = data[i + 2];
    }
    // The table's own checksum made right again, where the table size still fits.
    if (file.size() >= bundle_format::kHeaderSize) {
        std::uint32_t table = 0;
        std::memcpy(&table, file.data() + 12, 4);
        if (std::size_t{table} + bundle_format::kHeaderSize + 4 <= file.size()) {
            const std::uint32_t crc =
                Crc32(std::span<const std::uint8_t>(file.data() + bundle_format::kHeaderSize, table));
            std::memcpy(file.data() + bundle_format::kHeaderSize + table, &crc, 4);
        }
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<BundleEntry> entries;
    switch (data[0] % 3) {
        case 0:
            (void)ReadBundleTable(std::span<const std::uint8_t>(data + 1, size - 1), entries);
            break;
        case 1:
            if (size >= 8) (void)ReadBundleTable(MakeBundle(data, size), entries);
            break;
        default: {
            Manifest manifest;
            if (Manifest::Decode(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), manifest).empty())
                for (const ManifestEntry& entry : manifest.Entries()) (void)manifest.AllDependencies(entry.bundle);
        }
    }
    return 0;
}
