/*
 * Builds the quads of sprite and raw texture images in the rectangle's local space. `Populate`
 * looks the sprite's frame up by name, flips its v range, optionally fits the rectangle to the
 * frame's aspect and hands over to one of four builders: simple, sliced, straight fill or radial
 * fill. The builders share one convention: texture coordinates are cut in the same proportion as
 * positions, so a partly filled image is cropped and not squeezed.
 */
#include "engine/canvas/image.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/layout.h"
#include "engine/core/fault.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr float kQuarterTurn = 90.0f;
// Degrees in a radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.0f / 3.14159265358979f;

// Angles run counter-clockwise from the positive x axis. Origins without a case of their own start
// at the bottom.
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return 90;
        case FillOrigin::Left:
            return 180;
        default:
            return 270;  // bottom
    }
}
}  // namespace

void Image::Describe(ComponentFields<Image>& f) {
    DescribeGraphic(f);
    f.Field("sprite", &Image::_sprite)
        .Field("type", &Image::_type)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillClockwise", &Image::_fillClockwise)
        .Field("preserveAspect", &Image::_preserveAspect)
        .Field("fillCenter", &Image::_fillCenter);
}

void Image::Awake() {
    Graphic::Awake();
    // Catches names that were filled in through the described field and never passed `SetSprite`.
    // An empty name is legal and means no sprite.
    if (!_sprite.empty() && !Sprites::Find(_sprite)) Faults::Report("Image", "no sprite named " + _sprite);
}

void Image::SetSprite(std::string name) {
    // Setting the same name again costs nothing and does not dirty the layout, so it may be done
    // every frame.
    if (name == _sprite) return;
    _sprite = std::move(name);
    if (!_sprite.empty() && !Sprites::Find(_sprite)) Faults::Report("Image", "no sprite named " + _sprite);
    LayoutRebuilder::MarkDirty(GetNode());
}

const SpriteFrame* Image::GetFrame() const {
    return _sprite.empty() ? nullptr : Sprites::Find(_sprite);
}

const Texture* Image::GetTexture() const {
    const SpriteFrame* frame = GetFrame();
    return frame ? frame->texture : nullptr;
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

glm::vec2 Image::GetNativeSize() const {
    const SpriteFrame* frame = GetFrame();
    return frame ? frame->size : glm::vec2(0);
}

void Image::SetNativeSize() {
    // Without a frame the rectangle keeps its size, although `GetNativeSize` reports zero.
    if (const SpriteFrame* frame = GetFrame()) GetRectTransform().SetSize(frame->size);
}

void Image::Populate(std::vector<Vertex>& quads) {
    const SpriteFrame* frame = GetFrame();
    // An unknown name draws nothing, while an empty one goes on and draws a flat quad in the
    // image's colour.
    if (!_sprite.empty() && !frame) return;  // reported when set; nothing sensible to draw
    Rect r = GetRectTransform().GetRect();
    // Page coordinates run down the rows: the rectangle's bottom takes the frame's larger v.
    const glm::vec2 uvMin = frame ? glm::vec2(frame->uvMin.x, frame->uvMax.y) : glm::vec2(0);
    const glm::vec2 uvMax = frame ? glm::vec2(frame->uvMax.x, frame->uvMin.y) : glm::vec2(1);
    if (_preserveAspect && frame && _type != ImageType::Sliced && frame->size.x > 0 && frame->size.y > 0 &&
        r.size.x > 0 && r.size.y > 0) {
        // The smaller ratio makes the whole frame fit. A 100x50 frame in a 200x200 rectangle has
        // ratios 2 and 4, becomes 200x100 and is centred with 50 free above and below.
        const float scale = std::min(r.size.x / frame->size.x, r.size.y / frame->size.y);
        const glm::vec2 fitted = frame->size * scale;
        r = Rect{r.min + (r.size - fitted) * 0.5f, fitted};
    }
    switch (_type) {
        case ImageType::Simple:
            PopulateSimple(quads, r, uvMin, uvMax);
            break;
        case ImageType::Sliced:
            // Without borders there is nothing to keep unstretched, so one quad does.
            if (frame && frame->border != glm::vec4(0))
                PopulateSliced(quads, r, *frame, uvMin, uvMax);
            else
                PopulateSimple(quads, r, uvMin, uvMax);
            break;
        case ImageType::Filled:
            if (_fillMethod == FillMethod::Radial360)
                PopulateRadial(quads, r, uvMin, uvMax);
            else
                PopulateFilled(quads, r, uvMin, uvMax);
            break;
    }
}

void Image::PopulateSimple(std::vector<Vertex>& quads, const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax) {
    AddQuad(quads, r.min, r.Max(), uvMin, uvMax);
}

void Image::PopulateSliced(std::vector<Vertex>& quads, const Rect& r, const SpriteFrame& frame, glm::vec2 uvMin,
                           glm::vec2 uvMax) {
    // Borders keep their pixel size; when the rectangle is smaller than both borders together,
    // they shrink in proportion so that the corners meet.
    glm::vec2 lower{frame.border.x, frame.border.y}, upper{frame.border.z, frame.border.w};
    for (int axis = 0; axis < 2; ++axis) {
        const float both = lower[axis] + upper[axis];
        if (both > r.size[axis] && both > 0) {
            // Borders of 30 and 30 in a width of 40 shrink by 2/3 to 20 each. The middle column is
            // then empty and is skipped below.
            const float shrink = r.size[axis] / both;
            lower[axis] *= shrink;
            upper[axis] *= shrink;
        }
    }
    const glm::vec2 uvSpan = uvMax - uvMin;
    // At least 1, so that a frame without a size does not divide by zero.
    const glm::vec2 size = glm::max(frame.size, glm::vec2(1));
    const glm::vec2 pos[4] = {r.min, r.min + lower, r.Max() - upper, r.Max()};
    // Uses the unshrunk borders: in a small rectangle the corners show their full artwork scaled
    // down, not a part of it.
    const glm::vec2 uv[4] = {uvMin, uvMin + uvSpan * glm::vec2(frame.border.x, frame.border.y) / size,
                             uvMax - uvSpan * glm::vec2(frame.border.z, frame.border.w) / size, uvMax};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !_fillCenter) continue;
            const glm::vec2 min{pos[x].x, pos[y].y}, max{pos[x + 1].x, pos[y + 1].y};
            if (max.x <= min.x || max.y <= min.y) continue;
            AddQuad(quads, min, max, {uv[x].x, uv[y].y}, {uv[x + 1].x, uv[y + 1].y});
        }
}

void Image::PopulateFilled(std::vector<Vertex>& quads, const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax) {
    if (_fillAmount <= 0) return;
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    // One enum serves both axes, so the far end goes by `End`, `Top` or `Right`; other origins
    // fill from the left or bottom.
    const bool fromEnd =
        _fillOrigin == FillOrigin::End || _fillOrigin == FillOrigin::Top || _fillOrigin == FillOrigin::Right;
    glm::vec2 min = r.min, max = r.Max(), uv0 = uvMin, uv1 = uvMax;
    if (fromEnd) {
        // Filling a width of 200 to 0.25 from the end moves the left edge to 50 before the right
        // one; from the start, the right edge stops 50 after the left. The texture range moves by
        // the same share.
        min[axis] = max[axis] - r.size[axis] * _fillAmount;
        uv0[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * _fillAmount;
    } else {
        max[axis] = min[axis] + r.size[axis] * _fillAmount;
        uv1[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * _fillAmount;
    }
    AddQuad(quads, min, max, uv0, uv1);
}

void Image::PopulateRadial(std::vector<Vertex>& quads, const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax) {
    // The size must be positive because `vertex` divides by it.
    if (_fillAmount <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
    const glm::vec2 centre = r.Center(), half = r.size * 0.5f;
    // Where a ray from the centre leaves the rectangle: the nearer of the distances to the
    // vertical and horizontal edges. With halves of 100 and 50 at 45 degrees these are about 141
    // and 71, so the point is (50, 50) from the centre. A ray parallel to an edge gets a huge
    // distance, so the other one wins.
    const auto onEdge = [&](float degrees) {
        const glm::vec2 d{std::cos(degrees / kDegrees), std::sin(degrees / kDegrees)};
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    const Color32 color = GetVertexColor();
    const auto vertex = [&](glm::vec2 p) { return Vertex{p, uvMin + (p - r.min) / r.size * (uvMax - uvMin), color}; };
    // The swept arc, counter-clockwise from a0 to a1, cut along the four quadrants of the
    // rectangle; each piece is the centre, two points on the edge and the corner between them.
    const float start = StartAngle(_fillOrigin), sweep = _fillAmount * kFullTurn;
    // A clockwise fill is the same arc taken backwards, so the loop only handles rising angles.
    // From the top at 0.25, start and sweep are both 90, and the arc runs from 0 to 90, the top
    // right quarter.
    const float a0 = _fillClockwise ? start - sweep : start, a1 = a0 + sweep;
    const float cornerAngle = std::atan2(half.y, half.x) * kDegrees;
    const glm::vec2 corners[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    const float cornerAngles[4] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
    // The arc may leave the range of 0 to 360: a full clockwise turn from the right covers -360 to
    // 0, a full counter-clockwise one from the bottom 270 to 630. Trying each quadrant one turn
    // lower and higher finds those parts too.
    for (int q = 0; q < 4; ++q)
        for (float shift : {-kFullTurn, 0.0f, kFullTurn}) {
            const float q0 = q * kQuarterTurn + shift;
            const float lo = std::max(q0, a0), hi = std::min(q0 + kQuarterTurn, a1);
            if (hi <= lo) continue;
            const float corner = cornerAngles[q] + shift;
            // When the piece does not pass the rectangle's corner, the end point is used twice.
            // The quad collapses into a triangle but still has the four vertices that drawing
            // expects.
            const glm::vec2 third = (corner > lo && corner < hi) ? centre + corners[q] : onEdge(hi);
            quads.push_back(vertex(centre));
            quads.push_back(vertex(onEdge(lo)));
            quads.push_back(vertex(third));
            quads.push_back(vertex(onEdge(hi)));
        }
}

void RawImage::Describe(ComponentFields<RawImage>& f) {
    DescribeGraphic(f);
}

void RawImage::SetUvRect(glm::vec2 topLeft, glm::vec2 bottomRight) {
    _uvTopLeft = topLeft;
    _uvBottomRight = bottomRight;
}

void RawImage::Populate(std::vector<Vertex>& quads) {
    const Rect r = GetRectTransform().GetRect();
    // The v coordinates swap ends because they are given from the top left: the rectangle's bottom
    // takes the bottom right's v.
    AddQuad(quads, r.min, r.Max(), {_uvTopLeft.x, _uvBottomRight.y}, {_uvBottomRight.x, _uvTopLeft.y});
}

}  // namespace torv
