#pragma once
/// The daily check-in: its main track and the additions that come with it.
#include "live_events/models/model_manager.h"

namespace torv::live_events {

enum class DailyCheckinAbleState : int { Enabled = 0, TimeHasNotComing = 1, ServerTimeNotGot = 2 };

class IDailyCheckinModel {
public:
    virtual ~IDailyCheckinModel() = default;
    virtual DailyCheckinAbleState GetCheckinAbleState() const = 0;
    /// A check-in of the main track or of an addition is due now.
    virtual bool IsCheckinAbleIncludeAddition() const = 0;
};

class DailyCheckinModel final : public IdleModel, public IDailyCheckinModel {
public:
    // TODO(live_events): the check-in's tracks, their records and requests.
    explicit DailyCheckinModel(bool isMainCheckinEnabled) : _isMainCheckinEnabled(isMainCheckinEnabled) {}
    DailyCheckinAbleState GetCheckinAbleState() const override { return DailyCheckinAbleState::TimeHasNotComing; }
    bool IsCheckinAbleIncludeAddition() const override { return false; }
    /// The main track runs beside the additions.
    bool IsMainCheckinEnabled() const { return _isMainCheckinEnabled; }

private:
    bool _isMainCheckinEnabled;
};

}  // namespace torv::live_events
