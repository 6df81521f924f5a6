/*
 * Chains a group's steps through callbacks placed on the steps themselves. StartAt puts two hooks
 * on a step, announces StepStart and starts it; when the step reports its end, a hook leads to
 * OnStepFinish or OnStepAbort. These take the hooks off, pass the news to the group's listeners
 * and either start the next step or announce GroupFinish.
 */
#include "tutorial/core/guide_group.h"

#include <algorithm>
#include <utility>

namespace torv::tutorial {
namespace {

/// The group's own callback on a running step, told apart from anyone else's by its type.
struct GroupHook {
    GuideGroup* group;
    void (*call)(GuideGroup&);
    void operator()() const { call(*group); }
};

bool IsHookOf(const GuideStep::Callback& callback, const GuideGroup* group) {
    // target gives null for a callable of another type, so other callbacks on the step survive
    // Unhook.
    const GroupHook* hook = callback.target<GroupHook>();
    return hook && hook->group == group;
}

/// Walks a copy, so that a callback may add to or empty the list it was called from.
template <class List, class... A>
void CallAll(const List& list, A&... args) {
    const List running = list;  // NOLINT(performance-unnecessary-copy-initialization): callbacks may change the list
    for (const auto& callback : running)
        if (callback) callback(args...);
}

}  // namespace

GuideGroup::GuideGroup(int groupID, std::vector<std::unique_ptr<GuideStep>> steps)
    : GroupID(groupID), _steps(std::move(steps)) {}
GuideGroup::~GuideGroup() = default;

GuideStep* GuideGroup::GetStep(int index) const {
    return index < 0 || index >= StepCount() ? nullptr : _steps[static_cast<std::size_t>(index)].get();
}

void GuideGroup::StartAt(int index) {
    GuideStep* step = GetStep(index);
    if (!step) return;
    CurrentStepIndex = index;
    step->OnStepFinish.push_back(GroupHook{this, [](GuideGroup& g) { g.OnStepFinish(); }});
    step->OnStepAbort.push_back(GroupHook{this, [](GuideGroup& g) { g.OnStepAbort(); }});
    CallAll(StepStart, *step);
    step->Start();
}

void GuideGroup::Unhook(GuideStep& step) {
    std::erase_if(step.OnStepFinish, [this](const GuideStep::Callback& c) { return IsHookOf(c, this); });
    std::erase_if(step.OnStepAbort, [this](const GuideStep::Callback& c) { return IsHookOf(c, this); });
}

void GuideGroup::OnStepFinish() {
    // Read before the callbacks run, as one of them may move CurrentStepIndex. In a group of
    // three, 1 leads to StartAt(2) and 2 to GroupFinish.
    const int index = CurrentStepIndex;
    GuideStep* step = GetStep(index);
    if (!step) return;
    // Left on, the hooks would double when the step is run again, and the group would advance
    // twice.
    Unhook(*step);
    CallAll(StepFinish, *step);
    if (index + 1 < StepCount())
        StartAt(index + 1);
    else
        CallAll(GroupFinish, *this);
}

void GuideGroup::OnStepAbort() {
    GuideStep* step = GetStep(CurrentStepIndex);
    if (!step) return;
    Unhook(*step);
    CallAll(StepAbort, *step);
    CallAll(GroupFinish, *this);
}

void GuideGroup::Clear() {
    StepStart.clear();
    StepFinish.clear();
    StepAbort.clear();
    GroupFinish.clear();
    for (const auto& step : _steps) step->Clear();
}

}  // namespace torv::tutorial
