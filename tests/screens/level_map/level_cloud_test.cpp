// Clouds over the level map: the bands kept around the screen, the band filled on a scroll, the
// waves from the left and the pool that takes clouds back.
#include <gtest/gtest.h>

#include "engine/app/engine_components.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "screens/level_map/level_cloud_creat.h"
#include "screens/level_map/level_map_layout.h"
#include "support/canvas_test.h"

namespace torv::screens {
namespace {

using test::RunFrame;
using test::RunFrames;

class LevelCloudTest : public test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        RegisterEngineComponents();
        LevelCloudCreat::Register();
        // The cloud layer's origin is the screen's lower edge, centred, as the map's content is.
        layer = Box(normal, "CloudLayer", {0, 0});
        layer->SetAnchors({0.5f, 0}, {0.5f, 0});
        layer->SetPivot({0.5f, 0});
        layer->SetAnchoredPosition({0, 0});
        auto holder = Node::Create("Templates", Ref<Node>(&layer->GetNode()));
        holder->Add<RectTransform>();
        holder->SetActive(false);
        for (const char* name : {"Cloud0", "Cloud1"}) {
            auto cloud = Node::Create(name, holder);
            cloud->Add<RectTransform>()->SetSizeDelta({300, 130});
            cloud->Add<CloudMove>();
        }
        creat = layer->GetNode().Add<LevelCloudCreat>();
        creat->templates = holder;
        RunFrame();
        creat->Init(root->Get<Canvas>(), layer);
    }

    std::vector<const Node*> ActiveClouds() const {
        std::vector<const Node*> out;
        for (const auto& child : layer->GetNode().Children())
            if (child->IsActiveSelf() && child->TryGet<CloudMove>()) out.push_back(child.get());
        return out;
    }
    /// Clouds placed for band k, which lie between (k - 1) and k canvas heights.
    int CountSpawnedFor(int k) const {
        const float h = creat->GetCanvasHeight();
        int n = 0;
        for (const Node* cloud : ActiveClouds()) {
            const float y = cloud->GetLocalPosition().y;
            if (y > (k - 1) * h && y < k * h) ++n;
        }
        return n;
    }

    Ref<RectTransform> layer;
    Ref<LevelCloudCreat> creat;
};

TEST_F(LevelCloudTest, OpeningPutsTwoCloudsInEachBandAroundTheScreen) {
    EXPECT_EQ(creat->GetScreenIndex(), 1);
    EXPECT_EQ(ActiveClouds().size(), 10u);
    for (int band = -1; band <= 3; ++band) EXPECT_EQ(CountSpawnedFor(band), 2) << "band " << band;
    EXPECT_EQ(creat->GetPool().GetAvailableNum(), 0) << "the ten made ahead are all out";
}

TEST_F(LevelCloudTest, ScrollingFillsOneBandBeyondTheWindowAndDropsWhatLeftIt) {
    // The content scrolls up by one band: the screen's lower edge now meets band 2.
    layer->SetAnchoredPosition({0, -creat->GetCanvasHeight()});
    RunFrame();
    EXPECT_EQ(creat->GetScreenIndex(), 2);
    EXPECT_EQ(CountSpawnedFor(4), 2) << "band p + R + 1 is filled";
    // Band 0 reaches down to two heights below the origin, so its clouds stay until the screen
    // is three bands up.
    EXPECT_EQ(CountSpawnedFor(-1) + CountSpawnedFor(0), 4);
    layer->SetAnchoredPosition({0, -2 * creat->GetCanvasHeight()});
    RunFrames(2);
    EXPECT_EQ(creat->GetScreenIndex(), 3);
    EXPECT_EQ(CountSpawnedFor(5), 2);
    EXPECT_EQ(CountSpawnedFor(-1) + CountSpawnedFor(0), 0) << "clouds below the window went back to the pool";
    EXPECT_EQ(ActiveClouds().size(), 10u) << "ten at opening, two bands filled, two bands dropped";
}

TEST_F(LevelCloudTest, AJumpOverSeveralBandsFillsOnlyOne) {
    layer->SetAnchoredPosition({0, -3 * creat->GetCanvasHeight()});
    RunFrame();
    EXPECT_EQ(creat->GetScreenIndex(), 4);
    EXPECT_EQ(CountSpawnedFor(4), 2) << "only band p + R + 1 of the previous band 1";
    EXPECT_EQ(CountSpawnedFor(5) + CountSpawnedFor(6), 0);
}

TEST_F(LevelCloudTest, ACloudPastTheRightEdgeGoesBackEvenInsideTheWindow) {
    Node& cloud = const_cast<Node&>(*ActiveClouds().front());
    cloud.SetLocalPosition({creat->GetCanvasWidth() + 1, creat->GetCanvasHeight() / 2, 0});
    cloud.Get<CloudMove>()->Check();
    EXPECT_FALSE(cloud.IsActiveSelf());
    EXPECT_EQ(creat->GetPool().GetAvailableNum(), 1);
}

TEST_F(LevelCloudTest, AWaveEntersFromTheLeftAndAnEmptyPoolGrows) {
    creat->CreatCloudOnNearbyScreen();
    int fromLeft = 0;
    for (const Node* cloud : ActiveClouds())
        if (cloud->GetLocalPosition().x == -creat->GetCanvasWidth()) ++fromLeft;
    EXPECT_EQ(fromLeft, 10) << "two for each band of the window";
    EXPECT_EQ(ActiveClouds().size(), 20u) << "the pool was empty, so new clones were made";
    // Handed back, a new clone stays in the pool.
    Node& any = const_cast<Node&>(*ActiveClouds().front());
    any.SetLocalPosition({creat->GetCanvasWidth() * 2, 0, 0});
    any.Get<CloudMove>()->Check();
    EXPECT_EQ(creat->GetPool().GetAvailableNum(), 1);
}

}  // namespace
}  // namespace torv::screens
