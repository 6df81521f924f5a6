/*
 * Binds the component types of the canvas and of pointer input to the names by which they are
 * looked up, in one pass that later calls skip.
 */
#include "engine/canvas/canvas_components.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/canvas/toggle.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/component_type.h"

namespace torv {

void RegisterCanvasComponents() {
    // The first name registered stands for the whole list. If anything else registered
    // "RectTransform" earlier, none of the types below would be added here, so this function has
    // to be the one that does it.
    if (ComponentTypes::Find("RectTransform")) return;  // once per process
    // The string is the key that templates use, independent of the C++ name: renaming a class is
    // harmless to them, changing the string is not. `Graphic` and `VertexModifier` are left out
    // because they have pure virtual methods and cannot be created; a new concrete component needs
    // its own line here.
    ComponentTypes::Register<RectTransform>("RectTransform");
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<CanvasScaler>("CanvasScaler");
    ComponentTypes::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentTypes::Register<SafeArea>("SafeArea");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<RawImage>("RawImage");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<HitArea>("HitArea");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<RectMask>("RectMask");
    ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentTypes::Register<LayoutElement>("LayoutElement");
    ComponentTypes::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Toggle>("Toggle");
    ComponentTypes::Register<ToggleGroup>("ToggleGroup");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<Scrollbar>("Scrollbar");
    ComponentTypes::Register<ScrollRect>("ScrollRect");
    ComponentTypes::Register<InputField>("InputField");
    // Pointer input types from outside the canvas folder, covered by the same check at the top.
    ComponentTypes::Register<PointerHandler>("PointerHandler");
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D");
    ComponentTypes::Register<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace torv
