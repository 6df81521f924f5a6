#pragma once
/// The banner at the top of the screen that holds a tutorial mission: its target, its progress and,
/// once done, a check mark and a word of praise before it fades out.
#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "core/framework/events/subscriptions.h"
#include "ui/core/base_ui.h"

namespace torv::core {
class BaseSfx;
class ParticleSfx;
class OpenUIEvent;
class CloseUIAnimEndEvent;
}  // namespace torv::core
namespace torv {
class ClipPlayer;
}

namespace torv::tutorial {

class GuideHeadUpUI : public ui::BaseUI {
public:
    /// Seconds of real time between two taps that lead to the target.
    static constexpr float CLICK_GUIDE_INTERVAL = 3.0f;
    static constexpr std::string_view ANIM_FADE_IN = "guideheadup_fade_in";
    static constexpr std::string_view ANIM_FADE_OUT = "guideheadup_fade_out";
    static constexpr std::string_view ANIM_PRAISE_SHOW = "guideheadup_finish";
    /// The show sound waits for the fade-in this long.
    static constexpr float kShowSoundDelay = 0.4f;
    /// A dead-land mark shrinks away this fast at the finish.
    static constexpr float kMarkShrinkSeconds = 0.5f;
    /// Full screens that cover the banner besides the dialogs.
    static constexpr std::array<std::string_view, 4> kCoveringScreens{"BookUi", "ShopUI", "ChainUi", "IapShopUi"};

    GuideHeadUpUI();
    ~GuideHeadUpUI() override;

    /// Starts the finish once: check mark, praise, fade-out, close, then the callback.
    void Finish(std::function<void()> callback);
    bool IsFinish() const { return _isFinish; }
    /// Marks a mission's target on dead land ahead of time.
    static void PlayTargetEffectOnElementInDead(int missionId);

    int MissionId() const { return _missionId; }
    /// How many covering screens are open over the banner.
    int AvoidUICount() const { return avoidUICount; }
    /// A tap on the target: leads to the mission unless it comes too soon or a mask is up.
    void OnTargetClick();
    /// The mission whose dead-land target was marked ahead of time (0: none).
    static int SpecificMissionId() { return _missionIdSpecific; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnShow(bool reset) override;
    void OnHide(bool resetPosition) override;

    bool _isFinish = false;

private:
    static bool IsCovering(const void* type);
    static void ShrinkMark(std::shared_ptr<core::ParticleSfx>& sfx);
    void OnOpenUI(const core::OpenUIEvent& e);
    void OnCloseUIAnimEnd(const core::CloseUIAnimEndEvent& e);
    void SetShown(bool shown);
    void PlayTargetEffect(std::string_view name);

    Ref<Node> _effTransform;
    Ref<ClipPlayer> _animation;
    std::function<void()> _finishCallback;
    int _missionId = 0;
    double _lastClickGuideTime = 0;
    std::shared_ptr<core::ParticleSfx> _sfxOnTargetInDead;
    int avoidUICount = 0;
    core::Subscriptions _subscriptions;
    std::shared_ptr<const void> _clips;

    static inline int _missionIdSpecific = 0;
    static inline std::shared_ptr<core::ParticleSfx> _sfxOnTargetInDeadSpecific;
};

}  // namespace torv::tutorial
