/*
 * Owns an offscreen colour texture and the framebuffer that draws into it. The constructor builds
 * both, then wraps the texture and describes it as a sprite frame; Bind points drawing at it, and
 * the two readers copy pixels back. Each reader leaves the default framebuffer bound, whichever
 * was bound before, while Bind leaves its own in place for the caller to undo.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/texture.h"

namespace torv {

// Each side is raised to at least 1, so a size of (0, 5) becomes (1, 5).
RenderTexture::RenderTexture(std::string name, glm::ivec2 size) : _size(glm::max(size, glm::ivec2(1))) {
    GLuint colour = 0, framebuffer = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _size.x, _size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is only level 0: the default minifying filter expects a mip chain and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render texture {}: {}x{} is not a complete target", name, _size.x, _size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _colour = colour;
    _framebuffer = framebuffer;
    _texture = Texture::Wrap(name, _size, colour);
    // The target's rows run bottom up, so the frame's top-left is at v = 1.
    _frame = SpriteFrame{std::move(name), _texture.get(), {0, 1}, {1, 0}, glm::vec2(_size), {0.5f, 0.5f}, {0, 0, 0, 0}};
}

RenderTexture::~RenderTexture() {
    GLuint framebuffer = _framebuffer, colour = _colour;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
}

void RenderTexture::Bind() const {
    _texture->MarkContentChanged();  // whatever is drawn next lands in it
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

std::vector<std::uint8_t> RenderTexture::ReadPixels() const {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(_size.x) * _size.y * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom up; callers get the usual top-first rows.
    const std::size_t stride = static_cast<std::size_t>(_size.x) * 4;
    std::vector<std::uint8_t> flipped(rows.size());
    // With 2x3 pixels the stride is 8, and row 0 is copied from byte 16, the last row read.
    for (int y = 0; y < _size.y; ++y) std::memcpy(&flipped[y * stride], &rows[(_size.y - 1 - y) * stride], stride);
    return flipped;
}

std::vector<std::uint8_t> RenderTexture::OpaqueCells(int cell) const {
    cell = std::max(cell, 1);
    // Rounded up, so that a partial cell at the right or top counts: 100x70 pixels in cells of 32
    // give a 4x3 grid.
    const glm::ivec2 grid = (_size + (cell - 1)) / cell;
    std::vector<std::uint8_t> opaque(static_cast<std::size_t>(grid.x) * static_cast<std::size_t>(grid.y), 1);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(cell) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int band = 0; band < grid.y; ++band) {
        // The top band may be short: at height 70 with cells of 32, band 2 has 70 - 64 = 6 rows.
        const int count = std::min(cell, _size.y - band * cell);
        glReadPixels(0, band * cell, _size.x, count, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // A cell is opaque when the alpha of every pixel in it, the last byte of each four, is 255.
        for (int c = 0; c < grid.x; ++c) {
            const int from = c * cell, to = std::min(from + cell, _size.x);
            // Stays 255 only while each alpha ANDed in is 255; a single 254 turns it into 254.
            std::uint8_t all = 255;
            for (int y = 0; y < count; ++y) {
                const std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * _size.x * 4;
                for (int x = from; x < to; ++x) all &= row[x * 4 + 3];
            }
            if (all != 255) opaque[static_cast<std::size_t>(band) * grid.x + c] = 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Left bottom row first, unlike ReadPixels: the renderer pairs these by index with cells it
    // counts from the bottom of the view.
    return opaque;
}

}  // namespace torv
