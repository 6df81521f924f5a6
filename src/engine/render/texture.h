#pragma once
/// Pictures on the GPU. Pixels are handed over as straight RGBA and kept premultiplied, so that
/// filtered edges blend without dark fringes. The upload waits for the first draw, so textures
/// can be made before the window opens (bundles, tests).
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torv {

class Texture {
public:
    enum class Format : std::uint8_t {
        Rgba,   // four bytes a pixel, premultiplied on the way in, mip-mapped
        Single  // one byte a pixel (glyph distance fields), no mip-maps
    };

    /// A texture from straight RGBA rows, top row first as in a PNG; `rgba` holds 4 * w * h bytes.
    /// Texture coordinates follow the bytes: (0, 0) is the top-left pixel, v runs down the rows.
    /// `keepPixels` keeps a CPU copy after upload, for textures that must survive a new context.
    static std::unique_ptr<Texture> FromRgba(std::string name, glm::ivec2 size, std::span<const std::uint8_t> rgba,
                                             bool keepPixels = false);
    /// The same from rows already premultiplied, taken over without a copy: pictures decoded and
    /// premultiplied off the main thread come this way.
    static std::unique_ptr<Texture> FromPremultipliedRgba(std::string name, glm::ivec2 size,
                                                          std::vector<std::uint8_t> premultiplied);
    /// Gives the premultiplied pixels again, for a picture whose pixels were let go before it was
    /// ever drawn; empty when it cannot.
    using PixelSource = std::function<std::vector<std::uint8_t>()>;
    /// A picture that is not drawn soon after it is made can let its pixels go and take them from
    /// `source` when it is first drawn (`LetPixelsGoUntilDrawn`).
    void SetPixelSource(PixelSource source) { _source = std::move(source); }
    /// Lets the pixels of a picture that was never uploaded go, when it has a source to take them
    /// from again. Returns the bytes let go.
    std::size_t LetPixelsGoUntilDrawn();
    /// An empty single-channel page that is filled with `Write`.
    static std::unique_ptr<Texture> Single(std::string name, glm::ivec2 size);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& GetName() const { return _name; }
    glm::ivec2 GetSize() const { return _size; }
    Format GetFormat() const { return _format; }
    /// GPU bytes, mip chain included: what the loaded-asset list shows.
    std::size_t GetByteSize() const;

    /// Copies rows into a single-channel page at `at` (top-left origin, as the bytes are laid out).
    void Write(glm::ivec2 at, glm::ivec2 size, std::span<const std::uint8_t> pixels);
    /// The bytes as kept on the CPU (premultiplied RGBA or single channel), empty once uploaded
    /// for RGBA textures.
    std::span<const std::uint8_t> GetPixels() const { return _pixels; }

    /// Uploads when needed and binds to texture unit 0, sampling the whole mip chain. Needs the
    /// GL context.
    void Bind() const;
    /// Binds as `Bind` does, sampling level `level` of the mip chain alone (bilinear), or the
    /// whole chain when `level` is kWholeChain. Where every pixel of a draw would pick the same
    /// level, sampling that level alone draws the same pixels and spares the per-pixel choice.
    static constexpr int kWholeChain = -1;
    void Bind(int level) const;
    /// Levels of the mip chain: 1 for textures without one.
    int GetLevelCount() const;
    /// The GL name, 0 before the first upload.
    std::uint32_t GetHandle() const { return _handle; }
    /// Changes whenever what the texture shows may have changed (written, uploaded, released, drawn
    /// into), and differs between any two textures: equal stamps mean the same texels.
    std::uint64_t GetContentStamp() const { return _contentStamp; }
    /// For targets drawn into by the GPU, which the texture cannot see.
    void MarkContentChanged() const;
    /// Drops the GL object (the context is going away); pixels are not kept for RGBA textures.
    void ReleaseGpu();
    /// Called when the GL context ends: every GL name becomes stale. Textures that still hold
    /// their pixels upload again in the next context; the others come back transparent.
    static void OnContextLost();

    /// One opaque white pixel, for lines and flat fills.
    static const Texture& White();

    /// Wraps a GL texture that something else owns (render targets).
    static std::unique_ptr<Texture> Wrap(std::string name, glm::ivec2 size, std::uint32_t handle);

private:
    Texture(std::string name, glm::ivec2 size, Format format);
    void BindHandle() const;
    void Upload() const;

    std::string _name;
    glm::ivec2 _size{0};
    Format _format = Format::Rgba;
    mutable std::vector<std::uint8_t> _pixels;
    mutable std::uint32_t _handle = 0;
    mutable bool _dirty = true;
    // Rows written since the last upload, so that a page of glyphs sends only what is new.
    mutable int _dirtyRowsBegin = 0, _dirtyRowsEnd = 0;
    mutable std::uint32_t _generation = 0;    // of the context that holds `_handle`
    mutable int _sampledLevel = kWholeChain;  // as last set on the GL object
    mutable std::uint64_t _contentStamp = 0;
    bool _owned = true;
    bool _keepPixels = false;
    mutable PixelSource _source;  // until the first upload
};

/// The textures that exist now, for the developer's asset list and leak checks.
class Textures {
public:
    struct Entry {
        std::string name;
        glm::ivec2 size;
        std::size_t bytes;
        /// Pixels held on the CPU: a picture waiting for its first draw, or one kept for a new context.
        std::size_t heldBytes = 0;
    };
    static std::vector<Entry> List();
    static std::size_t TotalBytes();
    /// Whether `texture` names a texture that exists now.
    static bool IsLive(const Texture* texture);
};

/// Multiplies colour by alpha in place (straight RGBA in, premultiplied out).
void PremultiplyAlpha(std::span<std::uint8_t> rgba);

/// The next level of an RGBA mip chain below `from`, as a linear filter sampled at each new texel's
/// centre gives it: the mean of 2 x 2 texels where a side halves exactly, weighted by distance
/// where it is odd. `to` is resized to `toSize`.
void NextMipLevel(std::span<const std::uint8_t> from, glm::ivec2 fromSize, std::vector<std::uint8_t>& to,
                  glm::ivec2 toSize);

}  // namespace torv
