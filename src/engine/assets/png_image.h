#pragma once
/// PNG pictures as straight-alpha RGBA pixels, rows from the top.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace torv {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
};

/// Decodes a PNG; returns an error text, empty on success. Safe on any thread.
std::string DecodePng(std::span<const std::uint8_t> png, PixelImage& out);

}  // namespace torv
