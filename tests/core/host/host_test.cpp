// The host: screen fitting, focus changes, restarts and a failed start.
#include <gtest/gtest.h>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/game_logic.h"
#include "core/host/game_state.h"
#include "core/host/torv_manager.h"
#include "design_data/constants/configure.h"
#include "engine/input/event_system.h"
#include "engine/scene/ref.h"
#include "engine/task/task.h"
#include "support/engine_test.h"

namespace torv::core {
namespace {

TEST(ScreenFitTest, PhonesAndPadsGetTheirReferenceAndMatch) {
    struct Case {
        glm::ivec2 screen;
        glm::vec2 reference;
        float match;
        bool widthDevice;
        bool cameraByWidth;
    };
    // The long side over the short side decides. From 1.5 up to 1.67 lies the step from pad to
    // phone in these cases. Within a kind, a screen at least as tall as its reference matches by
    // width (0), a squatter one by height (1): 1000 / 600 is 1.67, below 1280 / 720 or 1.78, so
    // match is 1. The camera flag is true just for phones matched by width.
    const Case cases[] = {
        {{1080, 2340}, {720, 1280}, 0, false, true},  // 9 x 19.5 phone
        {{1080, 1920}, {720, 1280}, 0, false, true},  // 9 x 16 phone
        {{600, 1000}, {720, 1280}, 1, false, false},  // 3 x 5 phone, matched by height
        {{1000, 1500}, {960, 1280}, 0, true, false},  // exactly 1.5 is a pad
        {{1536, 2048}, {960, 1280}, 0, true, false},  // 3 x 4 pad, the reference shape
        {{1600, 2000}, {960, 1280}, 1, true, false},  // 4 x 5 pad, matched by height
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        const auto fit = GameLogic::FitScreen(c.screen);
        EXPECT_EQ(fit.referenceResolution, c.reference);
        EXPECT_EQ(fit.match, c.match);
        EXPECT_EQ(fit.isWidthDevice, c.widthDevice);
        EXPECT_EQ(fit.isWidthMatchForCameraMove, c.cameraByWidth);
    }
    // A hundredth of 1080 is 10.8, and the fraction is dropped.
    EXPECT_EQ(GameLogic::DragThresholdPixels({1080, 2340}), 10);
}

// The main logic gives the pointer events its drag threshold: a hundredth of the shorter side.
TEST(GameLogicTest, TheDragThresholdFollowsTheScreen) {
    // The threshold is shared by the whole program and this test has no fixture to restore it, so
    // it is saved here and put back at the end.
    const float before = EventSystem::GetDragThreshold();
    GameLogic phone({720, 1280}, true);
    // Constructing the logic is enough to set the threshold, with no Startup: 720 gives 7.2, cut
    // to 7.
    EXPECT_EQ(EventSystem::GetDragThreshold(), 7);
    GameLogic large({1440, 3120}, true);
    EXPECT_EQ(EventSystem::GetDragThreshold(), 14);
    EventSystem::SetDragThreshold(before);
}

/// Counts the focus events.
struct FocusLog : Object {
    int background = 0, foreground = 0;
    void OnBackground(const EnterBackgroundEvent&) { ++background; }
    void OnForeground(const EnterForegroundEvent&) { ++foreground; }
};

class HostTest : public torv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventManager::Startup();
        EventManager::Register(&log, &FocusLog::OnBackground);
        EventManager::Register(&log, &FocusLog::OnForeground);
    }
    void TearDown() override {
        // Startup was given a pointer to the logic member, so the manager stops before the fixture
        // is destroyed, and while the log can still hear its events.
        TorvManager::Shutdown();
        EventManager::UnRegister(&log, &FocusLog::OnBackground);
        EventManager::UnRegister(&log, &FocusLog::OnForeground);
        // Building the logic member changed the shared threshold, so the default is restored for
        // later tests.
        EventSystem::SetDragThreshold(EventSystem::kDefaultDragThreshold);
        EngineTest::TearDown();
    }
    FocusLog log;
    GameLogic logic{{720, 1280}, true};
};

TEST_F(HostTest, EachFocusChangeIsReportedOnce) {
    ASSERT_TRUE(TorvManager::Startup(&logic));
    TorvManager::OnApplicationPause(false);  // a return without a loss
    // The foreground event is sent only after a matching background one.
    EXPECT_EQ(log.foreground, 0);
    TorvManager::OnApplicationPause(true);
    TorvManager::OnApplicationPause(true);
    EXPECT_EQ(log.background, 1);
    EXPECT_TRUE(TorvManager::IsPause());
    TorvManager::Shutdown();  // quitting while away sends no second event
    EXPECT_EQ(log.background, 1);
    // Being away is remembered across Shutdown, so the return still sends its one event and lifts
    // the pause.
    TorvManager::OnApplicationPause(false);
    EXPECT_EQ(log.foreground, 1);
    EXPECT_FALSE(TorvManager::IsPause());
}

TEST_F(HostTest, TwoRestartRequestsGiveOneRestart) {
    ASSERT_TRUE(TorvManager::Startup(&logic));
    // The count is compared with its earlier value, so restarts made by other tests do not matter.
    const int before = TorvManager::RestartCount();
    TorvManager::Restart();
    TorvManager::Restart();
    TorvManager::Tick(0.016f);
    // The second tick would carry out a second restart if the two requests had been queued
    // separately.
    TorvManager::Tick(0.016f);
    EXPECT_EQ(TorvManager::RestartCount(), before + 1);
    EXPECT_FALSE(TorvManager::IsPause());
    EXPECT_EQ(GameStateManager::GetCurrentState()->StateType(), GameStateType::Loader);
}

TEST_F(HostTest, RestartsLeaveNoRoutineOrStateBehind) {
    ASSERT_TRUE(TorvManager::Startup(&logic));
    TorvManager::Tick(0.016f);
    torv::test::RunFrame();
    // One restart is made before the baseline is taken, so that the count is compared between
    // restarted games and not with the first start.
    TorvManager::Restart();
    TorvManager::Tick(0.016f);
    TorvManager::Tick(0.016f);
    torv::test::RunFrame();
    const int routines = Routines::Count();
    for (int i = 0; i < 20; ++i) {
        TorvManager::Restart();
        TorvManager::Tick(0.016f);
        TorvManager::Tick(0.016f);
        torv::test::RunFrame();
    }
    // A single routine left behind by each restart would show here as 20 too many.
    EXPECT_EQ(Routines::Count(), routines);
}

// The start-up tells the rest of the game what kind of screen it runs on.
TEST_F(HostTest, TheStartUpSetsTheScreenShapeFlags) {
    struct Case {
        glm::ivec2 screen;
        bool widthDevice;
        bool cameraByWidth;
    };
    const Case cases[] = {{{600, 1000}, false, false}, {{1080, 1920}, false, true}, {{1536, 2048}, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        // Both flags begin as the opposite of what is expected, so a start-up that failed to write
        // one could not pass on a leftover value.
        design_data::Configure::IsWidthDevice = !c.widthDevice;
        design_data::Configure::IsWidthMatchForCameraMove = !c.cameraByWidth;
        GameLogic shaped(c.screen, true);
        ASSERT_TRUE(TorvManager::Startup(&shaped));
        EXPECT_EQ(design_data::Configure::IsWidthDevice, c.widthDevice);
        EXPECT_EQ(design_data::Configure::IsWidthMatchForCameraMove, c.cameraByWidth);
        // The logic lives for one pass of the loop only, so the manager is shut down before it
        // goes out of scope.
        TorvManager::Shutdown();
    }
    // These flags are static and the fixture does not restore them, so the test sets them itself
    // before it ends.
    design_data::Configure::IsWidthDevice = true;
    design_data::Configure::IsWidthMatchForCameraMove = true;
}

TEST_F(HostTest, AFailedStartStaysPausedAfterATripAway) {
    EXPECT_FALSE(TorvManager::Startup(nullptr));
    EXPECT_TRUE(TorvManager::IsPause());
    // After a good start, coming back lifts the pause. Here the pause comes from the failed start,
    // and the same trip must not lift it, or a game that never started would begin to run.
    TorvManager::OnApplicationPause(true);
    TorvManager::OnApplicationPause(false);
    EXPECT_TRUE(TorvManager::IsPause());
}

}  // namespace
}  // namespace torv::core
