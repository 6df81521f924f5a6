/*
 * Learns the server's time from the date header of an answer and carries it forward with the local
 * real-time clock. StartRequest waits and sends, a failed answer leads back to it, and a parsed
 * date is stored with the moment it arrived and announced as an event.
 */
#include "core/host/server_time_manager.h"

#include <exception>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "core/input/routine_proxy.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "save/net/request_helper.h"

namespace torv::core {

void ServerTimeManager::StartRequest(float delay) {
    if (_isRequestSuccess) return;
    // The count is tested before it grows, so a limit of 3 would let four requests through.
    if (_retryCount > MaxRetryCount) return;
    ++_retryCount;
    RoutineProxy::Instance().WaitForSeconds(delay, [] { SendRequest(); });
}

void ServerTimeManager::SendRequest() {
    // The answer's headers live on the request, which the completion reaches through this holder;
    // answers always come on a later frame, after the holder is filled.
    auto holder = std::make_shared<std::weak_ptr<save::HttpRequestAbstract>>();
    *holder = save::RequestHelper::GetServerTime([holder](const save::HttpResponse& response) {
        if (response.Result != save::HttpResponse::Result::Success) {
            StartRequest(RetryDelay);
            return;
        }
        const auto request = holder->lock();
        if (!request || !TakeDateHeader(request->GetResponseHeader("date")))
            Log::Warning("the server's clock answer has no readable date");
    });
}

std::int64_t ServerTimeManager::TimeStamp() {
    // A stamp of 1000 taken at real time 50 reads as 1012 at 62.7, since the cast drops the
    // fraction.
    return _serverTimeStamp + static_cast<std::int64_t>(Clock::RealTime() - _elapsedTimeBeforeSuccess);
}

bool ServerTimeManager::TakeDateHeader(std::string_view date) {
    std::int64_t seconds = 0;
    if (!UserTimeStamp::TryParseRfc1123(date, seconds)) {
        _isRequestSuccess = false;
        return false;
    }
    _serverTimeStamp = seconds;
    _elapsedTimeBeforeSuccess = Clock::RealTime();
    // Set before the event goes out, so listeners already find the new clock in place; if one
    // throws, the flag is taken back while the stored time stays.
    _isRequestSuccess = true;
    try {
        EventManager::Send(ServerTimeRequestedEvent{});
    } catch (const std::exception& e) {
        Log::Error("the server clock's listeners failed: {}", e.what());
        _isRequestSuccess = false;
        return false;
    }
    return true;
}

void ServerTimeManager::ResetForTests() {
    _retryCount = 0;
    _isRequestSuccess = false;
    _serverTimeStamp = 0;
    _elapsedTimeBeforeSuccess = 0;
}

}  // namespace torv::core
