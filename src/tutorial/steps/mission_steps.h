#pragma once
/// Steps that ask the player to reach a mission's target while the head-up banner shows what to
/// do. Progress is counted from game events by the mission registry and kept in the tutorial
/// record, so a step cut off by quitting goes on where it stood.
#include <memory>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "core/framework/geometry/tile.h"
#include "core/input/routine_handle.h"
#include "engine/scene/ref.h"
#include "tutorial/core/guide_step.h"
#include "tutorial/steps/step_support.h"

namespace torv::core {
class BaseEvent;
class MergeElementEvent;
}  // namespace torv::core
namespace torv::world {
class MissionInfo;
}

namespace torv::tutorial {

class GuideHeadUpUI;

class MissionStep : public GuideStep, public Object {
public:
    /// Reads the mission id from the step's guide-table row; `guideAction` runs while the mission
    /// is open, when there is one.
    explicit MissionStep(int guideId, std::unique_ptr<GuideAction> guideAction = nullptr);
    ~MissionStep() override;

    int MissionId() const { return _missionId; }
    GuideAction* Action() const { return _guideAction.get(); }
    bool PointsAt(glm::vec2 screen) const override {
        return _guideAction && _guideAction->IsStarted() && _guideAction->PointsAt(screen);
    }

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;
    /// The mission has been done: the banner finishes, then the step.
    virtual void OnMissionDone();

    /// The progress of this step's mission: the tutorial record's entry, or the step's own copy
    /// where the record keeps none.
    world::MissionInfo* Mission() const;
    /// Undoes what the step holds while its mission is open; the saved progress stays.
    void Release();

    int _missionId = 0;
    std::unique_ptr<GuideAction> _guideAction;
    std::unique_ptr<world::MissionInfo> _missionInfo;
    Ref<GuideHeadUpUI> _headUpUI;
    steps::InputHold _input{this};

private:
    void OnGameEvent(const core::BaseEvent& e);

    int _run = 0;
    core::Subscriptions _subscriptions;
    bool _isDone = false;
};

/// A mission step that holds input for a while before it opens.
class MissionDelayed final : public MissionStep {
public:
    MissionDelayed(int guideId, float delayTime, std::unique_ptr<GuideAction> guideAction = nullptr);
    ~MissionDelayed() override;

protected:
    void OnStart() override;
    void OnClear() override;

private:
    Task<> Delay(float seconds);

    float _delayTime = 0;
    core::RoutineHandle _delayRoutine;
    steps::InputHold _delayInput{&_delayTime};
};

/// A mission step whose completion sends a blessing from an NPC or element to given tiles.
class MissionBlessing final : public MissionStep {
public:
    MissionBlessing(int guideId, int idForPosition, int blessingValue, std::vector<core::Tile> positions);
    ~MissionBlessing() override;

protected:
    void OnMissionDone() override;
    void OnClear() override;

private:
    Task<> Deliver();

    int _blessingValue = 0;
    std::vector<core::Tile> _positions;
    int _idForPosition = 0;
    core::RoutineHandle _blessingRoutine;
};

/// A mission step that is done at once when the creature it asks for already lives.
class MissionSpecial100306 final : public MissionStep {
public:
    static constexpr int TargetNpcID = 200021;

    explicit MissionSpecial100306(int guideId, std::unique_ptr<GuideAction> guideAction = nullptr);
    ~MissionSpecial100306() override;

protected:
    void OnStart() override;
};

/// A mission step that gives up ten seconds after the yellow egg has appeared twice, once no
/// screen that hides the board is open.
class MissionSpecial100501 final : public MissionStep {
public:
    static constexpr int TARGET_ID = 2000100;
    static constexpr int ACTIVE_TIME = 2;
    static constexpr float TIME_LIMIT = 10.f;

    explicit MissionSpecial100501(int guideId);
    ~MissionSpecial100501() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;
    void OnMissionDone() override;

private:
    Task<> GiveUpLater();

    core::RoutineHandle _missionRoutine;
};

/// A mission step that aims the blessings of its merges at the tutorial's dead tiles.
class MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue final : public MissionStep {
public:
    explicit MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue(
        int guideId, std::unique_ptr<GuideAction> guideAction = nullptr);
    ~MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue() override;

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnMergeElement(const core::MergeElementEvent& e);

    core::Subscriptions _subscriptions;
};

}  // namespace torv::tutorial
