/*
 * Plays the button unlock, the slot toast and the panel slide. The unlock is a coroutine that
 * keeps its state in locals across one wait: it raises the button's canvas and blocks input before
 * the wait, then undoes both and calls `onFinish`. The toast and the slide are tweens, and each
 * stops its predecessor before it starts.
 */
#include "ui/scene/ui_anim_helper.h"

#include "engine/canvas/rect_transform.h"

#include "core/input/input_manager.h"
#include "engine/anim/clip.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/node.h"
#include "ui/core/ui_manager.h"
#include "ui/loading/loading_screens.h"

namespace torv::ui {

void UIAnimHelper::PlayUnlockAnim(Ref<Node> button, Ref<ClipPlayer> anim, std::string clip,
                                  std::function<void()> onFinish) {
    // Unbound: the restore must run even if the mask's screen goes first.
    Routines::Start(UnlockRoutine(std::move(button), std::move(anim), std::move(clip), std::move(onFinish)));
}

Task<> UIAnimHelper::UnlockRoutine(Ref<Node> button, Ref<ClipPlayer> anim, std::string clip,
                                   std::function<void()> onFinish) {
    const Ref<BaseUI> mask = UIManager::OpenUI<MaskUI>();
    Ref<Canvas> canvas;
    bool added = false;
    bool overrideBefore = false;
    int orderBefore = 0;
    // A button with its own canvas gets its old sorting values back at the end; one without gets a
    // temporary canvas that is destroyed afterwards. `added` records which of the two to undo.
    if (button) {
        if (Canvas* own = button->TryGet<Canvas>()) {
            canvas = Ref<Canvas>(own);
            overrideBefore = own->IsOverrideSorting();
            orderBefore = own->GetSortingOrder();
        } else {
            canvas = button->Add<Canvas>();
            added = true;
        }
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kUnlockSortingOrder);
    }
    // The button's address names the block; only its own release lifts it.
    const core::InputContext context(button ? static_cast<const void*>(button.GetUnchecked()) : nullptr);
    // Stays 0 without a clip player; the mask, the input block and the restore still run in the
    // same order, and `onFinish` is still called.
    float length = 0;
    if (anim) {
        anim->Play(clip);
        length = anim->GetLength(clip);
    }
    core::InputManager::DisableAll(context);
    co_await Seconds{length};
    core::InputManager::EnableAll(context);
    UIManager::CloseUI(mask);
    if (canvas) {
        if (added) {
            canvas->Destroy();
        } else {
            canvas->SetOverrideSorting(overrideBefore);
            canvas->SetSortingOrder(orderBefore);
        }
    }
    if (onFinish) onFinish();
}

void UIAnimHelper::PlaySlotToast(Sequence& sequence, const Object& owner, const Ref<Node>& toast, float fadeSeconds,
                                 float holdSeconds) {
    // Stopped before the checks, so an old fade ends even when the new toast has no canvas group
    // and nothing replaces it.
    sequence.Kill();
    CanvasGroup* group = toast ? toast->TryGet<CanvasGroup>() : nullptr;
    if (!group) return;
    // Set before the node is activated, so the toast cannot appear at the alpha an interrupted
    // fade left behind.
    group->SetAlpha(0);
    toast->SetActive(true);
    sequence = Sequence::Create(owner);
    sequence.Append(Tween::Fade(*group, 1, fadeSeconds))
        .AppendInterval(holdSeconds)
        .Append(Tween::Fade(*group, 0, fadeSeconds))
        .AppendCallback([toast] {
            if (toast) toast->SetActive(false);
        });
}

void UIAnimHelper::SlideContent(const Ref<Node>& content, glm::vec2 to, float seconds, const Object& owner,
                                std::function<void()> done) {
    const auto rect = content ? content->TryGet<RectTransform>() : nullptr;
    if (!rect) {
        if (done) done();
        return;
    }
    Tweens::Kill(*rect);
    // Starts from the current position: a slide stopped at x = 40 on its way to 100 heads for its
    // new target from 40, without a jump.
    Tween::Value<glm::vec2>(*rect, rect->GetAnchoredPosition(), to, seconds,
                            [rect = Ref<RectTransform>(rect)](const glm::vec2& p) {
                                if (rect) rect->SetAnchoredPosition(p);
                            })
        .OnComplete(owner, std::move(done));
}

}  // namespace torv::ui
