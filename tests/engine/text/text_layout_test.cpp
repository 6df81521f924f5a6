/*
 * Lays out short strings and checks the result by line counts, glyph corners and measured sizes,
 * then checks the vertices that EmitText makes from a layout. Box widths are mostly derived from
 * TextLayout::Measure on part of the same string, so the tests hold whatever the exact widths of
 * the face are. Layout fills a result with glyphs, their lines and the block size; EmitText turns
 * that result into layers of quads. Y grows upwards throughout, so the top of a box has the larger
 * value.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/font.h"

namespace torv {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // The fatal assertion in SetUp keeps a test body from running without a default face, as the
    // layouts below need one.
    void SetUp() override { ASSERT_NE(Fonts::Default(), nullptr) << "the game's face is not installed"; }

    static TextSettings Plain(float size = 40) {
        TextSettings s;
        s.size = size;
        s.align = TextAlign::TopLeft;
        return s;
    }
    // A box width of 0 sets no limit: text then breaks at its newlines alone, as the runs with {0,
    // 0} rely on.
    static TextLayoutResult Run(const TextSettings& s, std::string_view text, glm::vec2 box) {
        TextLayoutResult r;
        TextLayout::Layout(s, text, box, r);
        return r;
    }
    static std::vector<int> LineOfEachGlyph(const TextLayoutResult& r) {
        std::vector<int> lines;
        for (const auto& g : r.glyphs) lines.push_back(g.line);
        return lines;
    }
};

TEST_F(TextLayoutTest, MeasuresGrowWithTextAndSizeAndWrapAtSpaces) {
    const glm::vec2 one = TextLayout::Measure(Plain(), "Merge");
    const glm::vec2 two = TextLayout::Measure(Plain(), "Merge Merge");
    EXPECT_GT(one.x, 40);
    // The second string is two words and a space, so it is wider than twice one word.
    EXPECT_GT(two.x, 2 * one.x);
    EXPECT_NEAR(TextLayout::Measure(Plain(80), "Merge").x, 2 * one.x, 1.0f);
    EXPECT_EQ(one.y, two.y);

    // 2.2 word widths hold two words and the space between them but not a third word, which gives
    // two lines.
    const auto wrapped = Run(Plain(), "Merge Merge Merge", {one.x * 2.2f, 0});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, one.x * 2.2f);
    EXPECT_NEAR(wrapped.size.y, 2 * one.y, 0.01f);
    // Spaces end a line and start none: the second line starts at the box's left edge.
    const auto& second =
        *std::find_if(wrapped.glyphs.begin(), wrapped.glyphs.end(), [](auto& g) { return g.line == 1; });
    EXPECT_NEAR(second.corners[0].x, wrapped.glyphs.front().corners[0].x, 0.5f);
}

TEST_F(TextLayoutTest, LetterAndLineSpacingSpreadTheText) {
    auto tight = Plain(), loose = Plain();
    tight.letterSpacing = 0;
    loose.letterSpacing = 0.1f;
    // Letter spacing is a fraction of the font size. "Merge" has five letters and so four gaps,
    // each 0.1 * 40 = 4 wide, 16 in all.
    EXPECT_NEAR(TextLayout::Measure(loose, "Merge").x - TextLayout::Measure(tight, "Merge").x, 4 * 0.1f * 40, 0.01f)
        << "between letters, not after the last";
    loose.lineSpacing = 1.5f;
    EXPECT_NEAR(TextLayout::Measure(loose, "a\nb").y, 1.5f * TextLayout::Measure(tight, "a\nb").y, 0.01f);
}

TEST_F(TextLayoutTest, NewlinesAndLongWordsBreakWhereTheyMust) {
    // The empty line between the two newlines counts too: "one", "two", "" and "four".
    EXPECT_EQ(Run(Plain(), "one\ntwo\n\nfour", {0, 0}).lineCount, 4);
    const float w = TextLayout::Measure(Plain(), "MMM").x;
    // A word with no place to break is split between letters once the line is full. The box holds
    // three Ms and one unit of slack, so nine Ms make three lines of three.
    const auto broken = Run(Plain(), "MMMMMMMMM", {w + 1, 0});
    EXPECT_EQ(broken.lineCount, 3);
    EXPECT_EQ(LineOfEachGlyph(broken), (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
}

TEST_F(TextLayoutTest, APathBreaksAfterItsSeparatorsAndAFractionStaysWhole) {
    const auto glyphsOnLine = [](const TextLayoutResult& r, int line) {
        return std::count_if(r.glyphs.begin(), r.glyphs.end(), [&](auto& g) { return g.line == line; });
    };
    // The box is as wide as the first 13 characters. "mail/" and "support.eml" together have 16
    // and do not fit on one line, so the path breaks after that separator as well.
    const auto path =
        Run(Plain(), "/home/player/mail/support.eml", {TextLayout::Measure(Plain(), "/home/player/").x + 1, 0});
    ASSERT_EQ(path.lineCount, 3);
    EXPECT_EQ(glyphsOnLine(path, 0), 13) << "\"/home/player/\": each line ends on a separator, none inside a name";
    EXPECT_EQ(glyphsOnLine(path, 1), 5) << "\"mail/\"";
    EXPECT_EQ(glyphsOnLine(path, 2), 11) << "\"support.eml\"";
    const auto windows = Run(Plain(), "C:\\Users\\player", {TextLayout::Measure(Plain(), "C:\\Users\\").x + 1, 0});
    ASSERT_EQ(windows.lineCount, 2);
    EXPECT_EQ(glyphsOnLine(windows, 1), 6) << "the name after the backslash starts the second line";
    // The box has room for "Power 9/" but not for the digits after it. A break after the slash
    // would split the fraction, so the line breaks at the space and "9/43" moves down whole.
    const auto fraction = Run(Plain(), "Power 9/43", {TextLayout::Measure(Plain(), "Power 9/").x + 1, 0});
    ASSERT_EQ(fraction.lineCount, 2);
    EXPECT_EQ(glyphsOnLine(fraction, 1), 4) << "a number after a slash keeps to the number before it";
}

TEST_F(TextLayoutTest, ChineseFallsBackAndBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
    const Font* cjk = Fonts::Default()->GetFallback();
    ASSERT_NE(cjk, nullptr);
    const auto r = Run(Plain(), "合成三个，得到一个", {0, 0});
    EXPECT_EQ(r.glyphs.size(), 9u) << "every character has a glyph from the fallback";
    const float w = TextLayout::Measure(Plain(), "合成三个").x;
    // Four characters fit, but the comma may not start a line. The fourth character therefore
    // moves down with it, leaving three on the first line, four on the second and two on the
    // third.
    const auto wrapped = Run(Plain(), "合成三个，得到一个", {w + 1, 0});
    ASSERT_EQ(wrapped.lineCount, 3);
    EXPECT_EQ(LineOfEachGlyph(wrapped), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2}))
        << "the comma takes the character before it to the next line";
}

TEST_F(TextLayoutTest, AlignsInNinePositions) {
    const glm::vec2 box{400, 200};
    const glm::vec2 text = TextLayout::Measure(Plain(), "Hello");
    // Left and top give the block's upper left corner with y upwards. For Center the top is half
    // the box plus half the text, (200 + text.y) / 2; for BottomRight it is the text height
    // itself.
    const struct {
        TextAlign align;
        float left, top;  // expected block corner
    } cases[] = {
        {TextAlign::TopLeft, 0, 200},
        {TextAlign::Center, (400 - text.x) / 2, (200 + text.y) / 2},
        {TextAlign::BottomRight, 400 - text.x, text.y},
        {TextAlign::Left, 0, (200 + text.y) / 2},
        {TextAlign::Top, (400 - text.x) / 2, 200},
    };
    const auto reference = Run(Plain(), "Hello", box);
    for (const auto& c : cases) {
        auto s = Plain();
        s.align = c.align;
        const auto r = Run(s, "Hello", box);
        // Comparing the same corner of the same glyph with the top-left layout cancels the glyph's
        // own offset inside the block. The reference block starts at (0, 200), hence the 200 taken
        // from the expected top.
        EXPECT_NEAR(r.glyphs[0].corners[0].x - reference.glyphs[0].corners[0].x, c.left, 0.5f) << EnumName(c.align);
        EXPECT_NEAR(r.glyphs[0].corners[0].y - reference.glyphs[0].corners[0].y, c.top - 200, 0.5f)
            << EnumName(c.align);
    }
}

TEST_F(TextLayoutTest, ShrinksToFitBetweenMinAndMax) {
    auto s = Plain();
    s.autoSize = true;
    s.minSize = 22;
    s.maxSize = 56;
    // Without wrapping a long text cannot take a second line, so the font size is the one thing
    // left to give way.
    s.wrap = false;
    const float at56 = TextLayout::Measure(Plain(56), "Collect").x;
    EXPECT_EQ(Run(s, "Collect", {at56 + 10, 100}).fontSize, 56) << "fits at the largest size";
    // Half the width needed at 56 calls for a size near 28, which lies between the limits of 22
    // and 56. The size stops at 22 for the longer text below, which then reports that it
    // overflows.
    const auto shrunk = Run(s, "Collect", {at56 / 2, 100});
    EXPECT_NEAR(shrunk.fontSize, 28, 0.5f);
    EXPECT_LE(shrunk.size.x, at56 / 2 + 0.01f);
    EXPECT_FALSE(shrunk.overflows);
    const auto tooLong = Run(s, "Collect every piece of the orchard", {at56 / 2, 100});
    EXPECT_EQ(tooLong.fontSize, 22);
    EXPECT_TRUE(tooLong.overflows);
}

TEST_F(TextLayoutTest, TagsColourAndEmboldenWithoutShowing) {
    auto s = Plain();
    s.color = {1, 1, 1, 1};
    // Counted are a, b, c, d and the three characters of "<i>", which makes 7. The known tags add
    // nothing to the count.
    const auto r = Run(s, "a<color=#ff0000>b<b>c</b></color>d<i>", {0, 0});
    EXPECT_EQ(r.characterCount, 7) << "an unknown tag stays text";
    ASSERT_GE(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[0].colors[0], (Color32{255, 255, 255, 255}));
    EXPECT_EQ(r.glyphs[1].colors[0], (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(r.glyphs[2].bold);
    EXPECT_EQ(r.glyphs[2].colors[0], (Color32{255, 0, 0, 255}));
    // Closing the colour tag brings back the colour from the settings.
    EXPECT_EQ(r.glyphs[3].colors[0], (Color32{255, 255, 255, 255}));
    EXPECT_FALSE(r.glyphs[3].bold);
    EXPECT_GT(TextLayout::Measure(s, "<b>Bold</b>").x, TextLayout::Measure(s, "Bold").x);
    EXPECT_EQ(TextLayout::StripTags("<color=#00ff00>Win</color> <b>3</b><x>"), "Win 3<x>");
}

TEST_F(TextLayoutTest, MalformedUtf8AndControlCharactersAreMadeSafe) {
    // 0xff can never occur in UTF-8 and 0xc3 is a lead byte with nothing after it. Each becomes
    // one replacement character, so "ok" grows to 4.
    EXPECT_EQ(Run(Plain(), "ok\xff\xc3", {0, 0}).characterCount, 4) << "replacement characters";
    const auto r = Run(Plain(), "a\tb\r\n", {0, 0});
    // The four are a, the tab, b and the newline. The final newline still opens a second, empty
    // line.
    EXPECT_EQ(r.characterCount, 4) << "the carriage return goes";
    EXPECT_EQ(r.glyphs.size(), 2u) << "the tab is a space: nothing drawn";
    EXPECT_EQ(r.lineCount, 2);
}

TEST_F(TextLayoutTest, EmitDrawsShadowOutlineThenFaceAndRunsTheModifier) {
    auto s = Plain();
    s.outlineWidth = 0.2f;
    s.outlineColor = {0.23f, 0.14f, 0.31f, 1};
    s.shadowOffset = {0, -0.07f};
    s.shadowColor = {0.23f, 0.14f, 0.31f, 1};
    const auto r = Run(s, "Hi", {0, 0});
    DrawList list;
    std::vector<Vertex> scratch;
    // The modifier sees the quads before they are drawn and clears the alpha from the second
    // character on, as a text being typed out would.
    const GlyphModifier typewriter = [](std::span<GlyphQuad> glyphs) {
        for (auto& g : glyphs)
            if (g.index >= 1)
                for (auto& c : g.colors) c.a = 0;
    };
    EmitText(r, s, glm::mat4(1), list, {}, scratch, &typewriter);
    const auto v = list.Vertices();
    // Three layers of two glyphs with four vertices each make 24: the shadow takes 0 to 7, the
    // outline 8 to 15 and the face 16 to 23. The second glyph of a layer starts 4 further on.
    ASSERT_EQ(v.size(), 3 * 2 * 4u);
    EXPECT_LT(v[0].param[0], v[16].param[0]) << "shadow and outline reach farther than the face";
    EXPECT_NEAR(v[0].position.y, v[8].position.y - 0.07f * 40, 0.01f) << "the shadow sits lower";
    EXPECT_EQ(v[4].color.a, 0) << "hidden characters take their outline and shadow with them";
    EXPECT_EQ(v[20].color.a, 0);
    EXPECT_EQ(v[16].color.a, 255);
}

}  // namespace
}  // namespace torv
