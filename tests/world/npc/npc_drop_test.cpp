// Dropping a dragged creature on an element sends it to work there.
#include <optional>

#include "core/input/event_system_listener.h"
#include "npc_fixture.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/commands/npc_command.h"
#include "world/npc/touch/npc_touch_controller.h"

namespace torv::world::npc_test {
namespace {

constexpr int kPlot = 40020;

class NpcDropTest : public NpcWorldTest {
public:
    void SetUp() override {
        // The plot joins the full base list instead of being given alone, so the rows passed on
        // still hold the flower, the stump and the items.
        auto rows = ElementRows();
        dd::ConfElement plot;
        plot.ID = kPlot;
        plot.Type = dd::ElementType::BuildSite;
        plot.Width = plot.Height = 1;
        plot.CollectNeedValue = 10;
        rows.push_back(plot);
        // This has to come before the base SetUp, which loads the world, so that the plot's kind
        // is known from the start.
        moreElements.emplace(rows);
        NpcWorldTest::SetUp();
    }
    /// Presses the creature where it stands, drags it to the tile and lets go there.
    static void DragTo(const NpcPtr& npc, core::Tile tile) {
        NpcTouchController& touch = Layer().GetTouchController();
        const glm::vec2 from = glm::vec2(npc->GetTransform()->GetWorldPosition());
        const glm::vec2 to = World().GetTileWorldPosWithIndex(tile);
        // Press, drag and release follow one another with no frame between them. World positions
        // are passed straight in as the pointer's, and the single drag step covers the whole
        // distance.
        touch.OnPress(npc, core::EventSystemData(0, {}, from, {}));
        touch.OnDrag(npc, core::EventSystemData(0, {}, to, to - from));
        touch.OnRelease(npc, core::EventSystemData(0, {}, to, {0.2f, 0.1f}));
    }
    // The creature must already have a current command, as the result is dereferenced at once.
    static NpcCommandType CommandOf(const NpcPtr& npc) {
        return BehaviourTreeHelper::GetCurrentCommand(*npc)->CommandType;
    }

    // Optional because the rows are put together only in SetUp. As a member of the derived class
    // it is destroyed before the base's `elementRows`, so the two sets come off in the reverse of
    // the order they went on.
    std::optional<records_test::ScopedRows<dd::ConfElement>> moreElements;
};

TEST_F(NpcDropTest, ACreatureDroppedOnABuildPlotStartsBuilding) {
    auto plot = Put(kPlot, {5, 5});
    ASSERT_TRUE(plot);
    auto worker = Add(kWorker, {2, 2});
    ASSERT_TRUE(worker);
    Run(0.2f);
    DragTo(worker, {5, 5});
    // Checked before another frame runs, so the release itself must have given the command. The
    // later checks show that it lasts and that the work moves the plot's progress.
    EXPECT_EQ(CommandOf(worker), NpcCommandType::Build);
    Run(3);
    EXPECT_EQ(CommandOf(worker), NpcCommandType::Build);
    EXPECT_GT(plot->Info->CollectProgress, 0);
}

}  // namespace
}  // namespace torv::world::npc_test
