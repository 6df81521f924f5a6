#include "pack/atlas_packer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace torv::pack {
namespace {

/// A picture of one colour, its first byte telling it apart.
Picture Plain(int width, int height, std::uint8_t tag) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = tag;
        p.rgba[i + 1] = 40;
        p.rgba[i + 2] = 90;
        p.rgba[i + 3] = 255;
    }
    return p;
}

/// Three pictures too large to share a cell fill three full cells: the first two share a page side
/// by side, the third has one of its own, and a small picture stays in the free room of the first.
/// Each picture's pixels are where its frame says, the second cell's offset by a whole cell.
TEST(AtlasPacker, JoinsFullCellsOfOneHeightOnAPage) {
    const Picture pictures[] = {Plain(1500, 1500, 1), Plain(1500, 1500, 2), Plain(1500, 1500, 3), Plain(40, 30, 4)};
    const AtlasSprite sprites[] = {{"a", &pictures[0]}, {"b", &pictures[1]}, {"c", &pictures[2]}, {"d", &pictures[3]}};
    const std::vector<AtlasPage> pages = PackAtlas(sprites);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].width, 2 * kAtlasPageSize);
    EXPECT_EQ(pages[0].height, kAtlasPageSize);
    // The third picture with its padding takes 1504 px a side: its page ends at the next step.
    EXPECT_EQ(pages[1].width, 1536);
    EXPECT_EQ(pages[1].height, 1536);
    EXPECT_EQ(pages[0].frames.size(), 3u);

    std::map<std::string, std::pair<const AtlasPage*, PlacedFrame>> found;
    for (const AtlasPage& page : pages)
        for (const PlacedFrame& frame : page.frames) found.emplace(frame.name, std::make_pair(&page, frame));
    ASSERT_EQ(found.size(), 4u);
    const auto onSecondCell = [&](const std::string& name) {
        const auto& [page, frame] = found.at(name);
        return page == &pages[0] && frame.x >= kAtlasPageSize;
    };
    EXPECT_EQ(std::count_if(sprites, sprites + 4, [&](const AtlasSprite& s) { return onSecondCell(s.name); }), 1);
    EXPECT_TRUE(std::is_sorted(pages[0].frames.begin(), pages[0].frames.end(),
                               [](const PlacedFrame& a, const PlacedFrame& b) { return a.name < b.name; }));
    for (std::size_t i = 0; i < std::size(sprites); ++i) {
        const auto& [page, frame] = found.at(sprites[i].name);
        ASSERT_EQ(frame.width, pictures[i].width);
        // Corners and the padding beside them: the picture's own colour.
        for (const auto [x, y] : {std::pair{frame.x, frame.y}, std::pair{frame.x + frame.width - 1, frame.y},
                                  std::pair{frame.x - kAtlasPadding, frame.y + frame.height + kAtlasPadding - 1}}) {
            const std::uint8_t* p = &page->rgba[(static_cast<std::size_t>(y) * page->width + x) * 4];
            EXPECT_EQ(p[0], i + 1) << sprites[i].name << " at " << x << "," << y;
            EXPECT_EQ(p[3], 255);
        }
    }
}

/// A page is as large as its frames need, in steps that keep the first halvings of its mip chain
/// exact, and not the next power of two: the room left over would be held as texture for nothing.
TEST(AtlasPacker, PagesEndAtTheStepAfterTheirFrames) {
    const struct {
        int width, height;
        int pageWidth, pageHeight;
    } cases[] = {
        {10, 10, 64, 64},        // 14 px with the padding
        {60, 60, 64, 64},        // exactly one step
        {61, 200, 128, 256},     // one pixel past a step, and 204 rows
        {2000, 300, 2048, 320},  // a strip of creature pieces: 320 rows, where a power of two took 512
    };
    for (const auto& c : cases) {
        const Picture picture = Plain(c.width, c.height, 1);
        const AtlasSprite sprite{"a", &picture};
        const std::vector<AtlasPage> pages = PackAtlas(std::span(&sprite, 1));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].width, c.pageWidth) << c.width << "x" << c.height;
        EXPECT_EQ(pages[0].height, c.pageHeight) << c.width << "x" << c.height;
        EXPECT_EQ(pages[0].rgba.size(), static_cast<std::size_t>(c.pageWidth) * c.pageHeight * 4);
    }
}

}  // namespace
}  // namespace torv::pack
