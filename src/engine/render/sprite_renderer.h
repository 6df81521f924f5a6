#pragma once
/// A picture in world space: a sprite frame by name, placed by its node at 100 px to the unit
/// around the frame's pivot, tinted, flipped and drawn with one of the materials.
#include <string>
#include <string_view>

#include "engine/render/drawable.h"

namespace torv {

class SpriteRenderer : public Drawable, public Colorable {
public:
    static void Describe(ComponentFields<SpriteRenderer>& fields);

    const std::string& GetSprite() const { return _sprite; }
    void SetSprite(std::string_view name);

    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override;

    /// The frame's size in world units (before the node's scale).
    glm::vec2 GetSize() const;

    void Emit(DrawList& list, const DrawKey& key) override;

private:
    std::string _sprite;
    Color _color;
};

}  // namespace torv
