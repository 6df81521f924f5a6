// The counting of a currency in the bar: its speeds, the trail bar on a fall, and a count that is
// overtaken by the next one.
#include "ui/currency/currency_change_actor.h"

#include <gtest/gtest.h>

#include "engine/canvas/text.h"
#include "support/canvas_test.h"

namespace torv::ui {
namespace {

constexpr glm::vec2 kBar{200, 30};
constexpr float kLimit = 1000;
constexpr float kStep = 1.0f / 60;

class CurrencyCounting : public test::CanvasTest {
protected:
    CurrencyChangeActor Make(float current) {
        auto item = Node::Create("Coin", normal);
        label = Node::Create("NumText", item)->Add<Text>();
        mask = Box(item, "Mask", {0, kBar.y});
        follow = Box(item, "MaskFollow", {0, kBar.y});
        return CurrencyChangeActor(label, mask, follow, kBar, current, kLimit, 0);
    }
    /// Ticks until the count has stopped; the seconds it took.
    static float RunOut(CurrencyChangeActor& actor, float limit = 5) {
        float t = 0;
        while (actor.IsPlaying() && t < limit) {
            actor.Tick(kStep);
            t += kStep;
        }
        return t;
    }

    Ref<Text> label;
    Ref<RectTransform> mask, follow;
};

TEST_F(CurrencyCounting, RisesAndFallsAtTheirSpeeds) {
    const struct {
        float from, to, seconds;
    } cases[] = {
        {100, 130, 0.15f},  // a small rise runs at a fifth of the bar per second
        {100, 500, 2.0f},   // a rise of 50 or more takes 2 s
        {500, 400, 0.25f},  // a fall takes a quarter second
    };
    for (const auto& c : cases) {
        auto actor = Make(c.from);
        actor.Play(c.to, kLimit);
        EXPECT_NEAR(RunOut(actor), c.seconds, 2 * kStep) << c.from << " to " << c.to;
        EXPECT_EQ(actor.CurNumber(), c.to);
        EXPECT_EQ(label->GetText(), std::to_string(static_cast<int>(c.to)));
        EXPECT_FLOAT_EQ(mask->GetSizeDelta().x, kBar.x * c.to / kLimit);
    }
}

TEST_F(CurrencyCounting, TheTrailBarWaitsThenCatchesUp) {
    auto actor = Make(500);
    actor.Play(400, kLimit);
    const float full = kBar.x * 500 / kLimit;
    for (float t = 0; t < CurrencyChangeActor::MASK_FOLLOW_DELAY - kStep; t += kStep) actor.Tick(kStep);
    EXPECT_FLOAT_EQ(follow->GetSizeDelta().x, full) << "holds while the fill drops";
    float t = CurrencyChangeActor::MASK_FOLLOW_DELAY;
    while (actor.FollowNumber() > 400 && t < 3) {
        actor.Tick(kStep);
        t += kStep;
    }
    EXPECT_NEAR(t, 0.75f, 3 * kStep) << "then falls over half a second";
    EXPECT_FLOAT_EQ(follow->GetSizeDelta().x, mask->GetSizeDelta().x);
}

TEST_F(CurrencyCounting, ANewCountStartsFromTheEndOfTheRunningOne) {
    auto actor = Make(100);
    actor.Play(500, kLimit);
    actor.Tick(0.5f);
    ASSERT_LT(actor.CurNumber(), 500);
    actor.Play(600, kLimit);
    EXPECT_EQ(label->GetText(), "500");
    RunOut(actor);
    EXPECT_EQ(actor.CurNumber(), 600);
}

TEST_F(CurrencyCounting, TheLabelShowsWholeUnitsAndTheFillStaysInTheBar) {
    auto actor = Make(0);
    actor.Play(12.9f, kLimit);
    actor.Stop();
    EXPECT_EQ(label->GetText(), "12");
    actor.Play(3000, kLimit);
    actor.Stop();
    EXPECT_EQ(label->GetText(), "3 000");
    EXPECT_FLOAT_EQ(mask->GetSizeDelta().x, kBar.x) << "over the limit the bar is full, no more";
}

}  // namespace
}  // namespace torv::ui
