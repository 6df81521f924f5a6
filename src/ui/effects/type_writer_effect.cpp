#include "ui/effects/type_writer_effect.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/text.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"

namespace torv::ui {

void TypeWriterEffect::Describe(ComponentFields<TypeWriterEffect>& fields) {
    fields.Field("myText", &TypeWriterEffect::_myText);
}

void TypeWriterEffect::SetText(std::string_view text) {
    if (text.empty()) {
        _isActive = false;
        _hasEnable = true;
        return;
    }
    _words = std::string(text);
    // The label is usually the one this effect sits on.
    if (!_myText)
        if (auto* own = GetNode().TryGet<Text>()) _myText = Ref<Text>(own);
    if (_myText) _myText->SetText(_words);
    _hasEnable = false;
    _startTimer = 0;
    _isActive = false;
    _timer = 0;
    _maxPos = InitMaxPos;
    _currentPos = 0;
    GetNode().MarkSubtreeChanged();
}

void TypeWriterEffect::OnTick(float deltaTime) {
    if (_words.empty()) return;
    // Measured from the layout, so that the reveal also ends where nothing is drawn.
    if (_maxPos == InitMaxPos && _myText) _maxPos = static_cast<int>(_myText->GetLayout().glyphs.size());
    _startTimer += deltaTime;
    if (_startTimer > StartDelaySecond && !_hasEnable) {
        _hasEnable = true;
        _isActive = true;
    }
    if (!_isActive) return;
    _timer += deltaTime;
    if (_timer < CharsPerSecond) return;
    _timer = 0;
    _currentPos += PosAddOffset;
    if (_currentPos < static_cast<int>(_words.size()) - RichLength) {
        const std::string_view window =
            std::string_view(_words).substr(static_cast<std::size_t>(_currentPos), RichLength);
        if (window.find(ColorEnd) != std::string_view::npos)
            _currentPos += ColorEndOffset;
        else if (window.find(ColorStart) != std::string_view::npos)
            _currentPos += ColorStarOffset;
    }
    GetNode().MarkSubtreeChanged();
    if (_currentPos >= _maxPos) _isActive = false;
}

void TypeWriterEffect::ModifyQuads(std::vector<Vertex>& quads, const Graphic&) {
    const int count = static_cast<int>(quads.size() / 4);
    if (_maxPos == InitMaxPos) _maxPos = count;
    // Once given a text, the label shows the characters reached so far, whether the reveal is under
    // way, waiting for its delay, finished or stopped; the quads not yet reached shrink to nothing.
    // A label never given a text keeps what its template shows.
    const int shown = _words.empty() ? count : std::min(_currentPos, count);
    for (std::size_t i = static_cast<std::size_t>(shown) * 4; i < quads.size(); ++i) {
        quads[i].position = quads[i - i % 4].position;
        quads[i].color.a = 0;
    }
}

void Gradient::Describe(ComponentFields<Gradient>& fields) {
    fields.Field("topColor", &Gradient::TopColor_).Field("bottomColor", &Gradient::BottomColor_);
}

void Gradient::ModifyQuads(std::vector<Vertex>& quads, const Graphic&) {
    if (quads.empty()) return;
    float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
    for (const Vertex& v : quads) {
        lowest = std::min(lowest, v.position.y);
        highest = std::max(highest, v.position.y);
    }
    const float span = highest - lowest;
    auto mix = [](std::uint8_t a, std::uint8_t b, float k) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * k));
    };
    for (Vertex& v : quads) {
        // A flat mesh (every vertex at one height) takes the top colour.
        const float k = span > 0 ? std::clamp((v.position.y - lowest) / span, 0.0f, 1.0f) : 1.0f;
        v.color = {mix(BottomColor_.r, TopColor_.r, k), mix(BottomColor_.g, TopColor_.g, k),
                   mix(BottomColor_.b, TopColor_.b, k), mix(BottomColor_.a, TopColor_.a, k)};
    }
}

void RegisterEffectComponents() {
    ComponentTypes::Register<TypeWriterEffect>("TypeWriterEffect");
    ComponentTypes::Register<Gradient>("Gradient");
}

}  // namespace torv::ui
