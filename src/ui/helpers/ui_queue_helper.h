#pragma once
/// The popup queue: popups shown one at a time. A feature hands its screen class and parameters
/// to the queue instead of opening the screen; it opens at once when no queued popup shows, and
/// otherwise when the one in front of it is closed through the queue. Start-up holds popups back
/// this way: the loading screen is the first queued popup, so everything asked for while loading
/// shows after it, in order. The cards of a new creature or a new starter box open past the queue;
/// while one is up, a popup that would open waits instead and opens once the card is tapped away.
/// The queue never makes or destroys screens itself.
#include <string_view>
#include <utility>

#include "ui/core/ui_manager.h"

namespace torv::ui {

class UIQueueHelper {
public:
    /// Opens T now, or queues it behind the showing popup; nothing when T is open already (its
    /// new parameters are dropped). Always true.
    template <class T, class... A>
    static bool Enqueue(A&&... values) {
        return Enqueue(ScreenTypeOf<T>(), UIParams{BoxParam(std::forward<A>(values))...});
    }
    template <class T>
    static bool Enqueue(UIParams params) {
        return Enqueue(ScreenTypeOf<T>(), std::move(params));
    }
    static bool Enqueue(const ScreenType& type, UIParams params = {});
    /// By class name; a name without a class is logged once and skipped.
    static bool Enqueue(std::string_view className, UIParams params = {});

    /// Closes the screen; the current popup makes way for the next one, any other screen drops
    /// the first waiting entry of its exact class.
    static void Close(const Ref<BaseUI>& ui);
    template <class T>
    static void Close() {
        Close(UIManager::FindUI(ScreenTypeOf<T>()));
    }
    /// Forgets the current popup and opens the oldest waiting one (skipping, with a log line,
    /// classes that cannot be opened); while a card is up the oldest keeps waiting for it.
    static void MoveNext();
    /// Each frame: opens the oldest waiting popup once the card that held it back is gone.
    static void Tick();
    /// Drops the oldest waiting entry of exactly this class.
    static void RemoveFromQueue(const ScreenType& type);
    /// Empties the queue and forgets the current popup; closes nothing.
    static void Clear();

    /// The popup the queue opened last and that has not been closed through it, or empty.
    static Ref<BaseUI> GetCurrentUI();
    /// Waiting classes, oldest first.
    static std::vector<const ScreenType*> Waiting();

    /// The start-up loading screen, first in the queue.
    static void EnqueueLoader();
    /// Closes the start-up loading screen, so that the popups queued behind it follow.
    static void CloseLoader();
    /// The dialog that asks whether to quit.
    static void EnqueueQuitDialog();
};

}  // namespace torv::ui
