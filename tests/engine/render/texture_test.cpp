#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/gl.h"
#include "engine/window/window.h"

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

/// Each level of an uploaded texture as the driver holds it, rows in the order they were given.
std::vector<std::vector<std::uint8_t>> ReadLevels(const Texture& texture) {
    std::vector<std::vector<std::uint8_t>> levels;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glm::ivec2 size = texture.GetSize();
    for (int level = 0; level < texture.GetLevelCount(); ++level) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.GetHandle(), level);
        auto& rows = levels.emplace_back(static_cast<std::size_t>(size.x) * size.y * 4);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        size = glm::max(size / 2, glm::ivec2(1));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return levels;
}

/// Pixels that differ from their neighbours everywhere, so that a texel read from the wrong place,
/// or after it was written over, shows.
std::vector<std::uint8_t> Noise(glm::ivec2 size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * size.y * 4);
    std::uint32_t state = 12345;
    for (auto& byte : rgba) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return rgba;
}

/// The whole chain made from a picture on the CPU, level by level.
std::vector<std::vector<std::uint8_t>> Chain(std::span<const std::uint8_t> picture, glm::ivec2 size) {
    std::vector<std::vector<std::uint8_t>> levels{{picture.begin(), picture.end()}};
    while (size != glm::ivec2(1)) {
        const glm::ivec2 below = glm::max(size / 2, glm::ivec2(1));
        std::vector<std::uint8_t> next;
        NextMipLevel(levels.back(), size, next, below);
        levels.push_back(std::move(next));
        size = below;
    }
    return levels;
}

/// Each level of an upload is made over the one above in the picture's own bytes: what the driver
/// ends with is the chain `NextMipLevel` makes level by level into bytes of its own, whether the
/// sides halve exactly or not, and the picture's own copy is let go unless it is to be kept.
TEST(TextureUpload, GivesTheDriverTheChainMadeFromTheWholePicture) {
    std::string error;
    auto window = Window::Open({{16, 16}, true, false, "texture test"}, error);
    ASSERT_NE(window, nullptr) << error;
    const struct {
        const char* what;
        glm::ivec2 size;
        bool keep;
    } cases[] = {
        {"sides that halve exactly", {1024, 1030}, false},
        {"an odd side at the top", {1000, 1031}, false},
        {"one column: rows no narrower below", {1, 300}, false},
        {"one row", {301, 1}, false},
        {"kept for a new context", {600, 901}, true},
        {"a single pixel", {1, 1}, false},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> picture = Noise(c.size);
        const auto texture = c.keep ? Texture::FromRgba(c.what, c.size, picture, true)
                                    : Texture::FromPremultipliedRgba(c.what, c.size, picture);
        // What it holds: premultiplied on the way in when taken in straight.
        const std::vector<std::uint8_t> held(texture->GetPixels().begin(), texture->GetPixels().end());
        const auto expected = Chain(held, c.size);
        texture->Bind();
        const auto levels = ReadLevels(*texture);
        ASSERT_EQ(levels.size(), expected.size()) << c.what;
        for (std::size_t level = 0; level < levels.size(); ++level)
            EXPECT_TRUE(levels[level] == expected[level]) << c.what << ", level " << level;
        if (c.keep)
            EXPECT_TRUE(std::equal(held.begin(), held.end(), texture->GetPixels().begin(), texture->GetPixels().end()))
                << c.what;
        else
            EXPECT_TRUE(texture->GetPixels().empty()) << c.what;
    }
}

}  // namespace
}  // namespace torv
