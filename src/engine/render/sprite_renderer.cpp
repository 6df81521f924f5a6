#include "engine/render/sprite_renderer.h"

namespace torv {

// TODO(render): the sprite's quad. Until it lands a sprite keeps its settings and draws nothing.
void SpriteRenderer::Describe(ComponentFields<SpriteRenderer>&) {}
void SpriteRenderer::SetSprite(std::string_view name) {
    _sprite = name;
}
void SpriteRenderer::SetColor(const Color& color) {
    _color = color;
}
glm::vec2 SpriteRenderer::GetSize() const {
    return {1, 1};
}
void SpriteRenderer::Emit(DrawList&, const DrawKey&) {}

}  // namespace torv
