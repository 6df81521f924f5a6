/*
 * Binds the bar's template fields and turns a stored fraction into the width of its mask node.
 */
#include "ui/layout/masked_progress.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"

namespace torv::ui {

void MaskedProgress::Describe(ComponentFields<MaskedProgress>& fields) {
    fields.Field("maskRect", &MaskedProgress::_maskRect)
        .Field("progress", &MaskedProgress::_progress)
        .Field("maxWidth", &MaskedProgress::_maxWidth);
}

void MaskedProgress::SetProgress(float progress) {
    _progress = std::clamp(progress, 0.0f, 1.0f);
    auto* rect = _maskRect ? _maskRect->TryGet<RectTransform>() : nullptr;
    // The value is already stored, so a bar without a mask still reports it.
    if (!rect) return;
    // 0.25 of a maxWidth of 200 gives 50; the height stays.
    rect->SetSize({_maxWidth * _progress, rect->GetSize().y});
}

}  // namespace torv::ui
