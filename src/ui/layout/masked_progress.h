#pragma once
/// A progress bar that shows its value by the width of a mask.
#include "engine/scene/node.h"

namespace torv {
class RectTransform;
}

namespace torv::ui {

class MaskedProgress : public Component {
public:
    static void Describe(ComponentFields<MaskedProgress>& fields);

    float GetProgress() const { return _progress; }
    /// Clamped to [0, 1]; the mask becomes that fraction of `maxWidth` wide.
    void SetProgress(float progress);
    float GetMaxWidth() const { return _maxWidth; }
    void SetMaxWidth(float width) { _maxWidth = width; }
    void SetMaskRect(Ref<Node> mask) { _maskRect = std::move(mask); }

    void Awake() override { SetProgress(_progress); }

private:
    static constexpr float kDefaultMaxWidth = 100;
    Ref<Node> _maskRect;
    float _progress = 1;
    float _maxWidth = kDefaultMaxWidth;
};

}  // namespace torv::ui
