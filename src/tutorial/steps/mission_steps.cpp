/*
 * Runs tutorial steps that wait for a mission's target to be met and then finish through the
 * head-up banner. MissionStep::OnStart finds or creates the mission progress, opens the banner,
 * subscribes to game events and starts the optional guide action. OnGameEvent feeds each event to
 * the registry, and the event that completes the mission leads to OnMissionDone, then Finish and
 * OnFinish. Finishing drops the saved progress, while clearing keeps it for a later start. The
 * derived steps change when the mission opens, what counts as done or what completion sends, and
 * they call the base method in each hook they override.
 */
#include "tutorial/steps/mission_steps.h"

#include <utility>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "feature_screens/gem_shop/iap_shop_ui.h"
#include "live_events/missions/mission_events_registry.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/behavior/instruction_data_manager.h"
#include "screens/book/book_ui.h"
#include "screens/chain/chain_ui.h"
#include "screens/settings/setting_ui.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_head_up_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/resource_info_ui.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/helpers/mission_helper.h"
#include "ui/message_box/message_box_ui.h"
#include "world/core/game_world.h"
#include "world/element/entities/element_main_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_layer.h"
#include "world/npc/npc_matcher.h"
#include "world/query/world_helper.h"
#include "world/records/mission_info.h"
#include "world/talent/talent_helper.h"
#include "world/unlock/unlock_system.h"

namespace torv::tutorial {

using live_events::MissionEventsRegistry;
using ui::UIManager;

namespace {

/// A living creature of the id on the loaded world, or null.
std::shared_ptr<world::BaseNpc> FirstLivingNpc(int npcId) {
    // The matcher may still list creatures that are dead, so each one is tested and the first
    // living one is returned. Without a loaded world or an NPC layer the answer is null, the same
    // as when none lives.
    world::GameWorld* world = steps::LoadedWorld();
    if (!world || !world->GetNpcLayer()) return nullptr;
    for (const auto& npc : world->GetNpcLayer()->GetMatcher().WithNpcID(npcId))
        if (npc && npc->IsAlive()) return npc;
    return nullptr;
}

// Null when no world is loaded, so callers test the result before each use.
world::UnlockSystem* Unlock() {
    world::GameWorld* world = steps::LoadedWorld();
    return world ? world->GetUnlockSys() : nullptr;
}

}  // namespace

// --- MissionStep ------------------------------------------------------------------------------

MissionStep::MissionStep(int guideId, std::unique_ptr<GuideAction> guideAction)
    : GuideStep(guideId), _guideAction(std::move(guideAction)) {
    // A guide id without a table row leaves the mission id at 0.
    if (const auto* row = design_data::ConfGuide::Get(guideId)) _missionId = row->Quest;
}

// Defined here rather than in the header, where MissionInfo is only forward-declared: the
// unique_ptr needs the complete type to delete it.
MissionStep::~MissionStep() = default;

// The record's entry wins over the step's own copy, so events count on the saved progress. The
// result is null only before the first start has created a mission, or after OnFinish has dropped
// both.
world::MissionInfo* MissionStep::Mission() const {
    if (auto* saved = GuideManager::GetGuideMission(GuideId)) return saved;
    return _missionInfo.get();
}

void MissionStep::OnStart() {
    // Each start gets its own number, by which OnMissionDone's callback tells whether the run it
    // belongs to is still the current one.
    ++_run;
    _isDone = false;
    world::MissionInfo* mission = Mission();
    if (!mission) {
        world::MissionInfo fresh(_missionId);
        // This runs before the mission is recorded, so that whatever it changes in the fresh
        // mission reaches both the record and the step's own copy. The recording in turn has to
        // come before the move below, which leaves `fresh` without its content.
        MissionEventsRegistry::HandleHaveTypeMission(&fresh);
        GuideManager::RecordeGuideMission(GuideId, fresh);
        _missionInfo = std::make_unique<world::MissionInfo>(std::move(fresh));
        mission = Mission();
    }
    const auto* row = design_data::ConfGuide::Get(GuideId);
    const std::string effect = row ? row->QuestEffect : std::string();
    const std::string praise = row && !row->QuestText.empty() ? design_data::Lang::Get(row->QuestText) : std::string();
    _headUpUI = UIManager::OpenUI<GuideHeadUpUI>(effect, ui::MissionHelper::GetMissionDescription(*mission), praise,
                                                 _missionId);
    // A start may find the subscriptions still active, and registering again would hand the step
    // each game event twice.
    if (!_subscriptions.Active())
        MissionEventsRegistry::RegisterEvents(_subscriptions, this, &MissionStep::OnGameEvent);
    if (_guideAction && !_guideAction->IsStarted()) _guideAction->Start();
    // A resumed mission may already be complete. No further event need come to end it then, so
    // completion is checked here as well as in OnGameEvent.
    if (IsGuiding && mission->IsDone()) OnMissionDone();
}

void MissionStep::OnGameEvent(const core::BaseEvent& e) {
    // The subscriptions outlive completion, as Release ends them only later. Events that arrive
    // while the banner plays its ending are dropped here.
    if (!IsGuiding || _isDone) return;
    world::MissionInfo* mission = Mission();
    if (MissionEventsRegistry::HandleEvent(e, mission) && mission->IsDone()) OnMissionDone();
}

void MissionStep::OnMissionDone() {
    // Completion can be reported from OnStart, from an event or from a derived step; only the
    // first report of a run goes through.
    if (std::exchange(_isDone, true)) return;
    if (_guideAction && _guideAction->IsStarted()) _guideAction->Stop();
    // Input is held from completion until Release, which covers the time the banner needs to
    // finish.
    _input.Take();
    const Ref<MissionStep> self(this);
    const int run = _run;
    auto finished = [self, run] {
        // The banner may call back late. If run 1 was cleared and the step started again as run 2,
        // the old callback still carries 1, which no longer matches, so it does not finish the new
        // run. The Ref covers a step that is gone by then.
        if (self && self->IsGuiding && self->_run == run) self->Finish();
    };
    if (_headUpUI && !_headUpUI->IsClosed())
        _headUpUI->Finish(std::move(finished));
    else
        finished();
}

// Shared by finishing and clearing, so it has to cope with a step in either state: the action may
// have been stopped by OnMissionDone, the banner may have closed itself, and input may not have
// been taken yet.
void MissionStep::Release() {
    _subscriptions.End();
    if (_guideAction && _guideAction->IsStarted()) _guideAction->Stop();
    if (_headUpUI && !_headUpUI->IsClosed()) UIManager::CloseUI(Ref<ui::BaseUI>(_headUpUI));
    _headUpUI = {};
    _input.Release();
}

void MissionStep::OnFinish() {
    // Both copies of the progress go. If either stayed, Mission() would return the completed
    // mission at the next start and the step would be done at once.
    GuideManager::RemoveGuideMission(GuideId);
    _missionInfo.reset();
    Release();
}

void MissionStep::OnClear() {
    // A stop keeps the saved progress, so that a resumed step goes on from it.
    Release();
}

// --- MissionDelayed ---------------------------------------------------------------------------

MissionDelayed::MissionDelayed(int guideId, float delayTime, std::unique_ptr<GuideAction> guideAction)
    : MissionStep(guideId, std::move(guideAction)), _delayTime(delayTime) {}

// The waiting coroutine works on this object's members, so it must not outlive them.
MissionDelayed::~MissionDelayed() {
    _delayRoutine.Stop();
}

// Only the wait begins here. The banner, the event subscriptions and the guide action come when
// Delay calls the base OnStart, so game events during the wait are not counted by this step.
void MissionDelayed::OnStart() {
    _delayRoutine.Stop();
    _delayRoutine = core::RoutineHandle::Start(Delay(_delayTime), *this);
}

Task<> MissionDelayed::Delay(float seconds) {
    _delayInput.Take();
    co_await Seconds{seconds};
    // The delay has its own hold, apart from the base's `_input`, and gives it back before the
    // mission opens, or the player could not work towards the target.
    _delayInput.Release();
    MissionStep::OnStart();
}

void MissionDelayed::OnClear() {
    _delayRoutine.Stop();
    // A routine stopped in mid-wait never reaches its own release, so the hold is given back here.
    _delayInput.Release();
    MissionStep::OnClear();
}

// --- MissionBlessing --------------------------------------------------------------------------

MissionBlessing::MissionBlessing(int guideId, int idForPosition, int blessingValue, std::vector<core::Tile> positions)
    : MissionStep(guideId),
      _blessingValue(blessingValue),
      _positions(std::move(positions)),
      _idForPosition(idForPosition) {}

MissionBlessing::~MissionBlessing() {
    _blessingRoutine.Stop();
}

void MissionBlessing::OnMissionDone() {
    // The base call may finish the step at once when no banner is open. The delivery runs as a
    // separate routine and does not depend on the step still guiding.
    MissionStep::OnMissionDone();
    _blessingRoutine.Stop();
    _blessingRoutine = core::RoutineHandle::Start(Deliver(), *this);
}

Task<> MissionBlessing::Deliver() {
    co_await EndOfFrame{};
    // World and unlock system are looked up after the wait, since the world may have been unloaded
    // meanwhile; the blessing is then dropped.
    world::GameWorld* world = steps::LoadedWorld();
    world::UnlockSystem* unlock = Unlock();
    if (!world || !unlock) co_return;
    // Tile (0, 0) stays the starting point when neither a living creature nor a live element of
    // the id is found. The blessing is sent all the same.
    core::Tile source{0, 0};
    if (world::WorldHelper::IsNpc(_idForPosition)) {
        if (auto npc = FirstLivingNpc(_idForPosition)) source = npc->GetMapPosition();
    } else if (auto element = steps::FirstLiveElement(_idForPosition)) {
        source = element->GetLocation().GetPosition();
    }
    unlock->DeliverBlessingToPositions(world->GetTileWorldPosWithIndex(source),
                                       world::TalentHelper::CalculateBlessingValue(_blessingValue), _positions);
}

void MissionBlessing::OnClear() {
    MissionStep::OnClear();
}

// --- MissionSpecial100306 ---------------------------------------------------------------------

MissionSpecial100306::MissionSpecial100306(int guideId, std::unique_ptr<GuideAction> guideAction)
    : MissionStep(guideId, std::move(guideAction)) {}
MissionSpecial100306::~MissionSpecial100306() = default;

void MissionSpecial100306::OnStart() {
    MissionStep::OnStart();
    // The base start may already have completed or finished the step. The IsGuiding test and the
    // base's once-only guard keep this from completing it twice.
    if (IsGuiding && FirstLivingNpc(TargetNpcID)) OnMissionDone();
}

// --- MissionSpecial100501 ---------------------------------------------------------------------

MissionSpecial100501::MissionSpecial100501(int guideId) : MissionStep(guideId) {}

MissionSpecial100501::~MissionSpecial100501() {
    _missionRoutine.Stop();
}

void MissionSpecial100501::OnStart() {
    MissionStep::OnStart();
    if (!IsGuiding) return;
    _missionRoutine.Stop();
    _missionRoutine = core::RoutineHandle::Start(GiveUpLater(), *this);
}

// Waits in three stages: until the element's active count reaches ACTIVE_TIME, then TIME_LIMIT
// seconds, then until no listed screen is open. If the count reaches 2 at second 30 and a book is
// open from second 38 to 45, the step finishes at about 45, not 40. Finish is called directly,
// without the banner's ending.
Task<> MissionSpecial100501::GiveUpLater() {
    constexpr float kPollSeconds = 0.1f;
    auto appeared = [] {
        auto* tracker = player::BehaviorDataManager::Instance();
        // A missing tracker counts as not yet appeared, so the polling goes on.
        return tracker && tracker->GetElementActiveTime(TARGET_ID) >= ACTIVE_TIME;
    };
    while (!appeared()) co_await Seconds{kPollSeconds};
    co_await Seconds{TIME_LIMIT};
    auto covered = [] {
        for (const ui::ScreenType* type :
             {&ui::ScreenTypeOf<ui::ResourceInfoUI>(), &ui::ScreenTypeOf<screens::BookUi>(),
              &ui::ScreenTypeOf<screens::SettingUi>(), &ui::ScreenTypeOf<feature_screens::IapShopUi>(),
              &ui::ScreenTypeOf<screens::ChainUi>(), &ui::ScreenTypeOf<ui::QuitUI>(),
              &ui::ScreenTypeOf<ui::MessageBoxUI>()})
            if (UIManager::FindUI(*type)) return true;
        return false;
    };
    while (covered()) co_await NextFrame{};
    Finish();
}

void MissionSpecial100501::OnMissionDone() {
    MissionStep::OnMissionDone();
    // When an event completes the mission, the time limit must no longer run, or it could finish
    // the step while the banner is still playing its ending.
    _missionRoutine.Stop();
}

void MissionSpecial100501::OnFinish() {
    _missionRoutine.Stop();
    MissionStep::OnFinish();
}

void MissionSpecial100501::OnClear() {
    _missionRoutine.Stop();
    MissionStep::OnClear();
}

// --- MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue ------------------------------

using TargetBlessingMission = MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue;

TargetBlessingMission::MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue(
    int guideId, std::unique_ptr<GuideAction> guideAction)
    : MissionStep(guideId, std::move(guideAction)) {}

TargetBlessingMission::~MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue() {
    _subscriptions.End();
}

void TargetBlessingMission::OnStart() {
    MissionStep::OnStart();
    if (!IsGuiding) return;
    if (auto* unlock = Unlock())
        unlock->SetHighProPositions(player::InstructionDataDefine::GuideBlessingTargetPositions);
    // This is the class's own subscription list, separate from the private one in MissionStep, so
    // it needs its own guard here and its own End in OnFinish, OnClear and the destructor.
    if (!_subscriptions.Active()) _subscriptions.Add(this, &TargetBlessingMission::OnMergeElement);
}

void TargetBlessingMission::OnMergeElement(const core::MergeElementEvent& e) {
    constexpr int kBlessingElement = 1000001;
    // Only merges of this one id send the extra blessing. It starts from the merge's base tile,
    // with the talent calculation applied to a base value of 1.
    if (e.ElementId != kBlessingElement) return;
    world::GameWorld* world = steps::LoadedWorld();
    world::UnlockSystem* unlock = Unlock();
    if (!world || !unlock) return;
    unlock->DeliverBlessing(e.BasePosition, world->GetTileWorldPosWithIndex(e.BasePosition),
                            world::TalentHelper::CalculateBlessingValue(1), true);
}

void TargetBlessingMission::OnFinish() {
    MissionStep::OnFinish();
    _subscriptions.End();
}

void TargetBlessingMission::OnClear() {
    MissionStep::OnClear();
    _subscriptions.End();
}

}  // namespace torv::tutorial
