// Houses: the sleep timer by frame and by time away, the order of waking, gem and advert wake-ups,
// and creatures that leave the world while inside.
#include <gtest/gtest.h>

#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "engine/scene/node.h"
#include "world/build/build_container_manager.h"
#include "world/build/build_fixture.h"
#include "world/build/build_house_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/records/element_records.h"
#include "world/records/npc_records.h"

namespace torv::world::test {
namespace {

using NpcPtr = std::shared_ptr<BaseNpc>;

// Keeps the ids in the order the events arrive, so a test can check who woke first as well as who
// woke at all.
struct WakeListener : Object {
    std::vector<int> woken;
    void OnAwake(const core::NpcAwakeEvent& e) { woken.push_back(e.MasterNpc->UniqueID()); }
};

class BuildHouse : public BuildTest {
protected:
    void SetUp() override {
        BuildTest::SetUp();
        core::EventManager::Register(&listener, &WakeListener::OnAwake);
        house = Put<BuildHouseEntity>(kHouse, {2, 2});
        ASSERT_TRUE(house);
    }
    // Undoes SetUp in reverse: the listener goes first, then the fixture's own references to
    // creatures and house, so none of them outlives the base class's teardown.
    void TearDown() override {
        core::EventManager::UnRegister(&listener, &WakeListener::OnAwake);
        npcs.clear();
        house.reset();
        BuildTest::TearDown();
    }
    /// A creature as a display model (no layer), of the level given.
    NpcPtr Npc(int uniqueId, int level = 1) {
        // The vector holds a reference to each creature made, in the order of making. Tests rely
        // on that order: after SleepAll({1, 2}), npcs[0] is creature 1 and npcs.back() is the
        // latest one.
        auto info = std::make_shared<BaseNpcInfo>();
        info->UniqueId = uniqueId;
        auto npc = std::make_shared<BaseNpc>("Npc", Node::Create("Npc"), nullptr, info, std::span<const float>{});
        npc->Level = level;
        npcs.push_back(npc);
        return npc;
    }
    // The order of the ids is the order of falling asleep, and so the order of waking by time.
    void SleepAll(std::initializer_list<int> ids) {
        for (int id : ids) house->ApplySleep(Npc(id), true);
    }
    // A live view of the saved record, not a copy: the lists read through it change as the house
    // does. It stays readable after the house has left the board, because the fixture still owns
    // the entity.
    const ElementHouseInfo& Record() const { return house->Info->HouseInfo; }

    std::shared_ptr<BuildHouseEntity> house;
    std::vector<NpcPtr> npcs;
    WakeListener listener;
};

TEST_F(BuildHouse, TimeAwayWakesOneSleeperPerFullSleepAndCarriesTheRest) {
    SleepAll({1, 2, 3});
    EXPECT_EQ(Record().SleepList, (std::vector<std::int32_t>{1, 2, 3}));
    // One sleep lasts 60 seconds and sleepers take turns. 150 seconds cover two full sleeps, which
    // wake 1 and 2, and the 30 left over count towards creature 3.
    house->OnOffline(150);
    EXPECT_EQ(listener.woken, (std::vector<int>{1, 2}));
    EXPECT_EQ(house->GetSleepCount(), 1);
    EXPECT_FLOAT_EQ(house->GetCurrentTime(), 30);
    EXPECT_EQ(Record().SleepList, (std::vector<std::int32_t>{3}));
}

TEST_F(BuildHouse, TheWorldHandsItsTimeAwayToAHouseOnlyOnce) {
    SleepAll({1, 2, 3});
    // Counted twice, the same time would make 300 seconds, enough to wake all three sleepers, so
    // two wakings and a rest of 30 show a single hand-over.
    World().ApplyOfflineTime(150);
    EXPECT_EQ(listener.woken.size(), 2u);
    EXPECT_FLOAT_EQ(house->GetCurrentTime(), 30);
}

TEST_F(BuildHouse, SleepCountsWholeSecondsAtMostOnePerFrame) {
    SleepAll({1});
    house->Tick(0.6f);
    EXPECT_FLOAT_EQ(house->GetCurrentTime(), 0);
    house->Tick(5.0f);  // a long frame still counts one second
    EXPECT_FLOAT_EQ(house->GetCurrentTime(), 1);
    // The count already stands at 1, so a full sleep's worth of ticks leaves one to spare. That
    // spare tick finds nobody asleep and must leave the time at 0.
    for (int i = 0; i < kSleepSeconds; ++i) house->Tick(1.0f);
    EXPECT_EQ(listener.woken, (std::vector<int>{1}));
    EXPECT_EQ(house->GetSleepCount(), 0);
    EXPECT_FLOAT_EQ(house->GetCurrentTime(), 0);
}

TEST_F(BuildHouse, RemainingAndPredictedTimes) {
    EXPECT_EQ(house->GetRemainTime(), 0);
    SleepAll({1, 2});
    // With 45.5 seconds slept, the first sleeper needs 14.5 more and the second a full 60. The sum
    // of 74.5 is reported in whole seconds, rounded down to 74.
    const_cast<ElementHouseInfo&>(Record()).SetTime(45.5f);
    EXPECT_EQ(house->GetRemainTime(), 74);
    house->IncReadySleepNpcCount(Npc(9));
    house->IncReadySleepNpcCount(npcs.back());  // held once
    EXPECT_EQ(house->GetReadySleepCount(), 1);
    // The 194.5 seconds are made up of 74.5 for the two asleep, 60 for the one counted as ready
    // and one further full sleep on top.
    EXPECT_FLOAT_EQ(house->GetPredictTotalSleepTime(), 60 + 60 * 2 + 14.5f);
}

TEST(BuildHouseRules, ExtraEnduranceOfAGemWakeUpFallsWithTheNumberOfCreatures) {
    // The cases fit 21 less the number of creatures, held between 0 and 15: 6 gives 15, 20 gives
    // 1, 21 gives 0. Five would give 16 without the upper bound, and 22 would go below zero
    // without the lower.
    const struct {
        int npcs, extra;
    } cases[] = {{0, 15}, {5, 15}, {6, 15}, {20, 1}, {21, 0}, {22, 0}, {60, 0}};
    for (const auto& [npcs, extra] : cases)
        EXPECT_EQ(BuildHouseEntity::CalculateExtraEndurance(npcs), extra) << npcs << " creatures";
}

TEST_F(BuildHouse, GemsWakeEverySleeperAtOnce) {
    SleepAll({1, 2, 3});
    // All three wake within the call, with no tick in between, and the events still come in the
    // order of falling asleep.
    house->QuickSpeedAllByGem();
    EXPECT_EQ(listener.woken, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(house->GetSleepCount(), 0);
    EXPECT_TRUE(Record().SleepList.empty());
    EXPECT_EQ(house->GetRemainTime(), 0);
}

TEST_F(BuildHouse, TheAdvertWakesTheBestSleeperTheEarliestAmongEquals) {
    house->ApplySleep(Npc(1, 2), true);
    house->ApplySleep(Npc(2, 5), true);
    house->ApplySleep(Npc(3, 5), true);
    // Creatures 2 and 3 share level 5. The tie goes to 2, which lay down first, though creature 1
    // is first in line by time.
    EXPECT_EQ(house->GetHighestLevelNpc()->UniqueID(), 2);
    house->SetHouseAdReward(true);
    EXPECT_TRUE(house->AwakenBest());
    EXPECT_EQ(listener.woken, (std::vector<int>{2}));
    EXPECT_FALSE(house->IsHouseAdReward()) << "waking the best clears the offer";
    EXPECT_EQ(Record().SleepList, (std::vector<std::int32_t>{1, 3}));
    // With the house empty, both single wake calls report false instead of failing.
    house->AwakenAll();
    EXPECT_FALSE(house->AwakenBest());
    EXPECT_FALSE(house->AwakenFirst());
}

TEST_F(BuildHouse, ACreatureWokenWhileItGoesInStaysOutAndInSight) {
    // An advert's wake may come while the creature still shrinks through the door.
    auto woken = Npc(1, 5), sleeper = Npc(2, 1);
    // IsSleeping lives in the work module, and creatures made by Npc() are not given one there, so
    // it is attached before they go to sleep.
    for (const auto& npc : {woken, sleeper}) npc->Work = std::make_unique<NpcWorkModule>(npc.get());
    house->ApplySleep(woken, true);
    house->ApplySleep(sleeper, true);
    ASSERT_TRUE(house->AwakenBest());
    // Long enough for the whole walk-in to finish, so a late step that still hid the woken
    // creature would show here.
    Play(4 * BuildHouseEntity::kEnterTime);
    EXPECT_FALSE(woken->Work->IsSleeping);
    EXPECT_TRUE(woken->GetTransform()->IsActiveSelf()) << "an awake creature is not put away";
    // Waking has to undo the shrinking as well: a creature left active but small would pass the
    // check above.
    EXPECT_FLOAT_EQ(woken->GetTransform()->GetLocalScale().x, 1);
    EXPECT_FALSE(sleeper->GetTransform()->IsActiveSelf()) << "the one asleep is inside";
}

TEST_F(BuildHouse, ACreatureLeavingTheWorldWhileFirstInLineRestartsTheCount) {
    SleepAll({1, 2});
    house->Tick(1.0f);
    house->Tick(1.0f);
    ASSERT_FLOAT_EQ(house->GetCurrentTime(), 2);
    core::EventManager::Send(core::PopNpcEvent(npcs[1]));  // not first: the count goes on
    EXPECT_FLOAT_EQ(house->GetCurrentTime(), 2);
    // The line is now 1 then 3. When 1 leaves, the 2 seconds counted were its own, so creature 3
    // starts its sleep from 0.
    house->ApplySleep(Npc(3), true);
    core::EventManager::Send(core::PopNpcEvent(npcs[0]));
    EXPECT_FLOAT_EQ(house->GetCurrentTime(), 0);
    EXPECT_EQ(Record().SleepList, (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(listener.woken.empty()) << "a creature that left is not woken";
}

TEST_F(BuildHouse, RestingCreaturesAreCalledOutAndAHouseLeavingTheBoardLetsEveryoneOut) {
    auto resting = Npc(7);
    house->AddRestNpc(resting, true);
    house->AddRestNpc(Npc(8), true);
    EXPECT_EQ(World().GetBuildSys()->HouseContainer.GetRestNpcCount(), 2);
    // Creature 7 is taken out by identity, and 8 keeps its place in the list.
    house->RemoveRestNpc(resting);
    EXPECT_EQ(Record().RestList, (std::vector<std::int32_t>{8}));
    SleepAll({1});
    // At this point 8 rests and 1 sleeps, so leaving the board has to clear both lists.
    house->PopSelf();
    EXPECT_TRUE(Record().SleepList.empty());
    EXPECT_TRUE(Record().RestList.empty());
    EXPECT_TRUE(listener.woken.empty()) << "woken where they are, without the event";
    EXPECT_FALSE(World().GetBuildSys()->HouseContainer.HasHouse());
}

TEST_F(BuildHouse, ATapCallsOutTheLongestRestingCreatureOnly) {
    house->AddRestNpc(Npc(7), true);
    house->AddRestNpc(Npc(8), true);
    house->OnClick();
    EXPECT_EQ(Record().RestList, (std::vector<std::int32_t>{8}));
    // The second tap lets out creature 8. The third finds an empty list and must neither fail nor
    // remove the house.
    house->OnClick();
    house->OnClick();  // nobody left inside: nothing happens
    EXPECT_TRUE(Record().RestList.empty());
    EXPECT_TRUE(house->IsAlive());
}

TEST_F(BuildHouse, TheHouseContainerChoosesHouses) {
    auto second = Put<BuildHouseEntity>(kHouse, {4, 4});
    auto third = Put<BuildHouseEntity>(kHouse, {0, 4});
    auto& houses = World().GetBuildSys()->HouseContainer;
    house->AddRestNpc(Npc(1), true);
    house->AddRestNpc(Npc(2), true);
    third->AddRestNpc(Npc(3), true);
    EXPECT_EQ(houses.FindRestHouse(), second) << "the first house with nobody inside, at once";
    second->AddRestNpc(Npc(4), true);
    second->AddRestNpc(Npc(5), true);
    // With no empty house left, the choice falls on the one with the fewest resting: third holds
    // one creature, the other two hold two each.
    EXPECT_EQ(houses.FindRestHouse(), third);

    EXPECT_EQ(houses.FindHouseWithHighestLevelNpc(), nullptr) << "nobody sleeps";
    house->ApplySleep(Npc(10, 3), true);
    second->ApplySleep(Npc(11, 3), true);
    // Both sleepers are level 3. The fixture's house was placed in SetUp, before second, and so
    // wins the tie.
    EXPECT_EQ(houses.FindHouseWithHighestLevelNpc(), house) << "ties go to the earlier house";
    EXPECT_EQ(houses.FindSleepHouse(), third) << "the house with no sleeper wakes one soonest";
}

}  // namespace
}  // namespace torv::world::test
