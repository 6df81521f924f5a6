#include "ui/helpers/ui_queue_helper.h"

#include <deque>

#include "engine/core/log.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/helpers/screen_hold.h"

namespace torv::ui {

namespace {

/// One waiting popup: its class and the parameters its `OnOpen` will get.
struct QueueEntry {
    const ScreenType* type;
    UIParams params;
};

struct QueueState {
    Ref<BaseUI> currentUI;
    std::deque<QueueEntry> queue;
    /// The head waits for a card to be tapped away, with no popup in front of it.
    bool heldByCard = false;
};

QueueState& State() {
    static QueueState state;
    return state;
}

/// The start-up loading screen stands with the screens above this layer, so it is asked for by name.
constexpr std::string_view kLoaderClass = "LoaderUI";

}  // namespace

bool UIQueueHelper::Enqueue(const ScreenType& type, UIParams params) {
    if (UIManager::FindUI(type)) return true;
    auto& s = State();
    if (s.currentUI) {
        s.queue.push_back({&type, std::move(params)});
        return true;
    }
    // A card that opened past the queue has the screen: the popup waits for it, behind any
    // others that are waiting already.
    if (s.heldByCard || ScreenHold::IsCardShowing()) {
        s.queue.push_back({&type, std::move(params)});
        s.heldByCard = true;
        return true;
    }
    s.currentUI = UIManager::OpenUI(type, params);
    return true;
}

bool UIQueueHelper::Enqueue(std::string_view className, UIParams params) {
    if (const ScreenType* type = ScreenTypes::Find(className)) return Enqueue(*type, std::move(params));
    // Reported once by the manager; nothing waits for a class that cannot be made.
    UIManager::OpenUI(className);
    return true;
}

void UIQueueHelper::Close(const Ref<BaseUI>& ui) {
    if (!ui) return;
    UIManager::CloseUI(ui);
    if (ui == State().currentUI) {
        MoveNext();
        return;
    }
    RemoveFromQueue(ui->GetScreenType());
}

void UIQueueHelper::MoveNext() {
    auto& s = State();
    s.currentUI = {};
    s.heldByCard = !s.queue.empty() && ScreenHold::IsCardShowing();
    if (s.heldByCard) return;
    // A class that cannot open (not registered, or no template) must not hold up those behind it.
    while (!s.currentUI && !s.queue.empty()) {
        QueueEntry next = std::move(s.queue.front());
        s.queue.pop_front();
        s.currentUI = UIManager::OpenUI(*next.type, next.params);
        if (!s.currentUI) Log::Warning("popup queue: {} could not open, the next one follows", next.type->name);
    }
}

void UIQueueHelper::Tick() {
    const auto& s = State();
    if (s.heldByCard && !s.currentUI && !ScreenHold::IsCardShowing()) MoveNext();
}

void UIQueueHelper::RemoveFromQueue(const ScreenType& type) {
    auto& queue = State().queue;
    const auto it =
        std::find_if(queue.begin(), queue.end(), [&](const QueueEntry& e) { return e.type->name == type.name; });
    if (it != queue.end()) queue.erase(it);
}

void UIQueueHelper::Clear() {
    State().queue.clear();
    State().currentUI = {};
    State().heldByCard = false;
}

Ref<BaseUI> UIQueueHelper::GetCurrentUI() {
    return State().currentUI;
}

std::vector<const ScreenType*> UIQueueHelper::Waiting() {
    std::vector<const ScreenType*> out;
    for (const auto& entry : State().queue) out.push_back(entry.type);
    return out;
}

void UIQueueHelper::EnqueueLoader() {
    Enqueue(kLoaderClass);
}

void UIQueueHelper::CloseLoader() {
    Close(UIManager::FindUI(kLoaderClass));
}

void UIQueueHelper::EnqueueQuitDialog() {
    Enqueue<QuitUI>();
}

}  // namespace torv::ui
