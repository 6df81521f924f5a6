#pragma once
/// The parts every tutorial step is made of. A `GuideStep` is one step of a group: it starts, ends
/// by itself with `Finish` or `Abort`, and may be cleared from outside when the guide is stopped.
/// A `GuideAction` is something a mission step runs beside its mission while the mission is open.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"

namespace torv {
class RectTransform;
}
namespace torv::tutorial {

class GuideMaskUI;

/// Where the mask's arrow points from its hole.
enum class GuideArrowDirection : unsigned char { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
/// The outline of the mask's hole.
enum class GuideMaskShape : int { Rectangle = 0, Ellipse = 1, Circle = 2 };

class GuideStep {
public:
    using Callback = std::function<void()>;

    explicit GuideStep(int guideId);
    virtual ~GuideStep();
    GuideStep(const GuideStep&) = delete;
    GuideStep& operator=(const GuideStep&) = delete;

    const int GuideId;
    bool IsGuiding = false;
    std::vector<Callback> OnStepFinish;
    std::vector<Callback> OnStepAbort;

    virtual bool IsForce() const { return _isForce; }
    /// Whether the step acts on what shows at a screen point (the board element it waits for a
    /// tap or a drag on), so that a press there may reach it.
    virtual bool PointsAt(glm::vec2 screen) const { return false; }

    /// Marks the step as guiding and runs `OnStart`.
    void Start();
    /// `OnFinish`, the finish callbacks, `OnClear`; then the step is idle with no callbacks.
    void Finish();
    /// As `Finish`, with the abort callbacks.
    void Abort();
    /// `OnClear` alone; the step is idle with no callbacks. A step stopped while guiding also lets
    /// go of the mask and the hand it put up, which its `OnFinish` would have taken down.
    void Clear();

    void ShowMask(std::string_view name, GuideArrowDirection arrowDirection, int guideID, bool isCenterClickOn,
                  GuideMaskShape maskShape = GuideMaskShape::Rectangle, bool doAnim = true);
    void ShowMask(const Ref<RectTransform>& target, GuideArrowDirection arrowDirection, int guideID,
                  bool isCenterClickOn, GuideMaskShape maskShape = GuideMaskShape::Rectangle, bool doAnim = true);
    void ShowMask(const Ref<RectTransform>& target, const Ref<RectTransform>& caption,
                  GuideArrowDirection arrowDirection, int guideID, bool isCenterClickOn,
                  GuideMaskShape maskShape = GuideMaskShape::Rectangle, bool doAnim = true);
    void ShowMask(glm::vec2 pos, glm::vec2 size, GuideArrowDirection arrowDirection, int guideID,
                  bool isCenterRaycastOn, GuideMaskShape shape = GuideMaskShape::Rectangle, bool doAnim = true);
    /// Closes, with its closing effect, the mask this step last opened.
    void HideMask();
    void ShowHand(std::string_view name, glm::vec2 offset, bool blockEvent, bool right = true);
    void ShowHand(const Ref<RectTransform>& target, glm::vec2 offset, bool blockEvent, bool right = true);
    void HideHand();

    /// The talk-table texts of one talk group, in the table's row order.
    static std::vector<std::string> GetTalkTextsByTextGroup(int talkGroupId);

protected:
    virtual void OnStart() = 0;
    virtual void OnFinish() = 0;
    virtual void OnClear() {}

    Ref<GuideMaskUI> _guideMaskUi;

private:
    friend class ConditionAbort;
    void EndWith(std::vector<Callback>& callbacks);

    bool _isForce = true;
    bool _handShown = false;
    /// Inside `Finish` or `Abort`.
    bool _ending = false;
};

class GuideAction {
public:
    GuideAction() = default;
    virtual ~GuideAction();
    GuideAction(const GuideAction&) = delete;
    GuideAction& operator=(const GuideAction&) = delete;

    bool IsStarted() const { return _isStarted; }
    /// Starts once: marks the action and runs `OnStart`.
    void Start();
    /// Stops a started action: clears the mark and runs `OnStop`.
    void Stop();
    /// Whether the action acts on what shows at a screen point, as for its step.
    virtual bool PointsAt(glm::vec2 screen) const { return false; }

    void ShowMask(std::string_view name, GuideArrowDirection arrowDirection, int guideID, bool isCenterClickOn,
                  GuideMaskShape maskShape = GuideMaskShape::Rectangle, bool doAnim = true);
    void ShowMask(const Ref<RectTransform>& target, GuideArrowDirection arrowDirection, int guideID,
                  bool isCenterClickOn, GuideMaskShape maskShape = GuideMaskShape::Rectangle, bool doAnim = true);
    void ShowMask(const Ref<RectTransform>& target, const Ref<RectTransform>& caption,
                  GuideArrowDirection arrowDirection, int guideID, bool isCenterClickOn,
                  GuideMaskShape maskShape = GuideMaskShape::Rectangle, bool doAnim = true);
    void HideMask();
    void ShowHand(std::string_view name, glm::vec2 offset, bool blockEvent);
    void ShowHand(const Ref<RectTransform>& target, glm::vec2 offset, bool blockEvent);
    void HideHand();

protected:
    virtual void OnStart() = 0;
    virtual void OnStop() = 0;

    bool _isStarted = false;
    Ref<GuideMaskUI> _guideMaskUi;
};

/// Runs another step only while a condition holds at its start; otherwise the group ends here.
class ConditionAbort final : public GuideStep {
public:
    ConditionAbort(int guideId, std::function<bool()> condition, std::unique_ptr<GuideStep> guideStep);
    ~ConditionAbort() override;

    GuideStep& Wrapped() { return *_guideStep; }

protected:
    void OnStart() override;
    void OnFinish() override {}
    void OnClear() override;

private:
    std::function<bool()> _condition;
    std::unique_ptr<GuideStep> _guideStep;
};

}  // namespace torv::tutorial
