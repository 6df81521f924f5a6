#include "engine/render/sprite_renderer.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

constexpr float kPixelsPerUnit = 100;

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
    _color = ToColor32(color);
    _dirty = true;
}

void SpriteRenderer::SetFlip(bool x, bool y) {
    _flipX = x;
    _flipY = y;
    _dirty = true;
}

void SpriteRenderer::SetHsvShift(float hueDegrees, float saturation, float value) {
    _hue = hueDegrees;
    _saturation = saturation;
    _value = value;
    _dirty = true;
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

    const glm::vec2 size = frame.size / kPixelsPerUnit;
    const glm::vec2 lo = -frame.pivot * size, hi = lo + size;
    const glm::mat4& world = node.GetWorldMatrix();
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    // uvMin is the frame's top-left: the bottom corners take uvMax.y.
    float u0 = frame.uvMin.x, u1 = frame.uvMax.x, vBottom = frame.uvMax.y, vTop = frame.uvMin.y;
    if (_flipX) std::swap(u0, u1);
    if (_flipY) std::swap(vBottom, vTop);
    const glm::vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    _boundsMin = glm::vec2(1e30f);
    _boundsMax = glm::vec2(-1e30f);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p(world * glm::vec4(corners[i], 0, 1));
        Vertex& v = _quad[i];
        v = Vertex{p, uvs[i], _color};
        if (_material == Material::HsvShift) torv::SetHsvShift(v, _hue, _saturation, _value);
        _boundsMin = glm::min(_boundsMin, p);
        _boundsMax = glm::max(_boundsMax, p);
    }
}

void SpriteRenderer::Emit(DrawList& list, const DrawKey& key) {
    Refresh();
    if (_color.a == 0) return;
    list.AddQuad(key, _frame->texture, _material, _quad);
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
