#pragma once
/// The navigation buttons whose look follows one feature's state and clock: the timed events'
/// entries, two offers with a countdown, the battle pass, the folder's check-in, mail and settings
/// buttons, and the shop button's shake when a currency is full. Event entries refresh once a
/// second and hide when their event is not running in the camp or on the level map.
#include <string>

#include "ui/navigation/navigation_nodes.h"

namespace torv {
class Text;
}

namespace torv::core {
class ActivityRequestedEvent;
class ActivityStatusChangeEvent;
class EnterHomeEvent;
class EnterLevelMapEvent;
class FeatureOpenEvent;
class LoadWorldEvent;
class PlayerCurrencyLimitEvent;
class RichManRequestedEvent;
class RichManStateChangedEvent;
class MonopolyMissionProgressChangeEvent;
class MonopolyResourceChangeEvent;
class WorldStateChangedEvent;
}  // namespace torv::core

namespace torv::ui {

class NavigationActivityNode : public NavigationBaseNode {
public:
    explicit NavigationActivityNode(Ref<Node> master);
    void Dispose() override;
    void OnTick(float deltaTime) override;
    static bool IsActivityShow();

private:
    template <class E>
    void OnShowEvent(const E&) {
        CheckVisible();
    }
    void CheckVisible();
    void Refresh();
    void OnActivityClick();

    float _timeRefreshCount = 1;
    bool _isLoadedIcon = false;
};

/// The activity bundle and the board-game bundle: their countdown, once a second.
class NavigationCountdownBundleNode : public NavigationNormalNode {
public:
    NavigationCountdownBundleNode(Ref<Node> master, std::function<void()> callback,
                                  const core::IAssetUri* clickAudioUri, bool isInFolderAndHasRedDot,
                                  std::int64_t (*remaining)());
    void OnTick(float deltaTime) override;

private:
    void RefreshTime();
    Ref<Text> _timeText;
    float _timeRefreshCount = 1;
    std::int64_t (*_remaining)();
};

class NavigationActivityBundleNode final : public NavigationCountdownBundleNode {
public:
    NavigationActivityBundleNode(Ref<Node> master, std::function<void()> callback, const core::IAssetUri* clickAudioUri,
                                 bool isInFolderAndHasRedDot);
};

class NavigationRichManBundleNode final : public NavigationCountdownBundleNode {
public:
    NavigationRichManBundleNode(Ref<Node> master, std::function<void()> callback, const core::IAssetUri* clickAudioUri,
                                bool isInFolderAndHasRedDot);
};

class NavigationBattlePassNode final : public NavigationBaseNode {
public:
    static constexpr float TICK_INTERVAL = 1.0f;
    explicit NavigationBattlePassNode(Ref<Node> master);
    void Dispose() override;
    void OnTick(float deltaTime) override;
    /// One refresh without the timer.
    void CustomTick() { Refresh(); }

private:
    void OnWorldStateChanged(const core::WorldStateChangedEvent&) { Refresh(); }
    void Refresh();
    void OnClick();

    Ref<Node> _redDotTrans;
    float _timer = 0;
};

class NavigationEventFireDragonNode final : public NavigationBaseNode {
public:
    explicit NavigationEventFireDragonNode(Ref<Node> master);
    void OnTick(float deltaTime) override;
    /// The warm-up screen keeps the entry hidden while its panel flies into the entry's place.
    void ForceHide(bool hide);

private:
    void UpdateStatus();
    void OnClick();

    Ref<Text> _timeText;
    float _timer = 0;
    bool _forceHide = false;
};

class NavigationEventRichManNode final : public NavigationBaseNode {
public:
    explicit NavigationEventRichManNode(Ref<Node> master);
    void Dispose() override;
    void OnTick(float deltaTime) override;

private:
    /// Whether the node belongs on the bar: its event's panel has been seen, on the camp or a level map.
    static bool ShouldShow();
    void RefreshStatus();
    void RefreshRedDot();
    void OnRequested(const core::RichManRequestedEvent&);
    void OnStateChanged(const core::RichManStateChangedEvent& e);
    void OnMissionProgress(const core::MonopolyMissionProgressChangeEvent&) { RefreshRedDot(); }
    void OnResource(const core::MonopolyResourceChangeEvent&) { RefreshRedDot(); }
    void OnClick();

    Ref<Node> _timeBgTrans;
    Ref<Node> _redDot;
    float _timer = 0;
};

class NavigationPuzzleEventNode final : public NavigationBaseNode {
public:
    explicit NavigationPuzzleEventNode(Ref<Node> master);
    void OnTick(float deltaTime) override;

private:
    void Refresh();
    void OnClick();

    Ref<Node> _timeGo;
    float _timer = 0;
};

class NavigationDailyCheckinNode final : public NavigationNormalNode {
public:
    NavigationDailyCheckinNode(Ref<Node> master, std::function<void()> callback, const core::IAssetUri* clickAudioUri,
                               bool isInFolderAndHasRedDot);
    static bool IsShow();
    static int IsRedDotShow();
};

class NavigationMailNode final : public NavigationNormalNode {
public:
    NavigationMailNode(Ref<Node> master, std::function<void()> callback, const core::IAssetUri* clickAudioUri,
                       bool isInFolderAndHasRedDot);
    static bool IsShow();
    static int IsRedDotShow();
};

class NavigationSettingNode final : public NavigationNormalNode {
public:
    NavigationSettingNode(Ref<Node> master, std::function<void()> callback, const core::IAssetUri* clickAudioUri,
                          bool isInFolderAndHasRedDot);
    static bool IsShow();
    static int IsRedDotShow() { return 0; }
};

/// Shakes the shop button when a currency has reached its limit.
class NavigationTipNode final : public NavigationNormalNode {
public:
    NavigationTipNode(Ref<Node> master, std::function<void()> callback, const core::IAssetUri* clickAudioUri);
    void Dispose() override;
    /// The first call of an install only notes itself; later, in the camp, a full coin or wood
    /// store shakes the button and answers true.
    bool IsShopTipsShow();

private:
    void OnPlayerCurrencyLimitEvent(const core::PlayerCurrencyLimitEvent&);
    void Shake();
};

}  // namespace torv::ui
