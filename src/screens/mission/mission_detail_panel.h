#pragma once
/// The card of one mission beside the mission strip: what to do, how far along it is, what it
/// pays, and the ways on (find the target, skip it for gems, move on to the next one). The camp's
/// strip and the level HUD each carry one; it finds its parts by name under its node: "Sub" with
/// "Target" ("Icon", "Find"), "Description", "Progress", "Done", "Reward" ("Text", "Item"), "Skip"
/// ("Label", "Price/Text") and "Next" ("Label"), and "Main" with "Title", "Description", "Icon"
/// and "Count".
#include <optional>

#include "core/framework/events/subscriptions.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/task/task_fwd.h"
#include "world/records/mission_info.h"

namespace torv {
class CanvasGroup;
class Slider;
class Text;
}  // namespace torv
namespace torv::core {
class WorldSubMissionInProgressEvent;
class GuideStepStartEvent;
struct EventSystemData;
}  // namespace torv::core

namespace torv::screens {

class MissionDetailPanel final : public Component {
public:
    static void Describe(ComponentFields<MissionDetailPanel>&) {}

    static constexpr float kFadeInSeconds = 0.07f, kGrowSeconds = 0.1f, kSettleSeconds = 0.05f;
    /// Quest ids from here on are not missions the panel shows.
    static constexpr std::int32_t kDebugOverviewQuestLimit = 900000;
    static constexpr float kOvershoot = 1.2f, kCloseScale = 0.1f, kCloseSeconds = 0.07f;

    /// A developer overview of the quest rows below 900000 in the open panel: a press for the next,
    /// Escape stops. With no panel open it says where to try.
    static Task<> DebugOverview();

    /// Shows sub-mission slot `index`, or the main mission when `isMain`.
    void Show(int index, bool isMain);
    /// Animated close; nothing when not shown.
    void Close();
    void CloseImmediate();
    bool IsShown() const { return _isShow; }
    int GetMissionIndex() const { return _missionIndex; }
    const std::optional<world::MissionInfo>& GetMission() const { return _mission; }

    /// The buttons, also for the driver and the tests.
    void OnNextButtonClick();
    void OnBtnSkipClick();
    void OnBtnFindClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindReferences();
    void RefreshInfo(int index);
    bool RefreshSubMission(int index);
    /// The sub-mission view of `_mission`.
    bool FillSubMission();
    bool RefreshMainMission();
    void OnMissionProgressChange(const core::WorldSubMissionInProgressEvent& evt);
    void OnWorldTouch(const core::EventSystemData& data);
    void OnGuideStepStart(const core::GuideStepStartEvent& evt);

    Ref<CanvasGroup> canvasGroup;
    Ref<Node> findLabel, doneLabel, subMissionGroup, mainMissionGroup, reward;
    Ref<Text> mainTargetText, mainCountText, descriptionTextMain, descriptionText, progressText, rewardText, priceText,
        skipText, nextText;
    Ref<Slider> progressSlider;
    Ref<Node> targetNodeMain, targetNode, rewardNode, targetButton, skipButton, nextButton;

    Sequence _openCloseTween;
    int _missionIndex = 0;
    bool _isMainMission = false;
    std::optional<world::MissionInfo> _mission;
    bool _isShow = false;
    /// While the card tells of its showing.
    bool _announcing = false;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
