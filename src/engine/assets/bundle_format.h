#pragma once
/// The file formats that the packer writes and the engine reads.
///
/// A bundle is one file: a header (magic, version, entry count, table size), a table of entries
/// (name, kind, offset, size, CRC-32), the table's own CRC-32, then the data. Integers are little
/// endian. The manifest "StreamingAssets.torv" is a bundle too; its one entry lists every bundle
/// with its content hash and its direct dependencies.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"

namespace torv {

/// What an entry holds, so that the engine can decode it once when its bundle opens.
TORV_ENUM(AssetKind, std::uint8_t, Bytes = 0, Text = 1, Image = 2, Atlas = 3, Template = 4, Styles = 5, Font = 6,
          Sound = 7, Manifest = 8, Clip = 9, Rig = 10, EffectPreset = 11, Effect = 12, BehaviourTree = 13,
          SoundBank = 14, GlyphFields = 15)

namespace bundle_format {

inline constexpr char kMagic[4] = {'T', 'R', 'V', 'B'};
inline constexpr std::uint32_t kVersion = 1;
/// Magic, version, entry count, table size.
inline constexpr std::size_t kHeaderSize = 16;
/// The manifest's file name, in the packed folder and in the data folder.
inline constexpr std::string_view kManifestName = "StreamingAssets.torv";
/// The manifest's one entry.
inline constexpr std::string_view kManifestAsset = "manifest";
/// Bundle "ui/kit" lives in the file "ui/kit.bundle", so that "ui" can be a bundle and a folder.
inline constexpr std::string_view kFileExtension = ".bundle";

}  // namespace bundle_format

struct BundleEntry {
    std::string name;
    AssetKind kind = AssetKind::Bytes;
    std::uint64_t offset = 0;  // from the start of the file
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

std::uint32_t Crc32(std::span<const std::uint8_t> data);

/// Bundle, asset and template names compare in lower case (ASCII), as addresses are written.
std::string LowerName(std::string_view name);

/// The file of a bundle, relative to a bundle folder.
std::string BundleFileName(std::string_view bundle);

/// Collects entries and lays out the file. Names are unique within a bundle.
class BundleWriter {
public:
    void Add(std::string name, AssetKind kind, std::span<const std::uint8_t> data);
    void Add(std::string name, AssetKind kind, std::string_view text);
    bool Has(std::string_view name) const;
    std::vector<std::uint8_t> Finish() const;

private:
    struct Item {
        std::string name;
        AssetKind kind;
        std::vector<std::uint8_t> data;
    };
    std::vector<Item> _items;
};

/// Reads the table of a whole bundle file and checks the header, the table and every entry's
/// CRC-32. Returns an error text naming what is wrong, empty when the file is sound.
std::string ReadBundleTable(std::span<const std::uint8_t> file, std::vector<BundleEntry>& entries);

/// One bundle as the manifest lists it.
struct ManifestEntry {
    std::string bundle;
    std::string hash;                       // of the bundle file's bytes, in hex
    std::vector<std::string> dependencies;  // direct ones
};

class Manifest {
public:
    Manifest() = default;
    explicit Manifest(std::vector<ManifestEntry> entries) : _entries(std::move(entries)) {}

    std::string Encode() const;
    /// Returns an error text, empty on success.
    static std::string Decode(std::string_view text, Manifest& out);

    const std::vector<ManifestEntry>& Entries() const { return _entries; }
    const ManifestEntry* Find(std::string_view bundle) const;
    /// Every bundle that `bundle` needs, direct and indirect, each once, dependencies before the
    /// bundles that need them. Cycles are cut where they close.
    std::vector<std::string> AllDependencies(std::string_view bundle) const;

private:
    std::vector<ManifestEntry> _entries;
};

}  // namespace torv
