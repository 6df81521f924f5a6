/*
 * Encodes two small glyph fields into a packed set, hands the bytes to the shared GlyphFields
 * store and looks them up again by font hash and glyph number. The damage test edits copies of the
 * same good bytes, so a refusal comes from the edit alone. The store outlives a test, so the
 * fixture removes the one name that the tests add under.
 */
#include <gtest/gtest.h>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace torv {
namespace {

constexpr std::uint64_t kHash = 0x1234'5678'9abc'def0ull;

std::vector<std::uint8_t> TwoFields() {
    std::map<std::uint32_t, GlyphField> fields;
    // The last member holds width times height bytes, row by row: 3 x 2 = 6 here and 1 x 1 = 1 for
    // glyph 70.
    fields[36] = {-2, 30, 3, 2, {1, 2, 3, 4, 5, 6}};
    fields[70] = {1, 12, 1, 1, {200}};
    return GlyphFields::Encode(kHash, fields);
}

class GlyphFieldsTest : public ::testing::Test {
protected:
    void TearDown() override { GlyphFields::Remove("fonts/fields"); }
};

TEST_F(GlyphFieldsTest, PackedFieldsComeBackForTheirFontAlone) {
    // Add answers with the reason for a refusal, so an empty string means the set was taken.
    ASSERT_EQ(GlyphFields::Add("fonts/fields", TwoFields()), "");
    const GlyphField* a = GlyphFields::Find(kHash, 36);
    ASSERT_TRUE(a);
    EXPECT_EQ(std::tie(a->left, a->top, a->width, a->height), std::make_tuple(-2, 30, 3, 2));
    EXPECT_EQ(a->rows, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(GlyphFields::Find(kHash, 70));
    EXPECT_FALSE(GlyphFields::Find(kHash, 37));
    EXPECT_FALSE(GlyphFields::Find(kHash + 1, 36)) << "another font file";
    GlyphFields::Remove("fonts/fields");
    EXPECT_FALSE(GlyphFields::Find(kHash, 36));
}

TEST_F(GlyphFieldsTest, DamagedSetsAreRefusedAndSetsForAnotherSpreadStayUnused) {
    const auto good = TwoFields();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool refused;
    };
    std::vector<Case> cases;
    for (const std::size_t cut : {std::size_t{0}, std::size_t{10}, good.size() - 1})
        cases.push_back({"cut short", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)}, true});
    auto longer = good;
    longer.push_back(0);
    cases.push_back({"running on", longer, true});
    auto huge = good;
    huge[24] = 0xff;  // a count past what the bytes hold
    cases.push_back({"a count too high", huge, true});
    auto otherSpread = good;
    // A set made for a different spread is well formed, so Add takes it without an error, yet Find
    // must not hand out its fields.
    otherSpread[12] = static_cast<std::uint8_t>(GlyphAtlas::kSpread + 1);
    cases.push_back({"another spread", otherSpread, false});
    for (const Case& c : cases) {
        EXPECT_EQ(GlyphFields::Add("fonts/fields", c.bytes).empty(), !c.refused) << c.what;
        EXPECT_FALSE(GlyphFields::Find(kHash, 36)) << c.what;
    }
}

}  // namespace
}  // namespace torv
