// Typed reads of one member: the member's text read as the type, and the caller's default for no
// object, no member, or a text of another kind.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sdk/abtest/json_extension.h"

namespace torv::sdk {
namespace {

using J = JsonExtension;

// One member of each kind the reads must tell apart; "f" and "big" hold their digits as strings,
// so they test the parsing of text and not of JSON numbers.
const J::Json kObject =
    J::Json::parse(R"({"s":"txt","n":12,"f":"-3.7","big":"9999999999","b":"TRUE","z":0,"o":{"k":1},"a":[1]})");

TEST(JsonExtension, AMembersTextReadsAsTheTypeElseTheDefault) {
    EXPECT_EQ(J::GetString(&kObject, "s"), "txt");
    EXPECT_EQ(J::GetString(&kObject, "n"), "12") << "a number as its text";
    EXPECT_EQ(J::GetString(&kObject, "missing", "d"), "d");

    const struct {
        const char* key;
        std::int64_t asLong;
        float asFloat;
        std::int32_t asInt;
    } numbers[] = {
        {"n", 12, 12.0f, 12},           {"f", -1, -3.0f, -3},  // truncated toward zero; no whole integer text
        {"big", 9999999999, 1e10f, -1},                        // beyond 32 bits
        {"s", -1, -1.0f, -1},           {"o", -1, -1.0f, -1}, {"missing", -1, -1.0f, -1},
    };
    // Each read in this loop passes -1 as its default, so a -1 in the table marks a fallback:
    // "-3.7" fails as a long but gives -3 as an int, and 9999999999 exceeds the int maximum of
    // 2147483647, so there only GetInt falls back.
    for (const auto& c : numbers) {
        EXPECT_EQ(J::GetLong(&kObject, c.key, -1), c.asLong) << c.key;
        EXPECT_FLOAT_EQ(J::GetFloat(&kObject, c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(J::GetInt(&kObject, c.key, -1), c.asInt) << c.key;
    }

    EXPECT_TRUE(J::GetBool(&kObject, "b")) << "a word in any case";
    EXPECT_TRUE(J::GetBool(&kObject, "n"));
    // The default is true here, so a false result can only come from the 0 itself.
    EXPECT_FALSE(J::GetBool(&kObject, "z", true));
    EXPECT_TRUE(J::GetBool(&kObject, "s", true)) << "no switch: the default";
}

TEST(JsonExtension, ObjectsAndArraysAreGivenOnlyAsWhatTheyAre) {
    ASSERT_NE(J::GetJObject(&kObject, "o"), nullptr);
    EXPECT_EQ(J::GetInt(J::GetJObject(&kObject, "o"), "k"), 1);
    EXPECT_EQ(J::GetJObject(&kObject, "a"), nullptr);
    EXPECT_NE(J::GetJArray(&kObject, "a"), nullptr);
    EXPECT_EQ(J::GetJArray(&kObject, "o"), nullptr);

    // A key of "0" does not index into an array: an element stands at that position, yet the
    // default 7 comes back.
    const J::Json array = J::Json::array({1});
    EXPECT_EQ(J::GetJObject(nullptr, "o"), nullptr);
    EXPECT_EQ(J::GetString(nullptr, "s", "d"), "d");
    EXPECT_EQ(J::GetLong(&array, "0", 7), 7) << "no object";
}

}  // namespace
}  // namespace torv::sdk
