// Where the camp's edge arrows point and at which edge they dock.
#include "screens/home/func_director_ui.h"

#include <gtest/gtest.h>

namespace torv::screens {
namespace {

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

TEST(FuncDirector, TheMiddleOfTheScreenDocksLeft) {
    EXPECT_FALSE(FuncDirectorUI::DocksRight(360, 720));
    EXPECT_TRUE(FuncDirectorUI::DocksRight(361, 720));
    EXPECT_FALSE(FuncDirectorUI::DocksRight(-50, 720));
}

}  // namespace
}  // namespace torv::screens
