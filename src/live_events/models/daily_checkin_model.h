#pragma once
/// The daily check-in: its main track and the additions that come with it. The main track runs
/// two reward lines that advance together once per game day (from 08:00 UTC) on the server clock:
/// seven consecutive days, which start over after a missed day, and a count of days checked in,
/// whose thresholds pay as they are reached.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "live_events/models/addition_checkin_module.h"
#include "live_events/models/model_manager.h"

namespace torv::design_data {
struct ConfDailyBonusWeekReward;
struct ConfDailyBonusMonthReward;
}  // namespace torv::design_data

namespace torv::live_events {

enum class DailyCheckinAbleState : int { Enabled = 0, TimeHasNotComing = 1, ServerTimeNotGot = 2 };

struct CeaselessRewardItem {
    int Id = 0;
    int Count = 0;
};

struct AccumulateRewardItem {
    /// The count of days checked in at which it pays.
    int Day = 0;
    int Id = 0;
    int Count = 0;
};

class IDailyCheckinModel {
public:
    virtual ~IDailyCheckinModel() = default;
    virtual const std::vector<CeaselessRewardItem>& CeaselessRewards() const = 0;
    /// The last day paid of the seven, -1 for none.
    virtual int CeaselessRewardIndex() const = 0;
    virtual const std::vector<AccumulateRewardItem>& AccumulateRewards() const = 0;
    virtual int AccumulateRewardIndex() const = 0;
    virtual int AccumulateDayCount() const = 0;
    /// A check-in on the next frame, when one is open now.
    virtual void RequestCheckin() = 0;
    virtual DailyCheckinAbleState GetCheckinAbleState() const = 0;
    virtual bool IsInvalidRewardGroup() const = 0;
    /// Moves a finished line to its next group.
    virtual void RefreshRewardGroup() = 0;
    /// A check-in of the main track or of an addition is due now.
    virtual bool IsCheckinAbleIncludeAddition() const = 0;
    virtual std::vector<IAdditionCheckinModule*> AdditionCheckinModules() const = 0;
    /// A claim of the module on the next frame; the caller checks the module first.
    virtual void RequestCheckinForAdditionModule(IAdditionCheckinModule* module) = 0;
    /// Once its gate's rule holds, the main track is on for good.
    virtual bool IsMainCheckinEnabled() const = 0;
};

class DailyCheckinModel final : public IModel, public IDailyCheckinModel {
public:
    static constexpr std::int64_t kMissedDaySeconds = 86400;
    static constexpr std::string_view kOrbName = "Element_LootOrb_DailyBonus";
    /// Players installed from this version on start with the newbie track and the main one off.
    static constexpr std::string_view kNewbieFromVersion = "1.8.1";
    static constexpr int kNewbieConfig = 1;

    explicit DailyCheckinModel(bool isMainCheckinEnabled) : _isMainCheckinEnabled(isMainCheckinEnabled) {}

    void Reload() override;
    void Archive() override;
    void Update(float deltaTime) override;
    void Startup() override;
    void Shutdown() override {}

    const std::vector<CeaselessRewardItem>& CeaselessRewards() const override { return _ceaselessRewards; }
    int CeaselessRewardIndex() const override { return _ceaselessRewardIndex; }
    const std::vector<AccumulateRewardItem>& AccumulateRewards() const override { return _accumulateRewards; }
    int AccumulateRewardIndex() const override { return _accumulateRewardIndex; }
    int AccumulateDayCount() const override { return _accumulateDayCount; }
    void RequestCheckin() override;
    DailyCheckinAbleState GetCheckinAbleState() const override;
    bool IsInvalidRewardGroup() const override { return _ceaselessRewardGroupId < 1; }
    void RefreshRewardGroup() override;
    bool IsCheckinAbleIncludeAddition() const override;
    std::vector<IAdditionCheckinModule*> AdditionCheckinModules() const override;
    void RequestCheckinForAdditionModule(IAdditionCheckinModule* module) override;
    bool IsMainCheckinEnabled() const override;

    /// Pays the next day of both lines; `force` skips the check of the state.
    void DoCheckin(bool force);
    void CreateAdditionCheckinModule(int cfgId);
    std::int64_t NextCheckinTime() const { return _nearlyNextCheckinTime; }
    std::int64_t LastCheckinTime() const { return _lastCheckinTime; }
    int CeaselessRewardGroupId() const { return _ceaselessRewardGroupId; }
    int AccumulateRewardGroupId() const { return _accumulateRewardGroupId; }

    /// The first 08:00:00 UTC strictly after `t`.
    static std::int64_t NextCheckinTimeAfter(std::int64_t t);
    static const design_data::ConfDailyBonusWeekReward* NextCeaselessGroup(int curOrder);
    static const design_data::ConfDailyBonusMonthReward* NextAccumulateGroup(int curOrder);

private:
    void ResetCeaselessRewards(const design_data::ConfDailyBonusWeekReward& row, bool resetIndex);
    void ResetAccumulateRewards(const design_data::ConfDailyBonusMonthReward& row, bool resetIndex);
    static bool CheckMainCheckinEnabled();

    std::function<void()> _requestCommand;
    std::int64_t _lastCheckinTime = 0;
    std::int64_t _nearlyNextCheckinTime = 0;
    int _caselessRoundCount = 0;
    int _ceaselessRewardGroupId = 0;
    int _ceaselessRewardGroupOrder = 0;
    int _ceaselessRewardIndex = -1;
    std::vector<CeaselessRewardItem> _ceaselessRewards;
    int _accumulateRoundCount = 0;
    int _accumulateRewardGroupId = 0;
    int _accumulateRewardGroupOrder = 0;
    int _accumulateDayCount = 0;
    int _accumulateRewardIndex = -1;
    std::vector<AccumulateRewardItem> _accumulateRewards;
    std::vector<std::unique_ptr<BaseAdditionCheckinModule>> _additionCheckinModules;
    bool _newPlayerCheckinOpened = false;
    mutable bool _isMainCheckinEnabled;
};

}  // namespace torv::live_events
