// The model stage: cells shared by id and counted by their users, the grid's rectangles, and
// the image component that asks for a cell and copies it only while on screen.
#include <gtest/gtest.h>

#include "design_data/tables/element_tables.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/fault.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"
#include "world/core/world_base.h"
#include "world/records/records_archive.h"
#include "world_overlays/model/model_layer.h"
#include "world_overlays/model/raw_image_texture.h"

namespace torv::world_overlays {
namespace {

constexpr int kFirstElement = 30001;
// One element more than there are cells, so a test can fill the stage and still have a valid id to
// ask for.
constexpr int kElementCount = ModelLayer::kCellCount + 1;

std::vector<design_data::ConfElement> Elements() {
    std::vector<design_data::ConfElement> rows;
    for (int i = 0; i < kElementCount; ++i) {
        design_data::ConfElement row;
        row.ID = kFirstElement + i;
        // Ids run on from the first one and each row has its own asset pack, so a cell can be
        // matched to its element.
        row.AssetPack = "model_" + std::to_string(i);
        rows.push_back(row);
    }
    return rows;
}

class ModelStage : public test::EngineTest {
protected:
    void TearDown() override {
        // The stage is a single shared instance. Without the reset, cells taken in one test would
        // still be in use in the next, and it has to happen before the engine is torn down.
        ModelLayer::Reset();
        test::EngineTest::TearDown();
    }
    static ModelLayer& Stage() { return ModelLayer::Instance(); }
    records_test::ScopedRows<design_data::ConfElement> rows{Elements()};
};

// Six cells make a row. Cell 7 is column 1, row 1: the rectangle starts at 200, 216 and the point
// is -5 + 2 = -3 across and 4.32 - 2.16 = 2.16 up. Rectangle y grows downwards while world y
// falls, at 100 pixels to a unit.
TEST(ModelLayerGrid, CellsTileTheTextureFromItsTopLeft) {
    const struct {
        int index;
        glm::vec4 rect;
        glm::vec2 point;
    } cases[] = {
        {0, {0, 0, 200, 216}, {-5.0f, 4.32f}},
        {7, {200, 216, 200, 216}, {-3.0f, 2.16f}},
        {35, {1000, 1080, 200, 216}, {5.0f, -6.48f}},
    };
    for (const auto& [index, rect, point] : cases) {
        EXPECT_EQ(ModelLayer::GetRect(index), rect) << "cell " << index;
        // The points are worked out in floating point, so they are compared with a small
        // tolerance.
        EXPECT_NEAR(ModelLayer::GetCellPoint(index).x, point.x, 1e-4f) << "cell " << index;
        EXPECT_NEAR(ModelLayer::GetCellPoint(index).y, point.y, 1e-4f) << "cell " << index;
    }
}

TEST_F(ModelStage, OneIdSharesOneModelUntilItsLastUserLetsGo) {
    const int a = Stage().SetImage(kFirstElement);
    const int b = Stage().SetImage(kFirstElement);
    ASSERT_NE(a, ModelLayer::InvalidID);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Stage().GetCells()[a].refCount, 2);
    // A handle of its own, so the test can still ask whether the model is alive after the cell has
    // let go of it.
    const auto model = Stage().GetCells()[a].entity;
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetTransform()->GetParent(), Stage().GetTransform().Get());
    Stage().UnsetImage(a);
    EXPECT_TRUE(model->IsAlive());
    Stage().UnsetImage(b);
    EXPECT_FALSE(model->IsAlive());
    EXPECT_FALSE(Stage().GetCells()[a].entity);
    // Neither a second release nor an index outside the grid may push a count below zero, or the
    // next user of the cell would be miscounted.
    Stage().UnsetImage(a);  // a released cell stays released
    Stage().UnsetImage(99);
    EXPECT_EQ(Stage().GetCells()[a].refCount, 0);
}

TEST_F(ModelStage, TheThirtySeventhIdWaitsForAFreedCell) {
    // Cells are handed out from the lowest free index, so the ids land in cells 0 to 35 in order.
    for (int i = 0; i < ModelLayer::kCellCount; ++i) ASSERT_EQ(Stage().SetImage(kFirstElement + i), i);
    const int last = kFirstElement + ModelLayer::kCellCount;
    EXPECT_EQ(Stage().SetImage(last), ModelLayer::InvalidID);
    Stage().UnsetImage(4);
    // The refused id was not queued: it has to be asked for again, and then gets the one free
    // cell, 4.
    EXPECT_EQ(Stage().SetImage(last), 4);
    EXPECT_EQ(Stage().GetCells()[4].id, last);
}

TEST_F(ModelStage, AFlatElementModelGainsItsOutlineAndHidesIt) {
    const int cell = Stage().SetImage(kFirstElement);
    ASSERT_NE(cell, ModelLayer::InvalidID);
    const Ref<Node>& node = Stage().GetCells()[cell].entity->GetTransform();
    const Node* outline = node->TryFind("highlight");
    ASSERT_TRUE(outline) << "the outline sizes the model to its cell";
    // The outline is needed for its size but must not show in the picture, so it exists and is
    // inactive.
    EXPECT_FALSE(outline->IsActiveSelf());
    ASSERT_TRUE(node->TryFind("base"));
    EXPECT_EQ(node->Find("base")->GetLocalPosition().x, 0);
    EXPECT_EQ(Faults::Count(), 0) << "a model without a full-state picture is no fault";
}

TEST_F(ModelStage, AnIdWithoutARowMakesNoModel) {
    // An id that matches no row must fail before it takes a cell.
    EXPECT_EQ(Stage().SetImage(123456789), ModelLayer::InvalidID) << "neither element nor creature";
}

TEST_F(ModelStage, TheImageTakesItsCellAndCopiesItOnlyOnScreen) {
    Node::Create("Main Camera")->Add<Camera>();
    Ref<Node> node = Node::Create("Actor");
    node->Add<RectTransform>();
    node->Add<RawImage>();
    auto image = node->Add<RawImageTexture>();
    image->SetEntityID(kFirstElement);
    const int cell = image->GetCell();
    ASSERT_NE(cell, ModelLayer::InvalidID);
    image->SetEntityID(kFirstElement);  // the same id again is free
    EXPECT_EQ(Stage().GetCells()[cell].refCount, 1);

    // Whether the image draws is decided while a frame runs, so each change of position needs a
    // frame before it can be checked.
    test::RunFrame();
    EXPECT_TRUE(image->IsDrawing());
    node->SetWorldPosition({1000, 1000, 0});  // scrolled far off screen
    test::RunFrame();
    EXPECT_FALSE(image->IsDrawing());
    EXPECT_EQ(image->GetCell(), cell) << "it keeps its cell";

    // The order matters: the old cell is released first, so the new id takes that same cell.
    // Asking first would occupy a second cell for a moment and fail on a full stage.
    image->SetEntityID(kFirstElement + 1);  // a new id lets the old cell go first
    EXPECT_EQ(Stage().GetCells()[cell].refCount, 1);
    EXPECT_EQ(Stage().GetCells()[cell].id, kFirstElement + 1) << "the freed cell is taken again";
    // Destroying the node gives the cell back without an explicit release, so a closed view leaves
    // no cell occupied.
    node->DestroyImmediate();
    EXPECT_EQ(Stage().GetCells()[cell].refCount, 0);
}

}  // namespace
}  // namespace torv::world_overlays
