#pragma once
/// One visit of the timed activity's world: it loads the activity's map, opens the activity HUD,
/// counts what the player does there into the saved record, warns 60 s and 5 s before the end,
/// and once the end has passed stops the play and hands back to the manager.
#include <cstdint>
#include <functional>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/ref.h"

namespace torv::core {
class MergeElementEvent;
class NpcDoCommandSuccessEvent;
class UnlockStoneEvent;
}  // namespace torv::core
namespace torv::save {
class ActivityInfo;
}
namespace torv::world {
class WorldInfo;
}

namespace torv::live_events {

enum class EnterFromType : int;

class ActivityController final : public Object {
public:
    static constexpr int BeforeEndToastTime60 = 60;
    static constexpr int BeforeEndCountDownTime5 = 5;

    ActivityController(int activityId, save::ActivityInfo& activityInfo, world::WorldInfo& worldInfo,
                       std::int64_t endTimeStamp, std::function<void()> finishCallback);
    ~ActivityController() override;

    void Enter(EnterFromType fromType, bool isAutoOpen);
    void Tick(float dt);
    /// Unloads the world and closes the HUD; the counters stop.
    void Exit();
    /// Drops the counters without touching the world (the manager is shutting down).
    void Forget();

    bool IsFinished() const { return _isFinished; }
    /// The once-a-second check of the end, with the server time it is made at.
    void CheckEnd(std::int64_t now);

private:
    void Finish();
    void Unregister();
    void OnMerge(const core::MergeElementEvent& e);
    void OnNpcCommand(const core::NpcDoCommandSuccessEvent& e);
    void OnUnlockStone(const core::UnlockStoneEvent& e);

    int _activityId = 0;
    save::ActivityInfo* _activityInfo = nullptr;
    world::WorldInfo* _worldInfo = nullptr;
    std::int64_t _activityEndTimeStamp = 0;
    std::function<void()> _finishCallback;
    float _secondTickTimer = 0;
    std::int64_t _preTimeStamp = 0;
    bool _isFinished = false;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::live_events
