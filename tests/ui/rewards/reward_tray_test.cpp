// The order in which the reward tray shows its rewards, and the flights that bring them in.
#include <gtest/gtest.h>

#include <vector>

#include "design_data/tables/element_tables.h"
#include "ui/core/ui_components.h"
#include "ui/rewards/reward_orb_overlay_ui.h"
#include "ui/screen_fixture.h"

namespace torv::ui {
namespace {

// The first three ids are appended and give 0. From then on the returned slot is the one
// overwritten, and the old id moves to index 3: 4 turns {1,2,3} into {4,2,3,1}, 5 makes it
// {4,5,3,2,1}, 6 makes it {4,5,6,3,2,1}, and 7 starts again at slot 0.
TEST(RewardTray, DisplayedSlotsAreOverwrittenInTurn) {
    std::vector<int> ids;
    std::vector<int> slots;
    for (int id : {1, 2, 3, 4, 5, 6, 7}) slots.push_back(RewardOrbOverlayUI::InsertToRewardList(ids, id));
    EXPECT_EQ(slots, (std::vector<int>{0, 0, 0, 0, 1, 2, 0}));
    // The displayed three are the newest; the ones they replaced wait behind, latest first.
    EXPECT_EQ(ids, (std::vector<int>{7, 5, 6, 4, 3, 2, 1}));
}

// Shows that the first three keep their order of arrival: 40 replaces 10, the oldest, and not 30,
// the latest.
TEST(RewardTray, TheFourthRewardTakesTheFirstSlot) {
    std::vector<int> ids;
    for (int id : {10, 20, 30, 40}) RewardOrbOverlayUI::InsertToRewardList(ids, id);
    EXPECT_EQ(ids, (std::vector<int>{40, 20, 30, 10}));
}

const core::AssetUri kTrayUri("ui/tray_test", "tray");

/// The tray's template with its three layouts, and a flight of one second that eases nothing.
class RewardTrayFlights : public test::ScreenFixture {
protected:
    static constexpr int kBloom = 701, kSprout = 702;

    void SetUp() override {
        BundleWriter bundle;
        // GetActiveLayout counts the nodes under Layouts from 0, so One is 0 and Three is 2, with
        // -1 for none. RewardContent starts inactive and the tray has to switch it on. The 90 by
        // 90 of UIActorAnimTemplate is the size that a flight's given size is measured against.
        bundle.Add("tray", AssetKind::Template, R"(<Template><Node name="tray">
            <RectTransform anchorMin="0,0" anchorMax="1,1"/>
            <Node name="AnimProperty"><RewardOrbOverlayUIAnimProperty AnimCurveX="Linear" AnimCurveY="Linear"
              AnimCurveScale="Linear" duration="1"/></Node>
            <Node name="UIActorAnimTemplate"><RectTransform sizeDelta="90,90"/></Node>
            <Node name="RewardContent" active="false"><RectTransform sizeDelta="380,150" anchoredPosition="0,-300"/>
              <ClipPlayer/><Node name="EffectLoop"/><Node name="EffectGainReward"/>
              <Node name="Layouts">
                <Node name="One"><Node name="Slot0"><RectTransform sizeDelta="100,100"/></Node></Node>
                <Node name="Two"><Node name="Slot0"><RectTransform sizeDelta="100,100"/></Node>
                  <Node name="Slot1"><RectTransform sizeDelta="100,100"/></Node></Node>
                <Node name="Three"><Node name="Slot0"><RectTransform sizeDelta="100,100"/></Node>
                  <Node name="Slot1"><RectTransform sizeDelta="100,100"/></Node>
                  <Node name="Slot2"><RectTransform sizeDelta="100,100"/></Node></Node>
              </Node></Node></Node></Template>)");
        _extraBundles.emplace_back("ui/tray_test", std::move(bundle));
        BundleWriter clips;
        // Both clips last 0.1 s, so they are over long before a one-second flight lands.
        clips.Add("tray_clips", AssetKind::Clip,
                  R"(<clips><clip name="RewardOrbOverlayUI_Appear" length="0.1"/>)"
                  R"(<clip name="RewardOrbOverlayUI_AddReward" length="0.1"/></clips>)");
        _extraBundles.emplace_back("anim/clips", std::move(clips));
        _extraBundles.emplace_back("map/element_ui", BundleWriter());
        _extraBundles.emplace_back("map/element", BundleWriter());
        RegisterUIComponents();
        ScreenFixture::SetUp();
        Register("RewardOrbOverlayUI", kTrayUri, UIDepthMode::Top, 200, false, true);
        design_data::ConfElement::Data.Reset(2);
        for (int id : {kBloom, kSprout}) {
            design_data::ConfElement row;
            row.ID = id;
            design_data::ConfElement::Data.Add(row);
        }
    }
    void TearDown() override {
        design_data::ConfElement::Data.Reset(0);
        ScreenFixture::TearDown();
    }
    /// The flying pictures now on their way: active copies of the hidden picture template.
    static std::vector<Ref<Node>> Flights(const Ref<RewardOrbOverlayUI>& tray) {
        std::vector<Ref<Node>> flying;
        const Ref<Node> root = tray->GetUITransform();
        // The template bears the same name as its copies, so only the active flag tells a picture
        // in flight from it. Direct children of the root alone are looked at.
        for (int i = 0; i < root->GetChildCount(); ++i)
            if (const Ref<Node> child = root->GetChild(i);
                child->GetName() == "UIActorAnimTemplate" && child->IsActiveSelf())
                flying.push_back(child);
        return flying;
    }
};

TEST_F(RewardTrayFlights, EachRewardShowsInItsLayoutOnlyOnceItHasLanded) {
    auto tray = UIManager::OpenUI<RewardOrbOverlayUI>();
    Step();
    EXPECT_EQ(tray->GetActiveLayout(), -1) << "an empty tray shows nothing";
    tray->Show();
    EXPECT_EQ(tray->GetActiveLayout(), -1) << "showing an empty tray keeps it hidden";

    // A size of 45 by 90 over the template's 90 by 90 gives the scale 0.5 by 1 checked below.
    tray->AddReward(kBloom, std::nullopt, glm::vec2(45, 90));
    EXPECT_TRUE(tray->IsActive("RewardContent")) << "the tray appears for its first reward";
    EXPECT_EQ(tray->GetActiveLayout(), -1) << "with every layout hidden while it flies";
    auto flying = Flights(tray);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->GetLocalScale(), glm::vec3(0.5f, 1, 1)) << "it starts at its given size";
    // A tenth of a second beyond the flight's duration leaves room for the frames on which it
    // starts and lands.
    StepFor(1.1);
    EXPECT_EQ(tray->GetActiveLayout(), 0);
    EXPECT_TRUE(Flights(tray).empty()) << "a landed picture goes back to the pool";

    tray->AddReward(kSprout);
    StepFor(0.5);
    EXPECT_EQ(tray->GetActiveLayout(), 0) << "the one-reward layout stays while the second flies";
    // With the 0.5 s above this makes 1.1 s, so the second picture has landed and the layout for
    // two takes over.
    StepFor(0.6);
    EXPECT_EQ(tray->GetActiveLayout(), 1);
    EXPECT_EQ(tray->GetRewardIds(), (std::vector<int>{kBloom, kSprout}));

    // The index is not a position in GetRewardIds: the list is {kBloom, kSprout}, yet index 0
    // takes kSprout from its end.
    tray->RemoveRewardByIndex(0);
    EXPECT_EQ(tray->GetRewardIds(), (std::vector<int>{kBloom})) << "index 0 is the newest";
    // An index outside the list, -1 here and 0 on the emptied list below, must pass without a
    // fault, since the base TearDown expects a fault count of zero.
    tray->RemoveRewardByIndex(-1);
    tray->RemoveRewardById(kBloom);
    EXPECT_EQ(tray->GetActiveLayout(), -1);
    tray->RemoveRewardByIndex(0);
    EXPECT_TRUE(tray->GetRewardIds().empty());
}

TEST_F(RewardTrayFlights, ATrayOpenedAtAPointShowsThereAndGathersItsFlightsThere) {
    // The camera shows 12.8 units over 1280 pixels, so the template's anchoredPosition of 0,-300
    // would stand near y = -3. A point at y = -2 tells the two apart.
    const glm::vec3 point(1.5f, -2.0f, 0);
    auto tray = RewardOrbOverlayUI::OpenAtSpecificWorldPos(point);
    Step();
    const Ref<Node> content = tray->FindChild("RewardContent");
    // The second argument is the start in world coordinates. The target is not passed, as it comes
    // from the point the tray was opened at.
    tray->AddReward(kBloom, glm::vec2(-3, 4));
    auto flying = Flights(tray);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_NEAR(flying[0]->GetWorldPosition().x, -3, 1e-3) << "it leaves from where it was earned";
    EXPECT_NEAR(flying[0]->GetWorldPosition().y, 4, 1e-3);
    // StepFor runs whole frames, so 0.99 s is rounded up to the end of a frame. The picture is
    // then measured through the reference taken at its start, because Flights would no longer list
    // it once it has landed.
    StepFor(0.99);
    EXPECT_NEAR(flying[0]->GetWorldPosition().x, point.x, 0.01f);
    EXPECT_NEAR(flying[0]->GetWorldPosition().y, point.y, 0.01f);
    StepFor(0.2);
    EXPECT_EQ(tray->GetActiveLayout(), 0);
    EXPECT_NEAR(content->GetWorldPosition().x, point.x, 1e-3) << "the shown tray stands at its point";
    EXPECT_NEAR(content->GetWorldPosition().y, point.y, 1e-3);
}

}  // namespace
}  // namespace torv::ui
