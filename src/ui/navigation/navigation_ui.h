#pragma once
/// The standing HUD screen with the buttons that lead away from the current scene: the shop, the
/// level map, back to the camp, out of a level, the book, the chain hint, the level chests, the
/// folder of small buttons, the timed events' entries, the offers and the battle pass. Each
/// button shows, hides and badges itself through its node and checkers, so the bar needs nothing
/// of a scene beyond its predicates. It stays open across every world change.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <vector>

#include "ui/core/base_ui.h"
#include "ui/navigation/navigation_nodes.h"

namespace torv {
class ClipPlayer;
}

namespace torv::core {
class AttachNpcEvent;
class ChainItemRecordEvent;
class NpcSleepEvent;
class ParticleSfx;
class UserPowerChangedEvent;
}  // namespace torv::core

namespace torv::ui {

class NavigationUI final : public BaseUI {
public:
    static constexpr float kSlideSeconds = 0.3f;
    /// Seconds of all creatures asleep before the level button's arrow shows, and how often per run.
    static constexpr float kGuideWaitSeconds = 30;
    static constexpr int kMaxGuideArrows = 2;
    static constexpr int kGuideGroupBeforeArrow = 2000;
    static constexpr int kMinUserPowerForArrow = 2;
    static constexpr int kSurveyActorId = 1910001;
    static constexpr std::string_view kUnlockClip = "NavigationUI_Unlock";

    NavigationUI() {
        SetDepthMode(UIDepthMode::Normal);
        SetDepthIndex(5);
    }

    /// The node under that key, or null.
    NavigationBaseNode* GetNode(NavigationIndex index) const;
    template <class T>
    T* GetNode(NavigationIndex index) const {
        return dynamic_cast<T*>(GetNode(index));
    }

    void PlayShopUnlockAnim(std::function<void()> onFinish);
    void PlayLevelUnlockAnim(std::function<void()> onFinish);
    void PlayDailyCheckInUnlockAnim(std::function<void()> onFinish);

    glm::vec3 GetEventFireDragonNodePosition() const;
    glm::vec3 GetPuzzleEventNodePosition() const;
    glm::vec3 GetEventRichManNodePosition() const;

    static bool IsLevelChestShow();
    static bool IsChainShow();
    static bool IsBookShow();
    static bool IsShopShow();
    bool IsLevelShow();
    static bool IsCampShow();
    static bool IsBackShow();
    static bool IsActivityBundleShow();
    static bool IsRichManBundleShow();
    static bool IsFirstPurchaseBundleShow();

    void OnLevelChestClick();
    void OnBtnChainClick();
    void OnBtnBookClick();
    void OnBtnQuestClick();
    void OnBtnShopClick();
    void OnBtnLevelClick();
    void OnBtnCampClick();
    void OnBtnBackClick();
    void OnBtnDailyCheckinClick();
    void OnMailClick();
    void OnBtnSettingClick();
    void OnActivityBundleClick();
    void OnRichManBundleClick();
    void OnBtnFirstPurchaseClick();

    /// Times the level arrow showed in this run of the process.
    static int ShowGoLevelGuideTimes() { return _showGoLevelGuideTimes; }
    bool IsGuideWaitPending() const { return _guideWait != nullptr; }
    /// The buttons stand in place (the folder marks it), not slid away or on their way.
    bool IsInPlace() const;
    /// Points between the foot of the folded column's buttons and the top of the button under it;
    /// below 0 they overlap.
    float FolderClearance() const;
    /// Ends the level arrow's wait at once (its 30 s have passed).
    void FinishGuideWait();

protected:
    void OnOpen(const UIParams& paramsList) override;
    void OnClose() override;
    void OnShow(bool reset) override;
    void OnHide(bool resetPosition) override;
    void OnTick(float deltaTime) override;
    /// A lesson's mask has its hole on the map button.
    bool IsMapButtonInGuideHole() const;

private:
    template <class N, class... A>
    N* AddNode(NavigationIndex index, A&&... args);
    void CreateNodes();
    void RefreshPowerLabel();
    glm::vec3 NodePosition(std::string_view path) const;
    void PlayUnlock(const Ref<Node>& button, const Ref<ClipPlayer>& anim, std::function<void()> onFinish);
    void Slide(bool show, bool reset);
    void ShowLevelGuideArrow();

    void OnUserPowerChanged(const core::UserPowerChangedEvent& e);
    void OnAttachNpc(const core::AttachNpcEvent& e);
    void OnNpcSleep(const core::NpcSleepEvent& e);
    void OnChainItemRecord(const core::ChainItemRecordEvent& e);

    Ref<Node> _shopTrans;
    Ref<Node> _levelTrans;
    Ref<Node> _dailyCheckinTrans;
    Ref<Node> _eventFireDragonTrans;
    Ref<ClipPlayer> _shopAnim;
    Ref<ClipPlayer> _levelAnim;
    Ref<ClipPlayer> _dailyCheckinAnim;
    std::vector<std::pair<NavigationIndex, std::unique_ptr<NavigationBaseNode>>> _nodeList;
    std::shared_ptr<core::ParticleSfx> _chainSfx;
    /// Owns the pending wait of the level arrow; dropping it ends the wait.
    std::unique_ptr<Object> _guideWait;
    /// Keeps the clips of the unlock animations loaded.
    std::shared_ptr<const void> _clips;
    static inline int _showGoLevelGuideTimes = 0;
};

}  // namespace torv::ui
