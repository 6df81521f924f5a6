// The element's view over a small template: the parts it finds, its highlight, its moves and its
// pop-down.
#include <gtest/gtest.h>

#include <cmath>

#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"
#include "world/element/actor/actor_helper.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/records/element_records.h"

namespace torv::test {
namespace {

using world::ElementActor;
using world::ElementMainEntity;

constexpr int kStone = 10050;

// A layer whose land is healthy or locked at the flip of `living`, for every location alike. Both
// base arguments are null, so no world is needed.
class LandBoard final : public world::ElementLayer {
public:
    LandBoard() : ElementLayer(nullptr, nullptr) {}
    bool IsUnlockLocation(const core::WorldLocation&) const override { return living; }
    bool living = true;
};

/// An element template: highlight with its pin, a picture of renderer, renderer1 and renderer3
/// (the gap ends the search), three decorations and the anchors.
Ref<Node> MakeTemplate() {
    Ref<Node> root = Node::Create("Element");
    Ref<Node> highlight = Node::Create("highlight", root);
    highlight->Add<SpriteRenderer>();
    Node::Create("pin", highlight);
    Ref<Node> base = Node::Create("base", root);
    // Not 1, so that a test can tell a scale multiplied with the template's from one that replaces
    // it.
    base->SetLocalScale(glm::vec3(0.9f, 0.9f, 1.0f));
    Ref<Node> renderer = Node::Create("renderer", base);
    renderer->Add<SpriteRenderer>();
    for (const char* dec : {"dec0", "dec1", "dec2"}) Node::Create(dec, renderer);
    Node::Create("renderer1", base)->Add<SpriteRenderer>();
    Node::Create("renderer3", base)->Add<SpriteRenderer>();
    Ref<Node> position = Node::Create("position", root);
    for (const char* anchor : {"progress", "collect", "produce"}) Node::Create(anchor, position);
    return root;
}

class ElementsActorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        design_data::ConfElement::Data.Reset(1);
        design_data::ConfElement row;
        row.ID = kStone;
        row.isMerge = true;
        row.isMove = true;
        // The row is in the table before the info and the entity that use its id are made.
        design_data::ConfElement::Data.Add(row);
        auto info = std::make_shared<world::ElementInfo>(kStone, world::ItemFrom::None, "", false);
        element =
            std::make_shared<ElementMainEntity>("Element", MakeTemplate(), &board, info, core::WorldLocation({3, 3}));
        element->SetUnlockState(true, false, false);
        // A plain pointer obtained from the element, not to be used once TearDown has released the
        // element.
        actor = element->GetActor();
        ASSERT_NE(actor, nullptr);
    }
    void TearDown() override {
        // The element goes first, while the table row and the engine it was built on are still
        // there.
        element->Dispose();
        element.reset();
        design_data::ConfElement::Data.Reset(0);
        EngineTest::TearDown();
    }
    // Advances the element's own tick and the tweens by the same time, so that neither kind of
    // animation stands still in a test.
    void Step(float seconds) {
        element->Tick(seconds);
        Tweens::Update(seconds, seconds);
    }
    Color FrameColor() const { return element->GetTransform()->Find("highlight")->Get<SpriteRenderer>()->GetColor(); }
    bool PinShown() const { return element->GetTransform()->Find("highlight/pin")->IsActiveSelf(); }

    // Declared before the element, which holds its address, so that the board is destroyed after
    // it.
    LandBoard board;
    std::shared_ptr<ElementMainEntity> element;
    ElementActor* actor = nullptr;
};

TEST_F(ElementsActorTest, FindsTheRenderersUpToTheFirstGapAndShowsDecorationsByCount) {
    EXPECT_EQ(actor->GetRendererCount(), 2);
    EXPECT_EQ(actor->GetTargetScale(), glm::vec3(0.9f, 0.9f, 1.0f)) << "a full producer keeps the template's scale";
    actor->SetScale(0.5f);
    // 0.9 * 0.5 = 0.45 in x and y; z is left at 1.
    EXPECT_EQ(actor->GetTargetScale(), glm::vec3(0.45f, 0.45f, 1.0f));
    // More than the template's three decorations: the count stops at 3 instead of running past the
    // last one.
    actor->SetDecDisplay(5);
    EXPECT_EQ(actor->GetShownDecCount(), 3);
    actor->SetDecDisplay(1);
    EXPECT_EQ(actor->GetShownDecCount(), 1);
    actor->SetDecDisplay(0);
    EXPECT_EQ(actor->GetShownDecCount(), 0);
}

TEST_F(ElementsActorTest, TheHighlightTellsMovableMergeableUnmovableAndLockedApart) {
    // Compares red, green and blue within one 8-bit step, about 0.004; alpha is not compared.
    auto same = [](Color c, glm::vec4 v) {
        constexpr float kByte = 1.0f / 255;  // the sprite keeps 8 bits a channel
        return std::abs(c.r - v.r) < kByte && std::abs(c.g - v.g) < kByte && std::abs(c.b - v.b) < kByte;
    };
    actor->Highlight(true, false);
    EXPECT_TRUE(same(FrameColor(), glm::vec4(1.0f)));

    // The changes from here on add up: every flag switched off stays off, so each later colour
    // also shows which state outranks the others.
    element->IsMergeAble = false;
    actor->Highlight(true, false);
    EXPECT_TRUE(same(FrameColor(), glm::vec4(0, 0, 0, 1)));
    actor->Highlight(true, true);
    EXPECT_TRUE(same(FrameColor(), glm::vec4(1.0f))) << "a merge candidate is always white";

    // The element is still not mergeable, yet the frame takes the pin colour instead of black:
    // being unmovable comes first.
    element->IsMoveAble = false;
    actor->Highlight(true, false);
    EXPECT_TRUE(same(FrameColor(), design_data::Configure::World::ElementPinColor));
    EXPECT_TRUE(PinShown());

    // Locked land outranks both flags: the frame turns red and the pin disappears.
    board.living = false;
    actor->Highlight(true, false);
    EXPECT_TRUE(same(FrameColor(), glm::vec4(1, 0, 0, 1)));
    EXPECT_FALSE(PinShown());
}

TEST_F(ElementsActorTest, AMoveFinishesOnlyOnArrival) {
    int arrived = 0, interrupted = 0;
    // This move is replaced after 0.1 s. Its callback is dropped at that point, not run, so
    // `interrupted` stays 0.
    actor->MoveTo({4, 2}, ElementActor::kDefaultMoveTime, [&] { ++interrupted; });
    Step(0.1f);
    EXPECT_FALSE(actor->CanDrag()) << "no drag while it moves";
    actor->MoveToTilePos({5, 5}, [&] { ++arrived; });
    // The time counts from the second call: 0.29 s is not yet enough and 0.31 s is. Had the 0.1 s
    // of the first move counted, the element would have arrived within this step.
    Step(0.29f);
    EXPECT_EQ(arrived, 0);
    Step(0.02f);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(interrupted, 0);
    EXPECT_TRUE(actor->CanDrag());
    // Another second of ticks shows that the callback is not run again after arrival.
    Step(1.0f);
    EXPECT_EQ(arrived, 1);
}

TEST_F(ElementsActorTest, PopdownRunsOnceAndTheDeadActorIgnoresLooks) {
    int first = 0, second = 0;
    actor->Popdown([&] { ++first; });
    // Called while the first pop-down is still running, so this request is ignored along with its
    // callback.
    actor->Popdown([&] { ++second; });
    // Twenty steps of 0.05 s make one second, enough for the pop-down to end.
    for (int i = 0; i < 20; ++i) Step(0.05f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(actor->IsAlive());
    actor->Highlight(true, false);
    EXPECT_FALSE(actor->IsHighlighted());
}

TEST_F(ElementsActorTest, LockedElementsAreGreyAndASubActorNeverStacks) {
    element->SetUnlockState(false, false, false);
    EXPECT_TRUE(actor->IsGrey());
    // Checks the sprite itself as well, since IsGrey alone would not show that the material was
    // changed.
    EXPECT_EQ(element->GetTransform()->Find("base/renderer")->Get<SpriteRenderer>()->GetMaterial(), Material::Grey);
    element->SetUnlockState(true, true, false);
    EXPECT_FALSE(actor->IsGrey());

    Ref<Node> holder = Node::Create("display");
    // Puts a child in place under the name SetSubActor uses. The call with id 0 has to remove it,
    // add nothing in its stead, hide the holder and return false.
    Node::Create(std::string(world::ActorHelper::kSubActorName), holder);
    EXPECT_FALSE(world::ActorHelper::SetSubActor(holder, 0));
    EXPECT_EQ(holder->GetChildCount(), 0);
    EXPECT_FALSE(holder->IsActiveSelf());
}

TEST_F(ElementsActorTest, AFlatPictureGetsThePartsTheViewWorksOn) {
    Ref<Node> root = Node::Create("acorn_1");
    // The picture sits on the root and none of the template's parts exist, so the view has to
    // create base, highlight and the anchors itself.
    root->Add<SpriteRenderer>()->SetSprite("element/acorn_1");
    Node::Create("leaf", root);
    auto flat = std::make_shared<ElementMainEntity>(
        "Flat", root, &board, std::make_shared<world::ElementInfo>(kStone, world::ItemFrom::None, "", false),
        core::WorldLocation({1, 1}));
    ElementActor* view = flat->GetActor();
    ASSERT_TRUE(view->GetBaseTransform());
    EXPECT_EQ(view->GetRendererCount(), 1);
    Node* picture = root->TryFind("base/renderer");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Get<SpriteRenderer>()->GetSprite(), "element/acorn_1");
    EXPECT_FALSE(root->Get<SpriteRenderer>()->IsEnabled()) << "the picture is drawn once";
    // The picture's own child has to be found under the new renderer too.
    EXPECT_NE(root->TryFind("base/renderer/leaf"), nullptr);
    EXPECT_TRUE(view->GetCollectTransform());
    // The highlight made for a flat picture starts with its sprite switched off; Highlight
    // switches it on.
    EXPECT_FALSE(root->Find("highlight")->Get<SpriteRenderer>()->IsEnabled());
    view->Highlight(true, true);
    EXPECT_TRUE(root->Find("highlight")->Get<SpriteRenderer>()->IsEnabled());
    // TearDown disposes only of the fixture's element, so this one is disposed of here, while the
    // board still exists.
    flat->Dispose();
}

}  // namespace
}  // namespace torv::test
