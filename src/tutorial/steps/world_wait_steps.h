#pragma once
/// Steps that wait for one thing the player does on the board or that the world reports: a merge
/// of an element, elements of an id placed, an element leaving the board, a tap on an upgradable
/// element and then on its quest entry, or a world loaded. None of them blocks input.
#include <functional>
#include <memory>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/ref.h"
#include "tutorial/core/guide_step.h"
#include "tutorial/steps/step_support.h"

namespace torv::core {
class MergeElementEvent;
class UnloadWorldEvent;
class PushElementEvent;
class PopElementEvent;
class ClickElementEvent;
class OpenUIEvent;
class OpenUIAnimEndEvent;
class LoadWorldEvent;
}  // namespace torv::core
namespace torv::ui {
class BaseUI;
}
namespace torv::world {
class ElementMainEntity;
}

namespace torv::tutorial {

/// Finishes on a merge of elements of an id (not a merge that makes one).
class WaitForElementMerge final : public GuideStep, public Object {
public:
    WaitForElementMerge(int guideId, int elementId);
    ~WaitForElementMerge() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnMergeElement(const core::MergeElementEvent& e);
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void Release();

    int _elementId = 0;
    core::Subscriptions _subscriptions;
};

/// Finishes once a number of elements of an id have been placed on the board.
class WaitForPushElement final : public GuideStep, public Object {
public:
    WaitForPushElement(int guideId, int elementId, int targetCount);
    ~WaitForPushElement() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnPushElement(const core::PushElementEvent& e);
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void Release();

    int _elementId = 0;
    int _targetCount = 0;
    int _count = 0;
    core::Subscriptions _subscriptions;
};

/// A double-tap hand on an element; finishes when an element of that id leaves the board.
class WaitForBuildElement final : public GuideStep, public Object {
public:
    WaitForBuildElement(int guideId, int elementId);
    ~WaitForBuildElement() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnPopElement(const core::PopElementEvent& e);
    void Release();

    int _elementId = 0;
    Ref<ui::BaseUI> _handUI;
    core::Subscriptions _subscriptions;
};

/// A tap tip on the upgradable element of the step's guide-table row, which may not be dragged
/// meanwhile; finishes when an element of that id is tapped, which opens its upgrade entry.
class WaitForClickElementOpenUpEntryUI final : public GuideStep, public Object {
public:
    explicit WaitForClickElementOpenUpEntryUI(int guideId);
    ~WaitForClickElementOpenUpEntryUI() override;

    int TargetElementId() const { return _targetElementId; }

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnClickElement(const core::ClickElementEvent& e);
    void Release();

    int _targetElementId = 0;
    std::shared_ptr<world::ElementMainEntity> _targetElement;
    bool _orgMoveStatus = true;
    bool _moveLocked = false;
    Ref<ui::BaseUI> _tipTextUI;
    steps::CameraDragHold _drag;
    core::Subscriptions _subscriptions;
};

/// Masks the quest entries of the open upgrade entry screens; finishes when an upgrade screen
/// has finished opening.
class ClickElementUpEntryUI final : public GuideStep, public Object {
public:
    explicit ClickElementUpEntryUI(int guideId);
    ~ClickElementUpEntryUI() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnOpenUI(const core::OpenUIEvent& e);
    void OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent& e);
    void Release();

    core::Subscriptions _subscriptions;
};

/// Finishes when any world has loaded, then runs its call-back.
class WaitLoadWorld final : public GuideStep, public Object {
public:
    WaitLoadWorld(int guideId, std::function<void()> callback = nullptr);
    ~WaitLoadWorld() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnLoadWorld(const core::LoadWorldEvent& e);

    std::function<void()> _callback;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::tutorial
