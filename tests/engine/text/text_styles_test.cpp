/*
 * Loads style sheets from a file or a string into the shared TextStyles table and reads the
 * entries back by name. Find gives null for an unknown name, while Get falls back to a plain style
 * and records a fault. The table is static, so what one test loads replaces the earlier styles for
 * the whole process.
 */
#include "engine/text/text_styles.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "engine/core/fault.h"

namespace torv {
namespace {

/// The content folder, found upwards from where the tests run.
std::string ContentFile(const std::string& relative) {
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "content" / relative)) return (dir / "content" / relative).string();
        // The parent of the root is the root itself, so without this break the walk would never
        // end. The root is still searched first.
        if (dir == dir.root_path()) break;
    }
    return {};
}

TEST(TextStyles, TheGamesStylesFollowTheArtRules) {
    std::string error;
    ASSERT_TRUE(TextStyles::LoadFile(ContentFile("ui/text_styles.xml"), error)) << error;
    const TextStyle* title = TextStyles::Find("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->size, 56);
    EXPECT_FLOAT_EQ(title->outlineWidth, 0.2f);
    EXPECT_EQ(title->shadowOffset, glm::vec2(0, -0.07f));
    const TextStyle& button = TextStyles::Get("button");
    EXPECT_TRUE(button.autoSize);
    EXPECT_EQ(button.minSize, 30);
    EXPECT_EQ(button.maxSize, 48);
    EXPECT_EQ(TextStyles::Get("body").outlineWidth, 0) << "text on paper is unoutlined";
    EXPECT_EQ(TextStyles::Get("caption").size, 22);

    TextSettings settings;
    // The alignment is set before the style is applied, to show that ApplyTo leaves it alone.
    settings.align = TextAlign::Left;
    title->ApplyTo(settings);
    EXPECT_EQ(settings.size, 56);
    EXPECT_EQ(settings.align, TextAlign::Left) << "the box's own fields stay";
    EXPECT_EQ(ToColor32(settings.outlineColor), (Color32{0x3a, 0x23, 0x50, 255}));
}

TEST(TextStyles, MalformedFilesAreRejectedAndKeepTheOldStyles) {
    std::string error;
    // A good load first gives the failing ones something to destroy; "a" must still be found at
    // the end.
    ASSERT_TRUE(TextStyles::Load(R"(<styles><style name="a" size="30"/></styles>)", error)) << error;
    const struct {
        const char* xml;
        const char* mentions;
    } cases[] = {
        {"<styles><style name=", "text styles"},
        {R"(<styles><style name="b" size="big"/></styles>)", "size"},
        {R"(<styles><style name="b" color="#12"/></styles>)", "color"},
        {R"(<styles><style size="20"/></styles>)", "without a name"},
        {R"(<styles><style name="b" minSize="40" maxSize="30"/></styles>)", "max"},
    };
    for (const auto& [xml, mentions] : cases) {
        // Clearing the message keeps the text of one case from satisfying the next.
        error.clear();
        EXPECT_FALSE(TextStyles::Load(xml, error)) << xml;
        EXPECT_NE(error.find(mentions), std::string::npos) << error;
    }
    EXPECT_NE(TextStyles::Find("a"), nullptr);
}

TEST(TextStyles, AMissingStyleIsAFaultWithAPlainLook) {
    // The fault count is shared, so it is reset before counting and again afterwards to leave no
    // fault behind.
    Faults::Reset();
    EXPECT_EQ(TextStyles::Get("no such style").outlineWidth, 0);
    EXPECT_EQ(Faults::Count(), 1);
    Faults::Reset();
}

}  // namespace
}  // namespace torv
