#pragma once
/// Reveals a label's text two characters a step after a short delay, jumping over colour tags:
/// the talk dialog and the tutorial's texts type themselves out. The owning screen ticks it.
#include <string>
#include <string_view>

#include "engine/canvas/graphic.h"

namespace torv {
class Text;
}

namespace torv::ui {

class TypeWriterEffect : public VertexModifier {
public:
    static constexpr float StartDelaySecond = 0.3f;
    /// The shortest time between two reveal steps.
    static constexpr float CharsPerSecond = 0.008f;
    /// The character count assumed until the label has been measured.
    static constexpr int InitMaxPos = 5;
    static constexpr int PosAddOffset = 2;
    /// The look-ahead window in which colour tags are found.
    static constexpr int RichLength = 8;
    static constexpr std::string_view ColorStart = "color";
    static constexpr int ColorStarOffset = 14;
    static constexpr std::string_view ColorEnd = "/color";
    static constexpr int ColorEndOffset = 8;

    static void Describe(ComponentFields<TypeWriterEffect>& fields);

    /// Starts revealing the text on the label (set on the template, else the one on this node);
    /// an empty text stops the reveal where it is.
    void SetText(std::string_view text);
    void OnTick(float deltaTime);

    bool IsActive() const { return _isActive; }
    /// Characters revealed so far, colour tags included.
    int GetCurrentPos() const { return _currentPos; }
    void SetLabel(Ref<Text> label) { _myText = std::move(label); }

    void ModifyQuads(std::vector<Vertex>& quads, const Graphic& graphic) override;

private:
    Ref<Text> _myText;
    std::string _words;
    bool _hasEnable = true;
    float _startTimer = 0;
    bool _isActive = false;
    float _timer = 0;
    int _maxPos = InitMaxPos;
    int _currentPos = 0;
};

/// Colours a graphic's vertices from the bottom colour to the top colour by their height.
class Gradient : public VertexModifier {
public:
    static void Describe(ComponentFields<Gradient>& fields);
    void SetColors(Color32 top, Color32 bottom) {
        TopColor_ = top;
        BottomColor_ = bottom;
    }
    void ModifyQuads(std::vector<Vertex>& quads, const Graphic& graphic) override;

private:
    Color32 TopColor_{255, 255, 255, 255};
    Color32 BottomColor_{0, 0, 0, 255};
};

/// Registers the text effects for templates.
void RegisterEffectComponents();

}  // namespace torv::ui
