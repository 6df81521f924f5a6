#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace torv {
namespace {

std::vector<std::uint8_t> Grey(std::initializer_list<std::uint8_t> values) {
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t v : values) rgba.insert(rgba.end(), {v, v, v, v});
    return rgba;
}

struct MipCase {
    const char* what;
    glm::ivec2 from, to;
    std::vector<std::uint8_t> pixels, expected;
};

TEST(NextMipLevel, GivesWhatALinearFilterAtEachNewTexelsCentreGives) {
    const std::vector<MipCase> cases = {
        {"2 x 2 into one: their mean, rounded", {2, 2}, {1, 1}, Grey({0, 255, 100, 50}), Grey({101})},
        {"4 x 2 into 2 x 1: each half alone", {4, 2}, {2, 1}, Grey({10, 20, 200, 200, 30, 40, 0, 0}), Grey({25, 100})},
        {"an odd side: the middle texel of three", {3, 1}, {1, 1}, Grey({0, 90, 255}), Grey({90})},
        {"5 into 2: weighted by the distance to each new centre",
         {5, 1},
         {2, 1},
         Grey({0, 100, 200, 0, 40}),
         Grey({75, 10})},
        {"one column halves down its rows", {1, 2}, {1, 1}, Grey({40, 80}), Grey({60})},
    };
    for (const MipCase& c : cases) {
        std::vector<std::uint8_t> out{1, 2, 3};
        NextMipLevel(c.pixels, c.from, out, c.to);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(NextMipLevel, KeepsEachChannelApart) {
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0};
    std::vector<std::uint8_t> out;
    NextMipLevel(pixels, {2, 2}, out, {1, 1});
    EXPECT_EQ(out, (std::vector<std::uint8_t>{64, 64, 64, 191}));
}

}  // namespace
}  // namespace torv
