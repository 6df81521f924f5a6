#pragma once
/// An offscreen picture that the renderer can draw a subtree into, then show as a sprite frame
/// (portraits in slots, snapshots for transitions).
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace torv {

class Texture;

class RenderTexture {
public:
    /// Needs a current GL context.
    RenderTexture(std::string name, glm::ivec2 size);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    glm::ivec2 GetSize() const { return _size; }
    const Texture& GetTexture() const { return *_texture; }
    /// A frame showing the whole target, the right way up, at 100 px to the unit.
    const SpriteFrame& GetFrame() const { return _frame; }

    /// Binds the target for drawing and sets the viewport to all of it.
    void Bind() const;
    /// Premultiplied RGBA rows, top row first.
    std::vector<std::uint8_t> ReadPixels() const;
    /// Cut into squares of `cell` pixels from the bottom left, row by row: 1 for each whose pixels
    /// are all wholly opaque, else 0. Read back a band of rows at a time.
    std::vector<std::uint8_t> OpaqueCells(int cell) const;

private:
    glm::ivec2 _size;
    std::uint32_t _framebuffer = 0;
    std::uint32_t _colour = 0;
    std::unique_ptr<Texture> _texture;
    SpriteFrame _frame;
};

}  // namespace torv
