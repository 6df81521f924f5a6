// Records by key: the encoder's dispatch and the decoder's defaults, extensions and type errors.
#include <gtest/gtest.h>

#include <map>

#include "design_data/localisation/localization_text.h"
#include "engine/core/log.h"
#include "save/archive/archive_codec.h"
#include "save/archive/archive_decoder.h"
#include "save/archive/archive_encoder.h"
#include "save/archive/archive_stream.h"
#include "save/archive/archive_util.h"

namespace torv::save {
namespace {

// Writes records through ArchiveEncoder into memory, reads them back through ArchiveDecoder, and
// checks the values, the defaults and the errors logged on the way. RoundTrip is the usual path: a
// lambda writes, the bytes are kept in the fixture, and the test reads through the returned
// decoder. Leaf, Branch and Chain are sample records for nesting, while ErrorCount collects error
// lines for as long as it lives, so where a test declares it decides which phase is counted. The
// stream tests lay down bytes by hand to feed the decoder odd input, and the chain and text tests
// go through a whole ArchiveCodec.
struct ErrorCount {
    std::vector<std::string> lines;
    // The listener captures `this`, so the object must stay where it was built. `lines` is
    // declared first and so exists before the listener can add to it. Each line is copied into a
    // string because a string_view doesn't own its text.
    int id = Log::AddListener([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) lines.emplace_back(line);
    });
    // Unregisters before `lines` is destroyed, also when a failed ASSERT leaves the test early;
    // otherwise the log would call into a dead object.
    ~ErrorCount() { Log::RemoveListener(id); }
    std::size_t Count() const { return lines.size(); }
};

struct Leaf final : IArchiveInfo {
    TORV_ARCHIVE_TYPE("Game.Test.Leaf")
    std::int32_t value = 0;
    std::string name = "leaf";
    void Encode(ArchiveEncoder& e) const override {
        e.Write("Value", value);
        e.Write("Name", name);
    }
    void Decode(const ArchiveDecoder& d) override {
        // The type of the default selects the stored kind that is asked for: a value written as
        // another integer width would count as a type error and give this default.
        value = d.Read("Value", std::int32_t{0});
        name = d.Read("Name", "leaf");
    }
};

struct Branch final : IArchiveInfo {
    TORV_ARCHIVE_TYPE("Game.Test.Branch+Inner")
    std::int32_t value = 0;
    Leaf leaf;
    void Encode(ArchiveEncoder& e) const override {
        // Branch and its Leaf both use the key "Value". That is no repeat, since keys need to be
        // unique only within one record.
        e.Write("Value", value);
        e.WriteSub("Leaf", leaf);
    }
    void Decode(const ArchiveDecoder& d) override {
        value = d.Read("Value", std::int32_t{0});
        leaf = d.ReadSub<Leaf>("Leaf");
    }
};

/// Encodes `write`'s records and gives a decoder over them (kept alive by the fixture).
class ArchiveCodecTest : public ::testing::Test {
protected:
    // Returns a reference to the fixture's decoder, so it holds only until the next RoundTrip in
    // the same test.
    template <class F>
    const ArchiveDecoder& RoundTrip(F write) {
        ArchiveWriteStream out;
        ArchiveEncoder enc(out);
        write(enc);
        enc.Flush();
        // The stream and encoder are locals, so the flushed bytes are copied into the fixture,
        // where tests can also walk them raw with a stream of their own.
        bytes = ArchiveBytes(out.Bytes().begin(), out.Bytes().end());
        in = std::make_unique<ArchiveReadStream>(bytes);
        dec = std::make_unique<ArchiveDecoder>(*in);
        // The stream's records are read here, not in the constructor, so this must come before the
        // first Read; a malformed stream throws from this call.
        dec->Flush();
        return *dec;
    }
    ArchiveBytes bytes;
    // Declared before `dec`, which is built on this stream, so that the decoder is destroyed
    // first.
    std::unique_ptr<ArchiveReadStream> in;
    std::unique_ptr<ArchiveDecoder> dec;
};

TEST_F(ArchiveCodecTest, EveryValueKindRoundTrips) {
    const auto& d = RoundTrip([](ArchiveEncoder& e) {
        e.Write("b", true);
        e.Write("u8", std::uint8_t{200});
        e.Write("i16", std::int16_t{-300});
        e.Write("i32", std::int32_t{-70000});
        e.Write("u32", std::uint32_t{4000000000u});
        e.Write("i64", std::int64_t{-5'000'000'000});
        e.Write("f", 1.5f);
        e.Write("d", 2.25);
        e.Write("s", "åbc");
        // Thirty digits are far beyond 64 bits, so the value has to travel as text.
        e.Write("big", BigInteger{"-123456789012345678901234567890"});
        e.Write("v2", glm::vec2(1, 2));
        e.Write("v3", glm::vec3(1, 2, 3));
        e.Write("iv2", glm::ivec2(-1, 2));
        e.Write("iv3", glm::ivec3(1, -2, 3));
        e.WriteArray("ab", std::vector<bool>{true, false, true});
        e.WriteArray("ai", std::vector<std::int32_t>{1, -2});
        e.WriteArray("as", std::vector<std::string>{"", "x"});
        e.WriteArray("abig", std::vector<BigInteger>{{"1"}, {"-2"}});
        e.WriteArray2("gi", Grid<std::int32_t>{{1, 2}, {3, 4}});
        e.WriteArray2("gbig", Grid<BigInteger>{{{"5"}}});
    });
    EXPECT_TRUE(d.Read("b", false));
    EXPECT_EQ(d.Read("u8", std::uint8_t{0}), 200);
    EXPECT_EQ(d.Read("i16", std::int16_t{0}), -300);
    EXPECT_EQ(d.Read("i32", std::int32_t{0}), -70000);
    EXPECT_EQ(d.Read("u32", std::uint32_t{0}), 4000000000u);
    EXPECT_EQ(d.Read("i64", std::int64_t{0}), -5'000'000'000);
    EXPECT_EQ(d.Read("f", 0.f), 1.5f);
    EXPECT_EQ(d.Read("d", 0.0), 2.25);
    EXPECT_EQ(d.Read("s", ""), "åbc");
    EXPECT_EQ(d.Read("big", BigInteger{}).text, "-123456789012345678901234567890");
    EXPECT_EQ(d.Read("v2", glm::vec2()), glm::vec2(1, 2));
    EXPECT_EQ(d.Read("v3", glm::vec3()), glm::vec3(1, 2, 3));
    EXPECT_EQ(d.Read("iv2", glm::ivec2()), glm::ivec2(-1, 2));
    EXPECT_EQ(d.Read("iv3", glm::ivec3()), glm::ivec3(1, -2, 3));
    // The element type is spelled out because an empty `{}` default gives the compiler nothing to
    // deduce it from.
    EXPECT_EQ(d.ReadArray<bool>("ab", {}), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(d.ReadArray<std::int32_t>("ai", {}), (std::vector<std::int32_t>{1, -2}));
    EXPECT_EQ(d.ReadArray<std::string>("as", {}), (std::vector<std::string>{"", "x"}));
    EXPECT_EQ(d.ReadArray<BigInteger>("abig", {}), (std::vector<BigInteger>{{"1"}, {"-2"}}));
    EXPECT_EQ(d.ReadArray2<std::int32_t>("gi", {}), (Grid<std::int32_t>{{1, 2}, {3, 4}}));
    EXPECT_EQ(d.ReadArray2<BigInteger>("gbig", {}), (Grid<BigInteger>{{{"5"}}}));
}

TEST_F(ArchiveCodecTest, RepeatedKeyKeepsFirstPlaceAndLastValue) {
    ErrorCount errors;
    RoundTrip([](ArchiveEncoder& e) {
        e.Write("TotalMergeTime", std::int32_t{5});
        e.Write("Other", std::int32_t{1});
        e.Write("TotalMergeTime", std::int32_t{9});
    });
    // ASSERT rather than EXPECT, since the next line indexes `lines[0]`.
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.lines[0].find("archive repeat key : TotalMergeTime") != std::string::npos, true);
    // The first record in the stream is "TotalMergeTime" = 9.
    ArchiveReadStream s(bytes);
    // A record is its key, a type byte, then the value, and must be read in that order.
    EXPECT_EQ(s.ReadString(), "TotalMergeTime");
    EXPECT_EQ(s.ReadByte(), static_cast<std::uint8_t>(ArchiveDataType::Int32));
    EXPECT_EQ(s.ReadInt32(), 9);
}

TEST_F(ArchiveCodecTest, AKeyMadeAtRunTimeRepeatsTheSameLiteralKey) {
    // A literal key's hash is worked out as the program is built, a made key's as it is written:
    // both must find each other, as a dictionary's made keys must find a literal of the same text.
    ErrorCount errors;
    const auto& d = RoundTrip([](ArchiveEncoder& e) {
        e.Write("Count", std::int32_t{1});
        e.Write(std::string("Co") + "unt", std::int32_t{2});
        e.WriteArray("Map_key", std::vector<std::int32_t>{0});
        e.WriteDictionary("Map", std::map<std::int32_t, std::int32_t>{{5, 6}});
    });
    // One error for "Count" and one for "Map_key": WriteDictionary stores its keys and values as
    // two arrays named with "_key" and "_value". Reading back {5, 6} shows that the made key
    // replaced the earlier {0}.
    EXPECT_EQ(errors.Count(), 2u);
    EXPECT_EQ(d.Read("Count", std::int32_t{0}), 2);
    EXPECT_EQ(d.ReadDictionary("Map", std::map<std::int32_t, std::int32_t>{}),
              (std::map<std::int32_t, std::int32_t>{{5, 6}}));
}

TEST_F(ArchiveCodecTest, KeysOfEveryShortLengthAreStoredWhole) {
    // Short keys are copied in pieces that overlap; every length up to past the longest piece.
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    RoundTrip([&](ArchiveEncoder& e) {
        // Starts at 0, so the empty key is covered too. The records are then read in sequence, so
        // one key stored too long or too short would also spoil those after it.
        for (std::size_t n = 0; n <= 40; ++n) e.Write(letters.substr(0, n), static_cast<std::int32_t>(n));
    });
    ArchiveReadStream s(bytes);
    for (std::size_t n = 0; n <= 40; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(s.ReadString(), letters.substr(0, n));
        EXPECT_EQ(s.ReadByte(), static_cast<std::uint8_t>(ArchiveDataType::Int32));
        EXPECT_EQ(s.ReadInt32(), static_cast<std::int32_t>(n));
    }
}

/// A leaf whose name is written twice, the second time longer.
struct RenamedLeaf final : IArchiveInfo {
    // Shares its type name with Leaf, so what this struct writes can be read back as a Leaf.
    TORV_ARCHIVE_TYPE("Game.Test.Leaf")
    void Encode(ArchiveEncoder& e) const override {
        e.Write("Name", "ab");
        e.Write("Value", std::int32_t{2});
        // The name grows from 2 to 13 characters, which pushes "Value" further along inside the
        // nested record.
        e.Write("Name", "a longer name");
    }
    void Decode(const ArchiveDecoder&) override {}
};

TEST_F(ArchiveCodecTest, ARepeatOfAnotherLengthMovesTheRecordsAfterIt) {
    // Repeats at two depths, longer and shorter than the first value, with records and a nested
    // record after them: every later record and the nested record's length must follow.
    ErrorCount errors;
    const auto& d = RoundTrip([](ArchiveEncoder& e) {
        e.WriteArray("List", std::vector<std::int32_t>{1, 2, 3});
        e.WriteSub("Leaf", RenamedLeaf{});
        e.Write("After", std::int32_t{7});
        e.WriteArray("List", std::vector<std::int32_t>{4});
        e.Write("After", std::int32_t{8});
        e.Write("Last", std::int32_t{9});
    });
    // The three repeats are "Name" inside the leaf, then "List" and "After" outside it. "List"
    // shrinks from three elements to one, so the second "After" must find its first place after
    // that place has moved.
    EXPECT_EQ(errors.Count(), 3u);
    EXPECT_EQ(d.ReadArray<std::int32_t>("List", {}), std::vector<std::int32_t>{4});
    const Leaf leaf = d.ReadSub<Leaf>("Leaf");
    EXPECT_EQ(leaf.name, "a longer name");
    EXPECT_EQ(leaf.value, 2);
    EXPECT_EQ(d.Read("After", std::int32_t{0}), 8);
    EXPECT_EQ(d.Read("Last", std::int32_t{0}), 9);
    ArchiveReadStream s(bytes);
    EXPECT_EQ(s.ReadString(), "List");  // the first place is kept
}

TEST_F(ArchiveCodecTest, WrongKindGivesTheDefaultAndOneTypeError) {
    const auto& d = RoundTrip([](ArchiveEncoder& e) {
        e.Write("Level", std::uint8_t{3});
        e.WriteArray("Absent", std::optional<std::vector<std::int32_t>>{});
    });
    // Created after the round trip, so it counts only errors raised by reading.
    ErrorCount errors;
    EXPECT_EQ(d.Read("Level", std::int32_t{42}), 42);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_NE(errors.lines[0].find("archive type error : Level - int"), std::string::npos);
    // A missing key gives the default silently; the error count stays at 1 to the end of the test.
    EXPECT_EQ(d.Read("Missing", std::int32_t{8}), 8);
    // An empty optional array is written, yet the decoder treats its key as not there.
    EXPECT_FALSE(d.Has("Absent"));
    EXPECT_EQ(errors.Count(), 1u);
}

TEST_F(ArchiveCodecTest, ShorterStoredArraysAreExtendedFromTheDefault) {
    const auto& d = RoundTrip([](ArchiveEncoder& e) {
        e.WriteArray("A", std::vector<std::int32_t>{1, 2});
        e.WriteArray2("G", Grid<std::int32_t>{{1, 2, 3}, {4, 5, 6}});
    });
    // The stored elements come first and the default fills the tail: {1, 2} over {0, 0, 7, 8}
    // gives {1, 2, 7, 8}. A default shorter than the stored array doesn't cut it, as the next line
    // shows.
    EXPECT_EQ(d.ReadArray<std::int32_t>("A", {0, 0, 7, 8}), (std::vector<std::int32_t>{1, 2, 7, 8}));
    EXPECT_EQ(d.ReadArray<std::int32_t>("A", {0}), (std::vector<std::int32_t>{1, 2}));
    // Grids differ from arrays: the width follows the default, so the stored row {1, 2, 3} is cut
    // to {1, 2}, while the missing third row is taken whole from the default.
    EXPECT_EQ(d.ReadArray2<std::int32_t>("G", {{0, 0}, {0, 0}, {9, 9}}), (Grid<std::int32_t>{{1, 2}, {4, 5}, {9, 9}}));
}

TEST_F(ArchiveCodecTest, RecordArraysGridsAndDictionaries) {
    const auto& d = RoundTrip([](ArchiveEncoder& e) {
        std::vector<Leaf> two(2);
        two[0].value = 1;
        two[1].value = 2;
        e.WriteSubArray("Two", two);
        e.WriteSubArray2("Empty", Grid<Leaf>{});
        e.Write("After", std::int32_t{5});
        e.WriteDictionary("Map", std::map<std::int32_t, std::int32_t>{{3, 30}, {1, 10}});
        // Writes the two halves of a dictionary by hand with unequal lengths, 3 keys to 2 values,
        // which can't be paired.
        e.WriteArray("Bad_key", std::vector<std::int32_t>{1, 2, 3});
        e.WriteArray("Bad_value", std::vector<std::int32_t>{1, 2});
        e.WriteArray("BadSub_key", std::vector<std::int32_t>{1, 2, 3});
        e.WriteSubArray("BadSub_value", two);
    });
    std::vector<Leaf> fallback(3);
    fallback[2].value = 33;
    const auto three = d.ReadSubArray<Leaf>("Two", fallback);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].value, 1);
    EXPECT_EQ(three[1].value, 2);
    // Only two records were stored, so the third is the fallback's own.
    EXPECT_EQ(three[2].value, 33);
    EXPECT_EQ(d.ReadSubArray<Leaf>("Two", std::vector<Leaf>{}).size(), 2u);

    ErrorCount errors;
    Grid<Leaf> grid(1, std::vector<Leaf>(1));
    grid[0][0].value = 4;
    EXPECT_EQ(d.ReadSubArray2<Leaf>("Empty", grid)[0][0].value, 4);  // zero rows: absent
    // Shows that the reader passes the empty grid and lands on the next record.
    EXPECT_EQ(d.Read("After", std::int32_t{0}), 5);

    using Map = std::map<std::int32_t, std::int32_t>;
    EXPECT_EQ(d.ReadDictionary<Map>("Map", {}), (Map{{1, 10}, {3, 30}}));
    EXPECT_EQ(d.ReadDictionary<Map>("Bad", Map{{7, 7}}), (Map{{7, 7}}));
    // Without a fallback, mismatched halves give an empty optional instead of a map.
    EXPECT_FALSE((d.ReadSubDictionary<Leaf, std::map<std::int32_t, Leaf>>("BadSub").has_value()));
}

TEST_F(ArchiveCodecTest, NestedRecordsKeepTheirOwnKeys) {
    Branch b;
    b.value = 1;
    b.leaf.value = 2;
    b.leaf.name = "inner";
    const auto& d = RoundTrip([&](ArchiveEncoder& e) { e.WriteSub("Root", b); });
    const Branch back = d.ReadSub<Branch>("Root");
    EXPECT_EQ(back.value, 1);
    EXPECT_EQ(back.leaf.value, 2);
    EXPECT_EQ(back.leaf.name, "inner");
}

/// Hand-made streams: an untagged value, a record of an unknown class, an unknown tag.
TEST(ArchiveDecoderStream, SkipsWhatItCannotReadAndKeepsTheRest) {
    ArchiveWriteStream s;
    // Writes only the head of a record; the caller must add a value that fits the tag.
    auto key = [&](std::string_view k, ArchiveDataType t) {
        s.WriteString(k);
        s.WriteInt8(static_cast<std::uint8_t>(t));
    };
    key("A", ArchiveDataType::Int32), s.WriteInt32(1);
    key("B", ArchiveDataType::Int32), s.WriteInt32(2);
    // This tag carries no value, so the next key follows at once.
    key("C", ArchiveDataType::Error);
    key("D", ArchiveDataType::Sub), s.WriteString("Game.Test.Nobody");
    {
        ArchiveWriteStream body;
        body.WriteString("Value"), body.WriteInt8(4), body.WriteInt32(99);
        // The body is nested as a stream of its own, which lets the decoder step over it and go on
        // with "E". Its 99 must not leak into the Leaf read from "D".
        s.WriteStream(body);
    }
    key("E", ArchiveDataType::Int32), s.WriteInt32(5);
    key("F", ArchiveDataType::ArrayByte), s.WriteInt32(6);
    // Well formed by itself, so its absence shows that reading stopped at "F", without Flush
    // throwing.
    key("G", ArchiveDataType::Int32), s.WriteInt32(7);

    ArchiveReadStream in(ArchiveBytes(s.Bytes().begin(), s.Bytes().end()));
    ArchiveDecoder d(in);
    d.Flush();
    EXPECT_EQ(d.Read("A", std::int32_t{0}), 1);
    EXPECT_EQ(d.Read("B", std::int32_t{0}), 2);
    EXPECT_EQ(d.Read("C", std::int32_t{-3}), -3);
    EXPECT_EQ(d.ReadSub<Leaf>("D").value, 0);  // an unknown class reads as a new record
    EXPECT_EQ(d.Read("E", std::int32_t{0}), 5);
    EXPECT_FALSE(d.Has("G"));  // after the unknown tag nothing is read
}

TEST(ArchiveDecoderStream, RepeatedKeyInAStreamFailsTheRead) {
    ArchiveWriteStream s;
    // The same key twice, with values 0 and 1. The encoder logs a repeat and replaces the value,
    // but the decoder refuses it with an exception.
    for (int i = 0; i < 2; ++i) s.WriteString("K"), s.WriteInt8(4), s.WriteInt32(i);
    ArchiveReadStream in(ArchiveBytes(s.Bytes().begin(), s.Bytes().end()));
    ArchiveDecoder d(in);
    EXPECT_THROW(d.Flush(), ArchiveError);
}

/// A record that holds another of its own kind, to any depth.
struct Chain final : IArchiveInfo {
    TORV_ARCHIVE_TYPE("Game.Test.Chain")
    std::shared_ptr<Chain> next;
    int depth = 0;
    void Encode(ArchiveEncoder& e) const override {
        e.Write("Depth", std::int32_t{depth});
        // The last link has a null `next`, for which Has("Next") is false on reading; that ends
        // the recursion in Decode.
        e.WriteSub("Next", next);
    }
    void Decode(const ArchiveDecoder& d) override {
        depth = d.Read("Depth", std::int32_t{0});
        if (d.Has("Next")) next = std::make_shared<Chain>(d.ReadSub<Chain>("Next"));
    }
};

TEST(ArchiveDecoderStream, NestingIsBoundedAndDeepChainsFailTheDecode) {
    auto chainOf = [](int n) {
        Chain root;
        Chain* at = &root;
        // Counting starts at 1 because the root is the first link: a length of 20 gives depths 0
        // to 19.
        for (int i = 1; i < n; ++i) {
            at->next = std::make_shared<Chain>();
            at->next->depth = i;
            at = at->next.get();
        }
        return root;
    };
    // Both chains encode and load; only Decode tells them apart, returning false for 200 links.
    // The nesting bound lies somewhere between the two lengths.
    for (const auto& [length, decodes] : {std::pair{20, true}, std::pair{200, false}}) {
        ArchiveCodec writer("unused");
        ASSERT_TRUE(writer.Encode(chainOf(length)));
        ArchiveCodec reader("unused");
        std::string error;
        ASSERT_TRUE(reader.LoadBytes(writer.Finish(), error)) << error;
        Chain back;
        EXPECT_EQ(reader.Decode(back), decodes) << length;
    }
}

TEST(ArchiveTextRecord, TextsRoundTripByType) {
    design_data::LocalizationTextArchiveInfo dynamic;
    dynamic.Type = design_data::LocalizationTextType::Dynamic;
    dynamic.DynamicTextKey = {"en", "fr"};
    dynamic.DynamicTextValue = {"Hello", "Bonjour"};
    design_data::LocalizationTextArchiveInfo staticText;
    staticText.StaticTextKey = "mail_title";
    // The static text leaves Type at its default. Comparing all four fields for both texts also
    // checks that the fields a type leaves unfilled come back as they were.
    for (const auto* text : {&dynamic, &staticText}) {
        ArchiveCodec writer("unused");
        ASSERT_TRUE(writer.Encode(*text));
        ArchiveCodec reader("unused");
        std::string error;
        ASSERT_TRUE(reader.LoadBytes(writer.Finish(), error)) << error;
        design_data::LocalizationTextArchiveInfo back;
        ASSERT_TRUE(reader.Decode(back));
        EXPECT_EQ(back.Type, text->Type);
        EXPECT_EQ(back.StaticTextKey, text->StaticTextKey);
        EXPECT_EQ(back.DynamicTextKey, text->DynamicTextKey);
        EXPECT_EQ(back.DynamicTextValue, text->DynamicTextValue);
    }
}

TEST(ArchiveUtilTest, IdCountsFlattenAndBack) {
    const std::vector<design_data::ConfigIdCount> pairs{{1, 10}, {2, 20}};
    const auto flat = ArchiveUtil::IdCountsToIntArray(pairs);
    EXPECT_EQ(flat, (std::vector<std::int32_t>{1, 10, 2, 20}));
    // Five numbers make two pairs; the trailing 3 has no count and is dropped.
    const std::vector<std::int32_t> odd{1, 10, 2, 20, 3};
    EXPECT_EQ(ArchiveUtil::IntArrayToIdCounts(odd), pairs);
}

}  // namespace
}  // namespace torv::save
