/*
 * Moves a world's missions forward and pays for the finished ones. A game event enters through
 * HandleMissionEvent, is tested by MissionEventsRegistry against the valid slots and then the main
 * mission, and comes out as progress and completion events. A finished slot goes through
 * ClaimMissionReward to the coroutine PushRewardLater, which drops the element after a delay, or
 * stores it as an orb if the player has changed worlds. CountLevelWonForCamp takes a path of its
 * own, straight to the camp's saved record, because a level is the loaded world at that moment.
 */
#include "player/missions/mission_data_handler.h"

#include <string>
#include <vector>

#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "core/host/torv_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_util.h"
#include "engine/task/task.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/missions/mission_events_registry.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"
#include "world/orb/loot_orb_data_handler.h"
#include "world/query/world_helper.h"
#include "world/records/loot_orb_records.h"
#include "world/records/mission_info.h"
#include "world/records/world_info.h"

namespace torv::player {

namespace {

using live_events::MissionEventsRegistry;
using world::MissionInfo;
using world::MissionSystemInfo;

constexpr int kSlots = MissionSystemInfo::SubMissionCount;
constexpr glm::vec2 kShakeDirection{-1, 0};
constexpr float kShakeDistance = 0.25f, kShakeSpeed = 0.06f;
constexpr std::string_view kSkipReason = "skip_quest";

/// The loaded world's missions, when the rules may act on them now.
MissionSystemInfo* ActiveMissions() {
    world::GameWorld* world = world::WorldManager::GetWorld();
    if (!world) return nullptr;
    // The feature switch gates the camp alone; the missions of a level are handed out whatever its
    // state.
    if (world::WorldHelper::IsCampWorld() && !live_events::FeatureOpenManager::IsCampQuestOpen()) return nullptr;
    return &world->GetMissionSystemInfo();
}

// Skips the feature check of ActiveMissions, so lookups, skipping and moving on still work in the
// camp while camp quests are closed.
MissionSystemInfo* LoadedMissions() {
    world::GameWorld* world = world::WorldManager::GetWorld();
    return world ? &world->GetMissionSystemInfo() : nullptr;
}

// A slot counts as filled when the optional holds a mission and that mission is not empty. The
// pointer leads into the slot itself, so changes through it reach the world's record.
MissionInfo* Valid(std::optional<MissionInfo>& place) {
    return place && !place->IsEmpty() ? &*place : nullptr;
}

void ReportComplete(const MissionInfo& mission, bool skipped) {
    sdk::AnalyzerTD::Event::QuestComplete(std::to_string(mission.ID), skipped);
}

/// Announces a slot's progress, and its completion with the reward once it is done.
void AnnounceSubProgress(int index, MissionInfo& mission, bool report) {
    // Progress goes out first, then the reward is claimed, then completion is sent, so a
    // completion event is sent with the reward already under way. `report` is false for seeding
    // and the developer tools, which keeps them out of the statistics.
    core::EventManager::Send(core::WorldSubMissionInProgressEvent(index));
    if (!mission.IsDone()) return;
    MissionDataHandler::ClaimMissionReward(mission);
    if (report) ReportComplete(mission, false);
    core::EventManager::Send(core::WorldSubMissionCompleteEvent(index));
}

// Unlike a slot, a finished main mission claims no reward here; it is reported and announced.
void AnnounceMainProgress(MissionInfo& mission, bool report) {
    core::EventManager::Send<core::WorldMainMissionInProgressEvent>();
    if (!mission.IsDone()) return;
    if (report) ReportComplete(mission, false);
    core::EventManager::Send<core::WorldMainMissionCompleteEvent>();
}

/// Walks the slots, then the main mission, advancing each by `advance`.
template <class Advance>
void WalkMissions(MissionSystemInfo& missions, Advance advance, bool report) {
    // `advance` must return true just when it moved the mission. The announcement pays out
    // whenever the mission is done, so a true for one that was finished earlier would pay its
    // reward a second time.
    for (int i = 0; i < kSlots; ++i)
        if (MissionInfo* mission = Valid(missions.SubMissions[i]); mission && advance(*mission))
            AnnounceSubProgress(i, *mission, report);
    if (MissionInfo* main = Valid(missions.MainMission); main && advance(*main)) AnnounceMainProgress(*main, report);
}

// The parameters are held by value because the coroutine outlives its caller. The name and the
// restart count describe the world as it was when the reward was claimed, so that it can be
// recognised after the wait.
Task<> PushRewardLater(world::WorldInfo* worldInfo, std::string worldName, int restarts, int elementId,
                       std::string fromDetail, float delay) {
    co_await Seconds{delay};
    world::GameWorld* loaded = world::WorldManager::GetWorld();
    // The address of the record tells whether the same world is still loaded. The pointer is
    // compared here, not followed, since a restart during the wait may have replaced what it
    // points to.
    if (loaded && &loaded->GetWorldInfo() == worldInfo) {
        auto placed =
            world::ElementPush::Builder(*loaded->GetElementLayer(), elementId, world::ItemFrom::Mission, fromDetail)
                ->TestPosition(loaded->GetScreenCenterTileIndex(), 0)
                .CanOrb(true, std::string())
                .Push(world::ItemFrom::Mission, fromDetail, true);
        // A failed placement skips the effect and the sound, but the map below shakes either way.
        // The particle effect also needs an entry for this element and a packed asset, while the
        // sound goes with whatever was placed.
        if (placed) {
            const auto& uris = design_data::Configure::Effect::World::StarAppearUris;
            if (const auto it = uris.find(elementId);
                it != uris.end() && world::WorldHelper::IsEffectPacked(it->second))
                core::SfxManager::PlayParticleSfx(placed->GetTransform(), &it->second);
            core::AudioManager::PlaySound(&design_data::Configure::Audio::Home::MissionStarDropUri);
        }
        if (world::MapEntity* map = loaded->GetMap()) map->StartShake(kShakeDirection, kShakeDistance, kShakeSpeed);
        co_return;
    }
    // The player left: the element waits in that world as an orb. A restart has made the records
    // anew, so only the camp's can still be found.
    if (core::TorvManager::RestartCount() != restarts) {
        // Decided by the copied name, because the old record can't be read after a restart. With a
        // count of 2 at the claim and 3 now, a camp reward is redirected to the new camp record
        // and a level's reward ends here.
        if (worldName != design_data::Configure::Map::CampMapName) co_return;
        worldInfo = &HomeManager::GetWorldInfo();
    }
    const glm::vec3 at = worldInfo->MapInfo.Position;
    auto orb = world::WorldLootOrbDataHandler::CreateOrb(glm::vec2(at.x, at.y), elementId, 1, std::string(),
                                                         world::ItemFrom::Mission, fromDetail);
    // The destination and the random placement must be set before the orb is moved into the
    // record; `orb` is not to be used after that.
    orb->ToWorldName = worldInfo->WorldName;
    orb->RandomPosition = true;
    worldInfo->LootOrbInfo.AddLootOrb(std::move(orb));
}

}  // namespace

void MissionDataHandler::HandleMissionEvent(const core::BaseEvent& evt) {
    MissionSystemInfo* missions = ActiveMissions();
    if (!missions) return;
    // Progress made by play is reported, hence the true.
    WalkMissions(*missions, [&evt](MissionInfo& m) { return MissionEventsRegistry::HandleEvent(evt, &m); }, true);
}

void MissionDataHandler::CountLevelWonForCamp(int levelId) {
    // While the camp is loaded its missions are reached through HandleMissionEvent, so counting
    // the win here too would advance them twice.
    if (world::WorldHelper::IsCampWorld() || !live_events::FeatureOpenManager::IsCampQuestOpen()) return;
    const core::LevelCompleteEvent won(levelId);
    world::WorldInfo& camp = HomeManager::GetWorldInfo();
    MissionSystemInfo& missions = camp.MissionSysInfo;
    for (int i = 0; i < kSlots; ++i) {
        MissionInfo* mission = Valid(missions.SubMissions[i]);
        // HandleEvent does the counting and so has to come before IsDone. A win that leaves the
        // mission unfinished still stays in the camp's record, but no progress event is sent from
        // this loop.
        if (!mission || !MissionEventsRegistry::HandleEvent(won, mission) || !mission->IsDone()) continue;
        std::vector<design_data::ConfigIdCount> rewards;
        for (const auto& entry : mission->RewardProb)
            if (entry) rewards.push_back(*entry);
        if (!rewards.empty()) {
            // ClaimMissionReward would not do here: it drops into the loaded world, which is the
            // level, and gives the star just in the camp. Passing the camp's record makes
            // PushRewardLater leave an orb there, or drop the element directly if the player is
            // back in the camp by then.
            DelayToPushReward(camp, design_data::ConfigUtil::GetIdCount(rewards).Id, std::to_string(mission->ID),
                              kRewardDelay);
            HomeManager::AddStarCount(1);
        }
        ReportComplete(*mission, false);
    }
    if (MissionInfo* main = Valid(missions.MainMission);
        main && MissionEventsRegistry::HandleEvent(won, main) && main->IsDone())
        ReportComplete(*main, false);
}

void MissionDataHandler::HandleHaveTypeMission() {
    MissionSystemInfo* missions = ActiveMissions();
    if (!missions) return;
    // A mission can be finished at once by what the world already holds. Its slot is then
    // announced and rewarded as usual, but the completion is not reported.
    WalkMissions(*missions, [](MissionInfo& m) { return MissionEventsRegistry::HandleHaveTypeMission(&m); }, false);
}

void MissionDataHandler::ClaimMissionReward(const MissionInfo& mission) {
    world::GameWorld* world = world::WorldManager::GetWorld();
    if (!world || mission.RewardProb.empty()) return;
    std::vector<design_data::ConfigIdCount> rewards;
    for (const auto& entry : mission.RewardProb)
        if (entry) rewards.push_back(*entry);
    // A list whose entries are all unset gives neither an element nor a star, and the pick below
    // is not asked to choose from nothing.
    if (rewards.empty()) return;
    const int elementId = design_data::ConfigUtil::GetIdCount(rewards).Id;
    DelayToPushReward(world->GetWorldInfo(), elementId, std::to_string(mission.ID), kRewardDelay);
    if (world::WorldHelper::IsCampWorld()) HomeManager::AddStarCount(1);
}

void MissionDataHandler::DelayToPushReward(world::WorldInfo& worldInfo, int elementId, std::string fromDetail,
                                           float delay) {
    // The name and the restart count are read now, before the delay, as they must describe the
    // world at the time of the claim.
    Routines::Start(PushRewardLater(&worldInfo, worldInfo.WorldName, core::TorvManager::RestartCount(), elementId,
                                    std::move(fromDetail), delay));
}

// Trust the return value, not the pointer: a slot that holds an empty mission gives false with a
// non-null `mission`. An index out of range or no loaded world gives false and null. The pointer
// leads into the slot and must not be used once the slot gets a new mission.
bool MissionDataHandler::TryGetSubMission(int index, MissionInfo*& mission) {
    mission = nullptr;
    MissionSystemInfo* missions = LoadedMissions();
    if (!missions || index < 0 || index >= kSlots) return false;
    auto& place = missions->SubMissions[index];
    mission = place ? &*place : nullptr;
    return mission && !mission->IsEmpty();
}

bool MissionDataHandler::TryGetMainMission(MissionInfo*& mission) {
    mission = nullptr;
    MissionSystemInfo* missions = LoadedMissions();
    if (!missions) return false;
    mission = missions->MainMission ? &*missions->MainMission : nullptr;
    return mission && !mission->IsEmpty();
}

bool MissionDataHandler::HasSubMission() {
    for (int i = 0; i < kSlots; ++i)
        if (IsSubMissionValid(i)) return true;
    return false;
}

bool MissionDataHandler::IsSubMissionValid(int index) {
    MissionInfo* mission = nullptr;
    return TryGetSubMission(index, mission);
}

bool MissionDataHandler::IsSubMissionDone(int index) {
    MissionInfo* mission = nullptr;
    return TryGetSubMission(index, mission) && mission->IsDone();
}

bool MissionDataHandler::IsMainMissionDone() {
    MissionInfo* mission = nullptr;
    return TryGetMainMission(mission) && mission->IsDone();
}

namespace {

// The constructor fills the copy from the ID, and just Count and IsReviewed are carried over.
// Further state that changes during play has to be added here, or the screens will show its
// starting value.
std::optional<MissionInfo> CopyOf(const MissionInfo& mission) {
    MissionInfo copy(mission.ID);
    copy.Count = mission.Count;
    copy.IsReviewed = mission.IsReviewed;
    return copy;
}

}  // namespace

std::optional<MissionInfo> MissionDataHandler::GetSubMissionCopied(int index) {
    MissionInfo* mission = nullptr;
    if (!TryGetSubMission(index, mission)) return std::nullopt;
    return CopyOf(*mission);
}

std::optional<MissionInfo> MissionDataHandler::GetMainMissionCopied() {
    MissionInfo* mission = nullptr;
    if (!TryGetMainMission(mission)) return std::nullopt;
    return CopyOf(*mission);
}

bool MissionDataHandler::SubMissionMoveNext(int index) {
    MissionInfo* mission = nullptr;
    if (!TryGetSubMission(index, mission) || !mission->IsDone()) return false;
    // Read before the slot is refilled, since emplace destroys the mission that `mission` points
    // to. With no successor, or one missing from the quest table, the finished mission stays in
    // its slot.
    const int next = mission->NextId;
    if (next <= 0 || !design_data::ConfQuest::Get(next)) return false;
    auto& place = LoadedMissions()->SubMissions[index];
    place.emplace(next);
    // The successor may already be met by what the world holds. Its progress, and even its
    // completion and reward, are then announced before the move-next event below.
    if (MissionEventsRegistry::HandleHaveTypeMission(&*place)) AnnounceSubProgress(index, *place, false);
    sdk::AnalyzerTD::SuperProperty::UpdateCampQuest(index, next);
    core::EventManager::Send(core::WorldSubMissionMoveNextEvent(index));
    return true;
}

bool MissionDataHandler::SkipSubMission(int index) {
    MissionInfo* mission = nullptr;
    if (!TryGetSubMission(index, mission) || mission->IsDone()) return false;
    const int price = mission->Skip;
    // The balance is read on both sides of the payment for the statistics: 50 gems and a price of
    // 20 give 50 before, 30 after and 20 used.
    const int before = PlayerManager::GetCurrency(core::CurrencyType::Gem);
    // A refused payment returns before the mission is touched.
    if (!PlayerManager::CostCurrency(core::CurrencyType::Gem, price, true)) return false;
    const int after = PlayerManager::GetCurrency(core::CurrencyType::Gem);
    const std::string id = std::to_string(mission->ID);
    sdk::AnalyzerTD::Event::DiamondCost(price, after, before, kSkipReason, {id});
    sdk::CommonEvent::PropResource::Use(mission->ID, CurrencySourceType::Use_SkipMission, core::CurrencyType::Gem,
                                        before - after, after);
    // Adding the full target finishes the mission from whatever count it had: at 4 of 10, adding
    // 10 is more than enough.
    mission->AddProgress(mission->MaxCount);
    // The steps of AnnounceSubProgress are spelled out here because that function would report the
    // mission as completed by play, not as skipped.
    ClaimMissionReward(*mission);
    ReportComplete(*mission, true);
    core::EventManager::Send(core::WorldSubMissionInProgressEvent(index));
    core::EventManager::Send(core::WorldSubMissionCompleteEvent(index));
    return true;
}

void MissionDataHandler::SubMissionReviewed(int index) {
    MissionInfo* mission = nullptr;
    if (TryGetSubMission(index, mission)) mission->Reviewed();
}

void MissionDataHandler::AddSubMissionProgressForHacker(int index, int count) {
    MissionInfo* mission = nullptr;
    // Uses the normal announcement, so a mission finished by this tool drops its real reward.
    if (TryGetSubMission(index, mission) && mission->AddProgress(count)) AnnounceSubProgress(index, *mission, false);
}

void MissionDataHandler::AddMainMissionProgressForHacker(int count) {
    MissionInfo* mission = nullptr;
    if (TryGetMainMission(mission) && mission->AddProgress(count)) AnnounceMainProgress(*mission, false);
}

void MissionDataHandler::SetSubMissionForHacker(int index, int questId) {
    MissionSystemInfo* missions = LoadedMissions();
    if (!missions || index < 0 || index >= kSlots) return;
    auto& place = missions->SubMissions[index];
    place.emplace(questId);
    // The result is ignored: the new mission is seeded, but no event is sent and no reward
    // claimed, even if it is done at once.
    MissionEventsRegistry::HandleHaveTypeMission(&*place);
}

// Differs from SetSubMissionForHacker in that the mission is not seeded from what the world holds.
void MissionDataHandler::DebugSetMissionInfo(int index, int questId) {
    MissionSystemInfo* missions = LoadedMissions();
    if (!missions || index < 0 || index >= kSlots) return;
    missions->SubMissions[index].emplace(questId);
}

}  // namespace torv::player
