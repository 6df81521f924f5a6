// The three level chest slots: filling, the timed unlock one at a time, the falling price, buying
// and collecting.
#include <limits>

#include "levels_fixture.h"
#include "player/levels/level_chest_data_handler.h"

namespace torv::test {
namespace {

using Chests = player::LevelChestDataHandler;
using Status = Chests::LevelChestStatus;

// Relies on the fixture's chest rule row: 3600 seconds to unlock and 30 gems for the full price.
// The numbers below follow from those two.
class LevelChestTest : public LevelTest {};

TEST_F(LevelChestTest, ChestsFillTheSlotsInOrderUntilNoneIsLeft) {
    for (int i = 0; i < save::LevelChestInfo::kSlots; ++i) EXPECT_EQ(Chests::GetStatus(i), Status::Empty);
    EXPECT_FALSE(Chests::IsFull());
    for (int i = 0; i < save::LevelChestInfo::kSlots; ++i) {
        // Each slot gets its own level id (1000, 1001, 1002), so the lookup below shows which slot
        // the chest went into.
        ASSERT_TRUE(Chests::AddChest(kChest, kNormalLevel + i));
        EXPECT_EQ(Chests::GetStatus(i), Status::Locked);
        EXPECT_EQ(Chests::GetChestItemInfo(i)->LevelId, kNormalLevel + i);
    }
    EXPECT_TRUE(Chests::IsFull());
    EXPECT_FALSE(Chests::AddChest(kChest, kNormalLevel));
    // Three chests were taken and a fourth refused, so a refused chest must not send the event.
    EXPECT_EQ(events.chestsAdded, 3);
}

TEST_F(LevelChestTest, TheSkipPriceFallsWithTheTimerAndIsFullAgainOnceReady) {
    Chests::AddChest(kChest, kNormalLevel);
    EXPECT_EQ(Chests::GetPrice(0), 30) << "locked: the full price";
    Chests::UnlockLevelChest(0);
    // The price follows the time left, rounded up. With 1800 of 3600 s left it is 30 * 1800 / 3600
    // = 15, and with one second left the fraction becomes 1, not 0.
    const struct {
        int elapsed, price;
        bool unlocking;
    } cases[] = {{0, 30, true}, {1800, 15, true}, {3599, 1, true}, {3600, 30, false}};
    int at = 0;
    for (const auto& c : cases) {
        // The table holds seconds since the unlock began while Skip moves the clock by a step, so
        // going from 1800 to 3599 skips 1799.
        Clock::Skip(c.elapsed - at);
        at = c.elapsed;
        EXPECT_EQ(Chests::GetPrice(0), c.price) << "after " << c.elapsed << " s";
        EXPECT_EQ(Chests::IsInProgress(0), c.unlocking) << "after " << c.elapsed << " s";
        EXPECT_EQ(Chests::IsReady(0), !c.unlocking) << "after " << c.elapsed << " s";
    }
    EXPECT_EQ(Chests::GetStatus(0), Status::InProgress) << "ready is unlocking with its moment passed";
}

TEST_F(LevelChestTest, OneChestUnlocksAtATime) {
    Chests::AddChest(kChest, kNormalLevel);
    Chests::AddChest(kChest, kNormalLevel);
    Chests::UnlockLevelChest(0);
    // Refused without a return value to check: slot 0 is still running, so slot 1 has to stay
    // locked.
    Chests::UnlockLevelChest(1);
    EXPECT_EQ(Chests::GetStatus(1), Status::Locked);
    int index = -1;
    EXPECT_TRUE(Chests::IsAnyChestInProgress(index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(Chests::IsAnyChestUnlockAble(index));
    EXPECT_EQ(index, 1);
    // The index is written even when the answer is false: it held 1 and comes back as 0. Callers
    // must test the result before they use the index.
    EXPECT_FALSE(Chests::IsAnyChestReady(index));
    EXPECT_EQ(index, 0);

    Clock::Skip(3600);
    Chests::UnlockLevelChest(1);
    EXPECT_EQ(Chests::GetStatus(1), Status::InProgress) << "the first is ready: the next may start";
}

TEST_F(LevelChestTest, BuyingPaysOnlyForAChestThatIsStillShut) {
    Chests::AddChest(kChest, kNormalLevel);
    // One gem short of the price. Nothing may change on a refusal, so the chest stays locked.
    Give(core::CurrencyType::Gem, 29);
    EXPECT_EQ(Chests::BuyLevelChest(0), Chests::BuyResult::LackOfCurrency);
    EXPECT_EQ(Chests::GetStatus(0), Status::Locked);

    Give(core::CurrencyType::Gem, 40);
    EXPECT_EQ(Chests::BuyLevelChest(0), Chests::BuyResult::Success);
    EXPECT_EQ(Gems(), 10) << "a locked chest costs the full price";
    EXPECT_TRUE(Chests::IsReady(0));
    // GetPrice reports the full 30 again for a ready chest, so buying has to check readiness
    // before it charges.
    EXPECT_EQ(Chests::BuyLevelChest(0), Chests::BuyResult::Success);
    EXPECT_EQ(Gems(), 10) << "a ready chest costs nothing more";

    // Collected outside the camp, the box waits in the camp as an orb.
    Chests::ClaimLevelChest(0);
    EXPECT_EQ(Chests::GetStatus(0), Status::Empty);
    ASSERT_EQ(CampOrbs().size(), 1u);
    EXPECT_EQ(OrbItemIds(*CampOrbs()[0]), std::vector<int>{kChestElement}) << "the box, shown by its element";
    // The first claim emptied the slot, so a repeated claim must not produce a second orb.
    Chests::ClaimLevelChest(0);
    EXPECT_EQ(CampOrbs().size(), 1u);

    EXPECT_EQ(Chests::BuyLevelChest(0), Chests::BuyResult::Empty);
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(Chests::GetStatus(0), Status::Empty) << "no old chest comes back";
}

TEST_F(LevelChestTest, AnAdvertBringsTheReadyMomentForward) {
    Chests::AddChest(kChest, kNormalLevel);
    Chests::AddChest(kChest, kNormalLevel);
    EXPECT_FALSE(Chests::AdvanceTime(0, 1200)) << "locked chests have no timer";
    Chests::UnlockLevelChest(0);
    // 2600 s waited plus 1200 s from the advert make 3800, past the 3600 needed. Neither is enough
    // alone.
    Clock::Skip(2600);
    EXPECT_TRUE(Chests::AdvanceTime(0, 1200));
    EXPECT_TRUE(Chests::IsReady(0));
    EXPECT_EQ(Chests::GetStatus(0), Status::InProgress);
}

TEST_F(LevelChestTest, AnIndexOutsideTheSlotsGivesTheNeutralAnswers) {
    // The largest int is the answer for a price or time that does not exist; a zero would read as
    // free or already due.
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    // One index below the range, the first one past the last slot, and one further out.
    for (const int index : {-1, 3, 5}) {
        EXPECT_FALSE(Chests::IsIndexValid(index));
        EXPECT_EQ(Chests::GetChestItemInfo(index), nullptr);
        EXPECT_EQ(Chests::GetStatus(index), Status::Empty);
        EXPECT_EQ(Chests::GetPrice(index), kMax);
        EXPECT_EQ(Chests::GetUnlockDuration(index), kMax);
        EXPECT_EQ(Chests::GetTimeStamp(index), kMax);
        EXPECT_EQ(Chests::GetBoxID(index), 0);
        EXPECT_EQ(Chests::BuyLevelChest(index), Chests::BuyResult::Empty);
        EXPECT_FALSE(Chests::AdvanceTime(index, 10));
    }
}

}  // namespace
}  // namespace torv::test
