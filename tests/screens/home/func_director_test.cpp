// Where the camp's edge arrows point and at which edge they dock.
#include "screens/home/func_director_ui.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace torv::screens {
namespace {

// Angles count from straight up and grow to the left, so level arrows are 90 and -90, and the
// clamp allows 60 to 120 on either side. A direction of {-1, 0.2} rises atan(0.2) = 11.31 degrees
// above level; 90 - 11.31 = 78.69 lies in that range and stays as it is.
TEST(FuncDirector, ArrowsPointSidewaysWithinThirtyDegrees) {
    const struct {
        glm::vec2 direction;
        float angle;
        const char* what;
    } cases[] = {
        {{0, 1}, 60, "straight up counts as left"},       {{1, 0}, -90, "straight right"},
        {{1, -1}, -120, "down to the right, clamped"},    {{0, -1}, 120, "straight down, clamped"},
        {{-1, 0.2f}, 90 - 11.3099f, "left, a little up"},
    };
    for (const auto& c : cases) EXPECT_NEAR(FuncDirectorUI::ArrowAngle(c.direction), c.angle, 0.01f) << c.what;
}

// The right edge begins strictly past half the width, 360 of 720. A position off the screen still
// gets an edge.
TEST(FuncDirector, TheMiddleOfTheScreenDocksLeft) {
    EXPECT_FALSE(FuncDirectorUI::DocksRight(360, 720));
    EXPECT_TRUE(FuncDirectorUI::DocksRight(361, 720));
    EXPECT_FALSE(FuncDirectorUI::DocksRight(-50, 720));
}

TEST(FuncDirector, AnIndicatorTakesTheFreeHeightAtTheEdgeNearestItsAnchor) {
    // An indicator 60 high each way in a band from -500 to 500, a margin of 12 kept.
    const glm::vec2 band{-500, 500};
    // Spans are {low, high}. The indicator's centre keeps 60 + 12 = 72 from a span or a band end,
    // so below rail it stops at 100 - 72 = 28. The gap between chains and rail is 40 where 144 is
    // needed, so with both taken it goes to -80 - 72 = -152.
    const glm::vec2 rail{100, 450}, chains{-80, 60}, offer{-230, -90};
    const struct {
        std::vector<glm::vec2> taken;
        float preferred;
        std::optional<float> height;
        const char* what;
    } cases[] = {
        {{}, 290, 290, "a free edge: at the anchor"},
        {{}, 480, 428, "kept inside the band"},
        {{rail}, 290, 28, "below the buttons beside it"},
        {{rail, chains}, 290, -152, "past the next button down, the gap between too small"},
        {{chains, offer}, 0, 132, "the nearer of the free heights"},
        {{{-500, 500}}, 0, std::nullopt, "no free height"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FuncDirectorUI::FreeHeight(c.preferred, band, FuncDirectorUI::kHalfSize, c.taken), c.height)
            << c.what;
}

}  // namespace
}  // namespace torv::screens
