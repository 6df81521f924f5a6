// Mission navigation: which element the camera is led to, and which quests lead anywhere.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "design_data/tables/activity_tables.h"
#include "support/engine_test.h"
#include "tutorial/guide_nav/mission_guide_helper.h"
#include "world/element/entities/element_main_entity.h"
#include "world/records/element_records.h"
#include "world/records/records_archive.h"

namespace torv::tutorial {
namespace {

using design_data::QuestGuideType;
using Element = MissionGuideHelper::ElementPtr;

// All share the id 101 and the row y = 0, so only x and the lock can influence the choice.
Element At(int x, bool unlocked) {
    auto info = std::make_shared<world::ElementInfo>(101, world::ItemFrom::None, "", false);
    auto element =
        std::make_shared<world::ElementMainEntity>("Element", Ref<Node>(), nullptr, info, core::WorldLocation({x, 0}));
    element->IsUnlocked = unlocked;
    return element;
}

class MissionGuideHelperTest : public test::EngineTest {};

// Unlocked at 9, 4 and 7 gives 7, the middle by position and not by list order. With two unlocked,
// 4 wins although a locked one stands further left at 1. With none unlocked the expected answer is
// 6, the first in the list, even though 2 lies further left.
TEST_F(MissionGuideHelperTest, TheCameraGoesToTheMiddleOfThreeUnlockedAndElseToTheLeftmost) {
    const struct {
        std::vector<int> unlockedX, lockedX;
        int expectedX;
    } cases[] = {{{9, 4, 7}, {}, 7}, {{7, 4}, {1}, 4}, {{}, {6, 2}, 6}};
    for (const auto& c : cases) {
        std::vector<Element> elements;
        // Locked ones go in first, so in the second case the element at the head of the list is
        // one that must be passed over.
        for (int x : c.lockedX) elements.push_back(At(x, false));
        for (int x : c.unlockedX) elements.push_back(At(x, true));
        const Element chosen = MissionGuideHelper::GetUnlockedHorizonCenterFirst(elements);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->GetLocation().GetPosition().x, c.expectedX);
    }
    // An empty list gives a null pointer, so a caller has to test the result before using it.
    EXPECT_FALSE(MissionGuideHelper::GetUnlockedHorizonCenterFirst({}));
}

TEST_F(MissionGuideHelperTest, OnlyTheCardsKindsOfTargetLeadAnywhere) {
    auto quest = [](int id, QuestGuideType guide) {
        design_data::ConfQuest row;
        row.ID = id;
        row.GuideType = guide;
        return row;
    };
    records_test::ScopedRows<design_data::ConfQuest> quests{
        {quest(1, QuestGuideType::ShopTreasure), quest(2, QuestGuideType::Egg), quest(3, QuestGuideType::Chain),
         quest(4, QuestGuideType::Orb)}};
    EXPECT_TRUE(MissionGuideHelper::IsGuideTypeSupport(1));
    EXPECT_FALSE(MissionGuideHelper::IsGuideTypeSupport(2));
    EXPECT_TRUE(MissionGuideHelper::IsGuideTypeSupport(3));
    EXPECT_FALSE(MissionGuideHelper::IsGuideTypeSupport(4));
    // 99 has no row in the table; an unknown quest counts as unsupported, and ShowGuide turns it
    // down too.
    EXPECT_FALSE(MissionGuideHelper::IsGuideTypeSupport(99));
    EXPECT_FALSE(MissionGuideHelper::ShowGuide(99, "mission"));
    // Without a world there is no element to lead to.
    EXPECT_FALSE(MissionGuideHelper::ShowGuide(3, "mission"));
    // Quest 3 has a supported kind, so the null result comes from the absent world and not from
    // its type.
    EXPECT_FALSE(MissionGuideHelper::FindElement(3, true));
}

}  // namespace
}  // namespace torv::tutorial
