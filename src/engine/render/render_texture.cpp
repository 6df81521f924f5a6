#include "engine/render/render_texture.h"

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/texture.h"

namespace torv {

RenderTexture::RenderTexture(std::string name, glm::ivec2 size) : _size(glm::max(size, glm::ivec2(1))) {
    GLuint colour = 0, framebuffer = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _size.x, _size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
    for (int y = 0; y < _size.y; ++y) std::memcpy(&flipped[y * stride], &rows[(_size.y - 1 - y) * stride], stride);
    return flipped;
}

bool RenderTexture::IsWhollyOpaque() const {
    constexpr int kRowsAtOnce = 64;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(_size.x) * kRowsAtOnce * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    bool opaque = true;
    for (int y = 0; y < _size.y && opaque; y += kRowsAtOnce) {
        const int count = std::min(kRowsAtOnce, _size.y - y);
        glReadPixels(0, y, _size.x, count, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        const std::size_t bytes = static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(count) * 4;
        for (std::size_t i = 3; i < bytes && opaque; i += 4) opaque = rows[i] == 255;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return opaque;
}

}  // namespace torv
