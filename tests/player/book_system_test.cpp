// The book's live counts: which chains are found, their order, and what is ready to merge.
#include "player/camp/book_system.h"

#include <gtest/gtest.h>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/element_tables.h"
#include "world/records/records_archive.h"

namespace torv::player {
namespace {

// Counts the change events; it unregisters on destruction because the bus calls back on this
// object.
struct BookEvents final : Object {
    int count = 0;
    BookEvents() { core::EventManager::Register(this, &BookEvents::On); }
    ~BookEvents() override { core::EventManager::UnRegister(this, &BookEvents::On); }
    void On(const core::BookStateChangedEvent&) { ++count; }
};

class BookSystemTest : public ::testing::Test {
protected:
    static design_data::ConfNpcBook Chain(int id, int order, std::vector<int> members) {
        design_data::ConfNpcBook row;
        row.ID = id;
        row.TabOrder = order;
        row.Npc = std::move(members);
        return row;
    }
    static design_data::ConfNpc Npc(int id, int chain, bool merges) {
        design_data::ConfNpc row;
        row.ID = id;
        row.Chain = chain;
        row.isMerge = merges;
        return row;
    }

    // Tab order runs against table order here, so a list sorted by the wrong key cannot pass.
    records_test::ScopedRows<design_data::ConfNpcBook> chains{
        {Chain(10, 5, {101, 102}), Chain(20, 2, {201}), Chain(30, 1, {301})}};
    // 102 is the member that does not merge, and 901 belongs to chain 90, which has no row in the
    // book.
    records_test::ScopedRows<design_data::ConfNpc> npcs{
        {Npc(101, 10, true), Npc(102, 10, false), Npc(201, 20, true), Npc(301, 30, true), Npc(901, 90, true)}};
};

TEST_F(BookSystemTest, AChainIsFoundByItsFirstMemberAndStaysFoundWhenItLeaves) {
    BookSystem book;
    BookEvents events;
    book.AddNpc(101);
    EXPECT_TRUE(book.IsUnlock(10));
    EXPECT_EQ(book.GetDiscoveredCount(), 1);
    EXPECT_EQ(events.count, 1);
    book.RemoveNpc(101);
    // The first removal takes the count from 1 to 0 and sends the second event; this one finds 0
    // and changes nothing.
    book.RemoveNpc(101);
    EXPECT_EQ(book.GetCount(10, 101), 0) << "never below zero";
    EXPECT_TRUE(book.IsUnlock(10));
    EXPECT_EQ(events.count, 2) << "a drop below zero sends nothing";
    book.AddNpc(901);
    EXPECT_EQ(book.GetDiscoveredCount(), 1) << "a chain outside the book is not counted";
    EXPECT_EQ(events.count, 2);
}

TEST_F(BookSystemTest, FoundChainsComeFirstByTabOrderThenTheRestInTableOrder) {
    BookSystem book;
    book.AddNpc(101);  // tab order 5
    book.AddNpc(201);  // tab order 2
    // 20 and 10 are found and sort by tab order, 2 before 5. Chain 30 has the lowest tab order, 1,
    // but is not found and so comes last.
    EXPECT_EQ(book.GetSortBookIdList(), (std::vector<int>{20, 10, 30}));
}

TEST_F(BookSystemTest, OnlyMergeableMembersWithThreeCopiesCount) {
    BookSystem book;
    // Both members reach three copies, so the mergeable flag alone makes the difference.
    for (int i = 0; i < 3; ++i) book.AddNpc(101), book.AddNpc(102);
    EXPECT_EQ(book.GetCanMergeTypeCount(10), 1) << "102 is not mergeable";
    // Leaves two copies of 101, one short of a merge.
    book.RemoveNpc(101);
    EXPECT_EQ(book.GetCanMergeTypeCount(10), 0);
    EXPECT_EQ(book.GetCanMergeTypeCount(20), 0) << "not found yet";
    book.AddNpc(201), book.AddNpc(201), book.AddNpc(201);
    // Chain 20 now has three copies of 201, while chain 10 still has two of 101, so one is ready.
    EXPECT_EQ(book.AnyStateIsReady(), 1);
}

TEST_F(BookSystemTest, WithoutAWorldNothingIsListedOrMergeable) {
    EXPECT_TRUE(BookSystem::GetEntityListWithChainId(10).empty());
    EXPECT_FALSE(BookSystem::HasCanMergeInBookId(10));
    // A null entity is a valid question and is answered with false.
    EXPECT_FALSE(BookSystem::IsEntityCanMerged(nullptr));
}

}  // namespace
}  // namespace torv::player
