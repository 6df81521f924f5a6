#pragma once
/// The part of a picture that shows. A software rasteriser shades every pixel of a quad, the empty
/// corners of a round or diamond-shaped picture too; drawing a tight convex polygon in place of the
/// picture's rectangle skips them. Traced once per frame, when its atlas page loads.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>

namespace torv {

struct SpriteOutline {
    /// Corners of a convex polygon, counter-clockwise, in 0..1 of the frame from its bottom left.
    /// None: draw the whole rectangle (it is no dearer, or nothing was traced).
    static constexpr std::size_t kMaxPoints = 8;
    std::array<glm::vec2, kMaxPoints> points{};
    std::uint8_t count = 0;
    /// Every pixel of the frame is fully opaque: it may be drawn without blending.
    bool opaque = false;
    /// The box of the pixels that show, without a margin, in 0..1 of the frame from its bottom
    /// left: the whole frame when nothing was traced or nothing shows.
    glm::vec2 shownMin{0}, shownMax{1};

    /// Quads the polygon is drawn with: a fan of four-corner pieces, at least one.
    std::size_t QuadCount() const { return count < 3 ? 1 : (count - 1) / 2; }
    /// The corners of quad `q` in drawing order (a triangle repeats its last corner).
    std::array<glm::vec2, 4> Quad(std::size_t q) const;
};

/// Pixels around the visible ones that the polygon still covers: filtered and mip-mapped edges
/// spread that far when the camera zooms out.
inline constexpr int kOutlineMargin = 10;
/// The margin where a picture samples its first two mip levels (shown at more than a third of its
/// size): a texel of the second level spans two pixels, and its filtered edge reaches at most two
/// pixels past the last visible one.
inline constexpr int kCloseOutlineMargin = 3;
/// The deepest mip level that the close margin holds for.
inline constexpr int kCloseOutlineLevel = 1;

/// Traces the frame `size` at `at` on a page of straight or premultiplied RGBA rows (top row first,
/// `pageWidth` pixels wide). A polygon is kept only when it saves a fair share of the rectangle.
SpriteOutline TraceOutline(std::span<const std::uint8_t> rgba, int pageWidth, glm::ivec2 at, glm::ivec2 size,
                           int margin = kOutlineMargin);

}  // namespace torv
