#pragma once
/// Steps that move the world camera to what the next steps talk about (a tile, an element, a fog
/// chunk, a resting creature's house, the nearest heavily dead land, the daily trade) and, for the
/// focus kinds, frame it with a mask once the camera has arrived; and two that put a tip over a
/// creature or an element. Each finishes by itself: a camera step when its move reports back, a
/// tip step at once. A focus step's mask stays up for the step after it to close.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"
#include "core/input/routine_handle.h"
#include "engine/scene/ref.h"
#include "tutorial/core/guide_step.h"
#include "tutorial/steps/step_support.h"

namespace torv::core {
class UnloadWorldEvent;
}

namespace torv::tutorial {

/// What every camera step shares: its input block and world pause, each taken and released once,
/// and a guard that drops the camera's late answer once the step has ended.
class CameraStep : public GuideStep, public Object {
public:
    explicit CameraStep(int guideId);
    ~CameraStep() override;

protected:
    void OnFinish() override;
    void OnClear() override;

    void Block();
    void Unblock();
    void PauseWorld();
    void UnpauseWorld();
    /// Makes a forced camera move; `arrived` runs only while this run of the step is guiding.
    void MoveCamera(glm::vec2 position, float size, float time, std::function<void()> arrived);
    /// Half the height of the camera's view: the size that keeps the present zoom.
    static float CurrentCameraSize();

    /// Ends the present run: a camera answer or timer that comes later does nothing.
    void EndRun();

    core::RoutineHandle _routine;

private:
    /// The world that the camera moves over went away: the step cannot go on.
    void OnUnloadWorld(const core::UnloadWorldEvent& e);

    steps::InputHold _input{this};
    steps::WorldPauseHold _worldPause;
    /// Counts the runs, so that an answer to an earlier run is told apart.
    int _run = 0;
    bool _watchingUnload = false;
};

class MoveToTile final : public CameraStep {
public:
    /// A camera size of 0 or below keeps the present zoom.
    MoveToTile(int guideId, core::Tile tile, float camSize, float duration);

protected:
    void OnStart() override;

protected:
    core::Tile _tileIndies;
    float _camSize = 0;
    float _duration = 0;
};

class MoveToElement final : public CameraStep {
public:
    MoveToElement(int guideId, int elementId);

protected:
    void OnStart() override;

protected:
    int _elementId = 0;
};

/// To the first house where a creature rests.
class MoveToNpcRestHouse final : public CameraStep {
public:
    explicit MoveToNpcRestHouse(int guideId);

protected:
    void OnStart() override;
};

/// After a delay, to the fog chunk of the step's guide-table row; releases input once there.
class MoveToFog final : public CameraStep {
public:
    MoveToFog(int guideId, float delay);

    int FogIndex() const { return _fogIndex; }

protected:
    void OnStart() override;

protected:
    Task<> Delay(float seconds);
    void AfterDelay();
    void Arrived();

    int _fogIndex = 0;
    float _delay = 0;
};

/// To the first fogged mask chunk whose opening element lies on the board.
class MoveToUnlockableMaskFog final : public CameraStep {
public:
    explicit MoveToUnlockableMaskFog(int guideId);

protected:
    void OnStart() override;
};

/// To the element of the step's guide-table row, then a round mask on it.
class FocusOnElement final : public CameraStep {
public:
    explicit FocusOnElement(int guideId);

    int FocusElementId() const { return _focusElementId; }

protected:
    void OnStart() override;

protected:
    void Arrived();

    int _focusElementId = 0;
    glm::vec2 _basePos{0};
};

/// To the fog chunk of the step's guide-table row, then a mask on the chunk's panel.
class FocusOnFog final : public CameraStep {
public:
    explicit FocusOnFog(int guideId);

    int FogIndex() const { return _fogIndex; }

protected:
    void OnStart() override;

protected:
    void Arrived();

    int _fogIndex = 0;
};

/// To the camp's first dead land, then the dead-land mask.
class FocusOnDead final : public CameraStep {
public:
    explicit FocusOnDead(int guideId);

protected:
    void OnStart() override;

protected:
    void Arrived();

    glm::vec2 _worldPos{0};
};

class FocusOnNearestSuperDead final : public CameraStep {
public:
    explicit FocusOnNearestSuperDead(int guideId);

protected:
    void OnStart() override;
};

/// To the daily trade, then a wide round mask on it.
class FocusOnDailyTrade final : public CameraStep {
public:
    explicit FocusOnDailyTrade(int guideId);

protected:
    void OnStart() override;

protected:
    void Arrived();
};

/// A looping tip over the first living creature of an id, closed by a double tap on it.
class ShowNpcTipText final : public GuideStep, public Object {
public:
    ShowNpcTipText(int guideId, int npcId, std::string langKey);
    ~ShowNpcTipText() override;

protected:
    void OnStart() override;
    void OnFinish() override {}

protected:
    int _npcId = 0;
    std::string _langKey;
};

/// A short tip over the first live element of an id.
class ShowElementTipText final : public GuideStep, public Object {
public:
    ShowElementTipText(int guideId, int elementId, std::string langKey);
    ~ShowElementTipText() override;

protected:
    void OnStart() override;
    void OnFinish() override {}

protected:
    int _elementId = 0;
    std::string _langKey;
};

}  // namespace torv::tutorial
