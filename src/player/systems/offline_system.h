#pragma once
/// Measures the time the player spent away and lets the game catch up: the whole game by the
/// seconds since it last went to the background, the camp by the seconds since the camp was last
/// left or backgrounded. Times are local wall-clock seconds, kept in the offline record.
#include <cstdint>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/ref.h"

namespace torv::core {
class EnterBackgroundEvent;
class EnterForegroundEvent;
}  // namespace torv::core
namespace torv::save {
class OfflineInfo;
}

namespace torv::player {

class OfflineSystem final : public Object {
public:
    explicit OfflineSystem(save::OfflineInfo& info);
    ~OfflineSystem() override;
    void Dispose();

    /// Credits the time since the game last went to the background.
    void CheckOffline();
    /// Lets the loaded camp catch up on the time since it was last left.
    void CheckCampOffline();
    void SaveCampOfflineTimeSeconds() { SetCampTime(); }
    void SaveOfflineTimeSeconds() { SetGlobalTime(); }

    void SetGlobalTime();
    /// Stamps the camp time only once the stored one has been read.
    void SetCampTime();
    /// Seconds since the global stamp, 0 when the clock went back.
    std::int64_t GetGlobalTime() const;
    /// Seconds since the camp stamp, 0 when the clock went back; marks the stamp as read.
    std::int64_t GetCampTime();
    void HandleOffLine(std::int64_t seconds);
    void SetDay() {}

private:
    void OnEnterBackgroundEvent(const core::EnterBackgroundEvent& e);
    void OnEnterForegroundEvent(const core::EnterForegroundEvent& e);

    save::OfflineInfo& _info;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::player
