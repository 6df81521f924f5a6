/*
 * Keeps the state of the daily check-in and pays its rewards. Reload copies the player's record
 * into the fields and rebuilds the reward lists from the tables, and Archive copies the fields
 * back, so the code between them works on the model's own copy. Requests store a single command
 * that the next Update runs. A main check-in goes through DoCheckin, which pays both lines, moves
 * the opening time, asks for a save and sends the update event; additions keep their own schedule
 * and pay themselves. Reload has to follow Startup, which empties the additions that Reload
 * restores.
 */
#include "live_events/models/daily_checkin_model.h"

#include <array>

#include <fmt/format.h>
#include <limits>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/host/server_time_manager.h"
#include "core/util/time_helper.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/table_enums.h"
#include "engine/core/log.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "save/storage/archive_system.h"
#include "save/storage/version_helper.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/fog/fog_layer.h"
#include "world/query/world_helper.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::live_events {

namespace {

using design_data::ConfDailyBonusMonthReward;
using design_data::ConfDailyBonusWeekReward;
using Stat = sdk::AnalyzerTD::Event;

constexpr std::array kOrbSfx{world::LootOrbSfxEnum::None};

std::int64_t Now() {
    return core::ServerTimeManager::TimeStamp();
}

// Null while there is no player. The pointer leads into the player's own data, so what Archive
// writes through it lands there directly.
save::DailyCheckinArchiveInfo* Record() {
    save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo();
    return player ? &player->DailyCheckinInfo : nullptr;
}

/// The first row of the lowest order above `curOrder`, wrapping round to the lowest of all.
template <class Row>
const Row* NextGroup(int curOrder) {
    // With orders 1, 2 and 4, a current order of 2 leads to 4, and 4 finds nothing above it and
    // wraps to 1. The strict comparisons keep the first row among equal orders, so the sequence of
    // rows in the table matters. An empty table gives null, which the callers test for.
    const Row* above = nullptr;
    const Row* lowest = nullptr;
    for (const Row& row : Row::Data) {
        if (row.Order > curOrder && (!above || row.Order < above->Order)) above = &row;
        if (!lowest || row.Order < lowest->Order) lowest = &row;
    }
    return above ? above : lowest;
}

void PushReward(int id, int count, std::string_view detail) {
    player::HomeManager::PushOrb(id, count, DailyCheckinModel::kOrbName, world::ItemFrom::DailyCheckin, detail, false,
                                 kOrbSfx);
}

void RequestSave() {
    if (auto* archive = player::PlayerManager::ArchiveSys()) archive->SaveArchive();
}

}  // namespace

std::int64_t DailyCheckinModel::NextCheckinTimeAfter(std::int64_t t) {
    // A check-in at 07:59 UTC opens the next one a minute later, at 08:00, while one at 08:00
    // sharp opens it a full day later.
    return core::TimeHelper::GetNextUtcNTimeStamp(t, 8);
}

// Passing -1 asks for the lowest order from 0 up, which is how Reload and DoCheckin find a
// starting group when the stored one cannot be used.
const ConfDailyBonusWeekReward* DailyCheckinModel::NextCeaselessGroup(int curOrder) {
    return NextGroup<ConfDailyBonusWeekReward>(curOrder);
}

const ConfDailyBonusMonthReward* DailyCheckinModel::NextAccumulateGroup(int curOrder) {
    return NextGroup<ConfDailyBonusMonthReward>(curOrder);
}

void DailyCheckinModel::Startup() {
    _additionCheckinModules.clear();
}

// Loads the seven days of a group. Reload passes false for `resetIndex` so that the saved progress
// survives; a run that starts again passes true, and -1 then means that no day has been paid.
void DailyCheckinModel::ResetCeaselessRewards(const ConfDailyBonusWeekReward& row, bool resetIndex) {
    _ceaselessRewards = {{row.Reward1, row.Count1}, {row.Reward2, row.Count2}, {row.Reward3, row.Count3},
                         {row.Reward4, row.Count4}, {row.Reward5, row.Count5}, {row.Reward6, row.Count6},
                         {row.Reward7, row.Count7}};
    _ceaselessRewardGroupId = row.ID;
    _ceaselessRewardGroupOrder = row.Order;
    if (resetIndex) _ceaselessRewardIndex = -1;
}

void DailyCheckinModel::ResetAccumulateRewards(const ConfDailyBonusMonthReward& row, bool resetIndex) {
    _accumulateRewards.clear();
    for (std::size_t i = 0; i < row.NeedDay.size(); ++i) {
        // A threshold without a reward still gets an entry, so positions in this list keep
        // matching those in NeedDay and the saved index.
        const auto reward =
            i < row.Reward.size() ? row.Reward[i].value_or(design_data::ConfigIdCount{}) : design_data::ConfigIdCount{};
        _accumulateRewards.push_back({row.NeedDay[i], reward.Id, reward.Count});
    }
    _accumulateRewardGroupId = row.ID;
    _accumulateRewardGroupOrder = row.Order;
    if (resetIndex) _accumulateRewardIndex = -1;
}

void DailyCheckinModel::Reload() {
    // A command queued before the reload would act on state and modules that are about to be
    // replaced.
    _requestCommand = nullptr;
    _additionCheckinModules.clear();
    const save::DailyCheckinArchiveInfo fresh;
    const save::DailyCheckinArchiveInfo* info = Record();
    // Without a player the defaults of a fresh record are read, so the fields below keep nothing
    // from an earlier player.
    if (!info) info = &fresh;
    _isMainCheckinEnabled = info->MainCheckinEnabled;
    _lastCheckinTime = info->LastCheckinTime;
    _caselessRoundCount = info->CaselessRoundCount;
    _ceaselessRewardGroupId = info->ActivatedCeaselessDailyBonusGroupId;
    _accumulateRewardGroupId = info->ActivatedAccumulateDailyBonusGroupId;
    _ceaselessRewardIndex = info->CeaselessDailyBonusAcquiredIndex;
    _accumulateRoundCount = info->AccumulateRoundCount;
    _accumulateRewardIndex = info->AccumulateDailyBonusAcquiredIndex;
    _accumulateDayCount = info->AccumulateDayCount;
    _newPlayerCheckinOpened = info->NewPlayerCheckinOpened;

    for (const auto& record : info->AdditionModuleArchiveInfo) {
        // A record skipped in this loop is gone from the save after the next Archive, which
        // rewrites the list from the modules held here.
        if (record.Type != AdditionCheckinModuleType::SequenceAssignTime) continue;
        const auto* content =
            dynamic_cast<const save::CheckinAdditionArchiveInfo::SequenceAssignTimeAdditionInfo*>(record.Content.get());
        if (!content) continue;
        // A track whose row has left the tables cannot be shown or paid.
        const auto* cfg = design_data::ConfAdditionCheckinConfigure::Get(content->CfgID);
        if (!cfg) continue;
        _additionCheckinModules.push_back(std::make_unique<SequenceAssignTimeAdditionModule>(*cfg, *content));
    }

    // An id below 1, a row that is no longer in the table and a negative order all fall back to a
    // starting group. The record holds the group's id but not its order, so loading the row also
    // restores the order from which the next group is sought.
    const auto* week = ConfDailyBonusWeekReward::Get(_ceaselessRewardGroupId);
    if (_ceaselessRewardGroupId < 1 || !week || week->Order < 0) week = NextCeaselessGroup(-1);
    if (week) ResetCeaselessRewards(*week, false);
    const auto* month = ConfDailyBonusMonthReward::Get(_accumulateRewardGroupId);
    if (_accumulateRewardGroupId < 1 || !month || month->Order < 0) month = NextAccumulateGroup(-1);
    if (month) ResetAccumulateRewards(*month, false);

    // The opening time is derived, not saved. A last check-in of 0 gives 08:00 UTC on 1 January
    // 1970, so a player who has never checked in is due as soon as the server's clock is known.
    _nearlyNextCheckinTime = NextCheckinTimeAfter(_lastCheckinTime);

    // This is decided once per player: the flag is set whatever the version, so an older install
    // does not get the track on a later load. Without a record there is no install version to read
    // and nowhere to keep the flag, so the decision waits.
    if (!_newPlayerCheckinOpened && Record()) {
        const save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo();
        if (save::VersionHelper::VersionCodeToNumber(player->Version.InstallVersion) >=
            save::VersionHelper::VersionCodeToNumber(kNewbieFromVersion)) {
            _isMainCheckinEnabled = false;
            CreateAdditionCheckinModule(kNewbieConfig);
        }
        _newPlayerCheckinOpened = true;
        RequestSave();
    }
}

void DailyCheckinModel::Archive() {
    save::DailyCheckinArchiveInfo* info = Record();
    if (!info) return;
    info->MainCheckinEnabled = _isMainCheckinEnabled;
    info->LastCheckinTime = _lastCheckinTime;
    info->CaselessRoundCount = _caselessRoundCount;
    info->ActivatedCeaselessDailyBonusGroupId = _ceaselessRewardGroupId;
    info->ActivatedAccumulateDailyBonusGroupId = _accumulateRewardGroupId;
    info->CeaselessDailyBonusAcquiredIndex = _ceaselessRewardIndex;
    info->AccumulateRoundCount = _accumulateRoundCount;
    info->AccumulateDailyBonusAcquiredIndex = _accumulateRewardIndex;
    info->AccumulateDayCount = _accumulateDayCount;
    info->NewPlayerCheckinOpened = _newPlayerCheckinOpened;
    info->AdditionModuleArchiveInfo.clear();
    // A finished track is not written, so it disappears with the next Reload. The saved
    // `_newPlayerCheckinOpened` keeps Reload from making the newbie track a second time.
    for (const auto& module : _additionCheckinModules)
        if (module->IsValid()) info->AdditionModuleArchiveInfo.push_back(module->ToArchiveInfo());
}

void DailyCheckinModel::Update(float) {
    // The slot is emptied before the command runs, so a request made while it runs is kept for the
    // next frame.
    if (auto command = std::exchange(_requestCommand, nullptr)) command();
}

void DailyCheckinModel::RequestCheckin() {
    // The state is tested here and again in DoCheckin, because the command runs later than the
    // request.
    if (GetCheckinAbleState() != DailyCheckinAbleState::Enabled) return;
    // There is one slot for the main track and the additions together: a second request before the
    // next Update replaces the first.
    _requestCommand = [this] { DoCheckin(false); };
}

void DailyCheckinModel::RequestCheckinForAdditionModule(IAdditionCheckinModule* module) {
    _requestCommand = [this, module] {
        // The caller's pointer is compared but not dereferenced; the claim goes through the
        // model's own module that matches it. When none matches, or the claim is turned down, no
        // event is sent.
        for (const auto& own : _additionCheckinModules)
            if (own.get() == module && own->DoCheckIn(Now())) {
                core::EventManager::Send(core::DailyCheckinUpdateEvent(false, true));
                return;
            }
    };
}

DailyCheckinAbleState DailyCheckinModel::GetCheckinAbleState() const {
    // Until the server's clock arrives "now" is the device's uptime, which says nothing about the day.
    if (!core::ServerTimeManager::IsRequestSuccess()) return DailyCheckinAbleState::ServerTimeNotGot;
    // The opening second itself already counts as open.
    return Now() < _nearlyNextCheckinTime ? DailyCheckinAbleState::TimeHasNotComing : DailyCheckinAbleState::Enabled;
}

bool DailyCheckinModel::IsCheckinAbleIncludeAddition() const {
    if (IsMainCheckinEnabled() && GetCheckinAbleState() == DailyCheckinAbleState::Enabled) return true;
    const std::int64_t now = Now();
    // Additions are asked even when the main track is off, which is how a player with the newbie
    // track begins.
    for (const auto& module : _additionCheckinModules)
        if (module->IsAbleCheckin(now)) return true;
    return false;
}

std::vector<IAdditionCheckinModule*> DailyCheckinModel::AdditionCheckinModules() const {
    std::vector<IAdditionCheckinModule*> out;
    out.reserve(_additionCheckinModules.size());
    // The pointers are borrowed: the model owns the modules, and Startup and Reload destroy them.
    for (const auto& module : _additionCheckinModules) out.push_back(module.get());
    return out;
}

bool DailyCheckinModel::IsMainCheckinEnabled() const {
    if (_isMainCheckinEnabled) return true;
    // A true answer is kept and later saved by Archive, so the gate is not evaluated again. A
    // false one is worked out anew on each call. The field is mutable so that this const getter
    // can store the result.
    _isMainCheckinEnabled = CheckMainCheckinEnabled();
    return _isMainCheckinEnabled;
}

bool DailyCheckinModel::CheckMainCheckinEnabled() {
    const save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo();
    if (!player) return false;
    // Outside the camp world, or while the camp has no fog layer, the fog count passed to the gate
    // is 0. Since IsMainCheckinEnabled keeps a pass, leaving the camp afterwards does not undo it.
    int fog = 0;
    if (world::WorldHelper::IsCampWorld())
        if (const world::GameWorld* camp = world::WorldManager::GetWorld(); camp && camp->GetFogLayer())
            fog = camp->GetFogLayer()->GetFreeUnlockChunkCount();
    return FeatureOpenManager::IsConditionSatisfied(design_data::RuleFeatureName::DailyBonus,
                                                    player::HomeManager::GetDragonPower(), fog, 0,
                                                    player->Version.GameDay);
}

void DailyCheckinModel::CreateAdditionCheckinModule(int cfgId) {
    const auto* cfg = design_data::ConfAdditionCheckinConfigure::Get(cfgId);
    // An unknown row, or one whose limiter is of another kind, adds no track.
    if (!cfg || cfg->Limiter != SequenceAssignTimeAdditionModule::kLimiter) return;
    _additionCheckinModules.push_back(std::make_unique<SequenceAssignTimeAdditionModule>(*cfg, Now()));
}

void DailyCheckinModel::RefreshRewardGroup() {
    // With seven days, an index of 6 marks the line as finished. The test for an empty list is
    // needed because -1 >= 0 - 1 would otherwise count it as finished too.
    if (!_ceaselessRewards.empty() && _ceaselessRewardIndex >= static_cast<int>(_ceaselessRewards.size()) - 1)
        if (const auto* next = NextCeaselessGroup(_ceaselessRewardGroupOrder)) ResetCeaselessRewards(*next, true);
    if (!_accumulateRewards.empty() && _accumulateRewardIndex >= static_cast<int>(_accumulateRewards.size()) - 1)
        if (const auto* next = NextAccumulateGroup(_accumulateRewardGroupOrder)) ResetAccumulateRewards(*next, true);
}

void DailyCheckinModel::DoCheckin(bool force) {
    if (!force && GetCheckinAbleState() != DailyCheckinAbleState::Enabled) return;
    const std::int64_t now = Now();
    // The run survives for 24 hours after the opening. After a check-in on Monday at 10:00 UTC the
    // next one opens on Tuesday at 08:00, and the run holds up to and including Wednesday at
    // 08:00:00. A first check-in, with a last time of 0, is not a miss.
    const bool missed = _lastCheckinTime != 0 && now - _nearlyNextCheckinTime > kMissedDaySeconds;

    int dayToPay = 0;
    bool refresh = false;
    if (missed) {
        Log::Info("非连续签到");
        // A miss starts the same group again from its first day instead of moving on to the next
        // group; `dayToPay` stays 0.
        const auto* week = ConfDailyBonusWeekReward::Get(_ceaselessRewardGroupId);
        if (!week || week->Order < 0) week = NextCeaselessGroup(-1);
        if (week) ResetCeaselessRewards(*week, true);
        refresh = true;
    } else {
        Log::Info("连续签到");
        // An index of 2 makes entry 3 the one to pay. At 6, the last of seven, the next group is
        // loaded and its entry 0 is paid by this same check-in.
        if (_ceaselessRewardIndex + 1 < static_cast<int>(_ceaselessRewards.size())) {
            dayToPay = _ceaselessRewardIndex + 1;
        } else {
            if (const auto* next = NextCeaselessGroup(_ceaselessRewardGroupOrder)) ResetCeaselessRewards(*next, true);
            refresh = true;
        }
    }
    // With an empty list nothing is paid on this line, yet the check-in still goes on to the other
    // line and the new opening time.
    if (dayToPay < static_cast<int>(_ceaselessRewards.size())) {
        _ceaselessRewardIndex = dayToPay;
        const auto& reward = _ceaselessRewards[static_cast<std::size_t>(dayToPay)];
        PushReward(reward.Id, reward.Count, "Ceaseless");
        Stat::EventDailyCheckinReward(true, fmt::format("{}", reward.Id), reward.Count);
    }

    // Missed days play no part in this line. Once its last threshold has been paid, the check-in
    // belongs to the next group and counts as that group's day 1.
    if (_accumulateRewardIndex + 1 < static_cast<int>(_accumulateRewards.size())) {
        ++_accumulateDayCount;
    } else {
        if (const auto* next = NextAccumulateGroup(_accumulateRewardGroupOrder)) ResetAccumulateRewards(*next, true);
        _accumulateDayCount = 1;
    }
    // At most one threshold pays per check-in. With thresholds of 3 and 7 days, the third check-in
    // pays the first and sets the index to 0, the seventh pays the second, and the eighth starts
    // the next group.
    const int nextThreshold = _accumulateRewardIndex + 1;
    if (nextThreshold < static_cast<int>(_accumulateRewards.size()) &&
        _accumulateDayCount >= _accumulateRewards[static_cast<std::size_t>(nextThreshold)].Day) {
        _accumulateRewardIndex = nextThreshold;
        const auto& reward = _accumulateRewards[static_cast<std::size_t>(nextThreshold)];
        PushReward(reward.Id, reward.Count, "Accumulate");
        Stat::EventDailyCheckinReward(false, fmt::format("{}", reward.Id), reward.Count);
    }
    Log::Info(
        "Checkin Success ! : CeaselessId {} CeaselessIndex: {} AccumulateId: {} AccumulateIndex: {} "
        "AccumulateDayCount: {}",
        _ceaselessRewardGroupId, _ceaselessRewardIndex, _accumulateRewardGroupId, _accumulateRewardIndex,
        _accumulateDayCount);

    _lastCheckinTime = Now();
    // Without this new opening time the state would stay Enabled and the same day could be claimed
    // again.
    _nearlyNextCheckinTime = NextCheckinTimeAfter(_lastCheckinTime);
    // A round is counted when its last entry is paid, not when the next group is loaded: for seven
    // days, 6 + 1 == 7.
    if (_ceaselessRewardIndex + 1 == static_cast<int>(_ceaselessRewards.size())) ++_caselessRoundCount;
    if (_accumulateRewardIndex + 1 == static_cast<int>(_accumulateRewards.size())) ++_accumulateRoundCount;
    Stat::EventDailyCheckin(_accumulateDayCount, _accumulateRoundCount, _ceaselessRewardIndex, _caselessRoundCount,
                            _ceaselessRewardGroupId);
    RequestSave();
    // The event goes out last, so its listeners read the new indices and opening time. `refresh`
    // is true when this check-in started the list of days again.
    core::EventManager::Send(core::DailyCheckinUpdateEvent(refresh, false));
}

}  // namespace torv::live_events
