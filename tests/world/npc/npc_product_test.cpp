// Creatures that come out of elements: products, replacements, upgrade rewards and box rewards
// land on the creature layer with their origin, instead of vanishing.
#include <algorithm>
#include <optional>
#include <string>

#include "npc_fixture.h"
#include "world/element/entities/element_box_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/element/rules/element_up_data_handler.h"
#include "world/records/npc_records.h"

namespace torv::world::npc_test {
namespace {

// The nest needs two ids: 40011 is its element row and 50011 its box row, which points back to the
// element. Origins of box rewards are checked against the box id.
constexpr int kHatchery = 40010, kNest = 40011, kNestBox = 50011;

class NpcProductTest : public NpcWorldTest {
public:
    void SetUp() override {
        // Begins with the fixture's own rows and adds two, so its ids remain beside the hatchery
        // and the nest in the scoped table.
        auto rows = ElementRows();
        dd::ConfElement hatchery;
        hatchery.ID = kHatchery;
        dd::ConfElement nest;
        nest.ID = kNest;
        nest.Type = dd::ElementType::Box;
        for (auto* row : {&hatchery, &nest}) {
            row->Width = row->Height = 1;
            rows.push_back(*row);
        }
        moreElements.emplace(rows);
        dd::ConfElementBox box;
        box.ID = kNestBox;
        box.ElementID = kNest;
        boxRows.emplace(std::vector<dd::ConfElementBox>{box});
        dd::ConfElementUp up;
        up.ID = kHatchery;
        up.Type = dd::ElementUpType::Quest;
        // The upgrade test gives its host exactly this one point.
        up.Cost = 1;
        up.Goal = kStump;
        // The reward mixes a creature id with an element id, so a single upgrade has to send its
        // parts to two places.
        up.Reward = {dd::ConfigIdCount{kWorker, 2}, dd::ConfigIdCount{kBud, 1}};
        upRows.emplace(std::vector<dd::ConfElementUp>{up});
        // The base set-up comes last, so it runs with the extra rows already in place.
        NpcWorldTest::SetUp();
    }

    /// The creatures of that id on the layer, and their saved origin.
    static int CountOf(int id, ItemFrom from, const std::string& detail) {
        const auto& list = Layer().GetNpcList();
        return static_cast<int>(std::ranges::count_if(list, [&](const NpcPtr& npc) {
            const auto& info = *npc->Info;
            // All three must match: a creature with the right id but another origin is not
            // counted, and the test sees too low a number.
            return info.Id == id && info.From == from && info.FromDetail == detail;
        }));
    }

    // Optional because the rows are built in SetUp; as members they last through the test body.
    std::optional<records_test::ScopedRows<dd::ConfElement>> moreElements;
    std::optional<records_test::ScopedRows<dd::ConfElementBox>> boxRows;
    std::optional<records_test::ScopedRows<dd::ConfElementUp>> upRows;
};

TEST_F(NpcProductTest, ProductionOfACreatureIdPutsEveryCopyOnTheLayer) {
    auto host = Put(kHatchery, {3, 3});
    ASSERT_TRUE(host);
    EXPECT_TRUE(ElementProduceHandler::Produce(*host, {kWorker, 3}, true, ElementProduceHandler::FissionType::Click));
    EXPECT_EQ(CountOf(kWorker, ItemFrom::Element, std::to_string(kHatchery)), 3);
}

TEST_F(NpcProductTest, ReplacingAnElementByACreatureLeavesTheCreatureAtItsPlace) {
    auto host = Put(kHatchery, {4, 4});
    ASSERT_TRUE(host);
    // Position and board are read first, because the replacement takes the host off the board.
    const glm::vec2 where = host->GetPosition();
    ElementLayer* board = host->GetLayer();
    ElementProduceHandler::PopSelfAndPushNew(*host, kWorker);
    EXPECT_FALSE(board->GetMainElement({4, 4}));
    ASSERT_EQ(CountOf(kWorker, ItemFrom::Element, std::to_string(kHatchery)), 1);
    // The assertion above guarantees a creature in the list, so back() has something to return.
    const auto& info = *Layer().GetNpcList().back()->Info;
    EXPECT_FLOAT_EQ(info.Position.x, where.x);
    EXPECT_FLOAT_EQ(info.Position.y, where.y);
}

TEST_F(NpcProductTest, UpgradeRewardsSplitBetweenCreaturesAndElements) {
    auto host = Put(kHatchery, {3, 3});
    ASSERT_TRUE(host);
    host->Info->UpgradePoint = 1;
    ElementLayer* board = host->GetLayer();
    ASSERT_TRUE(ElementUpDataHandler::Upgrade(*host));
    EXPECT_EQ(CountOf(kWorker, ItemFrom::Element, std::to_string(kHatchery)), 2);
    auto goal = board->GetMainElement({3, 3});
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->ElementID, kStump);
    int buds = 0;
    // Empty entries count as 0; each bud adds 1.
    for (const auto& element : board->GetElementList()) buds += element && element->ElementID == kBud;
    EXPECT_EQ(buds, 1);
}

TEST_F(NpcProductTest, BoxRewardsPutCreaturesOnTheLayerFromTheBox) {
    auto placed = World().GetElementLayer()->PushBoxAt({2, 2}, kNestBox, ItemFrom::None, "");
    // A cast of a null pointer gives null, so the check below covers both a refused placement and
    // an entity of another type.
    auto* box = dynamic_cast<ElementBoxEntity*>(placed.get());
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->PushRewardToWorld({{kWorker, 2}, {kFighter, 1}}));
    // The detail is "50011", the box id, and not the nest's element id 40011.
    EXPECT_EQ(CountOf(kWorker, ItemFrom::Box, std::to_string(kNestBox)), 2);
    EXPECT_EQ(CountOf(kFighter, ItemFrom::Box, std::to_string(kNestBox)), 1);
}

}  // namespace
}  // namespace torv::world::npc_test
