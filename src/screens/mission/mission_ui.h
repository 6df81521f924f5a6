#pragma once
/// The camp HUD's mission strip: the stars earned and the three sub-mission slots, each with its
/// progress ring, a "new" label and a short toast when it moves. A tap on a slot opens its card.
#include <array>

#include "engine/anim/tween.h"
#include "ui/core/base_ui.h"

namespace torv {
class ClipPlayer;
class Text;
}  // namespace torv
namespace torv::core {
class FeatureOpenEvent;
class StarCountChangedEvent;
class WorldSubMissionInProgressEvent;
class WorldSubMissionMoveNextEvent;
}  // namespace torv::core

namespace torv::screens {

class MissionDetailPanel;

class MissionUI final : public ui::BaseUI {
public:
    static constexpr int kSlots = 3;
    /// The strip slides this far left to hide: past its own width and the slots' "new" labels,
    /// which reach out to its right, longest in French.
    static constexpr float kHiddenX = -160, kSlideSeconds = 0.3f;
    static constexpr float kToastFadeSeconds = 0.5f, kToastHoldSeconds = 5;
    /// Canvas units a slot's card keeps free at the screen's top, where the currency bar stands.
    static constexpr float kCardTopMargin = 104;

    MissionUI() {
        SetDepthMode(ui::UIDepthMode::Normal);
        SetDepthIndex(5);
    }

    /// The strip's unlock animation, then `onFinish`.
    void PlayUnlockAnim(std::function<void()> onFinish);
    /// The slot's tap: its card, level with the slot.
    void OnMissionStarClick(int index);
    void OnTotalStarClick();
    Ref<MissionDetailPanel> GetDetail() const { return _detail; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnShow(bool reset) override;
    void OnHide(bool resetPosition) override;

private:
    void RefreshStarCount();
    void RefreshMissionNewLabels();
    void RefreshMissionInfo(int index);
    void RefreshMissionCompleteInfo(int index);
    void RefreshMissionCollectInfo(int index, float ratio);
    void ShowMissionState(int index);
    void ShowMissionDetail(int index, bool isMainMission);
    void Slide(float from, float to);

    void OnStarCountChanged(const core::StarCountChangedEvent&);
    void OnMoveNext(const core::WorldSubMissionMoveNextEvent& evt);
    void OnInProgress(const core::WorldSubMissionInProgressEvent& evt);
    void OnFeatureOpen(const core::FeatureOpenEvent& evt);

    Ref<ClipPlayer> _anim;
    Ref<Text> _starCountText;
    Ref<MissionDetailPanel> _detail;
    bool _isFirst = false;
    std::array<Sequence, kSlots> _sequences;
    Sequence _slide;
};

}  // namespace torv::screens
