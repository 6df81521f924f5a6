#pragma once
/// A clean engine scene and empty framework managers for each test.
#include "core/framework/events/event_manager.h"
#include "core/framework/group/group_manager.h"
#include "core/framework/motion/motion_manager.h"
#include "core/framework/pool/object_pool.h"
#include "support/engine_test.h"

namespace torv::core::test {

class FrameworkTest : public torv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ClearManagers();
    }
    void TearDown() override {
        ClearManagers();
        EngineTest::TearDown();
    }
    static void ClearManagers() {
        MotionManager::Shutdown();
        GroupManager::Shutdown();
        ObjectPoolManager::Shutdown();
        EventManager::Startup();
    }
    /// One frame of the host's core tick: groups, then motions, then the engine's frame.
    static void Frame(float dt = static_cast<float>(Clock::kFrameStep)) {
        GroupManager::Tick(dt);
        MotionManager::Tick(dt);
        torv::test::RunFrame(dt);
    }
};

}  // namespace torv::core::test
