#include "engine/assets/png_image.h"

// The decoder stays private to this file, so that other parts of the engine may link their own.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma clang diagnostic pop

namespace torv {

std::string DecodePng(std::span<const std::uint8_t> png, PixelImage& out) {
    constexpr int kChannels = 4;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, kChannels);
    if (!pixels) return std::string("not a readable PNG: ") + stbi_failure_reason();
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * kChannels);
    stbi_image_free(pixels);
    return {};
}

}  // namespace torv
