/*
 * Builds the bouncing arrows from small motion descriptions. Each `Execute` method picks or
 * adjusts an `ArrowMotion`, and `Run` turns it into a node with a tween sequence that either loops
 * or ends by destroying the node. The two `Play` methods choose among them by arrow type, and the
 * loot arrow adds a canvas so that it draws above its orb.
 */
#include "tutorial/guide_nav/arrow_helper.h"

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/framework/entity/template_child.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"

namespace torv::tutorial {

namespace {

/// How one kind of arrow is set up and moves.
struct ArrowMotion {
    // Not owned; it points at the catalogue's own entry, which must outlive the motion.
    const catalog::CatalogUri* arrow;
    bool keepWorld;
    float angle;
    // Added to the caller's offset to give the place where the bounce starts.
    glm::vec3 shift;
    /// Unset: the template's own scale; zero: the caller's.
    std::optional<glm::vec3> scale;
    // Relative steps run one after another. In each motion here they add up to zero, so a looping
    // arrow does not drift.
    std::vector<glm::vec2> moves;
    bool repeats;
};

constexpr float U = ArrowHelper::kUiSwing, S = ArrowHelper::kSceneSwing, Shift = ArrowHelper::kUiShift;
// A marker compared by value in `Run`, so a motion cannot ask for a real scale of zero.
const glm::vec3 kCallerScale{0};

const catalog::CatalogUri& Plain() {
    return catalog::ResDefine::UiToast::ToastArrowUI;
}
const catalog::CatalogUri& GoLevel() {
    return catalog::ResDefine::UiToast::ToastArrowGoLevelUI;
}

// `side` mirrors the motion. With 1 the arrow starts 100 left of the offset and swings between
// -100 and -80; with -1 it starts at 100 and swings between 100 and 80. Either way the first move
// goes towards the offset.
ArrowMotion Side(float angle, float side, bool repeats) {
    return {&Plain(),     true,
            angle,        {-side * Shift, 0, 0},
            glm::vec3(1), {{side * U, 0}, {-side * U, 0}, {side * U, 0}, {-side * U, 0}},
            repeats};
}

ArrowMotion Scene() {
    return {&Plain(),
            true,
            0,
            glm::vec3(0),
            glm::vec3(ArrowHelper::kSceneScale, ArrowHelper::kSceneScale, 1),
            {{0, -S}, {0, S}, {0, -S}, {0, S}},
            false};
}

Ref<Node> Run(const ArrowMotion& motion, glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    Ref<Node> arrow = core::OldAssetManager::CreateTemplateSync(motion.arrow->Uri());
    if (!arrow) return {};
    // The parent is set first, because the angle, position and scale below are local to it.
    // Without a parent the arrow stays where the template was created.
    if (parent) arrow->SetParent(parent, motion.keepWorld);
    arrow->SetLocalAngle(motion.angle);
    arrow->SetLocalPosition(offset + motion.shift);
    Sequence sequence = Sequence::Create(*arrow);
    // The caller's scale counts only for a motion marked with `kCallerScale`; otherwise the
    // `scale` argument has no effect.
    if (motion.scale) arrow->SetLocalScale(*motion.scale == kCallerScale ? scale : *motion.scale);
    for (const glm::vec2 move : motion.moves)
        sequence.Append(Tween::MoveLocal(arrow, glm::vec3(move, 0), ArrowHelper::kMoveSeconds).Relative());
    if (motion.repeats) {
        // Loops without end, so the caller has to keep the returned reference and destroy the
        // arrow.
        sequence.Loops(-1);
    } else {
        // Runs after the last move: four moves of 0.8 seconds give 3.2 seconds. The reference is
        // tested then because the arrow may have been destroyed in the meantime.
        sequence.AppendCallback([arrow] {
            if (arrow) arrow->Destroy();
        });
    }
    return arrow;
}

}  // namespace

Ref<Node> ArrowHelper::PlayArrow(ArrowType type, glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    switch (type) {
        case ArrowType::UILeft:
            return ExecuteLeftUIMotion(offset, parent, scale);
        case ArrowType::UIRight:
            return ExecuteRightUIMotion(offset, parent, scale);
        default:
            return ExecuteSceneMotion(offset, parent, scale);
    }
}

Ref<Node> ArrowHelper::PlayArrowSpecial(ArrowType type, glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    switch (type) {
        case ArrowType::UILevel:
            return ExecuteLevelMotion(offset, parent, scale);
        case ArrowType::UICamp:
            return ExecuteCampMotion(offset, parent, scale);
        case ArrowType::UIStarChest:
            return ExecuteStarChestMotion(offset, parent, scale);
        case ArrowType::UIShop:
            return ExecuteShopMotion(offset, parent, scale);
        default:
            return ExecuteSceneMotion(offset, parent, scale);
    }
}

Ref<Node> ArrowHelper::PlayLootArrow(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    Ref<Node> arrow = Run(Scene(), offset, parent, scale);
    if (!arrow) return arrow;
    // Above the orb's own canvas, so that the ball never hides it.
    Ref<Canvas> canvas = arrow->Get<Canvas>();
    if (!canvas) canvas = arrow->Add<Canvas>();
    int order = 0;
    // Optional: an orb drawn as plain pictures has no canvas of its own to rise above.
    if (const Ref<Node> orbCanvas = core::FindOptionalTemplateChild(parent, "Canvas"))
        if (const auto found = orbCanvas->Get<Canvas>()) order = found->GetSortingOrder();
    canvas->SetOverrideSorting(true);
    // An orb canvas at order 12 puts the arrow at 17; without one the arrow gets 5.
    canvas->SetSortingOrder(order + kLootOrderAbove);
    return arrow;
}

Ref<Node> ArrowHelper::ExecuteLeftUIMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    // Replaces the fixed scale of 1 that `Side` sets, so that the caller's scale is used.
    ArrowMotion motion = Side(270, -1, false);
    motion.scale = kCallerScale;
    return Run(motion, offset, parent, scale);
}

Ref<Node> ArrowHelper::ExecuteRightUIMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    return Run(Side(90, 1, false), offset, parent, scale);
}

Ref<Node> ArrowHelper::ExecuteSceneMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    return Run(Scene(), offset, parent, scale);
}

Ref<Node> ArrowHelper::ExecuteLevelMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    // Starts at (80, -80) from the offset and swings diagonally out to (100, -100) and back, at
    // the template's own scale.
    return Run({&GoLevel(), false, 0, {80, -80, 0}, std::nullopt, {{U, -U}, {-U, U}, {U, -U}, {-U, U}}, true}, offset,
               parent, scale);
}

Ref<Node> ArrowHelper::ExecuteCampMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    return Run(Side(90, 1, true), offset, parent, scale);
}

Ref<Node> ArrowHelper::ExecuteShopMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    return Run(Side(90, 1, true), offset, parent, scale);
}

Ref<Node> ArrowHelper::ExecuteStarChestMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale) {
    // Starts at (130, -130) and swings in to (110, -110) and back three times, so it lasts 4.8
    // seconds, longer than the other one-shot arrows.
    return Run({&Plain(),
                false,
                225,
                {130, -130, 0},
                std::nullopt,
                {{-U, U}, {U, -U}, {-U, U}, {U, -U}, {-U, U}, {U, -U}},
                false},
               offset, parent, scale);
}

}  // namespace torv::tutorial
