// Rewards that reach the camp as orbs while it is not the loaded world, and the camp's day test.
#include "player/camp/home_manager.h"

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/config_values.h"
#include "player_fixture.h"
#include "save/records/home_records.h"
#include "world/records/loot_orb_records.h"
#include "world/records/world_info.h"

namespace torv::test {
namespace {
using player::HomeManager;
using world::ItemFrom;

class HomeManagerTest : public PlayerTest {
protected:
    const std::vector<std::shared_ptr<world::LootOrbInfo>>& SavedOrbs() {
        return HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList;
    }
};

TEST_F(HomeManagerTest, RewardsWaitInTheSavedCampAtTheLastScreenCentre) {
    HomeManager::GetWorldInfo().MapInfo.Position = {12, -7, 0};
    constexpr world::LootOrbSfxEnum kSfx[] = {world::LootOrbSfxEnum::EffOrbBeam, world::LootOrbSfxEnum::EffOrbBeam};
    HomeManager::PushOrb(1910001, 3, "Survey_Alert_Title", ItemFrom::Survey, "detail", false, kSfx);
    ASSERT_EQ(SavedOrbs().size(), 1u);
    const world::LootOrbInfo& orb = *SavedOrbs()[0];
    EXPECT_EQ(orb.Position, glm::vec2(12, -7));
    EXPECT_EQ(orb.OrbNameKey, "Survey_Alert_Title");
    EXPECT_EQ(orb.ToWorldName, "Map_0000");
    ASSERT_EQ(orb.ItemList.size(), 3u);
    EXPECT_EQ(orb.ItemList[0]->From, ItemFrom::Survey);
    EXPECT_EQ(orb.ItemList[0]->FromDetail, "detail");
    EXPECT_EQ(orb.SfxEnums.size(), 1u) << "each effect kind is queued once";

    // A random position stays within a unit of the centre.
    HomeManager::PushOrb(glm::vec2(2, 2), 1910001, 1, "", ItemFrom::None, "", true);
    ASSERT_EQ(SavedOrbs().size(), 2u);
    EXPECT_LE(std::abs(SavedOrbs()[1]->Position.x - 2), 1.0f);
    EXPECT_LE(std::abs(SavedOrbs()[1]->Position.y - 2), 1.0f);
}

TEST_F(HomeManagerTest, PairListsThatHoldNothingMakeNoOrb) {
    const struct {
        std::vector<int> pairs;
        std::size_t items;
    } cases[] = {
        {{}, 0}, {{1910001}, 0}, {{1910001, 2, 5}, 0}, {{1910001, 0}, 0}, {{1910001, -1, 1910002, 2}, 2},
    };
    for (const auto& c : cases) {
        HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.clear();
        HomeManager::PushOrb(c.pairs, "", ItemFrom::None, "", false);
        if (c.items == 0) {
            EXPECT_TRUE(SavedOrbs().empty()) << c.pairs.size() << " numbers";
        } else {
            ASSERT_EQ(SavedOrbs().size(), 1u);
            EXPECT_EQ(SavedOrbs()[0]->ItemList.size(), c.items);
        }
    }
    const design_data::ConfigIdCount list[] = {{1910001, 1}, {1910002, 2}};
    HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.clear();
    HomeManager::PushOrb(list, "", ItemFrom::None, "", false);
    ASSERT_EQ(SavedOrbs().size(), 1u);
    ASSERT_EQ(SavedOrbs()[0]->ItemList.size(), 3u);
    EXPECT_EQ(SavedOrbs()[0]->ItemList[2]->Id, 1910002);
}

TEST_F(HomeManagerTest, TheFirstSecondOfANewPlayerIsANewDayAndTheNextIsNot) {
    struct Days final : Object {
        int count = 0;
        Days() { core::EventManager::Register(this, &Days::On); }
        ~Days() override { core::EventManager::UnRegister(this, &Days::On); }
        void On(const core::DayChangedEvent&) { ++count; }
    } days;
    ASSERT_EQ(HomeManager::GetHomeInfo().CurrentDay, -1);
    HomeManager::Tick(1.2f);
    EXPECT_EQ(days.count, 1);
    EXPECT_NE(HomeManager::GetHomeInfo().CurrentDay, -1);
    HomeManager::Tick(1.2f);
    EXPECT_EQ(days.count, 1);
}

}  // namespace
}  // namespace torv::test
