/*
 * Checks the 12-byte object ID in its integer, byte and text forms, and how it is generated,
 * hashed and compared. The forms must convert into each other without loss, and input that does
 * not fit gives the ID of all zeros.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/framework/id/mongo_object_id.h"

namespace torv::core {
namespace {

TEST(MongoObjectId, IntegerAndTextForms) {
    const std::int32_t ints[] = {1, 2, 3};
    const auto id = MongoObjectId::CreateFrom3Int(ints);
    // Each integer is written with its lowest byte first, so 1 reads as 01000000.
    EXPECT_EQ(id.ToString(), "010000000200000003000000");
    EXPECT_EQ(id.To3Int(), (std::array<std::int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(MongoObjectId::CreateFromStringId(id.ToString()), id);
    EXPECT_EQ(MongoObjectId::CreateFrom3Int(id.To3Int()), id);

    const std::int32_t negative[] = {-1, 0, -2};
    const auto wrapped = MongoObjectId::CreateFrom3Int(negative);
    EXPECT_EQ(wrapped.ToString(), "ffffffff00000000feffffff");
    // The hash equals the sum of the three integers: -1 + 0 - 2 = -3.
    EXPECT_EQ(wrapped.GetHashCode(), -3);
}

TEST(MongoObjectId, ShortTextFillsTheFirstBytes) {
    // Six digits fill three bytes and the rest stay zero. Upper case is read, but the text form is
    // written in lower case.
    const auto id = MongoObjectId::CreateFromStringId("0a0B0c");
    EXPECT_EQ(id.ToString(), "0a0b0c000000000000000000");
}

TEST(MongoObjectId, InvalidInputGivesTheZeroId) {
    const std::string zero(24, '0');
    const std::int32_t two[] = {1, 2};
    const std::uint8_t eleven[11] = {1};
    // Most inputs begin with usable data, so a partial conversion would show up as an ID that is
    // not zero. None of them throws.
    const struct {
        const char* what;
        MongoObjectId id;
    } cases[] = {
        {"two integers", MongoObjectId::CreateFrom3Int(two)},
        {"eleven bytes", MongoObjectId::CreateFromBytes(eleven)},
        {"a non-digit", MongoObjectId::CreateFromStringId("0g")},
        {"26 digits", MongoObjectId::CreateFromStringId(std::string(26, '1'))},
    };
    for (const auto& [what, id] : cases) EXPECT_EQ(id.ToString(), zero) << what;
}

TEST(MongoObjectId, LocalIdsTakeTheTimeAndTheNextCounterValue) {
    const auto first = MongoObjectId::CreateLocalId(1'600'000'000);
    const auto second = MongoObjectId::CreateLocalId(1'600'000'000);
    // Only the difference is compared, because the counter's value depends on how many IDs were
    // made before.
    EXPECT_EQ(second.GetTally(), first.GetTally() + 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.GetTimeStamp(), 1'600'000'000u);

    const auto& bytes = second.GetBytes();
    // 1,600,000,000 is 0x5F5E1000, which gives 00105e5f with the lowest byte first. The five bytes
    // after it are zero in a local ID.
    EXPECT_EQ(second.ToString().substr(0, 18), "00105e5f0000000000");
    // The last three bytes hold the lower 24 bits of the counter, again lowest byte first.
    EXPECT_EQ(bytes[9] | bytes[10] << 8 | bytes[11] << 16, static_cast<int>(second.GetTally() & 0xFFFFFF));
}

TEST(MongoObjectId, EqualIdsHashAlikeAndAbsentOnesCompare) {
    const auto a = MongoObjectId::CreateFromStringId("00105e5f0000000000010000");
    const auto b = MongoObjectId::CreateFromBytes(a.GetBytes());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // The set merges the two only if both the hash and the equality agree.
    EXPECT_EQ(std::unordered_set<MongoObjectId>({a, b}).size(), 1u);

    // This comparer takes shared pointers but compares the IDs behind them. Two nulls are equal,
    // and a null differs from an ID.
    const MongoObjectId::EqualityComparer same;
    const auto shared = std::make_shared<const MongoObjectId>(a);
    EXPECT_TRUE(same(nullptr, nullptr));
    EXPECT_FALSE(same(shared, nullptr));
    EXPECT_TRUE(same(shared, std::make_shared<const MongoObjectId>(b)));
}

}  // namespace
}  // namespace torv::core
