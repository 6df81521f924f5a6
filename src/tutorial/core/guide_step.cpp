/*
 * Runs the life cycle shared by tutorial steps and by the actions beside them, and passes their
 * mask and hand requests to `GuideManager`. A step goes from `Start` to `Finish` or `Abort`, which
 * run its hooks and callbacks, or to `Clear`, which drops the callbacks without running them. The
 * step remembers the mask it opened and whether it put up a hand, so that a stop can take them
 * down. `ConditionAbort` wraps another step and turns that step's ending into its own.
 */
#include "tutorial/core/guide_step.h"

#include <utility>

#include "design_data/tables/activity_tables.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_mask_ui.h"

namespace torv::tutorial {

GuideStep::GuideStep(int guideId) : GuideId(guideId) {}
GuideStep::~GuideStep() = default;

void GuideStep::Start() {
    // Set before `OnStart`, because a step may end inside it, as `ConditionAbort` does when its
    // condition fails; set afterwards, the flag would mark an ended step as guiding.
    IsGuiding = true;
    OnStart();
}

void GuideStep::EndWith(std::vector<Callback>& callbacks) {
    // Only the outermost call resets `_ending`. If a callback ends this same step again, the inner
    // call leaves the flag set, so the step counts as ending until the outer call is done.
    const bool outer = !std::exchange(_ending, true);
    OnFinish();
    // A callback may start the next step, which can hook new callbacks on this one only after it
    // has been cleared, so the list is taken first.
    auto running = std::exchange(callbacks, {});
    for (auto& callback : running)
        if (callback) callback();
    // The callbacks come before this, so they still see `IsGuiding` as true, and the step must
    // still exist when they return.
    OnClear();
    IsGuiding = false;
    // The hand is not hidden here; the step only gives up its claim, so a later `Clear` leaves
    // alone a hand that the next step may be showing.
    _handShown = false;
    OnStepFinish.clear();
    OnStepAbort.clear();
    if (outer) _ending = false;
}

void GuideStep::Finish() {
    EndWith(OnStepFinish);
}
void GuideStep::Abort() {
    EndWith(OnStepAbort);
}

void GuideStep::Clear() {
    const bool wasGuiding = IsGuiding;
    OnClear();
    IsGuiding = false;
    OnStepFinish.clear();
    OnStepAbort.clear();
    // An idle step leaves the screen as it is: it may still hold a reference to a mask it has
    // handed on.
    if (!wasGuiding) return;
    // A finished step may hand its mask on to the next one; a stopped one has no next.
    HideMask();
    if (std::exchange(_handShown, false)) HideHand();
}

void GuideStep::ShowMask(std::string_view name, GuideArrowDirection arrowDirection, int guideID, bool isCenterClickOn,
                         GuideMaskShape maskShape, bool doAnim) {
    // Only the latest mask is remembered; the reference to an earlier one is replaced, not hidden,
    // here.
    _guideMaskUi = GuideManager::ShowMask(name, arrowDirection, guideID, isCenterClickOn, maskShape, doAnim);
}

void GuideStep::ShowMask(const Ref<RectTransform>& target, GuideArrowDirection arrowDirection, int guideID,
                         bool isCenterClickOn, GuideMaskShape maskShape, bool doAnim) {
    _guideMaskUi = GuideManager::ShowMask(target, arrowDirection, guideID, isCenterClickOn, maskShape, doAnim);
}

void GuideStep::ShowMask(const Ref<RectTransform>& target, const Ref<RectTransform>& caption,
                         GuideArrowDirection arrowDirection, int guideID, bool isCenterClickOn,
                         GuideMaskShape maskShape, bool doAnim) {
    _guideMaskUi = GuideManager::ShowMask(target, caption, arrowDirection, guideID, isCenterClickOn, maskShape, doAnim);
}

void GuideStep::ShowMask(glm::vec2 pos, glm::vec2 size, GuideArrowDirection arrowDirection, int guideID,
                         bool isCenterRaycastOn, GuideMaskShape shape, bool doAnim) {
    _guideMaskUi = GuideManager::ShowMask(pos, size, arrowDirection, guideID, isCenterRaycastOn, shape, doAnim);
}

void GuideStep::HideMask() {
    // Emptying the reference first makes a second call do nothing.
    if (auto mask = std::exchange(_guideMaskUi, {})) GuideManager::HideMask(mask);
}

void GuideStep::ShowHand(std::string_view name, glm::vec2 offset, bool blockEvent, bool right) {
    _handShown = true;
    GuideManager::ShowHand(name, offset, blockEvent, right);
}

void GuideStep::ShowHand(const Ref<RectTransform>& target, glm::vec2 offset, bool blockEvent, bool right) {
    _handShown = true;
    GuideManager::ShowHand(target, offset, blockEvent, right);
}

void GuideStep::HideHand() {
    _handShown = false;
    GuideManager::HideHand();
}

std::vector<std::string> GuideStep::GetTalkTextsByTextGroup(int talkGroupId) {
    std::vector<std::string> texts;
    for (const auto& row : design_data::ConfTalk::Data.Rows())
        if (row.GroupID == talkGroupId) texts.push_back(row.TalkText);
    return texts;
}

GuideAction::~GuideAction() = default;

void GuideAction::Start() {
    if (_isStarted) return;
    _isStarted = true;
    OnStart();
}

void GuideAction::Stop() {
    if (!_isStarted) return;
    // Cleared before `OnStop`, so a `Stop` called from inside it returns at once.
    _isStarted = false;
    OnStop();
}

void GuideAction::ShowMask(std::string_view name, GuideArrowDirection arrowDirection, int guideID, bool isCenterClickOn,
                           GuideMaskShape maskShape, bool doAnim) {
    _guideMaskUi = GuideManager::ShowMask(name, arrowDirection, guideID, isCenterClickOn, maskShape, doAnim);
}

void GuideAction::ShowMask(const Ref<RectTransform>& target, GuideArrowDirection arrowDirection, int guideID,
                           bool isCenterClickOn, GuideMaskShape maskShape, bool doAnim) {
    _guideMaskUi = GuideManager::ShowMask(target, arrowDirection, guideID, isCenterClickOn, maskShape, doAnim);
}

void GuideAction::ShowMask(const Ref<RectTransform>& target, const Ref<RectTransform>& caption,
                           GuideArrowDirection arrowDirection, int guideID, bool isCenterClickOn,
                           GuideMaskShape maskShape, bool doAnim) {
    _guideMaskUi = GuideManager::ShowMask(target, caption, arrowDirection, guideID, isCenterClickOn, maskShape, doAnim);
}

void GuideAction::HideMask() {
    if (auto mask = std::exchange(_guideMaskUi, {})) GuideManager::HideMask(mask);
}

void GuideAction::ShowHand(std::string_view name, glm::vec2 offset, bool blockEvent) {
    GuideManager::ShowHand(name, offset, blockEvent, true);
}

void GuideAction::ShowHand(const Ref<RectTransform>& target, glm::vec2 offset, bool blockEvent) {
    GuideManager::ShowHand(target, offset, blockEvent, true);
}

void GuideAction::HideHand() {
    GuideManager::HideHand();
}

ConditionAbort::ConditionAbort(int guideId, std::function<bool()> condition, std::unique_ptr<GuideStep> guideStep)
    : GuideStep(guideId), _condition(std::move(condition)), _guideStep(std::move(guideStep)) {}
ConditionAbort::~ConditionAbort() = default;

void ConditionAbort::OnStart() {
    // An empty condition is tested before it is called, since calling an empty `std::function`
    // throws.
    if (!_condition || !_condition() || !_guideStep) {
        Abort();
        return;
    }
    // Hooked before the wrapped step starts, because it may end inside its own `OnStart` and would
    // then find no callbacks to run.
    _guideStep->OnStepAbort.push_back([this] { Abort(); });
    _guideStep->OnStepFinish.push_back([this] { Finish(); });
    _guideStep->IsGuiding = true;
    _guideStep->OnStart();
}

// Clearing the wrapped step drops the two hooks without running them, so a stop does not come back
// as `Finish` or `Abort`. A wrapped step that never started is skipped.
void ConditionAbort::OnClear() {
    // A stop reaches the wrapped step too, so that its handlers and blocks go with the wrapper;
    // a wrapped step that is ending by itself clears itself.
    if (_guideStep && _guideStep->IsGuiding && !_guideStep->_ending) _guideStep->Clear();
}

}  // namespace torv::tutorial
