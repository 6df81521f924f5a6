#include "engine/assets/png_image.h"

#include <png.h>
#include <cstddef>
#include <cstdint>

namespace torv {

namespace {

/// The most bytes a picture may decode to. A header that claims more is damaged, and is refused
/// before anything is allocated.
constexpr std::uint64_t kMostBytes = std::uint64_t{1} << 31;

}  // namespace

std::string DecodePng(std::span<const std::uint8_t> png, PixelImage& out) {
    // Rows are decoded straight into the pixels that are kept, so that a picture is never held
    // twice while it decodes: the pages of several bundles decode side by side at the start.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png.empty() || png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
        std::string reason = png.empty() ? "no bytes" : image.message;
        png_image_free(&image);
        return "not a readable PNG: " + reason;
    }
    image.format = PNG_FORMAT_RGBA;
    const std::uint64_t bytes = std::uint64_t{image.width} * image.height * 4;
    if (image.width == 0 || image.height == 0 || bytes > kMostBytes) {
        png_image_free(&image);
        return "not a readable PNG: too large";
    }
    out.rgba.resize(static_cast<std::size_t>(bytes));
    if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
        std::string reason = image.message;
        png_image_free(&image);
        out.rgba.clear();
        return "not a readable PNG: " + reason;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return {};
}

}  // namespace torv
