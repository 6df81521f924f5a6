// UI actors: one template instance per slot, stretched with the slot.
#include "engine/canvas/rect_transform.h"
#include "ui/helpers/ui_helper.h"
#include "ui/screen_fixture.h"

namespace torv::ui {
namespace {

using UIActorTest = test::ScreenFixture;

TEST_F(UIActorTest, AnActorReplacesWhatTheSlotHeldAndStretchesWithIt) {
    auto slot = Node::Create("Slot");
    slot->Add<RectTransform>()->SetSizeDelta({200, 100});
    auto leftover = Node::Create("Leftover", slot);
    auto first = UIHelper::SetActorUIElement(test::kPanelUri, slot, {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), UIHelper::kActorContentName);
    EXPECT_EQ(first->GetLocalScale(), glm::vec3(2, 1, 1));

    auto second = UIHelper::SetActorUIElement(test::kPanelUri, slot, {}, 0.5f);
    EXPECT_EQ(second->GetLocalScale(), glm::vec3(1, 0.5f, 1));
    Step();
    EXPECT_FALSE(leftover);
    EXPECT_FALSE(first);
    EXPECT_EQ(slot->GetChildCount(), 1);

    EXPECT_FALSE(UIHelper::SetActorUIElement(test::kPanelUri, slot, "No/Such/Child"));
    UIHelper::SetMissionUIActor("Reward_7", slot);  // no marker: the slot keeps its actor
    EXPECT_TRUE(second);
}

}  // namespace
}  // namespace torv::ui
