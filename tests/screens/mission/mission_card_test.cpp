// A mission's card, opened from its slot down the camp's left edge, and what closes it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "design_data/tables/activity_tables.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "screens/mission/mission_card_xml.h"
#include "screens/mission/mission_detail_panel.h"
#include "support/engine_test.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_fixture.h"
#include "world/records/mission_info.h"
#include "world/records/world_info.h"
#include "world/records/records_archive.h"

namespace torv::screens {
namespace {

constexpr int kQuest = 21;

design_data::ConfQuest Quest() {
    design_data::ConfQuest row;
    row.ID = kQuest;
    row.Type = design_data::QuestType::UnlockFog;
    row.RequireCount = 1;
    return row;
}

// The fixture builds a small world with missions and a real card over it, so the panel reads its
// mission as it would in the camp.
class MissionCardTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // The world must be running before the land is loaded into it, and the missions set before
        // the panel is added, since the panel shows what the world holds.
        world::WorldManager::Startup();
        world::test::LoadOpenLand("Map_Card", 6, _info);
        // All four slots hold the same quest, so any slot index would find a valid mission.
        const int ids[] = {kQuest, kQuest, kQuest, kQuest};
        world::WorldManager::GetWorld()->GetMissionSystemInfo().SetMissions(ids);
        std::vector<ContentError> errors;
        _template = Template::Parse(test::MissionCardXml(), "MissionDetailPanel.xml", errors);
        ASSERT_TRUE(errors.empty());
        _card = _template->Instantiate();
        _panel = _card->Add<MissionDetailPanel>();
    }
    void TearDown() override {
        // The card goes while its world still exists. It is null when the setup stopped early on a
        // template error.
        if (_card) _card->DestroyImmediate();
        world::WorldManager::Shutdown();
        // The merging state is shared beyond this world, so it is reset by hand for the next test.
        world::WorldMergingState::ForceIdle();
        test::EngineTest::TearDown();
    }
    // The frame does not advance the tweens here, so they are stepped after it with the same
    // clock. Forty rounds give the card's opening or closing time to finish.
    void Settle() {
        for (int i = 0; i < 40; ++i) {
            test::RunFrame();
            Tweens::Update(Clock::DeltaTime(), Clock::UnscaledDeltaTime());
        }
    }

    records_test::ScopedRows<design_data::ConfQuest> _quests{{Quest()}};
    std::unique_ptr<world::WorldInfo> _info;
    std::shared_ptr<const Template> _template;
    Ref<Node> _card;
    Ref<MissionDetailPanel> _panel;
};

TEST_F(MissionCardTest, ALessonStepClosesACardLeftOpenAndLeavesItClosedAfterwards) {
    _panel->Show(0, false);
    Settle();
    ASSERT_TRUE(_panel->IsShown());
    ASSERT_TRUE(_card->IsActiveInHierarchy());

    // The card is fully open when this step starts, so the step closes it; settling afterwards
    // shows that it also stays closed.
    core::EventManager::Send(core::GuideStepStartEvent(100600));
    Settle();
    EXPECT_FALSE(_panel->IsShown());
    EXPECT_FALSE(_card->IsActiveInHierarchy());

    // Opened for a lesson step that waits for it, the card stays through the step that follows.
    struct NextStep final : Object {
        // Answering the show event with the next step makes that step start while Show is still
        // running, which is the case the card must survive.
        void OnShow(const core::SubMissionDetailShowEvent&) {
            core::EventManager::Send(core::GuideStepStartEvent(100601));
        }
    } next;
    core::EventManager::Register(&next, &NextStep::OnShow);
    _panel->Show(0, false);
    // The listener is a local object, so it is removed before it goes out of scope and hears no
    // later event.
    core::EventManager::UnRegister(&next, &NextStep::OnShow);
    Settle();
    EXPECT_TRUE(_panel->IsShown());
    EXPECT_TRUE(_card->IsActiveInHierarchy());
}

}  // namespace
}  // namespace torv::screens
