#include "engine/render/texture.h"

#include <algorithm>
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
        glTexStorage2D(GL_TEXTURE_2D, GetLevelCount(), GL_RGBA8, _size.x, _size.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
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
