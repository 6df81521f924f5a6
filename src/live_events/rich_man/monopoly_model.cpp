/*
 * Keeps one board game alive across schedule, save and clock. SyncGame or Reload creates it,
 * Update renews its daily missions and settles it once it has ended, and Archive writes it back to
 * the player's record. Player actions are stored as a closure in a single slot and run by Update
 * only while the game is active, while mission events reach the mission lists directly through the
 * subscriptions. Rewards go through InnerTryAcceptMissionReward, whether the player claims them or
 * a list is about to be cleared, so a finished mission is paid before it disappears.
 */
#include "live_events/rich_man/monopoly_model.h"

#include <algorithm>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/host/server_time_manager.h"
#include "core/util/time_helper.h"
#include "design_data/tables/activity_tables.h"
#include "live_events/missions/mission_events_registry.h"
#include "live_events/models/mail_model.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "live_events/rich_man/monopoly_analyzer.h"
#include "live_events/schedule/raw_event_data_handle.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "save/records/service_records.h"
#include "save/storage/archive_system.h"

namespace torv::live_events {

namespace {

using design_data::ConfBoardGameGroup;

/// Reward kinds of a board-game mission (its `ExtraValueInt`).
constexpr int kRewardNormalDie = 1, kRewardRemoteDie = 2;
constexpr int kDayTurnHour = 8;

std::int64_t Now() {
    return core::ServerTimeManager::TimeStamp();
}
// Reload, Update and the ended check in SyncGame ask this before they treat a game as over,
// because dismissal cannot be undone and must not rest on a clock the server has not confirmed.
bool ClockKnown() {
    return core::ServerTimeManager::IsRequestSuccess();
}
void RequestSave() {
    if (auto* archive = player::PlayerManager::ArchiveSys()) archive->SaveArchive();
}
// Null until the player manager is initialised; Reload and Archive then do nothing with the
// record.
save::MonopolyArchiveInfo* Record() {
    return player::PlayerManager::IsInited() ? &player::PlayerManager::GetInfo().MonopolyInfo : nullptr;
}
void SendMissionChange() {
    core::EventManager::Send(core::MonopolyMissionProgressChangeEvent());
}
bool CanReward(const world::MissionInfo& m) {
    return m.IsDone() && !m.IsRewarded;
}

// Empty config entries are skipped, so the result can be shorter than the list. An entry's Count
// becomes the reward kind, not an amount: Count 2 means one remote die, not two dice.
std::vector<world::MissionInfo> MissionsOf(const std::vector<std::optional<design_data::ConfigIdCount>>& list) {
    std::vector<world::MissionInfo> out;
    for (const auto& entry : list) {
        if (!entry) continue;
        world::MissionInfo mission(entry->Id);
        mission.ExtraValueInt = entry->Count;
        out.push_back(std::move(mission));
    }
    return out;
}

}  // namespace

MonopolyModel::MonopolyModel() = default;
// The subscriptions were registered with this object as receiver, so they must end before it goes.
MonopolyModel::~MonopolyModel() {
    Shutdown();
}

void MonopolyModel::Startup() {
    // Without this guard a second Startup would register the handler again and count each mission
    // event twice.
    if (!_subscriptions.Active())
        MissionEventsRegistry::RegisterEvents(_subscriptions, this, &MonopolyModel::OnMissionEvent);
}

void MonopolyModel::Shutdown() {
    _subscriptions.End();
}

void MonopolyModel::Reload() {
    // Nothing of a previous run survives into this one.
    _game.reset();
    _gameRequest = nullptr;
    const auto* record = Record();
    if (!record || !record->Games || record->Games->empty()) return;
    _game = std::make_unique<MonopolyGame>(record->Games->front());
    // Runs before the end check so that dice from finished daily missions are already in the
    // counts DismissGame mails.
    if (_game->DailyMissionValidTime < Now()) BuildDailyMission();
    if (ClockKnown() && _game->ValidEndTime < Now()) DismissGame();
}

void MonopolyModel::Archive() {
    auto* record = Record();
    if (!record) return;
    // Replaces any stored list with an empty one, so the record never holds more than the one
    // current game that Reload reads from the front.
    record->Games.emplace();
    if (!IsGameActive()) return;
    save::MonopolyGameArchiveInfo saved;
    _game->WriteTo(saved);
    record->Games->push_back(std::move(saved));
}

// The end second itself is no longer active, yet dismissal needs a later one: with an end of 1000
// the game is active at 999, idle at 1000 and dismissed from 1001.
bool MonopolyModel::IsGameActive() const {
    return _game && Now() < _game->ValidEndTime;
}

void MonopolyModel::Update(float) {
    if (IsGameActive()) {
        if (_game->DailyMissionValidTime < Now()) {
            BuildDailyMission();
            SendMissionChange();
        }
        // The slot is emptied before the action runs, so an action that queues another request
        // does not have it wiped afterwards.
        if (_gameRequest) std::exchange(_gameRequest, nullptr)(*_game);
        return;
    }
    if (_game && ClockKnown() && _game->ValidEndTime < Now()) DismissGame();
}

void MonopolyModel::SyncGame(const HandledEventData& schedule) {
    // A schedule with the same instance id leaves the running game untouched, even if its times
    // differ; another id settles the old game first, then builds the new one.
    if (!_game || _game->GameRuntimeId != schedule.ID()) {
        DismissGame();
        // A schedule that has already ended builds nothing: its game would only mail its free die.
        const bool ended = ClockKnown() && schedule.EndTime() <= Now();
        if (!ended && ConfBoardGameGroup::Get(schedule.EventId())) {
            _game = std::make_unique<MonopolyGame>(schedule.ID(), schedule.EventId(), schedule.StartTime(),
                                                   schedule.EndTime());
            BuildDailyMission();
            BuildMission();
            SeedMissions();
        }
    }
    RequestSave();
}

// Both lists must be built first, since the registry is handed pointers to the missions already in
// them.
void MonopolyModel::SeedMissions() {
    for (auto& m : _game->DailyMissionInfos) MissionEventsRegistry::HandleHaveTypeMission(&m);
    for (auto& m : _game->SeasonMissionInfos) MissionEventsRegistry::HandleHaveTypeMission(&m);
}

// Day 1 runs from the start to the first turn hour, so it can be shorter than a full day; later
// days last 24 hours each.
std::pair<int, std::int64_t> MonopolyModel::DailyMissionDay(std::int64_t start, std::int64_t now) {
    const std::int64_t first = core::TimeHelper::GetNextUtcNTimeStamp(start, kDayTurnHour);
    if (first >= now) return {1, first};
    // Rounds up, so the exact turn second still belongs to the old day, matching the strict expiry
    // checks in Reload and Update. With 86400 seconds a day, now = first + 1 gives days 1, so day
    // 2 ending at first + 86400; now = first + 86401 gives day 3.
    const std::int64_t days = (now - first + core::TimeHelper::kSecondsPerDay - 1) / core::TimeHelper::kSecondsPerDay;
    return {static_cast<int>(days) + 1, first + days * core::TimeHelper::kSecondsPerDay};
}

void MonopolyModel::BuildDailyMission() {
    if (!_game) return;
    // Finished but unclaimed missions are paid here, because clearing the list would lose their
    // dice.
    for (auto& m : _game->DailyMissionInfos) InnerTryAcceptMissionReward(m);
    _game->DailyMissionInfos.clear();
    const auto [day, validTime] = DailyMissionDay(_game->ValidStartTime, Now());
    // Set before the config lookup: if the group is missing, the list stays empty until the next
    // turn instead of being rebuilt at each update.
    _game->DailyMissionValidTime = validTime;
    const auto* group = ConfBoardGameGroup::Get(_game->GameId);
    if (!group) return;
    // Day 3 and later days share the third list.
    _game->DailyMissionInfos = MissionsOf(day == 1   ? group->DailyMission1
                                          : day == 2 ? group->DailyMission2
                                                     : group->DailyMission3);
}

void MonopolyModel::BuildMission() {
    if (const auto* group = ConfBoardGameGroup::Get(_game->GameId))
        _game->SeasonMissionInfos = MissionsOf(group->CumulMission);
}

void MonopolyModel::OnMissionEvent(const core::BaseEvent& e) {
    if (!IsGameActive() || EventRichManManager::Instance().GetRichManEventState() != EventRichManState::InProgress)
        return;
    bool changed = false;
    // The non-short-circuiting |= matters: with || the missions after the first changed one would
    // miss the event.
    for (auto& m : _game->DailyMissionInfos) changed |= MissionEventsRegistry::HandleEvent(e, &m);
    for (auto& m : _game->SeasonMissionInfos) changed |= MissionEventsRegistry::HandleEvent(e, &m);
    if (changed) SendMissionChange();
}

// Safe to call on any mission of the game: one that is unfinished or already rewarded is left
// alone, which is what stops a claim followed by a list rebuild from paying twice.
void MonopolyModel::InnerTryAcceptMissionReward(world::MissionInfo& mission) {
    if (!CanReward(mission)) return;
    const int kind = mission.ExtraValueInt;
    if (kind == kRewardRemoteDie || kind == kRewardNormalDie) {
        const bool remote = kind == kRewardRemoteDie;
        _game->AddDiceCount(remote ? 0 : 1, remote ? 1 : 0);
        MonopolyAnalyzer::EventAcquireDice(_game->GameId,
                                           remote ? MonopolyGame::kDiceControl : MonopolyGame::kDiceNormal, 1,
                                           MonopolyAnalyzer::kReasonQuest, mission.ID, _game->LapCount);
    }
    // Reached for unknown reward kinds too: they give no die but still count as completed.
    mission.IsRewarded = true;
    ++_game->_completeMissionCount;
    SendMissionChange();
}

void MonopolyModel::AcceptMissionReward(MonopolyMissionType type, const world::MissionInfo* mission) {
    auto* list = type == MonopolyMissionType::TypeDaily    ? &_game->DailyMissionInfos
                 : type == MonopolyMissionType::TypeSeason ? &_game->SeasonMissionInfos
                                                           : nullptr;
    if (!list) return;
    // Matches by address and never dereferences the caller's pointer, so a mission that is not an
    // element of the current list pays nothing.
    for (auto& m : *list)
        if (&m == mission) {
            InnerTryAcceptMissionReward(m);
            return;
        }
}

void MonopolyModel::DismissGame() {
    if (!_game) return;
    // A game that is still running gives a negative difference and passes, which lets SyncGame
    // settle it early when another schedule replaces it.
    if (Now() - _game->ValidEndTime > kDismissWindow) return;
    for (auto& m : _game->DailyMissionInfos) InnerTryAcceptMissionReward(m);
    _game->DailyMissionInfos.clear();
    for (auto& m : _game->SeasonMissionInfos) InnerTryAcceptMissionReward(m);
    _game->SeasonMissionInfos.clear();
    // Read only after both lists are paid, since those rewards add dice. With 2 normal dice and an
    // unclaimed mission of kind 2, the mail carries 2 normal and 1 remote.
    const int normal = _game->DiceCount, remote = _game->RemoteDiceCount;
    if (normal + remote > 0) {
        std::vector<std::pair<int, int>> attachments;
        if (normal > 0) attachments.emplace_back(kNormalDiceElement, normal);
        if (remote > 0) attachments.emplace_back(kRemoteDiceElement, remote);
        // The mail is given the game's end time, not the current time, so a late dismissal does
        // not shift it.
        ModelManager::Instance().GetMailModel()->RequestSendLocalMail(std::string(kMailTitle),
                                                                      std::string(kMailContent), std::move(attachments),
                                                                      _game->ValidEndTime, kMailLifetime);
    }
    _game.reset();
}

// --- Requests: each runs on the game at the next update ------------------------------------------

void MonopolyModel::RequestNormalDice() {
    // The slot holds one action: a second request before the next update replaces the first. The
    // save is asked for after the move, so it covers the new state.
    _gameRequest = [](MonopolyGame& game) {
        game.GoDiceAndRound();
        RequestSave();
    };
}

void MonopolyModel::RequestAssignDice(int number) {
    _gameRequest = [number](MonopolyGame& game) {
        game.GoRemoteRound(number);
        RequestSave();
    };
}

void MonopolyModel::RequestGetDoubleLapReward() {
    _gameRequest = [](MonopolyGame& game) {
        game.AwardDoubleLapReward();
        RequestSave();
    };
}

void MonopolyModel::RequestSendAnalyzerProgress() {
    // Only reads the game, so no save is requested.
    _gameRequest = [](MonopolyGame& game) {
        MonopolyAnalyzer::EventProgress(game.GameId, game.LapCount, game.PawnSite, game._usedDiceCount,
                                        game._usedRemoteDiceCount, game.DiceCount, game.RemoteDiceCount,
                                        game._completeMissionCount);
    };
}

void MonopolyModel::RequestAcceptMissionReward(MonopolyMissionType type, const world::MissionInfo* mission) {
    // The mission pointer must come from the list named by `type`, as handed out by
    // DailyMissionInfos or MissionInfos.
    _gameRequest = [this, type, mission](MonopolyGame&) {
        AcceptMissionReward(type, mission);
        RequestSave();
    };
}

// --- Reads -------------------------------------------------------------------------------------------

bool MonopolyModel::AnyMissionCanReward() const {
    if (!_game) return false;
    return std::ranges::any_of(_game->DailyMissionInfos, CanReward) ||
           std::ranges::any_of(_game->SeasonMissionInfos, CanReward);
}

// Acts at once instead of waiting for Update, and requests no save itself; the same holds for the
// two setters below.
void MonopolyModel::AddDiceCount(int normal, int remote) {
    if (_game) _game->AddDiceCount(normal, remote);
}
void MonopolyModel::SetGiftFlags(std::uint32_t flags) {
    if (_game) _game->SetGiftFlags(flags);
}
void MonopolyModel::SetClaimedAdBundle() {
    if (_game) _game->SetClaimedAdBundle();
}
std::span<const MonopolyMapTile> MonopolyModel::GameTiles() const {
    if (!_game) return {};
    return _game->MapTiles();
}
std::span<const world::MissionInfo> MonopolyModel::DailyMissionInfos() const {
    if (!_game) return {};
    // A view into the game's own list: it dangles once the daily list is rebuilt or the game is
    // dismissed, so fetch it again rather than keep it.
    return _game->DailyMissionInfos;
}
std::span<const world::MissionInfo> MonopolyModel::MissionInfos() const {
    if (!_game) return {};
    return _game->SeasonMissionInfos;
}

}  // namespace torv::live_events
