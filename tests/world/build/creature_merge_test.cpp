// The merges of creatures and eggs: what they make, which of them take part, and the jar that a
// creature merge may leave in the camp.
#include <gtest/gtest.h>

#include "design_data/tables/element_tables.h"
#include "player/behavior/behavior_data_manager.h"
#include "save/records/behavior_records.h"
#include "world/build/build_fixture.h"
#include "world/element/entities/element_jar_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/work/npc_helper.h"
#include "world/records/element_records.h"

namespace torv::world::test {
namespace {

// The creature that kKin merges into. Its row has neither product nor jar, so it also serves as
// the case where a merge gives nothing.
constexpr int kGrown = 200012;
constexpr int kJar = 14001;

design_data::ConfNpc NpcRow(int id, int product, int jar) {
    design_data::ConfNpc row;
    row.ID = id;
    row.Type = design_data::NpcType::Earth;
    row.LevelID = 1;
    row.Endurance = 10;
    row.BaseSpeed = 2;
    row.MoveSpeed = 4;
    // A product of 0 leaves MergeProduct unset, which is how a row says that the creature cannot
    // merge any further.
    if (product) row.MergeProduct = design_data::ConfigIdCount{product, 1};
    row.MergeJar = jar;
    return row;
}

// The first price and time (5 and 30) differ from the later ones (9 and 60), so a jar shows which
// pair it was made with.
design_data::ConfElementJar JarRow(float prob) {
    design_data::ConfElementJar jar;
    jar.ID = kJar;
    jar.ElementID = kJarElement;
    jar.CampUse = true;
    jar.ContainElementID = kStone;
    jar.CampPriceFirst = 5;
    jar.CampTimeFirst = 30;
    jar.CampPrice = 9;
    jar.CampTime = 60;
    jar.CampProb = prob;
    return jar;
}

class CreatureMerge : public BuildTest {
protected:
    static int JarsOnBoard() { return static_cast<int>(Layer().Matcher().WithID(kJarElement, true).size()); }
    // The number of jars handed out for kKin, kept in the player's behaviour data. It is separate
    // from the jars lying on the board, and the tests check the two side by side.
    static int Dispatched() {
        return player::BehaviorDataManager::Instance()->Data()->MergeData.GetJarItemDispatchTime(kKin);
    }

    // As members of the fixture the rows are built before SetUp runs and destroyed after TearDown,
    // so the whole life of the world falls within theirs.
    records_test::ScopedRows<design_data::ConfNpc> npcs{{NpcRow(kKin, kGrown, kJar), NpcRow(kGrown, 0, 0)}};
    records_test::ScopedRows<design_data::ConfElementJar> jars{{JarRow(1)}};
};

TEST_F(CreatureMerge, FiveGiveTwiceWhatThreeGive) {
    EXPECT_EQ(NpcHelper::CalculateMergeNpcList(kKin, false), (std::vector<int>{kGrown}));
    // The flag asks for the merge of five: two results for five creatures against one for three.
    EXPECT_EQ(NpcHelper::CalculateMergeNpcList(kKin, true), (std::vector<int>{kGrown, kGrown}));
    EXPECT_TRUE(NpcHelper::CalculateMergeNpcList(kGrown, true).empty()) << "no product, nothing";
}

TEST_F(CreatureMerge, SixEggsAllWalkAwayAndTheBoardIsFreeAtOnce) {
    std::vector<std::shared_ptr<ElementMainEntity>> eggs;
    for (int i = 0; i < 6; ++i) eggs.push_back(Put(kEgg, {i, 0}));
    // Unlike the creatures in the next test, the eggs are not cut down to a group of three or
    // five: all six leave their tiles. The merging count is back at 0 as soon as the call returns,
    // before a frame has run.
    NpcHelper::MergeEgg(eggs, World().GetTileWorldPosWithIndex({2, 2}));
    EXPECT_EQ(WorldMergingState::GetMergingCount(), 0);
    Play(1.0f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(IdAt({i, 0}), 0) << "egg " << i;
}

TEST_F(CreatureMerge, OnlyTheFirstThreeOfFourMergeAndTheFourthGoesOnAsItWas) {
    NpcLayer& npcs = *World().GetNpcLayer();
    std::vector<std::shared_ptr<BaseNpc>> four;
    for (int i = 0; i < 4; ++i)
        four.push_back(npcs.PushNpc(kKin, World().GetTileWorldPosWithIndex({i, 4}), true, ItemFrom::None, ""));
    ASSERT_TRUE(four.back());
    // Taken before the merge, so that a speed-up meant for the merging creatures would show if it
    // also reached the fourth.
    const float speedBefore = four[3]->CalcFinalAttr(NpcAttrIndex::QuickMoveSpeed);
    NpcHelper::MergeNpc(four, World().GetTileWorldPosWithIndex({2, 2}));
    // Checked before any time passes: the fourth creature must never have been stopped, not merely
    // set going again later.
    EXPECT_TRUE(four[3]->Behaviour->IsBehaviourTreeEnabled()) << "left as it was";
    EXPECT_EQ(four[3]->CalcFinalAttr(NpcAttrIndex::QuickMoveSpeed), speedBefore);
    Play(3.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(four[i]->IsAlive()) << "creature " << i;
    EXPECT_TRUE(four[3]->IsAlive());
    int grown = 0;
    // The comparison adds 1 for each grown creature in the layer.
    for (const auto& npc : npcs.GetNpcList()) grown += npc->NpcID() == kGrown;
    EXPECT_EQ(grown, 1) << "one result from four";
    EXPECT_EQ(WorldMergingState::GetMergingCount(), 0);
}

TEST_F(CreatureMerge, TheFirstJarIsAlwaysMadeAndLaterOnesFollowTheOdds) {
    NpcHelper::GenerateJarWithNpc(kKin, {3, 3});
    ASSERT_EQ(JarsOnBoard(), 1);
    const auto jar = std::dynamic_pointer_cast<ElementJarEntity>(Layer().Matcher().WithID(kJarElement, true).front());
    ASSERT_TRUE(jar);
    // 5 and 30 are the first-jar values of the row, chosen because none had been handed out for
    // this creature yet.
    EXPECT_EQ(jar->Info->JarInfo.Price, 5);
    EXPECT_FLOAT_EQ(jar->Info->JarInfo.Time, 30);
    EXPECT_EQ(jar->ContainElementId, kStone);
    EXPECT_EQ(Dispatched(), 1);
    // A probability of 1 skips every later jar.
    for (int i = 0; i < 5; ++i) NpcHelper::GenerateJarWithNpc(kKin, {3, 3});
    EXPECT_EQ(JarsOnBoard(), 1);
    EXPECT_EQ(Dispatched(), 1);
}

TEST_F(CreatureMerge, NoJarInALevelOrWithoutOne) {
    // Two separate reasons for no jar: kGrown has no jar in its row even in the camp, while kKin
    // has one but stands in a level.
    NpcHelper::GenerateJarWithNpc(kGrown, {3, 3});
    EXPECT_EQ(JarsOnBoard(), 0);
    LoadWorld("Map_Level");
    NpcHelper::GenerateJarWithNpc(kKin, {3, 3});
    EXPECT_EQ(JarsOnBoard(), 0);
    // The count stays at 0 too, so a merge in a level does not use up the creature's certain first
    // jar.
    EXPECT_EQ(Dispatched(), 0);
}

}  // namespace
}  // namespace torv::world::test
