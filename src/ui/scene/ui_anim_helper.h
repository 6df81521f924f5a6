#pragma once
/// The unlock animation of a HUD button: drawn above a dimming mask while its clip plays, with
/// input blocked, then put back as it was; and the short toast beside a HUD mission slot.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/anim/tween.h"
#include "engine/scene/ref.h"
#include "engine/task/task.h"

namespace torv {
class ClipPlayer;
class Node;
}  // namespace torv

namespace torv::ui {

class UIAnimHelper {
public:
    /// Above the mask screen's own order.
    static constexpr int kUnlockSortingOrder = 18000;

    /// Starts the animation and returns at once; `onFinish` runs after it.
    static void PlayUnlockAnim(Ref<Node> button, Ref<ClipPlayer> anim, std::string clip,
                               std::function<void()> onFinish = {});
    /// Fades the toast (its canvas group) in from nothing, holds it, fades it out and hides it, as
    /// `sequence`, owned by `owner`. A toast shown again restarts without being hidden between.
    /// Moves a screen panel's anchored position to `to` over `seconds`, stopping a slide already
    /// under way; `done` runs at the end, or at once when the node has no rectangle.
    static void SlideContent(const Ref<Node>& content, glm::vec2 to, float seconds, const Object& owner,
                             std::function<void()> done);
    static void PlaySlotToast(Sequence& sequence, const Object& owner, const Ref<Node>& toast, float fadeSeconds,
                              float holdSeconds);

private:
    static Task<> UnlockRoutine(Ref<Node> button, Ref<ClipPlayer> anim, std::string clip,
                                std::function<void()> onFinish);
};

}  // namespace torv::ui
