#pragma once
/// The board-game event's life cycle around the board: it fetches the schedule, decides the
/// event's state every frame by the server clock, keeps the small saved record of the instance
/// the player knows, opens the warm-up and opening screens once each, resets the event shop every
/// day at 08:00 UTC and hands the schedule to the board-game model.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"
#include "live_events/records/event_rich_man_info.h"

namespace torv::core {
class FeatureOpenEvent;
class RichManRequestedEvent;
}  // namespace torv::core
namespace torv::save {
class HttpRequestAbstract;
struct HttpResponse;
}  // namespace torv::save

namespace torv::live_events {

class HandledEventData;

class EventRichManManager final : public Object {
public:
    static EventRichManManager& Instance();
    static EventRichManManager& GetInstance() { return Instance(); }

    /// Takes the saved record, listens for the schedule and the gates, and asks for the schedule.
    void Startup();
    void Tick();
    void Shutdown();

    EventRichManState GetRichManEventState() const { return _eventRichManState; }
    /// The saved board-game record, or null while the manager is not started.
    const EventRichManInfo* GetInfo() const { return _richManInfo; }
    EventRichManInfo* GetInfo() { return _richManInfo; }
    /// The accepted schedule's start or end (unix seconds), or -1 without one.
    std::int64_t GetRichManStartTime() const;
    std::int64_t GetRichManEndTime() const;
    /// The accepted schedule, or null.
    const HandledEventData* GetSchedule() const { return _requestRichManData.get(); }

    /// The warm-up panel, then the open panel, each once per instance.
    void TryOpenRichManUi();
    void TryOpenRichManOpenUi();
    void TryOpenRichManWarmUpUi();
    /// Asks the server for the current event, unless one was accepted in this run or a request is
    /// on its way.
    void RequestRichManEvent();

    /// Takes a schedule answer as the request's completion does: for tests and tools.
    void OnScheduleResponse(const save::HttpResponse& response);

private:
    EventRichManManager() = default;

    void OnReceiveRichManRequested(const core::RichManRequestedEvent& e);
    void OnEventOpen(const core::FeatureOpenEvent& e);
    void UpdateEventRichManState();
    void UpdateEventRichManShop();
    void SyncModel();
    /// Opens an intro panel unless it is up already; behind another event's panel it waits.
    void OpenOnce(std::string_view screen);

    EventRichManState _eventRichManState = EventRichManState::None;
    EventRichManInfo* _richManInfo = nullptr;
    bool _isRequestSuccess = false;
    std::shared_ptr<save::HttpRequestAbstract> _request;
    std::unique_ptr<HandledEventData> _requestRichManData;
    bool _started = false;
    /// An intro panel waits for another event's panel to close.
    bool _introWaiting = false;
};

/// The event's clock and tables.
class EventRichManDataHandler {
public:
    /// 12 hours of warm-up before the start.
    static constexpr std::int64_t kWarmUpSeconds = 43'200;
    /// Whole days after install from which a player takes part (strictly more than 6).
    static constexpr std::int64_t kMinInstallDays = 6;

    static bool UserInstallTimeValid();
    static EventRichManState GetEventRichManState(std::int64_t startTimeSecond, std::int64_t endTimeSecond);
    static std::int64_t GetEventRichManWarmUpTimeStamp(std::int64_t startTimeSecond) {
        return startTimeSecond - kWarmUpSeconds;
    }
    /// Seconds to the start while warming up, else 0.
    static std::int64_t GetEventRichManWarmUpRemainTime();
    /// Seconds to the end while running, else 0.
    static std::int64_t GetEventRichManRemainTime();
    static std::vector<int> GetRichManEventShopItemIds(int eventId);
    /// The running game's ad bundle was taken, and which of its three bundles were bought.
    static bool IsAdBundleClaimed();
    static int GetGiftFlags();
};

}  // namespace torv::live_events
