/*
 * Turns a server event record into a HandledEventData by checking its date texts, finding its
 * event-list row and letting the row's sheet decide the kind.
 */
#include "live_events/schedule/raw_event_data_handle.h"

#include "core/host/user_time_stamp.h"
#include "design_data/tables/activity_tables.h"
#include "save/net/server_messages.h"

namespace torv::live_events {

namespace {
bool HasText(const save::OptText& text) {
    return text.has_value() && !text->empty();
}
}  // namespace

HandleResult RawEventDataHandle::Handle(const save::EventData* eventData, std::unique_ptr<HandledEventData>& handled) {
    // Cleared first, so the early returns below never leave a previous event in the caller's
    // pointer.
    handled.reset();
    if (!eventData || !HasText(eventData->StartTimeString) || !HasText(eventData->EndTimeString)) {
        return HandleResult::None;
    }
    const auto* row = design_data::ConfEventList::Get(eventData->EventListId);
    if (!row) return HandleResult::InvalidID;

    // A date that does not parse becomes 0: to the caller an event that ended long ago.
    const auto start = core::UserTimeStamp::DateStringToTimeStampSeconds(eventData->StartTimeString.value_or(""));
    const auto end = core::UserTimeStamp::DateStringToTimeStampSeconds(eventData->EndTimeString.value_or(""));
    // The event id passed on is the row's OriginalID, not the EventListId the server sent;
    // SyncGame uses it to look up the board-game group.
    handled = std::make_unique<HandledEventData>(eventData->ID.value_or(std::string{}), row->OriginalID, start, end,
                                                 eventData->MinVersion.value_or(std::string{}));
    // The sheet the row came from picks the feature that receives the event.
    switch (row->OriginalSheet) {
        case design_data::OriginalSheet::Event:
            return HandleResult::Activity;
        case design_data::OriginalSheet::BoardGameGroup:
            return HandleResult::BoardGame;
        default:
            return HandleResult::None;
    }
}

}  // namespace torv::live_events
