#include "engine/task/task.h"

#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/scene/node.h"

namespace torv {

namespace detail {

/// An intrusive list of waiters: parking and leaving allocate nothing.
struct WaitList {
    Waiter* head = nullptr;
    Waiter* tail = nullptr;

    void PushBack(Waiter* w) {
        w->list = this;
        w->prev = tail;
        w->next = nullptr;
        (tail ? tail->next : head) = w;
        tail = w;
    }
    Waiter* PopFront() {
        Waiter* w = head;
        if (w) w->Unlink();
        return w;
    }
    /// Moves every waiter into `into`, leaving this list empty.
    void MoveAllTo(WaitList& into) {
        for (Waiter* w = head; w; w = w->next) w->list = &into;
        into.head = head;
        into.tail = tail;
        head = tail = nullptr;
    }
};

namespace {
int gResuming = 0;            // depth of resumes in progress
bool gDropRequested = false;  // DropEnded was called while a routine ran
WaitList gFrame;              // frame, time and condition waits, tested at the start of a frame
WaitList gEndOfFrame;         // resumed after drawing
}  // namespace

void Waiter::Park(std::coroutine_handle<> h, Kind k) {
    handle = h;
    kind = k;
    (k == Kind::EndOfFrame ? gEndOfFrame : gFrame).PushBack(this);
}

void Waiter::Unlink() {
    if (!list) return;
    (prev ? prev->next : list->head) = next;
    (next ? next->prev : list->tail) = prev;
    prev = next = nullptr;
    list = nullptr;
}

namespace {
bool IsReady(const Waiter& w) {
    switch (w.kind) {
        case Waiter::Kind::Frame:
        case Waiter::Kind::EndOfFrame:
            return true;
        case Waiter::Kind::GameTime:
            return Clock::Time() >= w.until;
        case Waiter::Kind::RealTime:
            return Clock::RealTime() >= w.until;
        case Waiter::Kind::Condition:
            return (*w.condition)();
    }
    return true;
}

void ResumeList(WaitList& source) {
    WaitList pending;
    source.MoveAllTo(pending);
    // A resumed coroutine may end others in `pending`; their waiters unlink themselves.
    while (Waiter* w = pending.PopFront()) {
        bool ready = true;
        try {
            ready = IsReady(*w);
        } catch (const std::exception& e) {
            Faults::Report("a routine's wait condition", e.what());
        }
        if (!ready) {
            source.PushBack(w);
            continue;
        }
        ++gResuming;
        w->handle.resume();
        --gResuming;
        if (gDropRequested && gResuming == 0) {
            gDropRequested = false;
            Routines::DropEnded();  // ends them before their waits, still in `pending`, come up
        }
    }
}
}  // namespace

}  // namespace detail

void Seconds::await_suspend(std::coroutine_handle<> h) {
    waiter.until = Clock::Time() + seconds;
    waiter.Park(h, detail::Waiter::Kind::GameTime);
}

void RealSeconds::await_suspend(std::coroutine_handle<> h) {
    waiter.until = Clock::RealTime() + seconds;
    waiter.Park(h, detail::Waiter::Kind::RealTime);
}

void Until::await_suspend(std::coroutine_handle<> h) {
    waiter.condition = &condition;
    waiter.Park(h, detail::Waiter::Kind::Condition);
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    // Every task already runs; awaiting them in turn waits for the last to end.
    for (auto& task : tasks) co_await std::move(task);
}

namespace {

struct Routine {
    Task<> task;
    std::shared_ptr<Lifeline> owner;  // null: ends only by itself
    Ref<Node> node;                   // empty: not bound to a node's activity
    bool boundToNode = false;
};

std::vector<Routine>& AllRoutines() {
    static std::vector<Routine> routines;
    return routines;
}

bool HasEnded(const Routine& r) {
    if (r.owner && !r.owner->object) return true;
    if (r.boundToNode && (!r.node || !r.node->IsActiveInHierarchy())) return true;
    return false;
}

void Sweep(bool includeInactive) {
    auto& routines = AllRoutines();
    for (size_t i = 0; i < routines.size();) {
        Routine& r = routines[i];
        if (r.task.IsDone()) {
            if (auto error = r.task.GetError()) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    Faults::Report("a routine", e.what());
                } catch (...) {
                    Faults::Report("a routine", "an exception of unknown type");
                }
            }
        } else if (!(r.owner && !r.owner->object) && !(r.boundToNode && !r.node) && !(includeInactive && HasEnded(r))) {
            ++i;
            continue;
        }
        // Moved out first: destroying the task may run destructors that start routines.
        Routine ended = std::move(r);
        routines.erase(routines.begin() + static_cast<std::ptrdiff_t>(i));
        ended.task.Reset();
    }
}

void Add(Routine routine) {
    if (routine.task.IsDone() && !routine.task.GetError()) return;  // finished without waiting
    AllRoutines().push_back(std::move(routine));
}

}  // namespace

void Routines::Start(Task<> task) {
    Add(Routine{std::move(task), nullptr, {}, false});
}

void Routines::Start(Task<> task, std::shared_ptr<Lifeline> owner) {
    Add(Routine{std::move(task), std::move(owner), {}, false});
}

void Routines::Start(Task<> task, Ref<Node> node) {
    Add(Routine{std::move(task), nullptr, std::move(node), true});
}

void Routines::Start(Task<> task, Ref<Node> node, std::shared_ptr<Lifeline> owner) {
    Add(Routine{std::move(task), std::move(owner), std::move(node), true});
}

int Routines::Count() {
    return static_cast<int>(AllRoutines().size());
}

void Routines::ResumeFrame() {
    Sweep(true);
    detail::ResumeList(detail::gFrame);
}

void Routines::ResumeEndOfFrame() {
    // Owners can end during the frame without the scene's sweep (a world's layers go with it).
    Sweep(true);
    detail::ResumeList(detail::gEndOfFrame);
}

void Routines::DropEnded() {
    if (detail::gResuming > 0) {
        detail::gDropRequested = true;  // the running routine may be one of them
        return;
    }
    Sweep(false);
}

void Routines::Clear() {
    auto routines = std::move(AllRoutines());
    AllRoutines().clear();
    for (auto& r : routines) r.task.Reset();
}

}  // namespace torv
