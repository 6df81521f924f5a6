// What the player has found of the merge chains and what the chain screen has revealed.
#include "player/chains/chain_data_handler.h"

#include <gtest/gtest.h>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/element_tables.h"
#include "player/camp/home_manager.h"
#include "player/player_fixture.h"
#include "save/records/home_records.h"

namespace torv::player {
namespace {

// kChainless has a row but chain 0, while kUnknown has no row at all; the handler treats the two
// differently.
constexpr int kSeedling = 101, kSapling = 102, kEgg = 201, kChainless = 301, kCreature = 5001;
constexpr int kTreeChain = 7, kCreatureChain = 9, kUnknown = 999;

// Counts recordings and reviews apart. Each handler is registered on its own and so has to be
// unregistered on its own.
struct ChainEvents final : Object {
    int recorded = 0, reviewed = 0;
    ChainEvents() {
        core::EventManager::Register(this, &ChainEvents::OnRecord);
        core::EventManager::Register(this, &ChainEvents::OnReview);
    }
    ~ChainEvents() override {
        core::EventManager::UnRegister(this, &ChainEvents::OnRecord);
        core::EventManager::UnRegister(this, &ChainEvents::OnReview);
    }
    void OnRecord(const core::ChainItemRecordEvent&) { ++recorded; }
    void OnReview(const core::ChainItemReviewedEvent&) { ++reviewed; }
};

class ChainRecords : public test::PlayerTest {
protected:
    // Replaces the element and creature tables with a handful of rows. They are filled before the
    // base class starts the player, so the start already sees them.
    void SetUp() override {
        auto& elements = design_data::ConfElement::Data;
        elements.Reset(4);
        const struct {
            int id, chain;
            design_data::ElementType type;
        } rows[] = {{kSeedling, kTreeChain, design_data::ElementType::Normal},
                    {kSapling, kTreeChain, design_data::ElementType::Normal},
                    {kEgg, kCreatureChain, design_data::ElementType::Egg},
                    {kChainless, 0, design_data::ElementType::Normal}};
        for (const auto& r : rows) {
            design_data::ConfElement row;
            row.ID = r.id, row.Chain = r.chain, row.Type = r.type;
            elements.Add(row);
        }
        design_data::ConfNpc::Data.Reset(1);
        design_data::ConfNpc npc;
        npc.ID = kCreature, npc.Chain = kCreatureChain;
        design_data::ConfNpc::Data.Add(npc);
        // The flag is static, so it is set here and does not depend on what an earlier test left
        // behind.
        ChainDataHandler::EnableRecord = true;
        PlayerTest::SetUp();
    }
    // The player goes down first, while the rows are still there. The tables are static too and
    // are emptied so that no later test finds these rows.
    void TearDown() override {
        PlayerTest::TearDown();
        design_data::ConfElement::Data.Reset(0);
        design_data::ConfNpc::Data.Reset(0);
        ChainDataHandler::EnableRecord = true;
    }
    // Reads the home record itself, so a test can check what is stored and not just what the
    // handler answers.
    static const save::ChainInfo& Saved() { return HomeManager::GetHomeInfo().Chain; }
};

TEST_F(ChainRecords, AKnownIdIsRecordedOnceWithOneEvent) {
    ChainEvents events;
    ChainDataHandler::RecordElement(kSeedling);
    ChainDataHandler::RecordElement(kSeedling);
    ChainDataHandler::RecordElement(kUnknown);
    ChainDataHandler::RecordElement(kCreature);
    // Of four calls two count: the repeat and the unknown id are dropped without an event. The
    // creature has no element row and is known through the creature table.
    EXPECT_EQ(Saved().UnlockedList, (std::vector<int>{kSeedling, kCreature}));
    EXPECT_EQ(events.recorded, 2);
    EXPECT_TRUE(ChainDataHandler::IsRecorded(kSeedling));
    EXPECT_FALSE(ChainDataHandler::IsRecorded(kUnknown));
}

TEST_F(ChainRecords, NothingIsRecordedWhileRecordingIsOff) {
    ChainDataHandler::EnableRecord = false;
    ChainDataHandler::RecordElement(kSapling);
    EXPECT_FALSE(ChainDataHandler::IsRecorded(kSapling));
    ChainDataHandler::EnableRecord = true;
    // The call refused earlier leaves nothing behind that would block the same id once recording
    // is on.
    ChainDataHandler::RecordElement(kSapling);
    EXPECT_TRUE(ChainDataHandler::IsRecorded(kSapling));
}

TEST_F(ChainRecords, OnlyARecordedIdIsReviewedAndOnlyOnce) {
    ChainEvents events;
    // Reviewing an id that was never recorded changes nothing and sends no event.
    ChainDataHandler::ReviewElement(kSeedling);
    EXPECT_FALSE(ChainDataHandler::IsReviewed(kSeedling));
    EXPECT_EQ(events.reviewed, 0);
    ChainDataHandler::RecordElement(kSeedling);
    ChainDataHandler::ReviewElement(kSeedling);
    ChainDataHandler::ReviewElement(kSeedling);
    EXPECT_TRUE(ChainDataHandler::IsReviewed(kSeedling));
    EXPECT_EQ(events.reviewed, 1);
}

TEST_F(ChainRecords, TheFirstUnreviewedIdOfAChainIsOffered) {
    // Starting at -1 shows that the outputs are written even when the answer is false: both become
    // 0.
    int chain = -1, item = -1;
    EXPECT_FALSE(ChainDataHandler::HasUnReviewed(chain, item));
    EXPECT_EQ(chain, 0);
    EXPECT_EQ(item, 0);
    // A chainless id is passed over; a reviewed one too.
    for (int id : {kChainless, kSeedling, kSapling}) ChainDataHandler::RecordElement(id);
    ChainDataHandler::ReviewElement(kSeedling);
    // Three ids are recorded: 301 has no chain and 101 is reviewed, which leaves 102 of chain 7.
    ASSERT_TRUE(ChainDataHandler::HasUnReviewed(chain, item));
    EXPECT_EQ(chain, kTreeChain);
    EXPECT_EQ(item, kSapling);
    ChainDataHandler::RecordElement(kCreature);
    ChainDataHandler::ReviewElement(kSapling);
    // With both tree items reviewed the search moves on to the creature, whose chain 9 comes from
    // the creature table.
    ASSERT_TRUE(ChainDataHandler::HasUnReviewed(chain, item));
    EXPECT_EQ(chain, kCreatureChain);
    EXPECT_EQ(item, kCreature);
    ChainDataHandler::ReviewElement(kCreature);
    // The chainless id is still unreviewed, yet it does not count as open, and the chain goes back
    // from 9 to 0.
    EXPECT_FALSE(ChainDataHandler::HasUnReviewed(chain, item));
    EXPECT_EQ(chain, 0);
}

TEST_F(ChainRecords, TheRecordsOutlastARestart) {
    // The egg is recorded before it is reviewed, since a review without a record is ignored; both
    // marks have to survive the restart.
    ChainDataHandler::RecordElement(kEgg);
    ChainDataHandler::ReviewElement(kEgg);
    Restart();
    EXPECT_TRUE(ChainDataHandler::IsRecorded(kEgg));
    EXPECT_TRUE(ChainDataHandler::IsReviewed(kEgg));
}

}  // namespace
}  // namespace torv::player
