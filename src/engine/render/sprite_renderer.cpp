#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

constexpr float kPixelsPerUnit = 100;
/// Pictures that cover fewer screen pixels than this are drawn as one quad: the box around what
/// they show.
constexpr float kOutlineFromPixels = 64 * 64;
/// How much a rasteriser's measure of a texel's footprint may exceed the longer of a picture's
/// two scales: the sum of a rotated picture's two components is at most 1.42 times it.
constexpr float kFootprintSlack = 1.5f;

void SpriteRenderer::Describe(ComponentFields<SpriteRenderer>& fields) {
    fields.Field("sprite", &SpriteRenderer::_sprite)
        .Field("color", &SpriteRenderer::_color)
        .Field("flipX", &SpriteRenderer::_flipX)
        .Field("flipY", &SpriteRenderer::_flipY)
        .Field("material", &SpriteRenderer::_material)
        .Field("sortingOrder", static_cast<int SpriteRenderer::*>(&SpriteRenderer::_sortingOrder))
        .Field("hue", &SpriteRenderer::_hue)
        .Field("saturation", &SpriteRenderer::_saturation)
        .Field("value", &SpriteRenderer::_value);
}

void SpriteRenderer::SetSprite(std::string_view name) {
    if (name == _sprite) return;
    _sprite = std::string(name);
    _frame = nullptr;  // looked up again on the next draw
    _dirty = true;
    if (Node* node = GetNodeRef().Get()) node->MarkSubtreeChanged();  // a new size
}

void SpriteRenderer::SetColor(const Color& color) {
    const Color32 wanted = ToColor32(color);
    if (wanted == _color) return;
    _color = wanted;
    _dirty = true;
    MarkLookChanged();
}

void SpriteRenderer::SetFlip(bool x, bool y) {
    if (x == _flipX && y == _flipY) return;
    _flipX = x;
    _flipY = y;
    _dirty = true;
    MarkLookChanged();
}

void SpriteRenderer::SetMaterial(Material material) {
    if (material == _material) return;
    _material = material;
    _dirty = true;  // the vertices carry the material's parameters
    MarkLookChanged();
}

void SpriteRenderer::SetHsvShift(float hueDegrees, float saturation, float value) {
    if (hueDegrees == _hue && saturation == _saturation && value == _value) return;
    _hue = hueDegrees;
    _saturation = saturation;
    _value = value;
    _dirty = true;
    MarkLookChanged();
}

const SpriteFrame& SpriteRenderer::Frame() const {
    if (!_frame || _framesVersion != Sprites::GetVersion()) {
        _frame = &Sprites::Get(_sprite);
        _framesVersion = Sprites::GetVersion();
        _dirty = true;
    }
    return *_frame;
}

glm::vec2 SpriteRenderer::GetSize() const {
    return Frame().size / kPixelsPerUnit;
}

void SpriteRenderer::Refresh() const {
    const SpriteFrame& frame = Frame();
    const Node& node = GetNode();
    const std::uint32_t version = node.GetTransformVersion();
    // Fields set by templates bypass the setters, so the look is compared too.
    if (!_dirty && version == _transformVersion && _builtFor == &node && _quad[0].color == _color) return;
    _transformVersion = version;
    _builtFor = &node;
    _dirty = false;
    _boxPixelsPerUnit = 0;

    const glm::vec2 size = frame.size / kPixelsPerUnit;
    const glm::vec2 lo = -frame.pivot * size;
    const glm::mat4& world = node.GetWorldMatrix();
    // uvMin is the frame's top-left: the frame's bottom takes uvMax.y.
    const glm::vec2 uvBottomLeft(frame.uvMin.x, frame.uvMax.y), uvSpan = frame.uvMax - frame.uvMin;
    const SpriteOutline& outline = frame.outline;
    _opaque = outline.opaque && _color.a == 255 &&
              (_material == Material::Default || _material == Material::Grey || _material == Material::HsvShift);
    const auto place = [&](glm::vec2 c, Vertex& v) {
        // A flipped picture is mirrored in its rectangle, and so is the outline it shows.
        const glm::vec2 at(_flipX ? 1 - c.x : c.x, _flipY ? 1 - c.y : c.y);
        const glm::vec2 p(world * glm::vec4(lo + at * size, 0, 1));
        v = Vertex{p, {uvBottomLeft.x + c.x * uvSpan.x, uvBottomLeft.y - c.y * uvSpan.y}, _color};
        if (_material == Material::HsvShift) torv::SetHsvShift(v, _hue, _saturation, _value);
    };
    const std::array<glm::vec2, 4> rectangle = SpriteOutline{}.Quad(0);
    _boundsMin = glm::vec2(1e30f);
    _boundsMax = glm::vec2(-1e30f);
    for (std::size_t i = 0; i < 4; ++i) {
        place(rectangle[i], _quad[i]);
        _boundsMin = glm::min(_boundsMin, _quad[i].position);
        _boundsMax = glm::max(_boundsMax, _quad[i].position);
    }
}

void SpriteRenderer::Emit(DrawList& list, const DrawKey& key) {
    Refresh();
    if (_color.a == 0) return;
    const glm::vec2 onScreen = (_boundsMax - _boundsMin) * list.GetPixelsPerUnit();
    const bool large = onScreen.x * onScreen.y >= kOutlineFromPixels;
    // Shown near its own size, the picture's filtered edges stay close to its visible pixels.
    const bool close = large && _frame->closeOutline.count >= 3 && _frame->texture && [&] {
        const int level =
            SampledMipLevel(_quad, glm::vec2(_frame->texture->GetSize()), glm::vec2(list.GetPixelsPerUnit()));
        return level >= 0 && level <= kCloseOutlineLevel;
    }();
    const SpriteOutline& outline = close ? _frame->closeOutline : _frame->outline;
    if (outline.count < 3 || !large) {
        list.AddQuads(key, _frame->texture, _material, ShownBox(list.GetPixelsPerUnit()), _opaque);
        return;
    }
    // The rectangle's corners are the frame's (0, 0), (1, 0), (1, 1) and (0, 1), flips included,
    // and both position and texture follow the frame's coordinates linearly.
    const Vertex& origin = _quad[0];
    const glm::vec2 alongX = _quad[1].position - origin.position, alongY = _quad[3].position - origin.position;
    const glm::vec2 uvX = _quad[1].uv - origin.uv, uvY = _quad[3].uv - origin.uv;
    std::array<Vertex, (SpriteOutline::kMaxPoints - 1) / 2 * 4> quads;
    const std::size_t count = outline.QuadCount();
    for (std::size_t q = 0; q < count; ++q) {
        const std::array<glm::vec2, 4> corners = outline.Quad(q);
        for (std::size_t i = 0; i < 4; ++i) {
            Vertex& v = quads[q * 4 + i];
            v = origin;
            v.position += corners[i].x * alongX + corners[i].y * alongY;
            v.uv += corners[i].x * uvX + corners[i].y * uvY;
        }
    }
    list.AddQuads(key, _frame->texture, _material, std::span<const Vertex>(quads.data(), count * 4), _opaque);
}

const std::array<Vertex, 4>& SpriteRenderer::ShownBox(float pixelsPerUnit) const {
    const SpriteOutline& outline = _frame->outline;
    const bool whole = outline.shownMin == glm::vec2(0) && outline.shownMax == glm::vec2(1);
    if (whole || !_frame->texture || !(pixelsPerUnit > 0)) return _quad;
    if (_boxPixelsPerUnit == pixelsPerUnit) return _box;
    _boxPixelsPerUnit = pixelsPerUnit;
    // Texels of the frame's first level per screen pixel, along its sides as drawn.
    const Vertex& origin = _quad[0];
    const glm::vec2 alongX = _quad[1].position - origin.position, alongY = _quad[3].position - origin.position;
    const glm::vec2 texels = glm::abs(_frame->uvMax - _frame->uvMin) * glm::vec2(_frame->texture->GetSize());
    const float lengthX = glm::length(alongX) * pixelsPerUnit, lengthY = glm::length(alongY) * pixelsPerUnit;
    if (!(lengthX > 0 && lengthY > 0)) return _box = _quad;
    const float footprint = std::max(texels.x / lengthX, texels.y / lengthY) * kFootprintSlack;
    // A texel of mip level n averages 2^n first-level texels, and filtering reaches one texel of
    // its level further: past twice that, every level up to n samples nothing but transparency.
    float margin = 2;
    while (margin < 2 * footprint) margin *= 2;
    const glm::vec2 lo = glm::max(outline.shownMin - margin / texels, glm::vec2(0));
    const glm::vec2 hi = glm::min(outline.shownMax + margin / texels, glm::vec2(1));
    const glm::vec2 uvX = _quad[1].uv - origin.uv, uvY = _quad[3].uv - origin.uv;
    const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (std::size_t i = 0; i < 4; ++i) {
        Vertex& v = _box[i];
        v = origin;
        v.position += corners[i].x * alongX + corners[i].y * alongY;
        v.uv += corners[i].x * uvX + corners[i].y * uvY;
    }
    return _box;
}

bool SpriteRenderer::GetBounds(glm::vec2& min, glm::vec2& max) const {
    Refresh();
    min = _boundsMin;
    max = _boundsMax;
    return true;
}

void RegisterRenderComponents() {
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    ComponentTypes::Register<LineRenderer>("LineRenderer");
}

}  // namespace torv
