// The typewriter, the gradient and the Bezier path.
#include "ui/effects/type_writer_effect.h"

#include <gtest/gtest.h>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "support/engine_test.h"
#include "ui/effects/bezier_tween_extension.h"

namespace torv::ui {
namespace {

// Drives the effect by hand: time passes only through OnTick, and Rebuild plays the part of a mesh
// rebuild by passing quads straight to ModifyQuads. The effect's node carries no Text, and graphic
// is there just to fill the second argument.
class TypeWriterEffectTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        effect = Node::Create("Label")->Add<TypeWriterEffect>();
        graphic = Node::Create("Graphic")->Add<HitArea>();
    }
    /// What a rebuild of the label's mesh hands the effect: one quad per character.
    std::vector<Vertex> Rebuild(int characters) {
        std::vector<Vertex> quads(static_cast<std::size_t>(characters) * 4);
        // Integer division gives the four vertices of one character the same x: vertices 8 to 11
        // all belong to character 2.
        for (std::size_t i = 0; i < quads.size(); ++i) quads[i].position = {static_cast<float>(i / 4), 0};
        effect->ModifyQuads(quads, *graphic);
        return quads;
    }
    static int Visible(const std::vector<Vertex>& quads) {
        int n = 0;
        // One vertex stands for its whole quad. The index stays in range because Rebuild makes
        // four vertices per character.
        for (std::size_t q = 0; q < quads.size(); q += 4) n += quads[q + 1].color.a > 0;
        return n;
    }
    Ref<TypeWriterEffect> effect;
    Ref<HitArea> graphic;
};

TEST_F(TypeWriterEffectTest, RevealsTwoCharactersAStepAndJumpsOverColourTags) {
    const std::string text = "ab<color=#ff0000>cd</color>ef";
    // 2 letters, 15 for the opening tag, 2 letters, 8 for the closing tag and 2 letters. Tags
    // count as characters here, so positions and quads are indices into the raw text.
    ASSERT_EQ(text.size(), 29u);
    effect->SetText(text);
    EXPECT_EQ(Visible(Rebuild(29)), 0) << "nothing shows during the start delay";
    effect->OnTick(0.3f);
    EXPECT_EQ(effect->GetCurrentPos(), 0) << "the delay is not over at exactly 0.3 s";
    effect->OnTick(0.01f);  // the delay ends, and the first step follows in the same tick
    std::vector<int> steps{effect->GetCurrentPos()};
    // The cap only keeps a reveal that never ends from hanging the test; three frames are enough
    // here.
    for (int frame = 0; frame < 10 && effect->IsActive(); ++frame) {
        effect->OnTick(1.0f / 60);
        steps.push_back(effect->GetCurrentPos());
    }
    // Indices 16 and 26 are the '>' of the two tags, 28 is the last character, and 30 lies past
    // the length of 29, which ends the reveal.
    EXPECT_EQ(steps, (std::vector<int>{16, 26, 28, 30}));
    EXPECT_EQ(Visible(Rebuild(29)), 29) << "past the end the whole text shows";
}

TEST_F(TypeWriterEffectTest, ANewTextRestartsTheDelayAndAnEmptyOneStopsWhereItIs) {
    effect->SetText("abcdefghijklmnopqrstuvwxyz");
    Rebuild(26);
    effect->OnTick(0.31f);
    effect->OnTick(0.005f);  // shorter than a step
    effect->OnTick(0.005f);
    // Four is two steps of two characters, so ticks shorter than a step must add up rather than be
    // lost.
    EXPECT_EQ(effect->GetCurrentPos(), 4);
    // An empty text stops the reveal but keeps its position, so the next tick moves nothing and
    // four quads stay visible.
    effect->SetText("");
    effect->OnTick(0.02f);
    EXPECT_EQ(effect->GetCurrentPos(), 4);
    EXPECT_EQ(Visible(Rebuild(26)), 4);

    effect->SetText("second text");
    EXPECT_EQ(Visible(Rebuild(11)), 0) << "hidden again while the delay runs";
    // IsActive covers the typing and not the wait before it, so false can mean either that the
    // delay is running or that the reveal is over.
    EXPECT_FALSE(effect->IsActive());
    effect->SetText("");
    // Longer than the start delay, so typing would have begun had the empty text not cancelled the
    // pending start.
    effect->OnTick(0.5f);
    EXPECT_EQ(Visible(Rebuild(11)), 0) << "stopped before its first character, it shows none";
}

TEST_F(TypeWriterEffectTest, ARevealRunsToTheEndOfItsLabelWithoutBeingDrawn) {
    auto label = Node::Create("Talk");
    label->Add<RectTransform>()->SetSizeDelta({600, 200});
    label->Add<Text>();
    auto typing = label->Add<TypeWriterEffect>();
    typing->SetText("twelve chars");
    // One second in all, covering the 0.3 s delay and the steps for twelve characters. ModifyQuads
    // is never called directly here, so the length cannot come from a quad count passed in by the
    // test.
    for (int frame = 0; frame < 60; ++frame) typing->OnTick(1.0f / 60);
    EXPECT_FALSE(typing->IsActive());
    EXPECT_GE(typing->GetCurrentPos(), 11) << "measured from the label's layout, not the placeholder";
    EXPECT_EQ(label->Get<Text>()->GetText(), "twelve chars");
}

TEST_F(TypeWriterEffectTest, AGradientColoursEachVertexByItsOwnHeight) {
    auto gradient = effect->GetNode().Add<Gradient>();
    gradient->SetColors({255, 0, 0, 255}, {0, 0, 255, 255});
    std::vector<Vertex> quads(4);
    const float heights[] = {0, 0, 10, 5};  // one glyph whose corners sit at different heights
    for (int i = 0; i < 4; ++i) quads[static_cast<std::size_t>(i)].position = {0, heights[i]};
    gradient->ModifyQuads(quads, *graphic);
    // The lowest vertex takes the second colour and the highest the first. Height 5 of 0 to 10 is
    // halfway, and 127.5 rounds up to 128.
    EXPECT_EQ(quads[0].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(quads[2].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(quads[3].color, (Color32{128, 0, 128, 255}));
}

TEST(BezierPathTest, SamplesFiftyStepsPerCurveAndEndsOnTheLastControlPoint) {
    const std::vector<glm::vec3> seven{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}, {5, -2, 0}, {7, -2, 0}, {8, 0, 0}};
    const struct {
        std::size_t controls, samples;
    } cases[] = {{4, 51}, {7, 51}, {6, 26}, {3, 0}};
    for (const auto& c : cases) {
        BezierTweenExtension::BezierPath path;
        path.CreateCurve(std::span(seven).first(c.controls));
        ASSERT_EQ(path.PathPoints.size(), c.samples) << c.controls << " control points";
        // An empty path has no front or back to read.
        if (c.samples == 0) continue;
        EXPECT_EQ(path.PathPoints.front(), seven[0]);
        // With six points the path stops at index 3, the end of the first full curve, just as it
        // does with four.
        const glm::vec3 last = seven[c.controls == 7 ? 6 : 3];
        EXPECT_NEAR(glm::distance(path.PathPoints.back(), last), 0, 1e-5) << c.controls << " control points";
    }
}

}  // namespace
}  // namespace torv::ui
