// The archive's bytes: the header, the checksum, the record layout and the stream checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "save/archive/archive_codec.h"
#include "save/archive/archive_decoder.h"
#include "save/archive/archive_encoder.h"
#include "save/archive/archive_stream.h"
#include "save/archive/crc32.h"

namespace torv::save {
namespace {

ArchiveBytes Bytes(std::string_view s) {
    return ArchiveBytes(s.begin(), s.end());
}

/// A record with one 32-bit field "Level".
struct LevelRecord final : IArchiveInfo {
    TORV_ARCHIVE_TYPE("Game.Test.LevelRecord")
    std::int32_t level = 0;
    void Encode(ArchiveEncoder& e) const override { e.Write("Level", level); }
    // A file without "Level" decodes to -1, which can't be mistaken for the initial 0 or for the 7
    // the tests save.
    void Decode(const ArchiveDecoder& d) override { level = d.Read("Level", std::int32_t{-1}); }
};

/// Counts the error lines logged while it lives.
struct ErrorCount {
    int count = 0;
    std::vector<std::string> lines;
    // Declared last, so that count and lines exist before the listener that writes to them is
    // added. The listener holds `this`: an instance must stay where it was built, and the
    // destructor takes the listener off before the members go.
    int id = Log::AddListener([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) ++count, lines.emplace_back(line);
    });
    ~ErrorCount() { Log::RemoveListener(id); }
};

TEST(ArchiveCrc, KnownValuesAndTableEntries) {
    EXPECT_EQ(Crc32::Calculate(Bytes("123456789"), 0, 9), 0x74527081u);
    // The second byte is zero, so the preload stops after 0x03 and the register holds 0x03000000
    // before it is inverted; the zero and the three letters then go through the table one by one.
    const ArchiveBytes shortKey{0x03, 0x00, 0x61, 0x62, 0x63};
    EXPECT_EQ(Crc32::Calculate(shortKey, 0, 5), 0x58EDF289u);
    // In a table built from the highest bit down, entry 1 is the polynomial itself.
    EXPECT_EQ(Crc32::TableEntry(1), 0x04C11DB7u);
    EXPECT_EQ(Crc32::TableEntry(128), 0x690CE0EEu);
    EXPECT_EQ(Crc32::TableEntry(255), 0xB1F740B4u);
}

TEST(ArchiveCrc, RangesOutsideTheBufferAndShortPreloads) {
    const ArchiveBytes b = Bytes("1234");
    // Calculate answers 0 for a negative start, an end past the buffer and a negative length.
    // TryCalculate, below, says the same with an empty optional, which no real sum can be confused
    // with.
    EXPECT_EQ(Crc32::Calculate(b, -1, 2), 0u);
    EXPECT_EQ(Crc32::Calculate(b, 0, 5), 0u);
    EXPECT_EQ(Crc32::Calculate(b, 2, -1), 0u);
    // The preload needs bytes past the range: a two-byte buffer of non-zero bytes cannot be summed.
    EXPECT_FALSE(Crc32::TryCalculate(Bytes("12"), 0, 2).has_value());
    // Start 16 is one past the last of the sixteen bytes, so even a range of length 0 has no first
    // byte to preload.
    EXPECT_FALSE(Crc32::TryCalculate(ArchiveBytes(16, 0), 16, 0).has_value());
}

/// The checksum as the format defines it: the preload, then one byte a step.
std::uint32_t ByteByByte(const ArchiveBytes& b, std::size_t start, std::size_t length) {
    // The first byte goes into the top eight bits even when it is zero; the next three follow
    // until one of them is zero. Bytes 31 32 00 41 give 0x31320000.
    std::uint32_t reg = std::uint32_t{b[start]} << 24;
    std::size_t pos = start + 1;
    // The length isn't consulted here and up to start + 3 may be read, so the callers below pass
    // lengths of four or more.
    for (int shift = 16; shift >= 0 && b[pos] != 0; shift -= 8) reg |= std::uint32_t{b[pos++]} << shift;
    reg = ~reg;
    // Stepping begins where the preload ended, not at start + 4: a zero that stopped the preload
    // is still summed as data.
    for (; pos < start + length; ++pos)
        reg = Crc32::TableEntry(static_cast<std::uint8_t>(reg >> 24)) ^ (reg << 8 | b[pos]);
    return ~reg;
}

TEST(ArchiveCrc, EightBytesAStepGiveTheByteByByteSum) {
    // Every length around the eight-byte steps, from starts that put zeros in and out of the preload.
    std::uint32_t seed = 12345;
    ArchiveBytes b(4096 + 40);
    // A fixed seed and unsigned wrap-around give the same bytes on every run, so a failing start
    // and length can be repeated.
    for (auto& byte : b) byte = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 23);
    // From start 16 the zero at 17 leaves one byte in the preload, from 19 the zero at 21 leaves
    // at most two, and from 20 it leaves one.
    b[17] = b[21] = 0;
    for (const std::size_t start : {0u, 3u, 16u, 19u, 20u})
        for (std::size_t length = 4; length <= 40; ++length)
            EXPECT_EQ(Crc32::Calculate(b, start, length), ByteByByte(b, start, length)) << start << " " << length;
    EXPECT_EQ(Crc32::Calculate(b, 16, 4096), ByteByByte(b, 16, 4096));
}

TEST(ArchiveCrc, LongBodiesSummedInStretchesGiveTheByteByByteSum) {
    // Long bodies are folded sixteen bytes a step, four stretches at once, where the processor
    // can, and else summed in three stretches and joined: around the lengths where each starts,
    // and lengths that leave every remainder over the stretches, the blocks and the eight-byte steps.
    std::uint32_t seed = 777;
    // The furthest range starts at 21 and is 196,648 bytes long, so it ends at 196,669 of the
    // 196,672 bytes.
    ArchiveBytes b(3 * 65536 + 64);
    for (auto& byte : b) byte = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 23);
    for (const std::size_t start : {0u, 16u, 21u})
        for (const std::size_t length : {250u, 259u, 260u, 263u, 275u, 323u, 339u, 4090u, 4097u, 4100u, 4123u, 24577u,
                                         65536u, 196607u, 3u * 65536u + 40u})
            EXPECT_EQ(Crc32::Calculate(b, start, length), ByteByByte(b, start, length)) << start << " " << length;
}

TEST(ArchiveFormat, OneRecordFileIsTheTwentyEightBytes) {
    const auto path = std::filesystem::temp_directory_path() / "torv_archive_level.ld";
    LevelRecord r;
    r.level = 7;
    {
        ArchiveCodec codec(path);
        ASSERT_TRUE(codec.Encode(r));
        ASSERT_EQ(codec.Save(), 28u);
    }
    ArchiveReadStream in;
    std::string error;
    ASSERT_TRUE(in.Load(path, error)) << error;
    // Sixteen bytes of header: "torv", version 1, the whole file's length 0x1C = 28 and the
    // checksum, numbers with their low byte first. Then the record: key length 5, "Level", type
    // tag 4 and the value 7, so 16 + 2 + 5 + 1 + 4 = 28.
    const ArchiveBytes expected{0x74, 0x6F, 0x72, 0x76, 0x01, 0x00, 0x00, 0x00, 0x1C, 0x00, 0x00, 0x00, 0x19, 0x8A,
                                0xEB, 0xD1, 0x05, 0x00, 0x4C, 0x65, 0x76, 0x65, 0x6C, 0x04, 0x07, 0x00, 0x00, 0x00};
    EXPECT_EQ(ArchiveBytes(in.Bytes().begin(), in.Bytes().end()), expected);

    LevelRecord back;
    ArchiveCodec reader(path);
    ASSERT_TRUE(reader.Load(error)) << error;
    ASSERT_TRUE(reader.Decode(back));
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(reader.EngineVersion(), 1);
    std::filesystem::remove(path);
}

/// The 28-byte file, changed by `damage`, gives the named check's error.
struct HeaderCase {
    const char* name;
    void (*damage)(ArchiveBytes&);
    // The start of the message is what counts; anything the check adds after it is free to change.
    const char* error;
};

TEST(ArchiveFormat, HeaderChecksRejectDamagedFiles) {
    LevelRecord r;
    r.level = 7;
    ArchiveCodec codec("unused");
    ASSERT_TRUE(codec.Encode(r));
    // Finish gives the complete file in memory, so the codec's path is never written.
    const ArchiveBytes good = codec.Finish();
    // The cases also fix the order of the checks. Three bytes fail on the missing fourth letter,
    // read as -1, before their length is looked at, and a wrong length is reported ahead of the
    // checksum. Byte 20 is the "v" of "Level", past the header, so the checksum alone notices it.
    const HeaderCase cases[] = {
        {"magic", [](ArchiveBytes& b) { b[1] = 'x'; }, "header check error 120 != o"},
        {"short", [](ArchiveBytes& b) { b.resize(3); }, "header check error -1 != v"},
        {"version", [](ArchiveBytes& b) { b[4] = 0; }, "engine version error 0 < 1"},
        {"longer", [](ArchiveBytes& b) { b.push_back(0); }, "length error 28 != 29"},
        {"shorter", [](ArchiveBytes& b) { b.pop_back(); }, "length error 28 != 27"},
        {"body", [](ArchiveBytes& b) { b[20] ^= 0x01; }, "crc error"},
    };
    for (const auto& c : cases) {
        ArchiveBytes b = good;
        c.damage(b);
        std::string error;
        EXPECT_FALSE(ArchiveCodec::CheckArchiveCrc(b, error)) << c.name;
        EXPECT_TRUE(error.starts_with(c.error)) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(ArchiveCodec::CheckArchiveCrc(good, error)) << error;
}

struct Empty final : IArchiveInfo {
    TORV_ARCHIVE_TYPE("Game.Test.Empty")
    void Encode(ArchiveEncoder&) const override {}
    void Decode(const ArchiveDecoder&) override {}
};

TEST(ArchiveFormat, AnEmptyRootCannotBeSaved) {
    const auto path = std::filesystem::temp_directory_path() / "torv_archive_empty.ld";
    // A file left by an earlier run would otherwise make the check for absence fail.
    std::filesystem::remove(path);
    ErrorCount errors;
    ArchiveCodec codec(path);
    ASSERT_TRUE(codec.Encode(Empty{}));
    // Without fields the file would be its 16-byte header alone, and the range from 16 of length 0
    // is one that TryCalculate refuses. Save reports this as 0 bytes and one logged error, though
    // Encode succeeded.
    EXPECT_EQ(codec.Save(), 0u);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(errors.count, 1);
}

TEST(ArchiveStream, ArraysAbsentEmptyAndTextsCutOnCharacters) {
    ArchiveWriteStream out;
    const std::vector<std::string> none;
    out.WriteArrayString(&none);
    out.WriteArrayString(nullptr);
    // 16,383 two-byte letters and one more: 32,768 bytes, cut to 32,766 at a letter's start.
    std::string longText;
    for (int i = 0; i < 16384; ++i) longText += "\xC3\xA5";
    // The length is a signed 16-bit number, at most 32,767. That is odd, so a cut exactly there
    // would split a two-byte letter.
    out.WriteString(longText);
    ArchiveReadStream in(ArchiveBytes(out.Bytes().begin(), out.Bytes().end()));
    // An empty array is a count of 0 in two bytes. It must stay distinct from an absent one, which
    // reads back as nullopt.
    EXPECT_EQ(out.Bytes()[0], 0);
    EXPECT_EQ(out.Bytes()[1], 0);
    EXPECT_EQ(in.ReadArrayString(), std::vector<std::string>{});
    EXPECT_EQ(in.ReadArrayString(), std::nullopt);
    const std::string cut = in.ReadString();
    EXPECT_EQ(cut.size(), 32766u);
    EXPECT_EQ(cut, longText.substr(0, 32766));
    EXPECT_FALSE(in.CanRead());
}

TEST(ArchiveStream, LengthsAndCountsBeyondTheStreamThrow) {
    struct Case {
        const char* name;
        ArchiveBytes bytes;
        void (*read)(ArchiveReadStream&);
    };
    // Each stream promises more than it holds, or a negative size: 0x10 announces 16 bytes before
    // a single "a", and FE FF is -2. The grid's 32,767 by 32,767 cells and the sub-stream's
    // 2,147,483,647 bytes are sizes at which 32-bit arithmetic on byte counts or positions would
    // overflow.
    const Case cases[] = {
        {"text", {0x10, 0x00, 'a'}, [](ArchiveReadStream& s) { s.ReadString(); }},
        {"negative text", {0xFE, 0xFF}, [](ArchiveReadStream& s) { s.ReadString(); }},
        {"int array", {0x02, 0x00, 1, 0, 0, 0}, [](ArchiveReadStream& s) { s.ReadArrayInt32(); }},
        {"count -2", {0xFE, 0xFF}, [](ArchiveReadStream& s) { s.ReadArrayBool(); }},
        {"grid", {0xFF, 0x7F, 0xFF, 0x7F, 0, 0, 0, 0}, [](ArchiveReadStream& s) { s.ReadArray2Int32(); }},
        {"sub-stream", {0xFF, 0xFF, 0xFF, 0x7F, 0}, [](ArchiveReadStream& s) { s.ReadStreamBytes(); }},
        {"int32", {1, 2, 3}, [](ArchiveReadStream& s) { s.ReadInt32(); }},
    };
    for (const auto& c : cases) {
        ArchiveReadStream in(c.bytes);
        EXPECT_THROW(c.read(in), ArchiveError) << c.name;
    }
}

}  // namespace
}  // namespace torv::save
