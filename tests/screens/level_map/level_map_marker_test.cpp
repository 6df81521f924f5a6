// What a level marker shows from its level's row: the name and the star row, or neither.
#include <gtest/gtest.h>

#include "design_data/tables/activity_tables.h"
#include "engine/app/engine_components.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "screens/level_map/level_map_point_controller.h"
#include "support/canvas_test.h"
#include "world/records/records_archive.h"

namespace torv::screens {
namespace {

// Builds by hand the node tree that the controller is given, so the names and nesting made in
// SetUp have to match the paths the tests look up. A test makes its rows and controller itself,
// since the level ID and the marker node are all the controller receives.
class LevelMapMarkerTest : public test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        RegisterEngineComponents();
        marker = Box(normal, "LevelMapPoint", {200, 200});
        auto content = Box(Ref<Node>(&marker->GetNode()), "Content", {200, 200});
        auto icon = Box(Ref<Node>(&content->GetNode()), "IconRoot", {112, 116});
        Box(Ref<Node>(&icon->GetNode()), "UIActor", {70, 70});
        auto label = Box(Ref<Node>(&icon->GetNode()), "InProgressLabel", {150, 34});
        Box(Ref<Node>(&label->GetNode()), "Text", {140, 30})->GetNode().Add<Text>();
        auto progress = Box(Ref<Node>(&content->GetNode()), "Progress", {132, 40});
        for (const char* star : {"Star0", "Star1", "Star2"}) Box(Ref<Node>(&progress->GetNode()), star, {36, 34});
        auto name = Box(Ref<Node>(&content->GetNode()), "NameText", {200, 34});
        // Anchored to the middle of Content's lower edge, so an anchored y of -10 lies 10 units
        // below that edge and 30 lies 30 above it.
        name->SetAnchors({0.5f, 0}, {0.5f, 0});
        name->GetNode().Add<Text>();
    }

    // Fills the mission slots from the first one up and leaves 0 in the rest: missions = 2 gives
    // 101, 102, 0.
    static design_data::ConfLevel Row(int id, design_data::LevelType type, int missions) {
        design_data::ConfLevel row;
        row.ID = id;
        row.LevelType = type;
        row.Name = "Level_Name";
        row.IconScale = 1;
        row.CommonMission1 = missions > 0 ? 101 : 0;
        row.CommonMission2 = missions > 1 ? 102 : 0;
        row.CommonMission3 = missions > 2 ? 103 : 0;
        return row;
    }

    // The path starts at the marker's children and leaves out the marker's own name.
    Ref<Node> Find(std::string_view path) const { return Ref<Node>(marker->GetNode().TryFind(path)); }

    Ref<RectTransform> marker;
};

TEST_F(LevelMapMarkerTest, NameAndStarsFollowTheLevelsSideMissions) {
    using design_data::LevelType;
    const struct {
        design_data::ConfLevel row;
        bool nameShown, starsShown;
        // Compared only when nameShown is true, so the secret row's {0, 0} is just a filler.
        glm::vec2 namePos;
    } cases[] = {
        {Row(1000, LevelType::Main, 3), true, true, {0, -10}},
        // Two of three side missions are not a star row: the name moves up to where it stood.
        {Row(1001, LevelType::Main, 2), true, false, {0, 30}},
        // A secret level shows neither name nor stars.
        {Row(1002, LevelType::Secret, 3), false, false, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.ID);
        // The row has to be in place before the controller is built from its ID; declared first,
        // it also outlives the controller.
        records_test::ScopedRows<design_data::ConfLevel> rows{{c.row}};
        // The cases share one marker, so a later case must undo what an earlier one showed: the
        // second hides the stars of the first, and the third hides the name.
        LevelMapPointController controller(c.row.ID, Ref<Node>(&marker->GetNode()));
        EXPECT_EQ(Find("Content/NameText")->IsActiveSelf(), c.nameShown);
        EXPECT_EQ(Find("Content/Progress")->IsActiveSelf(), c.starsShown);
        if (c.nameShown) EXPECT_EQ(Find("Content/NameText")->Get<RectTransform>()->GetAnchoredPosition(), c.namePos);
        // No saved record: no star is earned.
        if (c.starsShown)
            for (const char* star : {"Content/Progress/Star0", "Content/Progress/Star1", "Content/Progress/Star2"})
                EXPECT_FALSE(Find(star)->IsActiveSelf()) << star;
        EXPECT_FALSE(Find("Content/IconRoot/InProgressLabel")->IsActiveSelf());
    }
}

TEST_F(LevelMapMarkerTest, TheBaseNodeMovesNameAndStarsByItsOffset) {
    records_test::ScopedRows<design_data::ConfLevel> rows{{Row(1000, design_data::LevelType::Main, 3)}};
    LevelMapPointController controller(1000, Ref<Node>(&marker->GetNode()));
    // Read after construction, so the differences below measure only the shift made by
    // FixProgressAndNamePos.
    const glm::vec3 name = Find("Content/NameText")->GetLocalPosition();
    const glm::vec3 stars = Find("Content/Progress")->GetLocalPosition();
    // The offset {6, 23} is in the marker's space but is handed over as a world position; the
    // checks expect it back in local units, with a small tolerance for rounding in the
    // conversions.
    const glm::vec3 base = marker->LocalToWorld({6, 23});
    controller.FixProgressAndNamePos(base);
    EXPECT_NEAR(Find("Content/NameText")->GetLocalPosition().x - name.x, 6, 1e-3);
    EXPECT_NEAR(Find("Content/NameText")->GetLocalPosition().y - name.y, 23, 1e-3);
    EXPECT_NEAR(Find("Content/Progress")->GetLocalPosition().y - stars.y, 23, 1e-3);
}

}  // namespace
}  // namespace torv::screens
