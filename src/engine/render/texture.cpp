#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace torv {

namespace {

/// Every live texture, in creation order, for the asset list.
std::vector<const Texture*>& Live() {
    // Never destroyed: textures held by other statics may outlive any static of ours.
    static auto* live = new std::vector<const Texture*>();
    return *live;
}

/// Counts GL contexts, so that names from an ended one are never used.
std::uint32_t gContextGeneration = 1;

/// The last content stamp handed out, for all textures together.
std::uint64_t gContentStamps = 0;

int BytesPerPixel(Texture::Format format) {
    return format == Texture::Format::Rgba ? 4 : 1;
}

}  // namespace

void PremultiplyAlpha(std::span<std::uint8_t> rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

namespace {

/// The level below `from` into `to`, which may be `from` itself when each side halves or, at one
/// texel, stays: each new row is then written over rows already read (a new row reads rows from
/// twice its own index on), and within the first row each texel over texels already read.
void MakeNextMipLevel(const std::uint8_t* from, glm::ivec2 fromSize, std::uint8_t* to, glm::ivec2 toSize) {
    const auto texel = [&](int x, int y) { return from + (static_cast<std::size_t>(y) * fromSize.x + x) * 4; };
    if (fromSize.x == 2 * toSize.x && fromSize.y == 2 * toSize.y) {
        for (int y = 0; y < toSize.y; ++y) {
            const std::uint8_t* top = texel(0, 2 * y);
            const std::uint8_t* bottom = texel(0, 2 * y + 1);
            std::uint8_t* out = to + static_cast<std::size_t>(y) * toSize.x * 4;
            for (int i = 0; i < toSize.x * 4; ++i) {
                const int c = i % 4, x = (i / 4) * 8 + c;
                out[i] = static_cast<std::uint8_t>((top[x] + top[x + 4] + bottom[x] + bottom[x + 4] + 2) / 4);
            }
        }
        return;
    }
    // Where a linear filter samples, for each new column or row: the first texel and the weight of the next.
    struct Tap {
        int at, next;
        float weight;
    };
    const auto taps = [](int fromSide, int toSide) {
        std::vector<Tap> out(static_cast<std::size_t>(toSide));
        for (int i = 0; i < toSide; ++i) {
            const float centre =
                (static_cast<float>(i) + 0.5F) * static_cast<float>(fromSide) / static_cast<float>(toSide) - 0.5F;
            const float first = std::floor(centre);
            const int at = static_cast<int>(first);
            out[static_cast<std::size_t>(i)] = {std::clamp(at, 0, fromSide - 1), std::clamp(at + 1, 0, fromSide - 1),
                                                centre - first};
        }
        return out;
    };
    const std::vector<Tap> columns = taps(fromSize.x, toSize.x), rows = taps(fromSize.y, toSize.y);
    std::uint8_t* out = to;
    for (const Tap& row : rows)
        for (const Tap& column : columns)
            for (int c = 0; c < 4; ++c) {
                const auto mix = [&](int y) {
                    return static_cast<float>(texel(column.at, y)[c]) * (1 - column.weight) +
                           static_cast<float>(texel(column.next, y)[c]) * column.weight;
                };
                const float value = mix(row.at) * (1 - row.weight) + mix(row.next) * row.weight;
                *out++ = static_cast<std::uint8_t>(std::clamp(value + 0.5F, 0.F, 255.F));
            }
}

}  // namespace

void NextMipLevel(std::span<const std::uint8_t> from, glm::ivec2 fromSize, std::vector<std::uint8_t>& to,
                  glm::ivec2 toSize) {
    to.resize(static_cast<std::size_t>(toSize.x) * toSize.y * 4);
    MakeNextMipLevel(from.data(), fromSize, to.data(), toSize);
}

Texture::Texture(std::string name, glm::ivec2 size, Format format)
    : _name(std::move(name)), _size(glm::max(size, glm::ivec2(0))), _format(format), _contentStamp(++gContentStamps) {
    Live().push_back(this);
}

void Texture::MarkContentChanged() const {
    _contentStamp = ++gContentStamps;
}

Texture::~Texture() {
    ReleaseGpu();
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::unique_ptr<Texture> Texture::FromRgba(std::string name, glm::ivec2 size, std::span<const std::uint8_t> rgba,
                                           bool keepPixels) {
    auto texture = std::unique_ptr<Texture>(new Texture(std::move(name), size, Format::Rgba));
    texture->_keepPixels = keepPixels;
    const std::size_t expected = static_cast<std::size_t>(texture->_size.x) * texture->_size.y * 4;
    texture->_pixels.assign(expected, 0);
    if (rgba.size() < expected) {
        Log::Error("texture {}: {} bytes for {}x{} pixels", texture->_name, rgba.size(), size.x, size.y);
    } else {
        std::memcpy(texture->_pixels.data(), rgba.data(), expected);
    }
    PremultiplyAlpha(texture->_pixels);
    return texture;
}

std::unique_ptr<Texture> Texture::FromPremultipliedRgba(std::string name, glm::ivec2 size,
                                                        std::vector<std::uint8_t> premultiplied) {
    auto texture = std::unique_ptr<Texture>(new Texture(std::move(name), size, Format::Rgba));
    const std::size_t expected = static_cast<std::size_t>(texture->_size.x) * texture->_size.y * 4;
    if (premultiplied.size() != expected) {
        Log::Error("texture {}: {} bytes for {}x{} pixels", texture->_name, premultiplied.size(), size.x, size.y);
        premultiplied.resize(expected);
    }
    texture->_pixels = std::move(premultiplied);
    return texture;
}

std::unique_ptr<Texture> Texture::Single(std::string name, glm::ivec2 size) {
    auto texture = std::unique_ptr<Texture>(new Texture(std::move(name), size, Format::Single));
    texture->_pixels.assign(static_cast<std::size_t>(texture->_size.x) * texture->_size.y, 0);
    return texture;
}

std::unique_ptr<Texture> Texture::Wrap(std::string name, glm::ivec2 size, std::uint32_t handle) {
    auto texture = std::unique_ptr<Texture>(new Texture(std::move(name), size, Format::Rgba));
    texture->_handle = handle;
    texture->_dirty = false;
    texture->_owned = false;
    texture->_generation = gContextGeneration;
    return texture;
}

const Texture& Texture::White() {
    static const std::uint8_t pixel[4] = {255, 255, 255, 255};
    static const std::unique_ptr<Texture> white = FromRgba("white", {1, 1}, pixel, true);
    return *white;
}

std::size_t Texture::GetByteSize() const {
    const std::size_t base = static_cast<std::size_t>(_size.x) * _size.y * BytesPerPixel(_format);
    // A full mip chain adds a third.
    return _format == Format::Rgba ? base + base / 3 : base;
}

void Texture::Write(glm::ivec2 at, glm::ivec2 size, std::span<const std::uint8_t> pixels) {
    if (_format != Format::Single || size.x <= 0 || size.y <= 0 || at.x < 0 || at.y < 0 || at.x + size.x > _size.x ||
        at.y + size.y > _size.y || pixels.size() < static_cast<std::size_t>(size.x) * size.y)
        return;
    for (int row = 0; row < size.y; ++row)
        std::memcpy(&_pixels[static_cast<std::size_t>(at.y + row) * _size.x + at.x],
                    &pixels[static_cast<std::size_t>(row) * size.x], size.x);
    _dirtyRowsBegin = _dirty ? std::min(_dirtyRowsBegin, at.y) : at.y;
    _dirtyRowsEnd = _dirty ? std::max(_dirtyRowsEnd, at.y + size.y) : at.y + size.y;
    _dirty = true;
    MarkContentChanged();
}

void Texture::Bind() const {
    Bind(kWholeChain);
}

void Texture::BindHandle() const {
    if (_handle && _generation != gContextGeneration) {
        _handle = 0;  // belonged to an ended context
        _dirty = _owned;
        MarkContentChanged();
    }
    if (_dirty) Upload();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _handle);
}

void Texture::Bind(int level) const {
    BindHandle();
    if (_format != Format::Rgba || !_owned || !_handle) return;
    level = std::clamp(level, kWholeChain, GetLevelCount() - 1);
    if (level == _sampledLevel) return;
    _sampledLevel = level;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::max(level, 0));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, level == kWholeChain ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

int Texture::GetLevelCount() const {
    if (_format != Format::Rgba || !_owned) return 1;
    int levels = 1;
    for (int side = std::max(_size.x, _size.y); side > 1; side /= 2) ++levels;
    return levels;
}

void Texture::OnContextLost() {
    ++gContextGeneration;
}

std::size_t Texture::LetPixelsGoUntilDrawn() {
    if (_handle || !_source || _keepPixels || _format != Format::Rgba || _pixels.empty()) return 0;
    const std::size_t bytes = _pixels.size();
    _pixels.clear();
    _pixels.shrink_to_fit();
    return bytes;
}

void Texture::Upload() const {
    const std::size_t expected = static_cast<std::size_t>(_size.x) * _size.y * BytesPerPixel(_format);
    if (_pixels.empty() && _source) _pixels = _source();
    _source = {};
    if (_pixels.size() != expected) _pixels.assign(expected, 0);  // lost with an ended context
    _generation = gContextGeneration;
    const bool freshName = !_handle;
    if (!_handle) {
        GLuint name = 0;
        glGenTextures(1, &name);
        _handle = name;
    }
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (_format == Format::Rgba) {
        // The whole chain is made at once: storage for level 0 alone would be dropped for a new one
        // when the chain is generated, and the driver would hold the picture twice for a moment.
        const int levels = GetLevelCount();
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, _size.x, _size.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
        // The chain is made here and not by the driver's own blit: a software driver compiles that
        // blit afresh for each shape of texture (sides a power of two or not), a tenth of a second each.
        // The driver takes the memory of the whole chain as the storage is made, while the picture is
        // still held here: each level below is made over the one above, in the picture's own bytes,
        // so that the upload holds no more than that from then on. A picture kept for a new context
        // makes its chain in bytes of its own.
        std::vector<std::uint8_t> own;
        std::uint8_t* chain = _pixels.data();
        glm::ivec2 size = _size;
        for (int level = 1; level < levels; ++level) {
            const glm::ivec2 below = glm::max(size / 2, glm::ivec2(1));
            if (level == 1 && _keepPixels) {
                NextMipLevel(_pixels, size, own, below);
                chain = own.data();
            } else {
                MakeNextMipLevel(chain, size, chain, below);
            }
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, below.x, below.y, GL_RGBA, GL_UNSIGNED_BYTE, chain);
            size = below;
        }
        // One mip level a sample: blending two levels costs a software rasteriser a third of a frame.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        _sampledLevel = kWholeChain;
        // Pictures never change after upload: the GPU copy is the only one kept.
        if (!_keepPixels) {
            _pixels.clear();
            _pixels.shrink_to_fit();
        }
    } else if (freshName) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _size.x, _size.y, 0, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    } else if (_dirtyRowsEnd > _dirtyRowsBegin) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _dirtyRowsBegin, _size.x, _dirtyRowsEnd - _dirtyRowsBegin, GL_RED,
                        GL_UNSIGNED_BYTE, &_pixels[static_cast<std::size_t>(_dirtyRowsBegin) * _size.x]);
    }
    _dirtyRowsBegin = _dirtyRowsEnd = 0;
    _dirty = false;
}

void Texture::ReleaseGpu() {
    if (_handle && _owned && _generation == gContextGeneration) {
        GLuint name = _handle;
        glDeleteTextures(1, &name);
    }
    _handle = 0;
    MarkContentChanged();
}

std::vector<Textures::Entry> Textures::List() {
    std::vector<Entry> out;
    for (const Texture* t : Live())
        out.push_back({t->GetName(), t->GetSize(), t->GetByteSize(), t->GetPixels().size()});
    return out;
}

bool Textures::IsLive(const Texture* texture) {
    const auto& live = Live();
    return std::find(live.begin(), live.end(), texture) != live.end();
}

std::size_t Textures::TotalBytes() {
    std::size_t total = 0;
    for (const Texture* t : Live()) total += t->GetByteSize();
    return total;
}

}  // namespace torv
