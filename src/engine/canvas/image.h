#pragma once
/// A picture from the sprite atlases in a rectangle: stretched, nine-sliced (corners keep their
/// size) or filled part way (a bar, a clock face). Without a sprite it is a flat colour.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/core/enum.h"
#include "engine/render/sprite.h"

namespace torv {

TORV_ENUM(ImageType, std::uint8_t, Simple = 0, Sliced = 1, Filled = 2)
TORV_ENUM(FillMethod, std::uint8_t, Horizontal = 0, Vertical = 1, Radial360 = 2)
/// Where a fill starts: left or bottom for straight fills; bottom, right, top or left for radial.
TORV_ENUM(FillOrigin, std::uint8_t, Start = 0, End = 1, Bottom = 2, Right = 3, Top = 4, Left = 5)

class Image : public Graphic {
public:
    static void Describe(ComponentFields<Image>& fields);

    const std::string& GetSprite() const { return _sprite; }
    /// Shows the named sprite; an unknown name is a fault and shows nothing. "" clears it.
    void SetSprite(std::string name);
    /// The sprite's frame, or null while it is unknown.
    const SpriteFrame* GetFrame() const;

    ImageType GetType() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool IsFillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on) { _fillClockwise = on; }
    bool IsPreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    bool IsFillCenter() const { return _fillCenter; }
    void SetFillCenter(bool on) { _fillCenter = on; }

    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    /// The sprite's size in pixels, (0, 0) without one.
    glm::vec2 GetNativeSize() const;

    void Awake() override;

protected:
    void Populate(std::vector<Vertex>& quads) override;
    const Texture* GetTexture() const override;

private:
    void PopulateSimple(std::vector<Vertex>& quads, const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax);
    void PopulateSliced(std::vector<Vertex>& quads, const Rect& r, const SpriteFrame& frame, glm::vec2 uvMin,
                        glm::vec2 uvMax);
    void PopulateFilled(std::vector<Vertex>& quads, const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax);
    void PopulateRadial(std::vector<Vertex>& quads, const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax);

    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Start;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    bool _fillCenter = true;
};

/// A whole texture (or a part of it) in a rectangle: render targets, pictures made at run time.
/// The texture is not owned; whoever owns it clears it here before it goes.
class RawImage : public Graphic {
public:
    static void Describe(ComponentFields<RawImage>& fields);

    void SetTexture(const Texture* texture) { _texture = texture; }
    /// The part shown, in page coordinates: top left and bottom right.
    void SetUvRect(glm::vec2 topLeft, glm::vec2 bottomRight);

protected:
    void Populate(std::vector<Vertex>& quads) override;
    const Texture* GetTexture() const override { return _texture; }

private:
    const Texture* _texture = nullptr;
    glm::vec2 _uvTopLeft{0}, _uvBottomRight{1};
};

}  // namespace torv
