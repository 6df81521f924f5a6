#pragma once
/// Atlas pages: pictures packed into cells of at most 2048 x 2048 with 2 px of padding, into which
/// each picture's edge pixels are repeated, so that filtering never reaches a neighbour. Two full
/// cells of one height share a page side by side: a bundle's pictures then draw from one texture,
/// and a draw call is not split wherever neighbours on the board come from different cells.
#include <span>
#include <string>
#include <vector>

#include "pack/svg_render.h"

namespace torv::pack {

inline constexpr int kAtlasPageSize = 2048;  // a cell's largest side
inline constexpr int kAtlasPadding = 2;
/// Cells a page holds side by side at most.
inline constexpr int kAtlasCellsPerPage = 2;
/// The last cell's sides are the room its frames take, rounded up to a multiple of this (full cells
/// keep powers of two): the first six halvings of its mip chain then give the texels a cell of a
/// power-of-two size would, and the empty rest of such a cell is neither stored nor uploaded.
inline constexpr int kAtlasSideStep = 64;

struct AtlasSprite {
    std::string name;
    const Picture* picture;
};

struct PlacedFrame {
    std::string name;
    int x, y, width, height;  // on the page, from its top left
    glm::vec2 pivot;
    glm::vec4 border;
};

struct AtlasPage {
    int width = 0, height = 0;  // powers of two, or for the last cell multiples of kAtlasSideStep
    std::vector<std::uint8_t> rgba;
    std::vector<PlacedFrame> frames;
};

/// Packs the sprites, largest first, into as few cells as they need, and the cells onto pages.
std::vector<AtlasPage> PackAtlas(std::span<const AtlasSprite> sprites);

/// The page's frame list as the engine reads it, naming the page's picture entry.
std::string DescribeAtlas(const AtlasPage& page, std::string_view pageEntry);

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace torv::pack
