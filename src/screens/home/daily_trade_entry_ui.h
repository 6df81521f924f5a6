#pragma once
/// The camp's trader: `DailyTradeEntryUi` stands on the map at the trade spot with the trader
/// figure, the unread mark, the collect bar and the give button, and the lock text while the
/// feature is closed. The figure turns to cloud when its offer hides and comes back with the next.
#include <functional>
#include <memory>
#include <string_view>

#include "core/framework/events/subscriptions.h"
#include "engine/anim/tween.h"
#include "ui/core/scene_ui.h"

namespace torv {
class Skeleton;
class Slider;
class Text;
}  // namespace torv
namespace torv::core {
class ActiveElementEvent;
class DailyTradeCompleteEvent;
class DailyTradeStateChangedEvent;
class FeatureOpenEvent;
class GameUIRaycastFilter;
}  // namespace torv::core

namespace torv::screens {

class DailyTradeEntryUi final : public ui::SceneUI {
public:
    static constexpr std::string_view AnimationIdle = "idle";
    static constexpr std::string_view AnimationDisappearLoop = "idle_cloud";
    static constexpr std::string_view AnimationDisappear = "disappear";
    static constexpr std::string_view AnimationAppear = "appear";
    /// The canvas order the scene-screen set-up gives it.
    static constexpr int kCanvasOrder = 5;

    DailyTradeEntryUi();
    ~DailyTradeEntryUi() override;

    /// Where handed-in elements fly to.
    Ref<Node> GetUIActorTrans() const { return _uiActorNode; }
    bool IsUnlockShown() const { return _isUnlock; }
    /// The figure is a cloud (or turning into one).
    bool IsCloud() const { return _playDisappearAnimation; }
    std::string_view CurrentAnimation() const;
    float GetBarValue() const;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;
    void OnCanvasPropertyReady() override;

private:
    void RefreshLockState();
    void RefreshInfo();
    void CheckRound();
    void Disappear();
    void RestartMarkTween();
    void PlaySkeletonAnimation(std::string_view name, bool loop, std::function<void()> completed = {});
    void OnClick();
    void OnBtnGiveClick();
    void OnTradeComplete(const core::DailyTradeCompleteEvent& e);
    void OnActiveElement(const core::ActiveElementEvent& e);
    void OnStateChanged(const core::DailyTradeStateChangedEvent& e);
    void OnFeatureOpen(const core::FeatureOpenEvent& e);

    bool _isUnlock = false;
    bool _playAppearAnimation = false;
    bool _playDisappearAnimation = false;
    /// A refresh is due on the next tick (an element of the trade came onto the board).
    bool _refreshNextTick = false;
    Ref<Node> _uiActorNode;
    Ref<Text> _collectText;
    Ref<Slider> _collectBar;
    Ref<Node> _mark;
    Sequence _sequence;
    Ref<Skeleton> _skeleton;
    std::unique_ptr<core::GameUIRaycastFilter> _gameUiRayCastFilter;
    /// The completion callback of the clip on track 0, if any.
    std::function<void()> _clipCompleted;
    int _clipSerial = 0;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
