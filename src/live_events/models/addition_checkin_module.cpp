/*
 * Runs a one-way sequence of check-in steps built from a configuration row. A new track starts
 * before its first step and calls Next to open it, while a restored one rebuilds the steps from
 * the row and takes its position and opening time from the save. DoCheckIn pays the current step
 * and then calls Next, which works out when the following step opens or ends the track.
 */
#include "live_events/models/addition_checkin_module.h"

#include <array>

#include "core/host/server_time_manager.h"
#include "core/util/time_helper.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/log.h"
#include "player/camp/home_manager.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::live_events {

namespace {
constexpr std::array kOrbSfx{world::LootOrbSfxEnum::EffOrbBeam};
}

SequenceAssignTimeAdditionModule::SequenceAssignTimeAdditionModule(const design_data::ConfAdditionCheckinConfigure& cfg,
                                                                   std::int64_t nowTime) {
    BuildSteps(cfg);
    // Next raises the index before using it, so starting from -1 lands on step 0.
    _checkingIndex = -1;
    _isValid = true;
    Next(nowTime);
}

SequenceAssignTimeAdditionModule::SequenceAssignTimeAdditionModule(
    const design_data::ConfAdditionCheckinConfigure& cfg,
    const save::CheckinAdditionArchiveInfo::SequenceAssignTimeAdditionInfo& info) {
    BuildSteps(cfg);
    _checkingIndex = info.CheckingIndex;
    _nextAbleCheckinTime = info.NextAbleCheckinTime;
    _isValid = true;
}

void SequenceAssignTimeAdditionModule::BuildSteps(const design_data::ConfAdditionCheckinConfigure& cfg) {
    _configId = cfg.ID;
    const auto& params = cfg.LimiterParams;
    _activeHour = params.empty() ? 0 : params.front();
    const int steps = params.empty() ? 0 : static_cast<int>(params.size()) - 1;
    // A reward list shorter than the steps, or an empty entry in it, gives a default item instead
    // of a read past the end.
    auto reward = [](const auto& list, int i) {
        return i < static_cast<int>(list.size()) && list[static_cast<std::size_t>(i)]
                   ? *list[static_cast<std::size_t>(i)]
                   : design_data::ConfigIdCount{};
    };
    // The first parameter is the hour and the rest are day numbers, turned here into gaps counted
    // from day 1. For example, {8, 1, 2, 4} gives hour 8 and gaps of 0, 1 and 2 days.
    for (int i = 0; i < steps; ++i) {
        const int previous = i == 0 ? 1 : params[static_cast<std::size_t>(i)];
        const auto first = reward(cfg.RewardInfo1, i);
        const auto second = reward(cfg.RewardInfo2, i);
        _rewards.push_back(RewardItem{params[static_cast<std::size_t>(i) + 1] - previous, first.Id, first.Count,
                                      second.Id, second.Count});
    }
}

void SequenceAssignTimeAdditionModule::Next(std::int64_t nowTime) {
    if (!_isValid) return;
    _nextAbleCheckinTime = nowTime;
    ++_checkingIndex;
    if (_checkingIndex < static_cast<int>(_rewards.size())) {
        // Each turn goes to the next occurrence of the hour, not 24 hours on: with hour 8 and a
        // gap of 1, a claim at 07:00 UTC opens the next step at 08:00 the same day. A gap of 0
        // opens it at once.
        for (int d = 0; d < _rewards[static_cast<std::size_t>(_checkingIndex)].IntervalDay; ++d)
            _nextAbleCheckinTime = core::TimeHelper::GetNextUtcNTimeStamp(_nextAbleCheckinTime, _activeHour);
        return;
    }
    _isValid = false;
}

bool SequenceAssignTimeAdditionModule::IsAbleCheckin(std::int64_t nowTime) const {
    return IsValid() && core::ServerTimeManager::IsRequestSuccess() && nowTime >= _nextAbleCheckinTime;
}

bool SequenceAssignTimeAdditionModule::DoCheckIn(std::int64_t nowTime) {
    if (!IsAbleCheckin(nowTime)) {
        Log::Warning("签到失败!{}", _checkingIndex);
        return false;
    }
    const RewardItem& step = _rewards[static_cast<std::size_t>(_checkingIndex)];
    for (const auto& [id, count] : {std::pair{step.RewardId1, step.RewardCount1}, {step.RewardId2, step.RewardCount2}})
        if (id > 0)
            player::HomeManager::PushOrb(id, count, kOrbName, world::ItemFrom::DailyCheckin, "Addition", true, kOrbSfx);
    // Next has to follow the payment because it moves the index, so the line logged below carries
    // the new index.
    Next(nowTime);
    Log::Warning("签到完成!{}", _checkingIndex);
    return true;
}

save::CheckinAdditionArchiveInfo SequenceAssignTimeAdditionModule::ToArchiveInfo() const {
    save::CheckinAdditionArchiveInfo info;
    info.Type = AdditionCheckinModuleType::SequenceAssignTime;
    auto content = std::make_shared<save::CheckinAdditionArchiveInfo::SequenceAssignTimeAdditionInfo>();
    content->CfgID = _configId;
    content->CheckingIndex = _checkingIndex;
    content->NextAbleCheckinTime = _nextAbleCheckinTime;
    info.Content = std::move(content);
    return info;
}

}  // namespace torv::live_events
