#pragma once
/// The unlock animation of a HUD button: drawn above a dimming mask while its clip plays, with
/// input blocked, then put back as it was.
#include <functional>
#include <string>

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

private:
    static Task<> UnlockRoutine(Ref<Node> button, Ref<ClipPlayer> anim, std::string clip,
                                std::function<void()> onFinish);
};

}  // namespace torv::ui
