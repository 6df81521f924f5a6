#pragma once
/// The battle pass's mission page: daily, weekly and season lists behind three tabs, each
/// mission with its points, progress and a claim or go button, and how long the list still runs.
#include <memory>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "engine/anim/tween.h"
#include "screens/battle_pass/battle_pass_ui.h"

namespace torv::world {
class MissionInfo;
}

namespace torv::screens {

class TaskItem {
public:
    TaskItem(Ref<Node> root, ui::BaseUI& owner);
    void Init(const world::MissionInfo& missionInfo, std::function<void()> onClaimClick,
              std::function<void()> onGoClick);
    void UpdateStatus(const world::MissionInfo& missionInfo);
    const Ref<Node>& Root() const { return _root; }
    glm::vec3 IconPosition() const;

private:
    Ref<Node> _root;
    std::function<void()> _onClaimClick, _onGoClick;
};

class TaskPage final : public Page {
public:
    static constexpr int INDEX_DAILY_TASK = 0, INDEX_WEEK_TASK = 1, INDEX_SEASON_TASK = 2;
    static constexpr float kClaimFlight = 0.4f;

    TaskPage(ui::BaseUI& owner, Ref<Node> root, glm::vec3 progressAnimPosition);

    const Ref<Node>& Transform() const override { return _transform; }
    void Enter() override;
    void Exit() override;
    void Tick(float dt) override;

    void SwitchToTask(int index, bool forceUpdate);
    void UpdateTaskView();
    void UpdateTaskRemainTime();
    void UpdateTabRedDots();
    static int CurrentIndex() { return _currentIndex; }
    int RowCount() const { return static_cast<int>(_taskItemInUse.size()); }

private:
    std::vector<world::MissionInfo> Missions() const;
    void OnClaim(int index);
    void OnGo(int index);
    void PlayPointSfx(int index, float duration);
    template <class E>
    void OnMissionEvent(const E&);
    void RegisterAll(bool on);

    ui::BaseUI& _owner;
    Ref<Node> _transform;
    Ref<Node> _contentTransform;
    glm::vec3 _progressAnimPosition;
    Ref<Node> _taskItemTemplate;
    std::vector<std::unique_ptr<TaskItem>> _taskItemPool;
    std::vector<std::unique_ptr<TaskItem>> _taskItemInUse;
    float _timer = 0;
    Sequence _pointSfxTween;
    bool _taskViewUpdateInSchedule = false;
    core::Subscriptions _subscriptions;
    /// The chosen list, kept for the whole run.
    static inline int _currentIndex = INDEX_DAILY_TASK;
};

}  // namespace torv::screens
