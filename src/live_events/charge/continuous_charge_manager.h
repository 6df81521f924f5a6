#pragma once
/// The continuous bundle: a chain of bundles, each bought once and paying three day rewards, the
/// first at once and each next one after the 08:00 UTC that follows the claim before it. When a
/// bundle is finished, the next row of the chain comes after its `NeedDay` whole days. Device
/// clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "design_data/tables/config_values.h"
#include "engine/scene/ref.h"

namespace torv::core {
class IAPPurchasesEvent;
class FeatureOpenEvent;
}  // namespace torv::core

namespace torv::live_events {

class ContinuousChargeInfo;

class ContinuousChargeManager : public Object {
public:
    /// A day reward's state.
    enum DayState : int { Claimed = 0, Claimable = 1, Waiting = 2 };
    /// Before the dialog opens when the feature opens in the camp.
    static constexpr float kOpenDelaySeconds = 0.7f;

    static ContinuousChargeManager& Instance() {
        static ContinuousChargeManager instance;
        return instance;
    }

    /// Takes the player's record and listens for purchases and opened features.
    void Startup();
    /// Makes the next bundle of the chain current once its wait after the finished one is over.
    void OnTick();
    void Shutdown();

    /// The current bundle's charge id, or -1 without a row.
    int GetBundleChargeId() const;
    /// Its entry shows: the feature is open and the current bundle is not finished.
    bool IsBundleEntryShow() const;
    /// 1 when a bought bundle has a day reward to claim now, else 0.
    int IsBundleRedDotShow() const;
    bool IsThisBundleBought() const;
    /// The day's state; `timeStamp` is the seconds until a waiting day opens (negative once it
    /// passed), or -1 when no timer runs for the day.
    DayState GetDayRewardState(int index, std::int64_t& timeStamp) const;
    int GetStateCount(DayState state) const;
    /// Claims a claimable day: its rewards go to the camp as one orb.
    void ClaimReward(int index);
    std::vector<design_data::ConfigIdCount> GetRewardByIndex(int index) const;
    /// The localised name of the bundle's charge, or empty.
    std::string GetBundleTitle() const;
    /// Drops the dialog that an opening of the feature has asked for and that has not shown yet:
    /// the developer's opening of every gate at once brings no offer.
    void CancelOpeningDialog();

private:
    void TryGenerateNextBundle();
    void OnIAPPurchasesEvent(const core::IAPPurchasesEvent& e);
    void OnFeatureOpenEvent(const core::FeatureOpenEvent& e);

    ContinuousChargeInfo* _info = nullptr;
    core::Subscriptions _subscriptions;
    /// Owns the wait before the dialog opens.
    std::unique_ptr<Object> _opening;
};

}  // namespace torv::live_events
