// The server's event record against the event list: kinds, missing texts, unknown rows and bad dates.
#include "live_events/schedule/raw_event_data_handle.h"

#include <gtest/gtest.h>

#include "design_data/tables/activity_tables.h"
#include "save/net/server_messages.h"
#include "world/records/records_archive.h"

namespace torv::test {
namespace {

using design_data::ConfEventList;
using design_data::OriginalSheet;
using live_events::HandledEventData;
using live_events::HandleResult;
using live_events::RawEventDataHandle;

ConfEventList ListRow(int id, int original, OriginalSheet sheet) {
    ConfEventList row;
    row.ID = id;
    row.OriginalID = original;
    row.OriginalSheet = sheet;
    return row;
}

// Both texts are optional, so a case can pass std::nullopt for an absent date or "" for an empty
// one. The defaults lie exactly one week apart.
save::EventData Event(int listId, save::OptText start = "2026-12-01 08:00:00",
                      save::OptText end = "2026-12-08 08:00:00") {
    save::EventData data;
    data.ID = "instance-7";
    data.EventListId = listId;
    data.StartTimeString = std::move(start);
    data.EndTimeString = std::move(end);
    data.MinVersion = "1.8.0";
    return data;
}

class RawEventDataHandleTest : public ::testing::Test {
protected:
    // Rows 1 and 2 share the original id 40, so only their sheet can tell an activity from a board
    // game. Tests that need an unknown row must pick an id outside 1 to 3.
    records_test::ScopedRows<ConfEventList> rows{{ListRow(1, 40, OriginalSheet::Event),
                                                  ListRow(2, 40, OriginalSheet::BoardGameGroup),
                                                  ListRow(3, 9, OriginalSheet::DreamFairy)}};
    std::unique_ptr<HandledEventData> handled;
};

TEST_F(RawEventDataHandleTest, KindFollowsTheSheetAndEveryKnownRowBuildsARecord) {
    struct Case {
        int list;
        HandleResult result;
    };
    // None is also the result for row 3, whose record is still built: the result alone doesn't say
    // whether there is a record, the pointer does.
    for (const Case& c :
         {Case{1, HandleResult::Activity}, Case{2, HandleResult::BoardGame}, Case{3, HandleResult::None}}) {
        SCOPED_TRACE(c.list);
        const auto data = Event(c.list);
        EXPECT_EQ(RawEventDataHandle::Handle(&data, handled), c.result);
        ASSERT_NE(handled, nullptr);
        EXPECT_EQ(handled->ID(), "instance-7");
        EXPECT_EQ(handled->MinVersion(), "1.8.0");
    }
    const auto activity = Event(1);
    // The loop ended on row 3, whose original id is 9, so row 1 is handled again before its values
    // are read.
    RawEventDataHandle::Handle(&activity, handled);
    // The event id is the row's OriginalID, 40, not the list id 1 that the server sent.
    EXPECT_EQ(handled->EventId(), 40);
    // 2026-12-01 08:00:00 read as UTC; a local time zone would shift it.
    EXPECT_EQ(handled->StartTime(), 1796112000);
    EXPECT_EQ(handled->EndTime() - handled->StartTime(), 7 * 24 * 3600);
}

TEST_F(RawEventDataHandleTest, MissingDataOrUnknownRowLeavesNoRecord) {
    // Starts with an old record, so the null below shows that Handle clears it.
    handled = std::make_unique<HandledEventData>("old", 1, 0, 0, "");
    EXPECT_EQ(RawEventDataHandle::Handle(nullptr, handled), HandleResult::None);
    EXPECT_EQ(handled, nullptr);

    // Start absent, end empty, then both missing.
    for (const auto& data : {Event(1, std::nullopt), Event(1, "2026-12-01 08:00:00", ""), Event(1, "", std::nullopt)}) {
        EXPECT_EQ(RawEventDataHandle::Handle(&data, handled), HandleResult::None);
        EXPECT_EQ(handled, nullptr);
    }
    const auto unknown = Event(99);
    EXPECT_EQ(RawEventDataHandle::Handle(&unknown, handled), HandleResult::InvalidID);
    EXPECT_EQ(handled, nullptr);
}

TEST_F(RawEventDataHandleTest, UnparsableDateBecomesZeroAndStillBuilds) {
    // "soon" isn't empty, so it counts as present and gets as far as parsing.
    const auto data = Event(1, "soon");
    EXPECT_EQ(RawEventDataHandle::Handle(&data, handled), HandleResult::Activity);
    ASSERT_NE(handled, nullptr);
    EXPECT_EQ(handled->StartTime(), 0);
}

}  // namespace
}  // namespace torv::test
