// The catalogue of tutorial groups: every group with its number of steps and their guide ids.
#include "tutorial/core/guide_define.h"

#include <map>

#include "guide_fixture.h"

namespace torv::tutorial::test {
namespace {

/// Each group's number of steps.
const std::map<int, int> kStepCounts = {
    {1000, 4}, {1001, 4}, {1002, 5}, {1003, 7}, {1004, 4},  {1005, 6},  {1006, 10}, {1007, 8}, {2000, 3}, {2001, 3},
    {2002, 4}, {2003, 5}, {2005, 3}, {2006, 3}, {2007, 3},  {2008, 3},  {3000, 5},  {3001, 6}, {3002, 4}, {3003, 3},
    {3004, 1}, {3005, 5}, {3006, 4}, {3007, 2}, {3008, 3},  {3009, 5},  {3010, 2},  {3011, 2}, {4000, 3}, {4001, 2},
    {4002, 2}, {4003, 1}, {4005, 8}, {4006, 3}, {4007, 1},  {4008, 1},  {4009, 3},  {4010, 3}, {4011, 7}, {4012, 3},
    {5000, 8}, {5001, 3}, {5002, 2}, {5003, 9}, {5004, 11}, {5005, 12},
};

// Ids follow group * 100 + position, so step 7 of group 1007 is 100707. The one exception is
// position 2 of group 3000, which has 30002 where the rule would give 300002.
int ExpectedGuideId(int group, int position) {
    return group == 3000 && position == 2 ? 30002 : group * 100 + position;
}

/// A guide row for every step, as the steps may read theirs when they are built.
records_test::ScopedRows<design_data::ConfGuide> AllRows() {
    std::vector<design_data::ConfGuide> rows;
    for (const auto& [group, count] : kStepCounts)
        for (int position = 0; position < count; ++position) {
            design_data::ConfGuide row = GuideRow(ExpectedGuideId(group, position));
            // GuideRow splits the id by the usual rule, which for 30002 gives group 300. Group and
            // step are therefore set again from the table's key and position, so that this row
            // lands at step 2 of group 3000.
            row.GroupId = group;
            row.StepId = position;
            rows.push_back(row);
        }
    return records_test::ScopedRows<design_data::ConfGuide>{std::move(rows)};
}

TEST_F(GuideTest, TheCatalogueHoldsEveryGroupWithItsStepsAndGuideIds) {
    const auto rows = AllRows();
    const auto& groups = GuideDefine::GetAllGuideGroups();
    // The table above has 46 keys too. With equal sizes, finding each catalogue id in the table
    // also proves that no group of the table is missing.
    EXPECT_EQ(groups.size(), 46u);
    int steps = 0;
    for (const auto& [id, group] : groups) {
        ASSERT_TRUE(group) << id;
        EXPECT_EQ(group->GroupID, id);
        EXPECT_EQ(group->CurrentStepIndex, 0);
        ASSERT_TRUE(kStepCounts.contains(id)) << "no group " << id;
        EXPECT_EQ(group->StepCount(), kStepCounts.at(id)) << "group " << id;
        for (int position = 0; position < group->StepCount(); ++position) {
            EXPECT_EQ(group->GetStep(position)->GuideId, ExpectedGuideId(id, position)) << id << " @" << position;
            EXPECT_TRUE(group->GetStep(position)->IsForce());
        }
        steps += group->StepCount();
    }
    EXPECT_EQ(steps, 199);
    // These two ids have constants but no group, and a look-up answers null for them.
    EXPECT_EQ(GuideDefine::GetGuideGroup(GuideDefine::GROUP_2004), nullptr);
    EXPECT_EQ(GuideDefine::GetGuideGroup(GuideDefine::GROUP_4004), nullptr);
    // Group 1000 has positions 0 to 3: 4 is the first past the end and -1 lies before the start.
    EXPECT_EQ(GuideDefine::GetGuideGroup(1000)->GetStep(4), nullptr);
    EXPECT_EQ(GuideDefine::GetGuideGroup(1000)->GetStep(-1), nullptr);
}

TEST_F(GuideTest, TheShopLessonOfAChallengeEndsOutsideARunningLevel) {
    const auto rows = AllRows();
    GuideGroup* shop = GuideDefine::GetGuideGroup(GuideDefine::GROUP_3005);
    ASSERT_NE(shop, nullptr);
    auto* condition = dynamic_cast<ConditionAbort*>(shop->GetStep(1));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->Wrapped().GuideId, 300501) << "the wrapped step shares the wrapper's id";

    // The test starts the group itself, at its second step, so it also has to hook it first.
    GuideManager::HookGroup(*shop);
    shop->StartAt(1);
    EXPECT_FALSE(condition->IsGuiding);
    EXPECT_FALSE(condition->Wrapped().IsGuiding) << "the shop step never runs";
    EXPECT_FALSE(shop->GetStep(2)->IsGuiding);
    EXPECT_EQ(Record().CurrentGuideId, 0);
}

TEST_F(GuideTest, AShutdownDropsTheCatalogueAndTheNextLookUpBuildsAFreshOne) {
    const auto rows = AllRows();
    // A changed index marks the old object: reading 0 after the restart shows that the group was
    // built anew and not kept.
    GuideDefine::GetGuideGroup(1000)->CurrentStepIndex = 3;
    GuideManager::Shutdown();
    EXPECT_TRUE(GuideDefine::Storage().empty());
    GuideManager::Startup();
    const GuideGroup* after = GuideDefine::GetGuideGroup(1000);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->CurrentStepIndex, 0);
}

}  // namespace
}  // namespace torv::tutorial::test
