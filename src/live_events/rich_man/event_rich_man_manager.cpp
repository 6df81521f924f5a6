/*
 * Runs the board-game event from its schedule to its shop and intro panels. Startup binds the
 * player's record and asks the server for the schedule; OnScheduleResponse accepts a board-game
 * season, resets the record for a new instance and announces it. From then on Tick works out the
 * state from the server clock, restocks the shop when its reset time has come and opens a panel
 * that had to wait. The data handler's functions at the end derive states and remaining times from
 * the same schedule and clock. Shutdown drops the request, the schedule and the record pointer.
 */
#include "live_events/rich_man/event_rich_man_manager.h"

#include <cstdlib>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/host/server_time_manager.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/table_enums.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/rich_man/event_shop_data_handler.h"
#include "live_events/rich_man/monopoly_model.h"
#include "live_events/schedule/raw_event_data_handle.h"
#include "player/player_manager.h"
#include "save/net/http_request_manager.h"
#include "save/net/request_helper.h"
#include "save/net/server_messages.h"
#include "save/records/player_info.h"
#include "ui/core/ui_manager.h"
#include "world/query/world_helper.h"

namespace torv::live_events {

namespace {

std::int64_t Now() {
    return core::ServerTimeManager::TimeStamp();
}
bool ClockKnown() {
    return core::ServerTimeManager::IsRequestSuccess();
}
IMonopolyModel* Model() {
    return ModelManager::Instance().GetMonopolyModel();
}
/// The other events' intro panels. Two panels at once lay their texts over each other, so the
/// board's panel waits for these to close.
constexpr std::string_view kOtherIntroPanels[] = {"PuzzleWarmUpUI", "PuzzleOpenUI", "EventFireDragonWarmUpUI",
                                                  "EventFireDragonOpenUI"};

bool OtherIntroPanelUp() {
    for (const std::string_view screen : kOtherIntroPanels)
        if (const auto ui = ui::UIManager::FindUI(screen); ui && !ui->IsClosed()) return true;
    return false;
}

}  // namespace

EventRichManManager& EventRichManManager::Instance() {
    static EventRichManManager instance;
    return instance;
}

void EventRichManManager::Startup() {
    // The pointer stays null until the player data is ready, so the methods that use it test it
    // first. Calling Startup again binds it anew.
    _richManInfo = player::PlayerManager::IsInited() ? &player::PlayerManager::GetInfo().EventRichManInfo : nullptr;
    // The exchange lets a repeated Startup refresh the record and the request without registering
    // the handlers twice.
    if (!std::exchange(_started, true)) {
        core::EventManager::Register(this, &EventRichManManager::OnReceiveRichManRequested);
        core::EventManager::Register(this, &EventRichManManager::OnEventOpen);
    }
    // The handlers are registered before the request goes out, so they are in place when its
    // answer is announced.
    RequestRichManEvent();
}

void EventRichManManager::Shutdown() {
    // A request still running is aborted before its handle is dropped, as its answer would
    // otherwise belong to a session that has ended.
    if (_request && !_request->IsDone()) _request->Abort();
    _request.reset();
    _isRequestSuccess = false;
    _richManInfo = nullptr;
    _requestRichManData.reset();
    _eventRichManState = EventRichManState::None;
    _introWaiting = false;
    if (std::exchange(_started, false)) {
        core::EventManager::UnRegister(this, &EventRichManManager::OnReceiveRichManRequested);
        core::EventManager::UnRegister(this, &EventRichManManager::OnEventOpen);
    }
}

void EventRichManManager::Tick() {
    // The state is refreshed before the waiting panel is tried, because the TryOpen methods choose
    // the panel by that state.
    UpdateEventRichManState();
    UpdateEventRichManShop();
    // The camp shows the panels; a level entered meanwhile keeps them for the way back.
    if (_introWaiting && world::WorldHelper::IsCampWorld() && !OtherIntroPanelUp()) {
        // The flag is cleared before the attempt because OpenOnce may set it again; clearing it
        // afterwards would lose that new wait.
        _introWaiting = false;
        TryOpenRichManUi();
    }
}

void EventRichManManager::RequestRichManEvent() {
    // One request runs at a time, and none follows a success. After a failed answer both
    // conditions are clear, so a later call can ask again.
    if (_isRequestSuccess || _request) return;
    const Ref<Object> self(this);
    _request = save::RequestHelper::GetEvent([self](const save::HttpResponse& response) {
        if (self) Instance().OnScheduleResponse(response);
    });
}

void EventRichManManager::OnScheduleResponse(const save::HttpResponse& response) {
    // The handle is released before the checks, so that an early return on failure does not block
    // the next request.
    _request.reset();
    save::ResponseData<save::EventData> parsed;
    if (response.Result != save::HttpResponse::Result::Success || !response.TryParse(parsed) || !parsed.Data) return;
    std::unique_ptr<HandledEventData> handled;
    if (RawEventDataHandle::Handle(&*parsed.Data, handled) != HandleResult::BoardGame || !handled) {
        _requestRichManData.reset();
        return;
    }
    // A schedule whose season has no row in the board tables cannot be played.
    if (!design_data::ConfBoardGameGroup::Get(handled->EventId())) {
        _requestRichManData.reset();
        return;
    }
    // Success is recorded only for a playable board-game schedule; the early returns above leave
    // the flag as it was.
    _isRequestSuccess = true;
    _requestRichManData = std::move(handled);
    // The same id keeps the saved shop time and intro flags across restarts. The schedule is read
    // through the member because handled is empty after the move.
    if (_richManInfo && _richManInfo->UniqueId != _requestRichManData->ID())
        _richManInfo->Reset(_requestRichManData->ID(), _requestRichManData->EventId());
    // A player who cannot attend yet is skipped here; OnEventOpen syncs the model once the feature
    // opens.
    if (FeatureOpenManager::CanAttendActivity()) SyncModel();
    core::EventManager::Send(core::RichManRequestedEvent(_requestRichManData->EventId()));
}

void EventRichManManager::SyncModel() {
    if (_requestRichManData) Model()->SyncGame(*_requestRichManData);
}

void EventRichManManager::OnReceiveRichManRequested(const core::RichManRequestedEvent& e) {
    if (design_data::ConfBoardGameGroup::Get(e.EventId))
        UpdateEventRichManState();
    else
        _eventRichManState = EventRichManState::None;
}

void EventRichManManager::OnEventOpen(const core::FeatureOpenEvent& e) {
    // Without a successful schedule there is nothing to sync yet; OnScheduleResponse will do it
    // when the answer arrives.
    if (e.FeatureName == design_data::RuleFeatureName::EventAttend && _isRequestSuccess) SyncModel();
}

void EventRichManManager::UpdateEventRichManState() {
    EventRichManState state = EventRichManState::None;
    if (_isRequestSuccess && _requestRichManData && FeatureOpenManager::CanAttendActivity() && ClockKnown() &&
        EventRichManDataHandler::UserInstallTimeValid()) {
        state = EventRichManDataHandler::GetEventRichManState(_requestRichManData->StartTime(),
                                                              _requestRichManData->EndTime());
    } else {
        // When a precondition fails the state drops to None without an event. Once the conditions
        // hold again, a state other than None counts as a change and is announced.
        _eventRichManState = EventRichManState::None;
        return;
    }
    // Tick calls this repeatedly, so listeners are told of changes, not of each evaluation.
    if (state == _eventRichManState) return;
    _eventRichManState = state;
    core::EventManager::Send(core::RichManStateChangedEvent(state));
}

void EventRichManManager::UpdateEventRichManShop() {
    if (!_isRequestSuccess || !_requestRichManData || !_richManInfo || !FeatureOpenManager::CanAttendActivity() ||
        !ClockKnown())
        return;
    // The shop is due when less than one second remains. With a reset time of 1000, clock 999
    // still waits and clock 1000 restocks.
    if (_richManInfo->EventShopResetTime - Now() >= 1) return;
    EventShopDataHandler::ResetEventShopInfo(
        EventRichManDataHandler::GetRichManEventShopItemIds(_requestRichManData->EventId()));
    // Moving the reset time on ends the due condition; without it the shop would be restocked on
    // the next Tick as well.
    _richManInfo->ResetEventShopTime(Now());
}

std::int64_t EventRichManManager::GetRichManStartTime() const {
    // The -1 returned without a schedule falls under the remaining-time functions' test for values
    // below 1.
    return _requestRichManData ? _requestRichManData->StartTime() : -1;
}
std::int64_t EventRichManManager::GetRichManEndTime() const {
    return _requestRichManData ? _requestRichManData->EndTime() : -1;
}

void EventRichManManager::TryOpenRichManUi() {
    // Trying both is harmless, since the state can match at most one of the two panels.
    TryOpenRichManWarmUpUi();
    TryOpenRichManOpenUi();
}

void EventRichManManager::TryOpenRichManWarmUpUi() {
    // Opening the panel does not set this flag here; until it is recorded as shown, a later call
    // may open the panel again.
    if (_eventRichManState != EventRichManState::InWarmUp || !_richManInfo || _richManInfo->IsEventWarmUpAnimPlayed)
        return;
    OpenOnce("RichManWarmUpUI");
}

void EventRichManManager::OpenOnce(std::string_view screen) {
    // Camp entry and the navigation node both ask.
    const ui::ScreenType* type = ui::ScreenTypes::Find(screen);
    // A screen name that has no registered type skips this test and goes on to the steps below.
    if (type && ui::UIManager::IsOpened(*type)) return;
    if (OtherIntroPanelUp()) {
        // The request is remembered as a flag, not a screen name, so Tick chooses again and a
        // state that changed during the wait gets its own panel.
        _introWaiting = true;
        return;
    }
    ui::UIManager::OpenUI(screen);
}

void EventRichManManager::TryOpenRichManOpenUi() {
    if (_eventRichManState != EventRichManState::InProgress || !_richManInfo || _richManInfo->IsEventOpenAnimPlayed)
        return;
    OpenOnce("RichManOpenUI");
}

// --- The event's clock and tables ---------------------------------------------------------------

bool EventRichManDataHandler::UserInstallTimeValid() {
    if (!player::PlayerManager::IsInited()) return false;
    constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
    const std::int64_t install = player::PlayerManager::GetVersionInfo().InstallTime;
    // The server time is turned into milliseconds to match InstallTime. Integer division counts
    // whole days, so 47 hours give 1, and the result must exceed kMinInstallDays. The absolute
    // value measures distance, even when the install time lies ahead of the server clock.
    return std::llabs(Now() * 1000 - install) / kMillisecondsPerDay > kMinInstallDays;
}

EventRichManState EventRichManDataHandler::GetEventRichManState(std::int64_t startTimeSecond,
                                                                std::int64_t endTimeSecond) {
    const std::int64_t now = Now();
    // The latest phase is tested first and the comparisons are strict, so a boundary second
    // belongs to the earlier phase. With start 1000 and end 2000, clock 2000 is still InProgress
    // and 2001 is End; clock 1000 is not yet InProgress.
    if (now > endTimeSecond) return EventRichManState::End;
    if (now > startTimeSecond) return EventRichManState::InProgress;
    if (now > GetEventRichManWarmUpTimeStamp(startTimeSecond)) return EventRichManState::InWarmUp;
    return EventRichManState::None;
}

std::int64_t EventRichManDataHandler::GetEventRichManWarmUpRemainTime() {
    const auto& m = EventRichManManager::Instance();
    // Outside the warm-up this returns 0, so a caller cannot tell that case from a countdown that
    // has just reached the start.
    if (m.GetRichManEventState() != EventRichManState::InWarmUp || !m.GetSchedule() || m.GetRichManStartTime() < 1)
        return 0;
    return m.GetRichManStartTime() - Now();
}

std::int64_t EventRichManDataHandler::GetEventRichManRemainTime() {
    const auto& m = EventRichManManager::Instance();
    if (m.GetRichManEventState() != EventRichManState::InProgress || !m.GetSchedule() || m.GetRichManEndTime() < 1)
        return 0;
    return m.GetRichManEndTime() - Now();
}

std::vector<int> EventRichManDataHandler::GetRichManEventShopItemIds(int eventId) {
    const auto* group = design_data::ConfBoardGameGroup::Get(eventId);
    // An unknown event id gives an empty list, which the shop update passes on as it is.
    return group ? std::vector<int>(group->ShopId.begin(), group->ShopId.end()) : std::vector<int>{};
}

bool EventRichManDataHandler::IsAdBundleClaimed() {
    return Model()->IsClaimedAdBundle();
}

int EventRichManDataHandler::GetGiftFlags() {
    const auto* model = Model();
    // The model's flags count while its game is active; otherwise the result is 0, the same as no
    // flags set.
    return model->IsGameActive() ? static_cast<int>(model->GiftFlags()) : 0;
}

}  // namespace torv::live_events
