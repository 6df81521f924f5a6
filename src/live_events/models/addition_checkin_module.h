#pragma once
/// Extra check-in tracks that the daily check-in holds beside its main one. The one kind, the
/// newbie track, is a fixed run of steps: each opens a set number of game days after the previous
/// one was claimed, at a set UTC hour, and pays up to two rewards.
#include <cstdint>
#include <vector>

#include "save/records/service_records.h"

namespace torv::design_data {
struct ConfAdditionCheckinConfigure;
}

namespace torv::live_events {

using AdditionCheckinModuleType = save::CheckinAdditionArchiveInfo::AdditionCheckinModuleType;

class IAdditionCheckinModule {
public:
    virtual ~IAdditionCheckinModule() = default;
    virtual int ConfigID() const = 0;
    virtual AdditionCheckinModuleType Type() const = 0;
    virtual bool IsAbleCheckin(std::int64_t nowTime) const = 0;
    /// The track still has steps to claim.
    virtual bool IsValid() const = 0;
};

class BaseAdditionCheckinModule : public IAdditionCheckinModule {
public:
    /// Claims the current step; true when it was paid.
    virtual bool DoCheckIn(std::int64_t nowTime) = 0;
    virtual save::CheckinAdditionArchiveInfo ToArchiveInfo() const = 0;
};

class SequenceAssignTimeAdditionModule final : public BaseAdditionCheckinModule {
public:
    static constexpr std::string_view kLimiter = "SequenceAssignTime";
    static constexpr std::string_view kOrbName = "Element_LootOrb_DailyBonus";

    struct RewardItem {
        /// Game days between the previous claim and this step.
        int IntervalDay = 0;
        /// An id of 0 or less leaves the slot empty.
        int RewardId1 = 0, RewardCount1 = 0, RewardId2 = 0, RewardCount2 = 0;
    };

    /// A new track, made at server time `nowTime`.
    SequenceAssignTimeAdditionModule(const design_data::ConfAdditionCheckinConfigure& cfg, std::int64_t nowTime);
    /// A track rebuilt from its record over its configuration row.
    SequenceAssignTimeAdditionModule(const design_data::ConfAdditionCheckinConfigure& cfg,
                                     const save::CheckinAdditionArchiveInfo::SequenceAssignTimeAdditionInfo& info);

    int ConfigID() const override { return _configId; }
    AdditionCheckinModuleType Type() const override { return AdditionCheckinModuleType::SequenceAssignTime; }
    /// False until the server's clock has arrived: the device's uptime stands in for it until then.
    bool IsAbleCheckin(std::int64_t nowTime) const override;
    bool IsValid() const override { return _isValid; }
    bool DoCheckIn(std::int64_t nowTime) override;
    save::CheckinAdditionArchiveInfo ToArchiveInfo() const override;

    /// Moves to the next step, which opens `IntervalDay` day turns after `nowTime`.
    void Next(std::int64_t nowTime);
    std::int64_t NextAbleCheckinTime() const { return _nextAbleCheckinTime; }
    const std::vector<RewardItem>& Rewards() const { return _rewards; }
    /// The step to claim next; the number of steps once all are claimed.
    int CheckingIndex() const { return _checkingIndex; }

private:
    void BuildSteps(const design_data::ConfAdditionCheckinConfigure& cfg);

    std::int64_t _nextAbleCheckinTime = 0;
    std::vector<RewardItem> _rewards;
    int _activeHour = 0;
    int _checkingIndex = -1;
    bool _isValid = true;
    int _configId = 0;
};

}  // namespace torv::live_events
