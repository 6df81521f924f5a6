#pragma once
/// The dialog of an element whose upgrade is earned with missions: upgrade points with a bar, the
/// current group of missions whose rewards are claimed one by one, and the upgrade button.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/node.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class ClipPlayer;
class Slider;
class Text;
}  // namespace torv
namespace torv::world {
class ElementUpgradeEntity;
class MissionInfo;
}  // namespace torv::world

namespace torv::screens {

/// One mission of the current group: its icon, text, progress, points and reward, and the skip
/// and claim buttons. The parts are found by name below the row.
class QuestUpgradeMissionItem : public Component {
public:
    static constexpr std::string_view ANIM_CLAIM = "QuestUpgradeMissionItem_Claim";
    static void Describe(ComponentFields<QuestUpgradeMissionItem>&) {}

    void Init(std::shared_ptr<world::MissionInfo> mission, int points, std::function<void()> onSkip,
              std::function<void()> onClaim);
    void PlayClaimAnim();
    /// Where the point text stands, in world space.
    glm::vec2 PointTextPosition() const;

private:
    void Bind();
    void OnSkip();
    void OnClaim();

    std::shared_ptr<world::MissionInfo> _missionInfo;
    std::function<void()> _onButtonClaim, _onButtonSkip;
    bool _bound = false;
};

/// The single timed mission of a group: its text, points and the time left.
class QuestUpgradeMissionWaitItem : public Component {
public:
    static void Describe(ComponentFields<QuestUpgradeMissionWaitItem>&) {}

    void Init(std::shared_ptr<world::MissionInfo> mission, int points);
    void Update(float dt) override;

private:
    void UpdateTime();

    std::shared_ptr<world::MissionInfo> _missionInfo;
    bool _isInited = false;
};

class WorldElementQuestUpgradeUI final : public ui::DialogUI {
public:
    static constexpr std::string_view ANIM_MISSION_IN = "WorldElementQuestUpgradeUI_MissionIn";
    static constexpr std::string_view ANIM_MISSION_OUT = "WorldElementQuestUpgradeUI_MissionOut";
    static constexpr std::string_view ANIM_WAIT_IN = "WorldElementQuestUpgradeUI_WaitIn";
    static constexpr std::string_view ANIM_WAIT_OUT = "WorldElementQuestUpgradeUI_WaitOut";
    static constexpr std::string_view ANIM_EMPTY_IN = "WorldElementQuestUpgradeUI_EmptyIn";
    static constexpr float kPointSeconds = 0.5f;

    WorldElementQuestUpgradeUI();
    ~WorldElementQuestUpgradeUI() override;

    /// The element the dialog shows, or none once it is gone.
    std::shared_ptr<world::ElementUpgradeEntity> GetItem() const { return _item.lock(); }
    /// Shows or hides the effect on the upgrade button.
    void SetShowUpgradeEffect(bool show);
    /// The point value the bar shows at this moment.
    float ShownPoints() const { return _curProgressAnimValue; }
    void OnItemSkipClick(int index);
    void OnItemClaimClick(int index);

protected:
    /// (the element).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnTick(float deltaTime) override;

private:
    friend class QuestUpgradeRoutines;

    void UpdateAll();
    void UpdateMissions();
    void UpdatePointProgress(bool anim);
    void UpdateButtonStatus();
    void SwitchMissionContentActive(int status);
    void ShowPoints(float value, int need);
    void PlayPointSfx(int index, float duration);
    float InClipLength(int status) const;
    std::string_view InClip(int status) const;
    void OnButtonCloseClick();
    void OnButtonUpgradeClick();
    void OnTipsButtonClick();

    std::weak_ptr<world::ElementUpgradeEntity> _item;
    Ref<Slider> _pointProgress;
    Ref<Text> _pointProgressText;
    Ref<Node> _buttonOkGo, _buttonUpgradeGo, _buttonUpgradeEffect;
    Ref<QuestUpgradeMissionWaitItem> _questUpgradeMissionWaitItem;
    std::vector<Ref<QuestUpgradeMissionItem>> _questUpgradeMissionItems;
    Ref<Node> _emptyMission;
    Ref<ClipPlayer> _missionAnimation;
    float _animDurationMissionIn = 0, _animDurationMissionOut = 0, _animDurationWaitIn = 0, _animDurationWaitOut = 0,
          _animDurationEmptyIn = 0;
    float _curProgressAnimValue = 0;
};

}  // namespace torv::screens
