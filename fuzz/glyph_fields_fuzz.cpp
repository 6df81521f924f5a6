// Feeds damaged sets of glyph fields to their reader: whatever it takes must be found again
// with rows of the size it claims, and nothing it refuses may stay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/text/glyph_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torv;
    const std::span<const std::uint8_t> bytes(data, size);
    const bool taken = GlyphFields::Add("fuzz", bytes).empty();
    // The first glyph named, when the input is long enough to name one.
    if (size >= 32) {
        const std::uint64_t hash = std::uint64_t{data[16]} | std::uint64_t{data[17]} << 8 |
                                   std::uint64_t{data[18]} << 16 | std::uint64_t{data[19]} << 24 |
                                   std::uint64_t{data[20]} << 32 | std::uint64_t{data[21]} << 40 |
                                   std::uint64_t{data[22]} << 48 | std::uint64_t{data[23]} << 56;
        const std::uint32_t glyph = std::uint32_t{data[28]} | std::uint32_t{data[29]} << 8 |
                                    std::uint32_t{data[30]} << 16 | std::uint32_t{data[31]} << 24;
        if (const GlyphField* field = GlyphFields::Find(hash, glyph)) {
            if (!taken) std::abort();
            if (field->rows.size() != static_cast<std::size_t>(field->width) * static_cast<std::size_t>(field->height))
                std::abort();
        }
    }
    GlyphFields::Remove("fuzz");
    return 0;
}
