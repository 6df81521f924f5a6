/*
 * Runs one battle pass season, from the server's answer through missions and points to the tier
 * and bonus rewards. Two pieces of state drive it: the saved record `_info`, which holds points,
 * claims, missions and the ticket, and `_requestedBattlePassData`, the season as the server last
 * described it. Startup asks for the season, Validate brings the record in line with the answer,
 * and Tick then watches about once a second for mission refreshes and the season's end. Mission
 * events fill the missions, claiming them adds points, and the level is worked out from the points
 * each time it is asked for. What the player leaves unclaimed is settled by MailLeftovers, which
 * has to run before the record is reset.
 */
#include "live_events/battle_pass/battle_pass_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/host/server_time_manager.h"
#include "core/host/user_time_stamp.h"
#include "core/input/input_manager.h"
#include "core/input/routine_proxy.h"
#include "core/util/time_helper.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/log.h"
#include "engine/task/task.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/missions/mission_events_registry.h"
#include "live_events/models/mail_model.h"
#include "live_events/models/model_manager.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/net/http_request_manager.h"
#include "save/net/request_helper.h"
#include "save/records/event_records.h"
#include "save/records/record_enums.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/screen_hold.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::live_events {

namespace {

using design_data::ConfBattlePass;
using design_data::ConfBattlePassTier;
using PassEvent = sdk::AnalyzerTD::Event::BattlePass;
using world::MissionInfo;

constexpr std::int64_t kDay = core::TimeHelper::kSecondsPerDay;
constexpr std::int64_t kHour = 3600;
constexpr std::array kTierOrbSfx{world::LootOrbSfxEnum::EffOrbBeam,
                                 world::LootOrbSfxEnum::EffectEventRewardSpinParticle,
                                 world::LootOrbSfxEnum::EffectCommonLevelRewardParticle};

std::int64_t Now() {
    return core::ServerTimeManager::TimeStamp();
}

/// Seconds of the UTC day that `t` falls in, and that day's start.
std::int64_t DayStart(std::int64_t t) {
    // The second modulo keeps the result right before 1970 as well: for t = -1 the remainder
    // becomes 86399, and the day starts at -86400.
    return t - ((t % kDay) + kDay) % kDay;
}

/// 1970-01-01 was a Thursday.
int DayOfWeek(std::int64_t t) {
    // The 4 makes Sunday day 0: day 0 gives 4, a Thursday, and day 3 gives 7 % 7 = 0, a Sunday.
    // WeekMissionUpdateWeek is compared with this numbering.
    return static_cast<int>(((DayStart(t) / kDay + 4) % 7 + 7) % 7);
}

// The caller gets a list of its own, so adding or removing entries there leaves the saved list as
// it is.
std::vector<MissionInfo> CopyAll(const std::vector<MissionInfo>& list) {
    std::vector<MissionInfo> out;
    out.reserve(list.size());
    for (const auto& m : list) out.push_back(MissionInfo::Copy(m));
    return out;
}

// An index outside the list gives nullopt, so callers need not check it against the count first.
std::optional<MissionInfo> CopyAt(const std::vector<MissionInfo>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
    return MissionInfo::Copy(list[static_cast<std::size_t>(index)]);
}

// The same test that ClaimMission applies, so the number agrees with the claims that would
// succeed.
int Claimable(const std::vector<MissionInfo>& list) {
    return static_cast<int>(std::ranges::count_if(list, [](const auto& m) { return m.IsDone() && !m.IsRewarded; }));
}

// Makes a fresh mission list from configured ids. The score travels in ExtraValueInt, which
// ClaimMission later pays out as points, so a mission keeps the score it was built with.
std::vector<MissionInfo> BuildList(const std::vector<std::int32_t>& ids, int score) {
    std::vector<MissionInfo> list;
    list.reserve(ids.size());
    for (const int id : ids) {
        MissionInfo mission(id);
        mission.ExtraValueInt = score;
        list.push_back(std::move(mission));
    }
    // Runs on the elements inside the vector, since the local `mission` of the first loop has been
    // moved from by then.
    for (auto& mission : list) MissionEventsRegistry::HandleHaveTypeMission(&mission);
    return list;
}

// One bit per level: level 3 is bit 3, value 8. The mask keeps the shift below 64, and the
// unsigned cast keeps the sign bit from spreading when level 63 is read.
bool Bit(std::int64_t mask, int level) {
    return ((static_cast<std::uint64_t>(mask) >> (level & 63)) & 1u) != 0;
}

// Only ever sets a bit, and setting it twice changes nothing. The shift is done unsigned so that
// level 63 can use the top bit.
void SetBit(std::int64_t& mask, int level) {
    mask = static_cast<std::int64_t>(static_cast<std::uint64_t>(mask) | (std::uint64_t{1} << (level & 63)));
}

std::string FromDetail() {
    return fmt::format("{}", BattlePassManager::GetBattlePassID());
}

/// Whether something else has the player's eyes: the card of a new creature or of a starter box
/// (opened at once, past the popup queue), a lesson, a popup of the queue, or a world other than
/// the camp. The pass's first showing waits for all of them, so that it never shares the screen
/// with a card that a merge or a lifted mist brings in the same moment.
bool IsScreenTaken() {
    return !world::WorldHelper::IsCampWorld() || ui::ScreenHold::IsScreenTaken();
}

// Waits frame by frame until the screen is free, pauses for kDisplayDelay, then looks again, and
// starts over if something came up in between. Only an undisturbed pause leads to the queue.
Task<> DisplayMainUI() {
    for (;;) {
        while (IsScreenTaken()) co_await NextFrame{};
        {
            // Lives only to the end of the inner braces, so the block covers the short pause but
            // not the open-ended wait, which would otherwise lock the player out of the very
            // screen being waited for.
            const core::InputBlock block{"BattlePassDisplay"};
            co_await Seconds{BattlePassManager::kDisplayDelay};
        }
        // A card may have come up during the pause: then the pass waits for it as well.
        if (!IsScreenTaken()) break;
    }
    ui::UIQueueHelper::Enqueue("BattlePassUI", ui::UIParams{std::any(true)});
}

}  // namespace

// --- Season ---------------------------------------------------------------------------------------

void BattlePassManager::Startup(save::BattlePassInfo* info) {
    // Without a record the manager stays off: nothing is registered, and the other entry points
    // return early on a null `_info`. It is set before Request, which does nothing without it.
    _info = info;
    if (!_info) return;
    _listener = std::make_unique<Listener>();
    core::EventManager::Register(&BattlePassManager::OnPurchase);
    core::EventManager::Register(&BattlePassManager::OnServerTime);
    core::EventManager::Register(&BattlePassManager::OnFeatureOpen);
    MissionEventsRegistry::RegisterEvents(_listener.get(), &Listener::OnMissionEvent);
    Request();
}

// Undoes Startup. The handlers are unregistered only if a record was there, the same condition
// under which they were registered, and the listener is unregistered before it is destroyed. A
// second call finds both pointers null and has nothing left to undo.
void BattlePassManager::Shutdown() {
    if (_listener) MissionEventsRegistry::UnRegisterEvents(_listener.get(), &Listener::OnMissionEvent);
    if (_info) {
        core::EventManager::UnRegister(&BattlePassManager::OnPurchase);
        core::EventManager::UnRegister(&BattlePassManager::OnServerTime);
        core::EventManager::UnRegister(&BattlePassManager::OnFeatureOpen);
    }
    if (_request) _request->Abort();
    _request.reset();
    _requestedBattlePassData.reset();
    _isRequestSuccess = false;
    // Also the mark by which the reply callback in Request knows that its run is over.
    _info = nullptr;
    _listener.reset();
}

void BattlePassManager::ResetForTests() {
    // Shutdown leaves the last status and the timer as they were, so they are cleared here.
    Shutdown();
    _lastStatus = Status::None;
    _timer = 0;
}

void BattlePassManager::Request() {
    // One request at a time, and none after a success. A failed one leaves `_isRequestSuccess`
    // false, so a later call may ask again.
    if (!_info || _isRequestSuccess || (_request && !_request->IsDone())) return;
    _request = save::RequestHelper::GetBattlePass([](const save::HttpResponse& response) {
        // A reply after shut-down belongs to a run that is over.
        if (_info) OnSeasonResponse(response);
    });
}

void BattlePassManager::OnSeasonResponse(const save::HttpResponse& response) {
    _request.reset();
    // A failed or unreadable answer returns before anything is stored, so the saved season is
    // neither mailed out nor reset because of a bad connection.
    if (response.Result != save::HttpResponse::Result::Success) return;
    save::ResponseData<save::BattlePassData> envelope;
    if (!response.TryParse(envelope)) return;
    // A refusal from the server says nothing about the season: the saved one and its ticket stay.
    if (envelope.Status.Code != 0) {
        Log::Warning("battle pass: the server refused the season request ({})", envelope.Status.Code);
        return;
    }
    // Stays null if the answer has no data, names a pass missing from the design tables or lacks a
    // start or end time. That still counts as a successful answer, meaning that no season runs,
    // and Validate then settles and clears the saved one.
    std::shared_ptr<save::BattlePassData> season;
    if (envelope.Data && ConfBattlePass::Get(envelope.Data->ConfigID) && envelope.Data->StartTimeString &&
        !envelope.Data->StartTimeString->empty() && envelope.Data->EndTimeString &&
        !envelope.Data->EndTimeString->empty())
        season = std::make_shared<save::BattlePassData>(*envelope.Data);
    _requestedBattlePassData = std::move(season);
    _isRequestSuccess = true;
    // Comes before CheckDisplayUI, which reads IsDisplayedMainUI from the record that Validate may
    // just have reset for a new season.
    Validate();
    CheckDisplayUI();
}

// Three cases: no season on the server settles and clears the record, the same season only takes
// over its times, and a different one settles the old season and starts a new record.
void BattlePassManager::Validate() {
    if (!_info) return;
    const auto& season = _requestedBattlePassData;
    if (!season) {
        MailLeftovers();
        _info->Reset();
        return;
    }
    const std::string id = season->ID.value_or("");
    // Both the season's ID and its config must match, so a second season that reuses the same
    // config still starts afresh.
    if (id == _info->ID && season->ConfigID == _info->BattlePassId) {
        _info->StartTimeStamp = season->StartTime();
        _info->EndTimeStamp = season->EndTime();
        // Covers a season that ended while the player was away. If the server time is not known
        // yet, OnServerTime does this later.
        if (core::ServerTimeManager::IsRequestSuccess() && GetBattlePassStatus() == Status::Finished) MailLeftovers();
        _lastStatus = GetBattlePassStatus();
        return;
    }
    // Must come before Reset: it reads the old season's config, points, claims and ticket from the
    // record.
    MailLeftovers();
    _info->Reset();
    _info->ID = id;
    // Set before the mission lists are built, because they find their quests through GetConfig,
    // which looks up this id.
    _info->BattlePassId = season->ConfigID;
    _info->StartTimeStamp = season->StartTime();
    _info->EndTimeStamp = season->EndTime();
    UpdateDailyMissions();
    UpdateWeekMissions();
    UpdateSeasonMissions();
    _lastStatus = GetBattlePassStatus();
}

// The order of the checks matters. The times are compared only once the server clock is known, and
// the version only inside the running season, so an outdated client still sees Finished and gets
// its leftovers. Both ends are inclusive: with an end of 1000, second 1000 is still InProgress and
// 1001 is Finished.
BattlePassStatus BattlePassManager::GetBattlePassStatus() {
    if (!_isRequestSuccess) return Status::NotRequested;
    const auto& season = _requestedBattlePassData;
    if (!season) return Status::None;
    if (!core::ServerTimeManager::IsRequestSuccess()) return Status::ServerTimeNotValidated;
    const std::int64_t now = Now();
    if (now < season->StartTime()) return Status::BeforeStart;
    if (season->EndTime() < now) return Status::Finished;
    if (const auto& minVersion = season->MinVersion;
        minVersion && core::VersionCompare::compare(core::UserTimeStamp::getCurVersionName(), *minVersion) < 0)
        return Status::OutOfVersion;
    return ConfBattlePass::Get(season->ConfigID) ? Status::InProgress : Status::InvalidBattlePassId;
}

void BattlePassManager::Tick(float deltaTime) {
    if (!_info) return;
    // Gathers frame times and works once more than a second has built up. With frames of 0.4 s the
    // third reaches 1.2, runs the checks and keeps 0.2, so the remainder is not lost.
    _timer += deltaTime;
    if (_timer <= 1) return;
    _timer -= 1;
    const Status status = GetBattlePassStatus();
    if (status == Status::InProgress) {
        const std::int64_t now = Now();
        if (NextDailyRefresh(_info->LastDailyMissionUpdateTimeStamp) < now) {
            // Claimed before the list is replaced, so that finished but unclaimed missions still
            // give their points.
            ClaimAllDailyMissions();
            UpdateDailyMissions();
        }
        if (NextWeeklyRefresh(_info->LastWeekMissionUpdateTimeStamp) < now) {
            ClaimAllWeekMissions();
            UpdateWeekMissions();
        }
    }
    // Acts on the change to Finished, not on the state, so the settlement does not run again every
    // second.
    if (status == Status::Finished && _lastStatus != Status::Finished) MailLeftovers();
    _lastStatus = status;
}

// The first turn strictly after `lastUpdate`, in UTC. If the clock were 5, an update at 04:00
// gives 05:00 the same day, and one at exactly 05:00 gives 05:00 the next day.
std::int64_t BattlePassManager::NextDailyRefresh(std::int64_t lastUpdate) {
    const std::int64_t day = DayStart(lastUpdate);
    const std::int64_t turn = DailyMissionUpdateClock * kHour;
    return lastUpdate - day < turn ? day + turn : day + kDay + turn;
}

std::int64_t BattlePassManager::NextWeeklyRefresh(std::int64_t lastUpdate) {
    const std::int64_t day = DayStart(lastUpdate);
    const std::int64_t turn = WeekMissionUpdateClock * kHour;
    const int weekday = DayOfWeek(lastUpdate);
    // On the refresh day itself, but before the hour, the turn is still to come today.
    if (weekday == WeekMissionUpdateWeek && lastUpdate - day < turn) return day + turn;
    // Days to the next refresh weekday, from 1 to 7. For refresh day 1 and an update on day 3 it
    // is (1 - 3 + 7) % 7 = 5. A result of 0 means that today's turn has passed, so it becomes a
    // full week.
    int ahead = (WeekMissionUpdateWeek - weekday + 7) % 7;
    if (ahead == 0) ahead = 7;
    return day + ahead * kDay + turn;
}

std::int64_t BattlePassManager::SeasonRemainSeconds() {
    // Without a season the end is 0, which the lower bound turns into 0 seconds left.
    return std::max<std::int64_t>(0, GetEndTimeStamp() - Now());
}

std::int64_t BattlePassManager::DailyRemainSeconds() {
    if (!_info) return 0;
    // Capped by the season's end, because Tick refreshes missions only while the season is in
    // progress.
    return std::max<std::int64_t>(
        0, std::min(GetEndTimeStamp(), NextDailyRefresh(_info->LastDailyMissionUpdateTimeStamp)) - Now());
}

std::int64_t BattlePassManager::WeekRemainSeconds() {
    if (!_info) return 0;
    return std::max<std::int64_t>(
        0, std::min(GetEndTimeStamp(), NextWeeklyRefresh(_info->LastWeekMissionUpdateTimeStamp)) - Now());
}

// Settles the saved season: mails the unclaimed rewards of every reached tier and pays out the
// open bonuses. Each reward is marked as claimed on the way, so the several places that call this
// cannot mail a tier twice.
void BattlePassManager::MailLeftovers() {
    if (!_info || !FeatureOpenManager::IsBattlePassOpen()) return;
    const ConfBattlePass* config = ConfBattlePass::Get(_info->BattlePassId);
    if (!config) return;
    const int level = GetCurrentLevel();
    std::vector<std::pair<int, int>> mail;
    std::vector<int> levels;
    int count = 0;
    // Levels count from 0 and the current one is included. Below the first tier the level is -1
    // and the loop does not run.
    for (int t = 0; t <= level; ++t) {
        const ConfBattlePassTier* tier = GetTier(t);
        if (!tier) continue;
        if (!IsClaimedRewardFree(t)) {
            if (tier->RewardFree) mail.emplace_back(tier->RewardFree->Id, tier->RewardFree->Count);
            // Marked even when the tier has no free reward, so that it no longer shows as
            // claimable.
            SetClaimedRewardFree(t);
            levels.push_back(t);
            ++count;
        }
        // Pass rewards go out only with a ticket. Without one they stay unmarked.
        if (_info->HasTicket && !IsClaimedRewardPass(t)) {
            for (const auto& reward : GetPassRewards(t)) mail.emplace_back(reward.Id, reward.Count);
            SetClaimedRewardPass(t);
            ++count;
            // A tier whose free reward was just settled is already in the list, and each tier is
            // reported once.
            if (std::ranges::find(levels, t) == levels.end()) levels.push_back(t);
        }
    }
    // Takes the end from the record and not from GetEndTimeStamp, which may already belong to the
    // next season when Validate calls this.
    if (!mail.empty())
        ModelManager::Instance().GetMailModel()->RequestSendLocalMail(
            std::string(kMailTitle), std::string(kMailContent), std::move(mail), _info->EndTimeStamp, kMailTimeToLive);
    // Bonuses are paid as orbs rather than mailed. In the report they stand as level
    // GetLevelCount(), one past the last tier's index.
    if (const int paid = PayExtraRewards(); paid > 0) {
        levels.push_back(GetLevelCount());
        count += paid;
    }
    PassEvent::GainReward(config->ID, level, PassEvent::GainRewardTypeAll, count, levels);
}

void BattlePassManager::CheckDisplayUI() {
    if (!_info || _info->IsDisplayedMainUI || FeatureOpenManager::AreSelfOpeningScreensHeld() ||
        GetBattlePassStatus() != Status::InProgress || !FeatureOpenManager::IsBattlePassOpen() ||
        !world::WorldHelper::IsCampWorld())
        return;
    // Set before the routine starts, not when the screen opens, so that a second call during the
    // wait cannot queue the screen twice.
    _info->IsDisplayedMainUI = true;
    core::RoutineProxy::Instance().StartRoutine(DisplayMainUI());
}

// The pass of the saved record, which can differ from the requested season until Validate has run.
// It is -1 without a record.
int BattlePassManager::GetBattlePassID() {
    return _info ? _info->BattlePassId : -1;
}

// Start and end come from the server's answer, not from the record, so both are 0 until a season
// has been received.
std::int64_t BattlePassManager::GetStartTimeStamp() {
    return _requestedBattlePassData ? _requestedBattlePassData->StartTime() : 0;
}

std::int64_t BattlePassManager::GetEndTimeStamp() {
    return _requestedBattlePassData ? _requestedBattlePassData->EndTime() : 0;
}

bool BattlePassManager::HasTicket() {
    return _info && _info->HasTicket;
}

// Nothing is paid out here. The pass rewards of tiers already reached simply become claimable,
// since the claim checks read HasTicket afresh.
void BattlePassManager::ActiveTicket() {
    if (!_info) return;
    _info->HasTicket = true;
    core::EventManager::Send(core::BattlePassActivePassEvent{});
}

void BattlePassManager::OnPurchase(const core::IAPPurchasesEvent& evt) {
    if (!evt.Success) return;
    // The purchase event covers other products too, so the charge is matched against the saved
    // season's pass.
    const ConfBattlePass* config = GetConfig();
    if (config && config->ChargeID == evt.ChargeID) ActiveTicket();
}

// For the case where the season answer arrived before the server time: Validate could not tell
// then whether the season was over.
void BattlePassManager::OnServerTime(const core::ServerTimeRequestedEvent&) {
    if (GetBattlePassStatus() == Status::Finished) MailLeftovers();
}

void BattlePassManager::OnFeatureOpen(const core::FeatureOpenEvent& evt) {
    // The second chance to show the pass, when the feature opens only after the season answer has
    // been handled.
    if (evt.FeatureName == design_data::RuleFeatureName::BattlePass) CheckDisplayUI();
}

const ConfBattlePass* BattlePassManager::GetConfig() {
    return _info ? ConfBattlePass::Get(_info->BattlePassId) : nullptr;
}

// `level` is the index into TierDetail, from 0. Outside the list, or without a config, the result
// is null, which callers use as their range check.
const ConfBattlePassTier* BattlePassManager::GetTier(int level) {
    const ConfBattlePass* config = GetConfig();
    if (!config || level < 0 || level >= static_cast<int>(config->TierDetail.size())) return nullptr;
    return ConfBattlePassTier::Get(config->TierDetail[static_cast<std::size_t>(level)]);
}

// --- Missions -------------------------------------------------------------------------------------

void BattlePassManager::UpdateDailyMissions() {
    const ConfBattlePass* config = GetConfig();
    if (!config) return;
    _info->DailyMissions = BuildList(config->DailyQuest, config->DailyQuestScore);
    // Stamped with the present moment rather than the missed turn, so a player who was away for
    // three days gets one refresh and not three.
    _info->LastDailyMissionUpdateTimeStamp = Now();
    core::EventManager::Send(core::BattlePassDailyMissionUpdatedEvent{});
}

void BattlePassManager::UpdateWeekMissions() {
    const ConfBattlePass* config = GetConfig();
    if (!config) return;
    _info->WeekMissions = BuildList(config->WeeklyQuest, config->WeeklyQuestScore);
    _info->LastWeekMissionUpdateTimeStamp = Now();
    core::EventManager::Send(core::BattlePassWeekMissionUpdatedEvent{});
}

void BattlePassManager::UpdateSeasonMissions() {
    const ConfBattlePass* config = GetConfig();
    if (!config) return;
    // No time stamp here: the season list is built once, when Validate starts a new season, and
    // Tick does not replace it.
    _info->SeasonMissions = BuildList(config->SeasonQuest, config->SeasonQuestScore);
    core::EventManager::Send(core::BattlePassSeasonMissionUpdatedEvent{});
}

int BattlePassManager::GetDailyMissionCount() {
    return _info ? static_cast<int>(_info->DailyMissions.size()) : 0;
}
int BattlePassManager::GetWeekMissionCount() {
    return _info ? static_cast<int>(_info->WeekMissions.size()) : 0;
}
int BattlePassManager::GetSeasonMissionCount() {
    return _info ? static_cast<int>(_info->SeasonMissions.size()) : 0;
}
std::vector<MissionInfo> BattlePassManager::GetAllDailyMission() {
    return _info ? CopyAll(_info->DailyMissions) : std::vector<MissionInfo>{};
}
std::vector<MissionInfo> BattlePassManager::GetAllWeekMission() {
    return _info ? CopyAll(_info->WeekMissions) : std::vector<MissionInfo>{};
}
std::vector<MissionInfo> BattlePassManager::GetAllSeasonMission() {
    return _info ? CopyAll(_info->SeasonMissions) : std::vector<MissionInfo>{};
}
std::optional<MissionInfo> BattlePassManager::GetDailyMission(int index) {
    return _info ? CopyAt(_info->DailyMissions, index) : std::nullopt;
}
std::optional<MissionInfo> BattlePassManager::GetWeekMission(int index) {
    return _info ? CopyAt(_info->WeekMissions, index) : std::nullopt;
}
std::optional<MissionInfo> BattlePassManager::GetSeasonMission(int index) {
    return _info ? CopyAt(_info->SeasonMissions, index) : std::nullopt;
}

namespace {

/// The claim of one mission, the same for the three lists.
template <class ClaimEvent>
void ClaimMission(std::vector<MissionInfo>& list, int index, int& completeCount, std::string_view reason) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    MissionInfo& mission = list[static_cast<std::size_t>(index)];
    if (!mission.IsDone() || mission.IsRewarded) return;
    // Marked before the points and the event go out, so that a handler which claims the same
    // mission again is turned away by the check above.
    mission.IsRewarded = true;
    ++completeCount;
    BattlePassManager::AddPoint(mission.ExtraValueInt, reason, fmt::format("{}", mission.ID));
    core::EventManager::Send(ClaimEvent{});
}

}  // namespace

void BattlePassManager::ClaimDailyMissionReward(int index) {
    if (_info)
        ClaimMission<core::BattlePassClaimDailyMissionEvent>(
            _info->DailyMissions, index, _info->DailyMissionCompleteCount, PassEvent::GainPointReasonDailyQuest);
}
// Works on the week list, and it is what ClaimAllWeekMissions calls for each index.
void BattlePassManager::ClaimWeakMissionReward(int index) {
    if (_info)
        ClaimMission<core::BattlePassClaimWeekMissionEvent>(_info->WeekMissions, index, _info->WeekMissionCompleteCount,
                                                            PassEvent::GainPointReasonWeekQuest);
}
void BattlePassManager::ClaimSeasonMissionReward(int index) {
    if (_info)
        ClaimMission<core::BattlePassClaimSeasonMissionEvent>(
            _info->SeasonMissions, index, _info->SeasonMissionCompleteCount, PassEvent::GainPointReasonSeasonQuest);
}
// Tries each index and leaves it to ClaimMission to pass over the unfinished and already rewarded
// ones.
void BattlePassManager::ClaimAllDailyMissions() {
    for (int i = 0; i < GetDailyMissionCount(); ++i) ClaimDailyMissionReward(i);
}
void BattlePassManager::ClaimAllWeekMissions() {
    for (int i = 0; i < GetWeekMissionCount(); ++i) ClaimWeakMissionReward(i);
}
int BattlePassManager::ClaimableDailyMissionRewardCount() {
    return _info ? Claimable(_info->DailyMissions) : 0;
}
int BattlePassManager::ClaimableWeekMissionRewardCount() {
    return _info ? Claimable(_info->WeekMissions) : 0;
}
int BattlePassManager::ClaimableSeasonMissionRewardCount() {
    return _info ? Claimable(_info->SeasonMissions) : 0;
}
int BattlePassManager::ClaimableMissionRewardCount() {
    return ClaimableDailyMissionRewardCount() + ClaimableWeekMissionRewardCount() + ClaimableSeasonMissionRewardCount();
}

void BattlePassManager::OnMissionEvent(const core::BaseEvent& evt) {
    if (!_info || GetBattlePassStatus() != Status::InProgress || !FeatureOpenManager::IsBattlePassOpen()) return;
    bool changed = false;
    for (auto* list : {&_info->DailyMissions, &_info->WeekMissions, &_info->SeasonMissions})
        for (auto& mission : *list) changed = MissionEventsRegistry::HandleEvent(evt, &mission) || changed;
    if (changed) core::EventManager::Send(core::BattlePassMissionProgressChangeEvent{});
}

// --- Points and tiers -----------------------------------------------------------------------------

void BattlePassManager::AddPoint(int value, std::string_view reason, std::string_view reasonDetail) {
    if (!_info) return;
    // Points are a running total for the season. They are raised before the event is sent, so its
    // handlers already read the new total and level.
    _info->Points += value;
    core::EventManager::Send(core::BattlePassPointChangeEvent{});
    PassEvent::GainPoint(GetBattlePassID(), reason, reasonDetail);
}

int BattlePassManager::GetPoint() {
    return _info ? _info->Points : 0;
}

// Returns the index of the last tier paid for, or -1 below the first, with the points left over
// and the need of the tier where the count stopped. With needs of 0, 10 and 20, 25 points give
// level 1, 15 left and a need of 20, while 40 points give level 2 with 10 left over.
int BattlePassManager::CalculateLevelByPoint(int point, int& remainPoint, int& needPoint) {
    remainPoint = point;
    needPoint = 0;
    const ConfBattlePass* config = GetConfig();
    if (!config || config->TierDetail.empty()) return -1;
    const int count = static_cast<int>(config->TierDetail.size());
    for (int i = 0; i < count; ++i) {
        const ConfBattlePassTier* tier = GetTier(i);
        // A tier missing from the design table costs nothing, so it does not hold up the ones
        // behind it.
        const int need = tier ? tier->NeedScore : 0;
        needPoint = need;
        if (remainPoint < need) return i - 1;
        remainPoint -= need;
    }
    return count - 1;
}

int BattlePassManager::GetCurrentLevel(int& currentLevelPoints, int& currentLevelNeedPoints) {
    return CalculateLevelByPoint(GetPoint(), currentLevelPoints, currentLevelNeedPoints);
}

int BattlePassManager::GetCurrentLevel() {
    int remain = 0, need = 0;
    return GetCurrentLevel(remain, need);
}

int BattlePassManager::GetLevelCount() {
    const ConfBattlePass* config = GetConfig();
    return config ? static_cast<int>(config->TierDetail.size()) : 0;
}

void BattlePassManager::SkipToNextLevel() {
    const int level = GetCurrentLevel();
    // Nothing to skip to from the last tier. Level -1 passes, and the skip then buys tier 0.
    if (level >= GetLevelCount() - 1) return;
    const ConfBattlePassTier* next = GetTier(level + 1);
    if (!next) return;
    const int price = next->SkipPrice;
    // The gems are taken first, and a refusal ends the skip before any points are given.
    if (!player::PlayerManager::CostCurrency(core::CurrencyType::Gem, price, true)) return;
    // Adds the whole need of the next tier, not just the missing part, so progress is kept: 15 of
    // 20 points become 35, which pays the 20 and leaves 15 towards the tier after it.
    AddPoint(next->NeedScore, PassEvent::GainPointReasonSkipLevel, "");
    PassEvent::SkipLevel(GetBattlePassID(), level, level + 1, price);
}

// --- Tier rewards ---------------------------------------------------------------------------------

bool BattlePassManager::IsClaimedRewardFree(int level) {
    return _info && Bit(_info->ClaimedStateFree, level);
}
bool BattlePassManager::IsClaimedRewardPass(int level) {
    return _info && Bit(_info->ClaimedStatePass, level);
}
void BattlePassManager::SetClaimedRewardFree(int level) {
    if (_info) SetBit(_info->ClaimedStateFree, level);
}
void BattlePassManager::SetClaimedRewardPass(int level) {
    if (_info) SetBit(_info->ClaimedStatePass, level);
}

// The pass side of a tier has up to two rewards. The result is empty if neither is set or the
// level is out of range.
std::vector<BattlePassManager::IdCount> BattlePassManager::GetPassRewards(int level) {
    std::vector<IdCount> rewards;
    if (const ConfBattlePassTier* tier = GetTier(level)) {
        if (tier->RewardPay1) rewards.push_back(*tier->RewardPay1);
        if (tier->RewardPay2) rewards.push_back(*tier->RewardPay2);
    }
    return rewards;
}

void BattlePassManager::PushTierRewards(std::span<const IdCount> rewards) {
    // A tier may have no reward on one side. It can still be claimed, but no orb appears.
    if (rewards.empty()) return;
    player::HomeManager::PushOrb(rewards, kOrbName, world::ItemFrom::BattlePass, FromDetail(), true, kTierOrbSfx);
}

// Pays one reached tier's free reward and lists it in `rewards`, which is emptied first even if
// the claim is refused. A true result means that the tier was claimed, not that it held anything.
// ClaimAllRewards passes `analyze` as false and sends one report for the whole batch.
bool BattlePassManager::ClaimLevelRewardFree(int level, std::vector<IdCount>& rewards, bool analyze) {
    rewards.clear();
    const ConfBattlePassTier* tier = GetTier(level);
    if (!tier || level < 0 || IsClaimedRewardFree(level) || level > GetCurrentLevel()) return false;
    if (tier->RewardFree) rewards.push_back(*tier->RewardFree);
    PushTierRewards(rewards);
    SetClaimedRewardFree(level);
    core::EventManager::Send(core::BattlePassClaimRewardFreeEvent{});
    if (analyze) PassEvent::GainReward(GetBattlePassID(), GetCurrentLevel(), PassEvent::GainRewardTypeFree, 1, {level});
    return true;
}

bool BattlePassManager::ClaimLevelRewardPass(int level, std::vector<IdCount>& rewards, bool analyze) {
    rewards.clear();
    // The same conditions as for the free reward, plus the ticket. The two sides have separate
    // masks, so either can be claimed first.
    if (!HasTicket() || !GetTier(level) || level < 0 || IsClaimedRewardPass(level) || level > GetCurrentLevel())
        return false;
    rewards = GetPassRewards(level);
    PushTierRewards(rewards);
    SetClaimedRewardPass(level);
    core::EventManager::Send(core::BattlePassClaimRewardPassEvent{});
    if (analyze) PassEvent::GainReward(GetBattlePassID(), GetCurrentLevel(), PassEvent::GainRewardTypePay, 1, {level});
    return true;
}

bool BattlePassManager::ClaimAllRewards(std::vector<IdCount>& rewards) {
    rewards.clear();
    const ConfBattlePass* config = GetConfig();
    if (!config) return false;
    std::vector<int> levels;
    int count = 0;
    std::vector<IdCount> paid;
    // Runs over all tiers, since the two claim calls themselves refuse those above the current
    // level.
    for (int t = 0; t < GetLevelCount(); ++t) {
        bool any = false;
        if (ClaimLevelRewardFree(t, paid, false)) {
            rewards.insert(rewards.end(), paid.begin(), paid.end());
            ++count;
            any = true;
        }
        if (ClaimLevelRewardPass(t, paid, false)) {
            rewards.insert(rewards.end(), paid.begin(), paid.end());
            ++count;
            any = true;
        }
        if (any) levels.push_back(t);
    }
    if (const int bonus = PayExtraRewards(); bonus > 0) {
        // Lists the bonus package with the number of bonuses, not the single rewards drawn for
        // them.
        rewards.push_back(IdCount{config->BonusRewardPackage, bonus});
        levels.push_back(GetLevelCount());
        count += bonus;
    }
    if (!rewards.empty())
        PassEvent::GainReward(config->ID, GetCurrentLevel(), PassEvent::GainRewardTypeAll, count, levels);
    // True only if there is something to show: claiming nothing but empty tiers marks them and
    // still returns false.
    return !rewards.empty();
}

// Finds the lowest reached tier with an open reward, free or, with a ticket, paid. `level` is -1
// when there is none. Bonus rewards are not looked at.
bool BattlePassManager::HasClaimableLevel(int& level) {
    level = -1;
    const int current = GetCurrentLevel();
    for (int t = 0; t <= current; ++t)
        if (!IsClaimedRewardFree(t) || (HasTicket() && !IsClaimedRewardPass(t))) {
            level = t;
            return true;
        }
    return false;
}

int BattlePassManager::ClaimableLevelRewardCount() {
    if (!GetConfig()) return 0;
    const int current = GetCurrentLevel();
    int count = 0;
    // The two sides of a tier count separately: at level 1 with a ticket and nothing claimed,
    // tiers 0 and 1 give 4, before the bonuses are added.
    for (int t = 0; t <= current; ++t) {
        if (!IsClaimedRewardFree(t)) ++count;
        if (HasTicket() && !IsClaimedRewardPass(t)) ++count;
    }
    return count + GetExtraRewardCount();
}

// --- Bonus rewards --------------------------------------------------------------------------------

int BattlePassManager::GetExtraPoints() {
    const ConfBattlePass* config = GetConfig();
    int remain = 0, need = 0;
    const int level = GetCurrentLevel(remain, need);
    if (!config || level != GetLevelCount() - 1) return 0;
    // Points beyond the last tier, less those already spent on bonuses: 250 left over at 100 per
    // bonus, with one claimed, gives 150. Before the last tier is reached there are none.
    return remain - config->BonusNeedScore * GetClaimedExtraRewardCount();
}

int BattlePassManager::GetExtraRewardCount() {
    const ConfBattlePass* config = GetConfig();
    // A need of 0 or less means that no bonus is offered, and it also guards the division below.
    if (!config || config->BonusNeedScore <= 0) return 0;
    return std::max(0, GetExtraPoints() / config->BonusNeedScore);
}

int BattlePassManager::GetClaimedExtraRewardCount() {
    return _info ? _info->ClaimedExtraRewardCount : 0;
}

// Pays all open bonuses without a report of its own and returns how many there were, so the caller
// can add them to its report.
int BattlePassManager::PayExtraRewards() {
    std::optional<IdCount> shown;
    return ClaimExtraReward(shown, false) && shown ? shown->Count : 0;
}

bool BattlePassManager::ClaimExtraReward(std::optional<IdCount>& rewardToDisplay, bool analyze) {
    rewardToDisplay.reset();
    const ConfBattlePass* config = GetConfig();
    // Taken once, before the claimed count below changes it, and used for the draws, the display
    // and the report alike.
    const int n = GetExtraRewardCount();
    if (!config || n < 1) return false;
    rewardToDisplay = IdCount{config->BonusRewardPackage, n};
    std::vector<IdCount> pool;
    for (const auto& entry : config->BonusReward)
        if (entry) pool.push_back(*entry);
    for (int i = 0; i < n && !pool.empty(); ++i) {
        const IdCount picked = design_data::ConfigUtil::GetIdCount(pool);
        // Each bonus is a separate draw and orb holding one of the picked item. The entry's own
        // Count is not passed on as an amount.
        const std::array contents{IdCount{picked.Id, 1}};
        player::HomeManager::PushOrbElementPackage(config->BonusRewardPackage, contents, kOrbName,
                                                   world::ItemFrom::BattlePass, FromDetail(), true);
    }
    // Uses up the points by raising the count: with 250 extra points at 100 each, n is 2 and
    // GetExtraPoints falls to 50.
    _info->ClaimedExtraRewardCount += n;
    core::EventManager::Send(core::BattlePassClaimExtraRewardEvent{});
    if (analyze)
        PassEvent::GainReward(config->ID, GetCurrentLevel(), PassEvent::GainRewardTypeBonus, n, {GetLevelCount()});
    return true;
}

void BattlePassManager::AnaLogUserStatus() {
    if (!_info) return;
    // The three mission counts are raised in ClaimMission, so they tell how many were claimed, not
    // how many were finished.
    PassEvent::UserStatus(GetBattlePassID(), GetCurrentLevel(), _info->DailyMissionCompleteCount,
                          _info->WeekMissionCompleteCount, _info->SeasonMissionCompleteCount, _info->HasTicket);
}

// --- Developer tools ------------------------------------------------------------------------------

namespace {
// Fills the mission's progress and announces it, but does not claim it, so the normal claim can be
// tried out afterwards.
void CompleteDebug(std::vector<MissionInfo>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    auto& mission = list[static_cast<std::size_t>(index)];
    mission.Count = mission.MaxCount;
    core::EventManager::Send(core::BattlePassMissionProgressChangeEvent{});
}
}  // namespace

void BattlePassManager::CompleteDailyMissionDebug(int index) {
    if (_info) CompleteDebug(_info->DailyMissions, index);
}
void BattlePassManager::CompleteWeekMissionDebug(int index) {
    if (_info) CompleteDebug(_info->WeekMissions, index);
}
void BattlePassManager::CompleteSeasonMissionDebug(int index) {
    if (_info) CompleteDebug(_info->SeasonMissions, index);
}
void BattlePassManager::AddPointDebug(int value) {
    // Takes the same way as earned points, with the event and a report whose reason is "debug".
    AddPoint(value, "debug", "");
}
void BattlePassManager::ActiveTicketDebug() {
    ActiveTicket();
}
void BattlePassManager::DeActiveTicketDebug() {
    // Changes only the flag: no event is sent, and pass rewards already claimed stay marked.
    if (_info) _info->HasTicket = false;
}

}  // namespace torv::live_events
