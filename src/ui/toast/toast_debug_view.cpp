/*
 * Writes the open big toasts into a JSON state for inspection. For each one it reads the two
 * labels and the alpha from the screen's nodes, and measures the title from its laid-out glyphs
 * rather than from its rectangle, which may be larger than the text.
 */
#include "ui/toast/toast_debug_view.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/toast/toast_ui.h"

namespace torv::ui {

namespace {

/// The box the glyphs of a label cover, in screen pixels; null for an empty label.
nlohmann::json LettersBox(Text& text) {
    const TextLayoutResult& layout = text.GetLayout();
    if (layout.glyphs.empty()) return nullptr;
    const Rect rect = text.GetRectTransform().GetRect();
    // Starts inside out, so the first corner sets both ends; the empty label has already returned.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const GlyphQuad& glyph : layout.glyphs)
        for (const glm::vec2& corner : glyph.corners) {
            // Glyph corners count from the rectangle's lower corner: with rect.min at (-50, -20),
            // a corner (10, 5) is (-40, -15) in the node's space before it goes to world and
            // screen.
            const glm::vec2 at =
                CanvasPoints::WorldToScreen(text.GetNode().LocalToWorld(glm::vec3(rect.min + corner, 0)));
            lo = glm::min(lo, at);
            hi = glm::max(hi, at);
        }
    return {{"left", lo.x}, {"right", hi.x}, {"bottom", lo.y}, {"top", hi.y}, {"lines", layout.lineCount}};
}

}  // namespace

void ToastDebugView::Describe(nlohmann::json& state) {
    // Assigning a new array drops entries from an earlier call on the same state.
    auto& big = state["toasts"]["big"] = nlohmann::json::array();
    for (const auto& toast : UIManager::FindAllUI<ToastBigUI>()) {
        if (!toast || toast->IsClosed()) continue;
        const Ref<Node> root = toast->GetUITransform();
        const Ref<Node> title = UIHelper::FindChild(root, "Text");
        const Ref<Node> line = UIHelper::FindChild(root, "SubText");
        Text* titleText = title ? title->TryGet<Text>() : nullptr;
        const Text* lineText = line ? line->TryGet<Text>() : nullptr;
        const CanvasGroup* group = root->TryGet<CanvasGroup>();
        // A missing label gives an empty text, a missing canvas group an alpha of 1, and a missing
        // title a null box.
        big.push_back({{"text", titleText ? titleText->GetText() : ""},
                       {"sub", lineText ? lineText->GetText() : ""},
                       {"alpha", group ? group->GetAlpha() : 1.0f},
                       {"title", titleText ? LettersBox(*titleText) : nullptr}});
    }
}

}  // namespace torv::ui
