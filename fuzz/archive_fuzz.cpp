// Feeds arbitrary bytes to the archive reader as the body of a file whose header and checksum are
// made right, so that every input reaches the decoder rather than stopping at the checks. The
// records read back cover every value kind, nested records, arrays and grids of them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "save/archive/archive_codec.h"
#include "save/archive/archive_decoder.h"
#include "save/archive/archive_encoder.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ArchiveBytes file(ArchiveCodec::kHeaderSize + size);
    std::memcpy(file.data(), ArchiveCodec::Header.data(), 4);
    const std::int32_t version = ArchiveCodec::CurrentEngineVer;
    std::memcpy(file.data() + 4, &version, 4);
    if (size) std::memcpy(file.data() + ArchiveCodec::kHeaderSize, data, size);
    ArchiveCodec::WriteArchiveCrcCode(file);
    ArchiveCodec codec("fuzz");
    std::string error;
    if (codec.LoadBytes(std::move(file), error)) {
        FuzzRoot root;
        codec.Decode(root);
    }
    return 0;
}
