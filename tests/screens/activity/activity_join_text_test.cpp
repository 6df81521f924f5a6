// What the festival screens tell a camp that may not join yet: the gate's own condition in
// words, and never a figure the gate leaves out.
#include <gtest/gtest.h>

#include <string>

#include "design_data/localisation/lang.h"
#include "design_data/localisation/lang_loader.h"
#include "engine/canvas/text.h"
#include "engine/core/fault.h"
#include "screens/activity/activity_warm_up_ui.h"

namespace torv::screens {
namespace {

using design_data::Lang;

class ActivityJoinText : public ::testing::Test {
protected:
    void SetUp() override {
        Lang::LoadLanguage();  // no bundles here: an empty table
        Faults::Reset();
        ASSERT_TRUE(Lang::Loader()->OnTextLoad(
            "EventPointReward_Alert_ContLock=power {0}\nEventPointReward_Alert_ContLockFog=mist {0}\n"
            "CommonEventEntrance_Alert_ContConnection=grow\n"));
    }
    void TearDown() override {
        Text::SetKeyLookup({});
        Lang::Destroy();
        Faults::Reset();
    }
};

TEST_F(ActivityJoinText, NamesTheConditionTheGateSetsAndNoMissingFigure) {
    const struct {
        int power, fog;
        const char* text;
    } cases[] = {{35, -1, "power 35"}, {0, 7, "power 0"}, {35, 7, "power 35"},
                 {-1, 7, "mist 7"},    {-1, 0, "mist 0"}, {-1, -1, "grow"}};
    for (const auto& c : cases) {
        const std::string text = ActivityWarmUpUI::JoinNeedText(c.power, c.fog);
        EXPECT_EQ(text, c.text) << c.power << " " << c.fog;
        EXPECT_EQ(text.find("-1"), std::string::npos);
    }
}

TEST(ActivityWarmUpPower, TheBarIsFullForAGateThatAsksNoPower) {
    EXPECT_FLOAT_EQ(ActivityWarmUpUI::PowerShare(80, -1), 1.0f);
    EXPECT_FLOAT_EQ(ActivityWarmUpUI::PowerShare(10, 40), 0.25f);
    EXPECT_FLOAT_EQ(ActivityWarmUpUI::PowerShare(80, 40), 1.0f);
}

}  // namespace
}  // namespace torv::screens
