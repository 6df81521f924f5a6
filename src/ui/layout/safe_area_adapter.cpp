/*
 * Turns the screen's pixel safe area into four shared margins in canvas units, which stay zero
 * until an Init runs.
 */
#include "ui/layout/safe_area_adapter.h"

#include "design_data/constants/configure.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "ui/layout/masked_progress.h"
#include "ui/layout/ui_order_helper.h"
#include "ui/layout/ui_raycast.h"
#include "ui/layout/ui_tab.h"

namespace torv::ui {

void SafeAreaAdapter::Init() {
    Ref<Node> root = design_data::Configure::CanvasRoot();
    auto* canvas = root->TryGet<Canvas>();
    auto* rect = root->TryGet<RectTransform>();
    const float scale = canvas ? canvas->GetScaleFactor() : 1;
    // Without a rectangle, pixels over scale give the size in the same units as the insets.
    const glm::vec2 size = rect ? rect->GetSize() : glm::vec2(Screen::GetSize()) / scale;
    Init(Screen::GetSafeArea(), size, scale);
}

void SafeAreaAdapter::Init(glm::vec4 safeArea, glm::vec2 canvasSize, float scale) {
    if (scale <= 0) scale = 1;
    const float x = safeArea.x / scale, y = safeArea.y / scale;
    const float width = safeArea.z / scale, height = safeArea.w / scale;
    // A 1000 x 2000 canvas at scale 2 with safe area (0, 60, 2000, 3800) gives y 30 and height
    // 1900, so top is 70 and bottom 30.
    _top = canvasSize.y - height - y;
    _bottom = y;
    _left = x;
    _right = canvasSize.x - width - x;
}

// Covers components from the neighbouring layout headers too, not just the marker type.
void RegisterLayoutComponents() {
    ComponentTypes::Register<SafeAreaAdapterTop>("SafeAreaAdapterTop");
    ComponentTypes::Register<MaskedProgress>("MaskedProgress");
    ComponentTypes::Register<UIOrderHelper>("UIOrderHelper");
    ComponentTypes::Register<UITab>("UITab");
    ComponentTypes::Register<UIRaycast>("UIRaycast");
}

}  // namespace torv::ui
