// The close-up on a rare find keeps the player's input off only while it runs.
#include "player/camp/element_focus_system.h"

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "engine/core/fault.h"
#include "engine/input/event_system.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"
#include "world/core/world_manager.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_fixture.h"
#include "world/records/element_records.h"
#include "world/records/world_info.h"

namespace torv::test {
namespace {

using player::ElementFocusSystem;

// Loads a small camp map so that there is a camera to move, and drives world, effects and frames
// together through `Play`. No effects are packed, so a close-up that gets as far as its effect
// ends in a fault.
class ElementFocusTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world::WorldManager::Startup();
        bool errorReset = false;
        world::WorldManager::LoadWorld("Map_Small", &record, world::WorldType::Camp, 0, errorReset,
                                       world::test::LoadSmallMap());
    }
    void TearDown() override {
        world::WorldManager::Shutdown();
        EngineTest::TearDown();
    }
    // Steps of a sixtieth of a second. The world ticks before the effects and the frame, so each
    // frame sees the camera where the world has just put it.
    void Play(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            world::WorldManager::Tick(1.0f / 60);
            core::SfxManager::Tick(1.0f / 60);
            RunFrame();
        }
    }
    // The entity is not added to the loaded world. The caller's pointer is what keeps it alive,
    // which lets a test make it vanish by dropping that pointer.
    std::shared_ptr<world::ElementMainEntity> Element() {
        auto info = std::make_shared<world::ElementInfo>(1000001, world::ItemFrom::Element, "", false);
        return std::make_shared<world::ElementMainEntity>("Rare", Node::Create("Rare"), nullptr, info,
                                                          core::WorldLocation({1, 1}));
    }
    // The loaded world is given a pointer to this record, so it has to outlive the `Shutdown` in
    // `TearDown`; as a member it does.
    world::WorldInfo record;
    ElementFocusSystem focus;
};

TEST_F(ElementFocusTest, InputIsOffWhileTheCameraMovesInAndBackWhenTheEffectCannotBeMade) {
    ASSERT_NE(world::WorldManager::GetMap(), nullptr);
    const auto element = Element();
    focus.FocusOnElement(element, catalog::ResDefine::SfxCommon::EffRareBanner2.Uri());
    // Input goes off inside the call itself, before any frame has run, so no tap can slip in
    // between.
    EXPECT_FALSE(EventSystem::IsEnabled());
    Play(0.1f);
    EXPECT_EQ(ElementFocusSystem::ActiveFocusCount(), 1);
    // The count is taken while the camera still moves, so a rise after the next half second
    // belongs to the effect that could not be made.
    const int faults = Faults::Count();
    Play(0.5f);  // no effects are packed here: the close-up ends with a fault, and the input is back
    EXPECT_GT(Faults::Count(), faults);
    EXPECT_EQ(ElementFocusSystem::ActiveFocusCount(), 0);
    EXPECT_TRUE(EventSystem::IsEnabled());
}

TEST_F(ElementFocusTest, InputComesBackWhenTheElementGoesDuringTheMove) {
    auto element = Element();
    focus.FocusOnElement(element, catalog::ResDefine::SfxCommon::EffRareBanner2.Uri());
    // Dropped before the first frame, so the move runs its whole length without its element.
    element.reset();
    const int faults = Faults::Count();
    Play(0.5f);
    EXPECT_EQ(Faults::Count(), faults) << "no effect is tried for an element that is gone";
    EXPECT_TRUE(EventSystem::IsEnabled());
}

TEST_F(ElementFocusTest, InputComesBackByTheNextWorldWhenTheWorldGoesDuringTheMove) {
    // The element is a temporary and is gone when this statement ends; what is under test is the
    // world going 0.1 seconds into the move.
    focus.FocusOnElement(Element(), catalog::ResDefine::SfxCommon::EffRareBanner2.Uri());
    Play(0.1f);
    world::WorldManager::UnloadWorld();
    bool errorReset = false;
    world::WorldManager::LoadWorld("Map_Small", &record, world::WorldType::Camp, 0, errorReset,
                                   world::test::LoadSmallMap());
    // Checked straight after the load, with no frame in between: input must not depend on a later
    // tick of a move whose world is gone.
    EXPECT_TRUE(EventSystem::IsEnabled());
    EXPECT_EQ(ElementFocusSystem::ActiveFocusCount(), 0);
}

}  // namespace
}  // namespace torv::test
