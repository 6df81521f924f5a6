#pragma once
/// Steps and actions that point at board elements and react when the player has acted on them:
/// a tap or double-tap tip that follows its target as elements come and go, a double-tap hand on
/// an element, and a looping effect on a tile that waits for the first tap or drag.
#include <memory>
#include <vector>

#include "core/assets/asset_uri.h"
#include "core/framework/events/subscriptions.h"
#include "core/framework/geometry/tile.h"
#include "core/input/routine_handle.h"
#include "engine/scene/ref.h"
#include "tutorial/core/guide_step.h"

namespace torv::core {
class BaseSfx;
class PushElementEvent;
class PopElementEvent;
class PreUnloadWorldEvent;
class NpcBeginDoCommandEvent;
class NpcDoCommandFailEvent;
class NpcDoCommandSuccessEvent;
class DoubleClickElementEvent;
class ClickElementEvent;
class DragElementEvent;
}  // namespace torv::core
namespace torv::ui {
class BaseUI;
}
namespace torv::world {
class ElementMainEntity;
}

namespace torv::tutorial {

class GuideHandSceneUI;

/// A looping tap tip on the first live element of some ids, or of a merge chain, that moves on
/// when its element leaves the board and comes back when the next element is placed.
class ClickElementAction : public GuideAction, public Object {
public:
    /// The tip follows the elements of these ids.
    explicit ClickElementAction(std::vector<int> ids);
    /// The tip follows the elements of this merge chain.
    explicit ClickElementAction(int chainId);
    ~ClickElementAction() override;

    const std::shared_ptr<world::ElementMainEntity>& Target() const { return _entity; }
    bool IsTipShown() const;
    /// Any live element of its ids or chain.
    bool PointsAt(glm::vec2 screen) const override;

protected:
    void OnStart() override;
    void OnStop() override;
    virtual void PlayGuideAnim(const std::shared_ptr<world::ElementMainEntity>& element);
    virtual void StopGuideAnim();
    virtual void RegisterEvent();
    virtual void UnRegisterEvent();

    void FindTarget();

    std::vector<int> _ids;
    int _chainId = 0;
    bool _isChainId = false;
    std::shared_ptr<world::ElementMainEntity> _entity;
    Ref<ui::BaseUI> _tipTextUI;
    core::RoutineHandle _delayRoutine;

private:
    Task<> ShowLater(float seconds);

    void OnElementPush(const core::PushElementEvent& e);
    void OnElementPop(const core::PopElementEvent& e);
    void OnPreUnloadWorld(const core::PreUnloadWorldEvent& e);
};

/// The double-tap tip for a creature's collection, hidden while a creature works on its element.
class CollectElementAction final : public ClickElementAction {
public:
    explicit CollectElementAction(std::vector<int> ids);
    ~CollectElementAction() override;

protected:
    void PlayGuideAnim(const std::shared_ptr<world::ElementMainEntity>& element) override;
    void StopGuideAnim() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;

private:
    void OnContractStart(const core::NpcBeginDoCommandEvent& e);
    void OnContractAbort(const core::NpcDoCommandFailEvent& e);
    void OnContractComplete(const core::NpcDoCommandSuccessEvent& e);
};

/// A double-tap hand on an element; finishes when any element of that id is double-tapped.
class DoubleClickElement final : public GuideStep, public Object {
public:
    DoubleClickElement(int guideId, int elementId);
    ~DoubleClickElement() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnDoubleClickElement(const core::DoubleClickElementEvent& e);
    void CloseHand();
    void Release();

    core::Subscriptions _subscriptions;
    int _elementId = 0;
    Ref<GuideHandSceneUI> _handUI;
};

/// A looping effect on a tile's ground; finishes at the first tap or drag of any element.
class PlayMergeEffect final : public GuideStep, public Object {
public:
    PlayMergeEffect(int guideId, core::Tile tile, core::AssetUri effectUrl);
    ~PlayMergeEffect() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnClickElement(const core::ClickElementEvent& e);
    void OnDragElement(const core::DragElementEvent& e);
    void StopEffect();
    void Release();

    core::Subscriptions _subscriptions;
    core::Tile _tileIndies;
    core::AssetUri _effectUrl;
    std::shared_ptr<core::BaseSfx> _effect;
};

/// The same looping effect, run beside a mission.
class PlayMergeEffectAction final : public GuideAction, public Object {
public:
    PlayMergeEffectAction(core::Tile tile, core::AssetUri effectUrl);
    ~PlayMergeEffectAction() override;

protected:
    void OnStart() override;
    void OnStop() override;

private:
    core::Tile _tileIndies;
    core::AssetUri _effectUrl;
    std::shared_ptr<core::BaseSfx> _effect;
};

}  // namespace torv::tutorial
