#pragma once
/// A typeface loaded from bytes, shaped with HarfBuzz and drawn from distance-field glyphs.
/// A font may name a fallback for characters it lacks (Chinese falls back to a CJK face).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torv {

class Font {
public:
    /// The em size in pixels at which glyphs are shaped and rasterised; layouts scale from it.
    static constexpr float kBaseSize = 48;

    /// A font from the bytes of an OpenType or TrueType file (face `index` of a collection).
    /// Null, with the reason in `error`, when FreeType cannot read them.
    static std::unique_ptr<Font> FromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string& error,
                                           int index = 0);
    /// The same from a font file, read in place: only the parts FreeType looks at are in memory.
    static std::unique_ptr<Font> FromFile(std::string name, const std::string& path, std::string& error, int index = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& GetName() const { return _name; }
    void SetFallback(const Font* fallback) { _fallback = fallback; }
    const Font* GetFallback() const { return _fallback; }

    bool HasGlyph(char32_t codepoint) const;
    /// The face's glyph for a character, 0 when it has none.
    std::uint32_t GlyphIndex(char32_t codepoint) const;
    /// Distance from the baseline up to the top of tall letters, and down (negative) to the
    /// bottom of descenders, at the base size in pixels.
    float GetAscender() const { return _ascender; }
    float GetDescender() const { return _descender; }

    /// The FreeType face and HarfBuzz font, for the text layer's own sources.
    void* GetFace() const { return _face; }
    /// A hash of the font file's bytes: what glyph fields made ahead of time are matched by.
    std::uint64_t GetHash() const { return _hash; }
    static std::uint64_t HashOf(std::span<const std::uint8_t> bytes);
    void* GetShaper() const { return _shaper; }

private:
    Font() = default;
    static std::unique_ptr<Font> FromData(std::string name, std::span<const std::uint8_t> data,
                                          std::shared_ptr<const void> owner, std::string& error, int index);

    std::string _name;
    // FreeType reads from these for the font's whole life; `_owner` holds them.
    std::span<const std::uint8_t> _data;
    std::shared_ptr<const void> _owner;
    void* _face = nullptr;
    void* _shaper = nullptr;
    const Font* _fallback = nullptr;
    float _ascender = 0, _descender = 0;
    std::uint64_t _hash = 0;
};

/// Fonts by name. "Dosis" (Dosis ExtraBold) is the game's face, with "CJK" as its fallback.
class Fonts {
public:
    static void Add(std::unique_ptr<Font> font);
    static const Font* Find(std::string_view name);
    /// The game's face; loaded from the system's font folders on first use when no bundle
    /// supplied it. Null only when neither is there.
    static const Font* Default();
    /// Forgets every font (tests, shutdown).
    static void Clear();
};

}  // namespace torv
