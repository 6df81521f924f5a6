// The behaviour tracker counts from the event bus, marks the hidden missions on exact counts and
// keeps what it counted across a restart.
#include "player/behavior/behavior_data_manager.h"

#include <vector>

#include "core/framework/events/app_events.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "player_fixture.h"
#include "save/records/behavior_records.h"
#include "save/records/iap_records.h"
#include "ui/core/screen_type.h"
#include "world/element/entities/element_main_entity.h"
#include "world/npc/commands/npc_command.h"
#include "world/records/element_records.h"

namespace torv::test {
namespace {

using player::BehaviorDataManager;
using world::NpcCommandType;

// Collects the ids of hidden missions in the order they are marked. The bus calls back on this
// object, so it unregisters before it dies, and a test creates it ahead of the first event it
// wants to see.
struct SilentMarks final : Object {
    std::vector<int> ids;
    SilentMarks() { core::EventManager::Register(this, &SilentMarks::On); }
    ~SilentMarks() override { core::EventManager::UnRegister(this, &SilentMarks::On); }
    void On(const core::SilentMissionEvent& e) { ids.push_back(e.SilentMissionId); }
};

// The id sits in the ElementInfo; the node is left empty because these tests need no scene.
std::shared_ptr<world::ElementMainEntity> Element(int id) {
    auto info = std::make_shared<world::ElementInfo>(id, world::ItemFrom::Element, "", false);
    return std::make_shared<world::ElementMainEntity>("Counted", Ref<Node>(), nullptr, info,
                                                      core::WorldLocation({0, 0}));
}

class BehaviorTest : public PlayerTest {
protected:
    // The instance is looked up at each call, so no reference is carried over a Restart.
    BehaviorDataManager& Tracker() { return *BehaviorDataManager::Instance(); }
    save::BehaviorInfo& Record() { return *Tracker().Data(); }
};

TEST_F(BehaviorTest, MergesAreCountedAndTheFirstAndFifthMarkHiddenMissions) {
    const SilentMarks marks;
    const auto flower = Element(1000001);
    // Merge 1 marks mission 0 and merge 5 marks mission 2, so the list holds one id for merges 1
    // to 4 and two from then on. The sixth merge shows that passing a count again marks nothing.
    for (int merge = 1; merge <= 6; ++merge) {
        core::EventManager::Send(core::MergeElementEvent({flower, flower, flower}, {1000002}, {0, 0}, 0));
        EXPECT_EQ(marks.ids.size(), merge < 5 ? 1u : 2u) << "after merge " << merge;
    }
    EXPECT_EQ(marks.ids, (std::vector{0, 2}));
    EXPECT_EQ(Tracker().GetTotalMergeTime(), 6);
    // One event is one merge: three flowers go in each time, yet six events give 6 and not 18.
    EXPECT_EQ(Tracker().GetItemMergeTime(1000001), 6) << "counted under the merged id, not the product";
    EXPECT_EQ(Tracker().GetTotalMergeTimeInCamp(), 0) << "no camp is loaded";

    // Moving to the camp pushes the former scene, StartUp, into the last-scene slot; both slots
    // must come back after the restart.
    Tracker().SetCurrentSceneType(BehaviorDataManager::SceneType::Camp, "Map_0000");
    Restart();
    EXPECT_EQ(Tracker().GetTotalMergeTime(), 6);
    EXPECT_EQ(Tracker().GetCurrentSceneType(), BehaviorDataManager::SceneType::Camp);
    EXPECT_EQ(Tracker().GetLastSceneType(), BehaviorDataManager::SceneType::StartUp);
}

TEST_F(BehaviorTest, CollectsAndBuildsAreCountedByWhoOrderedThem) {
    const SilentMarks marks;
    const auto flower = Element(1000001);
    // Five collects, one forced, four on the flower and one without a target; two builds, one
    // forced; and a forced sleep that must not count as work.
    const struct {
        NpcCommandType type;
        bool forced;
        bool onElement;
    } commands[] = {
        {NpcCommandType::Collect, true, true},   {NpcCommandType::Collect, false, true},
        {NpcCommandType::Collect, false, false}, {NpcCommandType::Build, true, false},
        {NpcCommandType::Build, false, false},   {NpcCommandType::Sleep, true, false},
        {NpcCommandType::Collect, false, true},  {NpcCommandType::Collect, false, true},
    };
    for (const auto& c : commands) {
        auto command = std::make_shared<world::NpcCommand>();
        command->CommandType = c.type;
        command->IsForce = c.forced;
        // Otherwise the target stays unset, which is the case counted under id 0.
        if (c.onElement) command->Target = flower;
        core::EventManager::Send(core::NpcDoCommandSuccessEvent(command));
    }
    const save::CollectData& work = Record().CollectData;
    EXPECT_EQ(work.TotalCollectTime, 5);
    EXPECT_EQ(work.TotalForceCollectTime, 1);
    EXPECT_EQ(work.TotalBuildTime, 2);
    EXPECT_EQ(work.TotalForceBuildTime, 1);
    // One forced collect plus one forced build; the forced sleep is left out.
    EXPECT_EQ(Tracker().GetForceWorkTime(), 2);
    EXPECT_EQ(Tracker().GetForceWorkTimeInCamp(), 0) << "no camp is loaded";
    EXPECT_EQ(Tracker().GetItemCollectTime(1000001), 4);
    EXPECT_EQ(Tracker().GetItemCollectTime(0), 1) << "a target that is no element counts under 0";
    EXPECT_EQ(marks.ids, (std::vector{3, 4})) << "builds mark nothing";
}

TEST_F(BehaviorTest, OnlyTheShopsFirstShowingMarksItsHiddenMission) {
    const SilentMarks marks;
    // The event takes a pointer to the screen type, so both are static and keep their address.
    static constexpr ui::ScreenType kShop{"ShopUI"}, kBook{"BookUi"};
    // The shop comes twice, so its open count reaches 2 while its mission is marked once. The book
    // in between marks nothing.
    for (const ui::ScreenType* screen : {&kShop, &kBook, &kShop})
        core::EventManager::Send(core::OpenUIAnimEndEvent(screen));
    // An event without a screen must be survived and must not add a key, which the size check at
    // the end confirms.
    core::EventManager::Send(core::OpenUIAnimEndEvent(nullptr));
    core::EventManager::Send(core::CloseUIAnimEndEvent(&kBook));
    EXPECT_EQ(marks.ids, std::vector{1});
    EXPECT_EQ(Tracker().GetUiOpenTime(kShop), 2);
    EXPECT_EQ(Tracker().GetUiOpenTime(kBook), 1);
    EXPECT_EQ(Tracker().GetUiCloseTime(kBook), 1);
    EXPECT_EQ(Record().UiData.UiOpenTimeDic.size(), 2u) << "no class, no key";
}

TEST_F(BehaviorTest, ActivationsCountOnlyOnFreeLandAndNewOnesApart) {
    const auto egg = Element(2000100);
    // The rows build on each other because the counts carry over. On locked land nothing counts,
    // even for a new element; a known one on free land gives 1 and 0; a new one then gives 2 and
    // 1.
    const struct {
        bool unlocked, isNew;
        int any, fresh;
    } cases[] = {{false, true, 0, 0}, {true, false, 1, 0}, {true, true, 2, 1}};
    // Asked before any event: the answer turns false once activations have been counted.
    ASSERT_TRUE(Tracker().IsFirstPush(2000100));
    for (const auto& c : cases) {
        core::EventManager::Send(core::ActiveElementEvent(egg, c.unlocked, c.isNew, false));
        // Despite its name, this count includes new elements too: the third case raises it from 1
        // to 2.
        EXPECT_EQ(Record().ActiveElementData.GetActiveTimeWithoutIsNew(2000100), c.any);
        EXPECT_EQ(Tracker().GetElementActiveTime(2000100), c.fresh);
    }
    EXPECT_FALSE(Tracker().IsFirstPush(2000100));
}

TEST_F(BehaviorTest, OnlyDeliveredBundlesCountAndTheTotalTakesTheLargerBook) {
    // A cancelled purchase leaves no trace: the success count stays 0 and the charge id keeps -1,
    // its value before any purchase.
    core::EventManager::Send(core::IAPPurchasesEvent("gems", 7, false, 4.99, "cancelled"));
    EXPECT_EQ(Tracker().GetPurchaseSuccessCount(), 0);
    EXPECT_EQ(Tracker().GetCurrentChargeID(), -1);

    // The id 9999 has no bundle row, so the paid price of 4.5 is counted but cannot be turned into
    // dollars.
    core::EventManager::Send(core::IAPPurchasesEvent("gems", 9999, true, 4.5, ""));
    EXPECT_EQ(Tracker().GetPurchaseSuccessCount(), 1);
    EXPECT_EQ(Tracker().GetCurrentChargeID(), 9999);
    EXPECT_DOUBLE_EQ(Tracker().GetPurchaseTotalCharge(), 4.5);
    EXPECT_DOUBLE_EQ(Tracker().GetPurchaseTotalChargeInUSD(), 0) << "no bundle row, no dollar value";

    // The purchase record now says 10 and the tracker 4.5. The larger one is the total, so the
    // result is 10 and not 14.5.
    player::PlayerManager::GetIAPInfo().AddTotalPrice(10);
    EXPECT_DOUBLE_EQ(Tracker().GetPurchaseTotalCharge(), 10);
}

}  // namespace
}  // namespace torv::test
