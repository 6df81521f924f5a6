// Feeds damaged archives to the reader with their header and checksum made right, so that every
// input reaches the decoder rather than stopping at the checks. An input is either a body of its
// own, read as a record that asks for every value kind, nested records, arrays and grids, or a
// list of byte changes and a cut applied to a new player's whole archive, read as the player's
// record tree.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "save/archive/archive_codec.h"
#include "save/archive/archive_decoder.h"
#include "save/archive/archive_encoder.h"
#include "save/records/player_info.h"

namespace {
using namespace torv::save;

struct FuzzLeaf final : IArchiveInfo {
    TORV_ARCHIVE_TYPE("Game.Fuzz.Leaf")
    std::int32_t value = 0;
    std::string text;
    void Encode(ArchiveEncoder& e) const override {
        e.Write("v", value);
        e.Write("t", text);
    }
    void Decode(const ArchiveDecoder& d) override {
        value = d.Read("v", std::int32_t{0});
        text = d.Read("t", "");
    }
};

struct FuzzRoot final : IArchiveInfo {
    TORV_ARCHIVE_TYPE("Game.Fuzz.Root")
    void Encode(ArchiveEncoder&) const override {}
    void Decode(const ArchiveDecoder& d) override {
        (void)d.Read("b", false);
        (void)d.Read("u8", std::uint8_t{0});
        (void)d.Read("i16", std::int16_t{0});
        (void)d.Read("i32", std::int32_t{0});
        (void)d.Read("u32", std::uint32_t{0});
        (void)d.Read("i64", std::int64_t{0});
        (void)d.Read("f", 0.f);
        (void)d.Read("d", 0.0);
        (void)d.Read("s", "");
        (void)d.Read("big", BigInteger{});
        (void)d.Read("v2", glm::vec2());
        (void)d.Read("v3", glm::vec3());
        (void)d.Read("iv2", glm::ivec2());
        (void)d.Read("iv3", glm::ivec3());
        (void)d.ReadArray<bool>("ab", {false, true});
        (void)d.ReadArray<std::int32_t>("ai", {1, 2, 3});
        (void)d.ReadArray<std::string>("as", {"x"});
        (void)d.ReadArray<BigInteger>("abig", {});
        (void)d.ReadArray2<std::int32_t>("gi", {{1, 2}, {3, 4}});
        (void)d.ReadArray2<BigInteger>("gbig", {});
        (void)d.ReadSub<FuzzLeaf>("leaf");
        (void)d.ReadSub<FuzzRoot>("self");
        (void)d.ReadSubArray<FuzzLeaf>("leaves", std::vector<FuzzLeaf>(2));
        (void)d.ReadSubArray2<FuzzLeaf>("grid", Grid<FuzzLeaf>{});
        (void)d.ReadDictionary<std::map<std::int32_t, std::int32_t>>("dict", {});
        (void)d.ReadSubDictionary<FuzzLeaf, std::map<std::int32_t, FuzzLeaf>>("subdict");
    }
};

/// A new player's archive, made once.
const ArchiveBytes& NewPlayerArchive() {
    static const ArchiveBytes bytes = [] {
        PlayerInfo player;
        player.InitInfo();
        ArchiveCodec codec("fuzz");
        codec.Encode(player);
        return codec.Finish();
    }();
    return bytes;
}

/// The input's first byte chooses: odd, changes to the new player's archive; even, a body.
ArchiveBytes MakeFile(const std::uint8_t* data, std::size_t size) {
    if (size >= 3 && (data[0] & 1)) {
        ArchiveBytes file = NewPlayerArchive();
        const std::size_t body = file.size() - ArchiveCodec::kHeaderSize;
        // A cut, then changes of three bytes each: a position in the body and a new value.
        const std::size_t cut = (std::size_t{data[1]} << 8 | data[2]) % (body + 1);
        file.resize(ArchiveCodec::kHeaderSize + cut);
        for (std::size_t i = 3; i + 2 < size && cut > 0; i += 3) {
            const std::size_t at = (std::size_t{data[i]} << 8 | data[i + 1]) % cut;
            file[ArchiveCodec::kHeaderSize + at] = data[i + 2];
        }
        ArchiveCodec::WriteArchiveCrcCode(file);
        return file;
    }
    const std::size_t skip = size ? 1 : 0;
    ArchiveBytes file(ArchiveCodec::kHeaderSize + size - skip);
    std::memcpy(file.data(), ArchiveCodec::Header.data(), 4);
    const std::int32_t version = ArchiveCodec::CurrentEngineVer;
    std::memcpy(file.data() + 4, &version, 4);
    if (size > skip) std::memcpy(file.data() + ArchiveCodec::kHeaderSize, data + skip, size - skip);
    ArchiveCodec::WriteArchiveCrcCode(file);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool player = size >= 3 && (data[0] & 1);
    ArchiveCodec codec("fuzz");
    std::string error;
    if (codec.LoadBytes(MakeFile(data, size), error)) {
        if (player) {
            PlayerInfo root;
            codec.Decode(root);
        } else {
            FuzzRoot root;
            codec.Decode(root);
        }
    }
    return 0;
}
