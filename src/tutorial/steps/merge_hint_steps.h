#pragma once
/// Steps that teach merging: they keep the merge hint on the board until the player has merged,
/// and one goes on until nothing is left to merge or tap. None of them blocks input.
#include <memory>

#include "core/framework/events/subscriptions.h"
#include "core/input/routine_handle.h"
#include "engine/scene/ref.h"
#include "tutorial/core/guide_step.h"

namespace torv::core {
class MergeElementEvent;
class MergeElementDelayedEvent;
class MergeElementOnSuperDeadEvent;
class DropElementEvent;
class DragElementEvent;
class ClickProduceEvent;
class ActiveElementEvent;
class UnloadWorldEvent;
class LevelCompleteEvent;
}  // namespace torv::core
namespace torv::ui {
class BaseUI;
}
namespace torv::world {
class ElementMainEntity;
}

namespace torv::tutorial {

class MergeGuideHand;

/// Keeps a hint for a merge of an element id on the board while its mission is open.
class MergeAnyAction final : public GuideAction, public Object {
public:
    static constexpr float kFirstTryDelay = 1.5f;
    static constexpr int kMaxDistance = 3;

    /// Whether the camera brings the first hint into view, for a lesson whose eggs may lie far
    /// apart; the first lessons keep the view their own steps gave.
    enum class Framing { Keep, BringIntoView };

    explicit MergeAnyAction(int elementId, Framing framing = Framing::Keep);
    ~MergeAnyAction() override;

    int ElementId() const { return _elementId; }
    /// Any piece of the element's id: a drag may start from any of them.
    bool PointsAt(glm::vec2 screen) const override;

protected:
    void OnStart() override;
    void OnStop() override;

private:
    Task<> FirstTry(float seconds);
    void TryGuide();
    /// Waits for the first hint and for a still camera and board, then brings the hint into view.
    Task<> FrameFirstHint();
    void OnMergeElement(const core::MergeElementEvent& e);
    void OnDropElement(const core::DropElementEvent& e);

    int _elementId = 0;
    Framing _framing = Framing::Keep;
    Ref<MergeGuideHand> _currentMergeGuide;
    core::RoutineHandle _delayRoutine;
    core::RoutineHandle _frameRoutine;
    core::Subscriptions _subscriptions;
};

/// Keeps a merge hint for an element id up until such elements have merged.
class MergeElement final : public GuideStep, public Object {
public:
    static constexpr int kMaxDistance = 10;

    MergeElement(int guideId, int elementId);
    ~MergeElement() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void TryGuide();
    void Release();
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void OnLevelComplete(const core::LevelCompleteEvent& e);
    void OnMergeElementDelayed(const core::MergeElementDelayedEvent& e);
    void OnMergeElement(const core::MergeElementEvent& e);
    void OnDropElement(const core::DropElementEvent& e);
    /// A merge that places no products on the board (eggs merged from the book) sends no delayed
    /// event: such a merge counts once the frame is over.
    Task<> FinishUnlessPlaced();
    /// A hint that a press took down, or none found at the start (the third still on its way),
    /// is looked for again every second: no drop or merge may come to ask for it.
    Task<> KeepLooking();
    /// Once the camera stands still, it brings the first hint's elements and drop tile into view
    /// when any lies outside it: the lesson speaks of them all.
    void FrameHint();

    Ref<MergeGuideHand> _currentMergeGuide;
    int _elementId = 0;
    bool _framed = false;
    core::RoutineHandle _bookMergeRoutine;
    core::RoutineHandle _lookRoutine;
    core::Subscriptions _subscriptions;
};

/// Keeps a hint for a merge on heavily dead land up until one has been made.
class MergeNearestSupperDeadElement final : public GuideStep, public Object {
public:
    static constexpr int kMaxDistance = 3;

    explicit MergeNearestSupperDeadElement(int guideId);
    ~MergeNearestSupperDeadElement() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void TryGuide();
    void Release();
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void OnLevelComplete(const core::LevelCompleteEvent& e);
    void OnMergeElement(const core::MergeElementEvent& e);
    void OnMergeElementOnSuperDead(const core::MergeElementOnSuperDeadEvent& e);
    void OnDropElement(const core::DropElementEvent& e);

    Ref<MergeGuideHand> _currentMergeGuide;
    core::Subscriptions _subscriptions;
};

/// Hints merges and producer taps among the tutorial's elements until none is left, then finishes.
class MergeAndClickAllElements final : public GuideStep, public Object {
public:
    static constexpr float kCheckDelay = 1.f;
    static constexpr int kMaxDistance = 3;

    explicit MergeAndClickAllElements(int guideId);
    ~MergeAndClickAllElements() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void CheckGuideOrFinish();
    Task<> DelayToCheckMergeOrClickOrFinish();
    Task<> DelayToFinish();
    void ShowNextHint();
    static bool HasElementsToMergeOrClickProduce();
    void Release();
    void OnMergeElement(const core::MergeElementEvent& e);
    void OnDragElement(const core::DragElementEvent& e);
    void OnClickProduce(const core::ClickProduceEvent& e);
    void OnActiveElement(const core::ActiveElementEvent& e);

    Ref<MergeGuideHand> _mergeGuideHand;
    std::shared_ptr<world::ElementMainEntity> _clickProduceGuideElement;
    Ref<ui::BaseUI> _tipTextUI;
    core::RoutineHandle _delayToGuideRoutine;
    bool _isFinishing = false;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::tutorial
