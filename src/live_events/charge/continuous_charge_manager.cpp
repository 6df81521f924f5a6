#include "live_events/charge/continuous_charge_manager.h"

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/input/input_manager.h"
#include "core/util/time_helper.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/scene/ref.h"
#include "engine/task/task.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/records/continuous_charge_info.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/helpers/screen_hold.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::live_events {

namespace {

using design_data::ConfContinuousCharge;

constexpr int kDayResetHour = 8;
constexpr std::string_view kDialog = "ContinuousBundleUI";
constexpr world::LootOrbSfxEnum kOrbSfx[] = {world::LootOrbSfxEnum::EffOrbBeam,
                                             world::LootOrbSfxEnum::EffectEventRewardSpinParticle};

bool IsHeld() {
    return ui::ScreenHold::IsCardShowing() || ui::ScreenHold::IsLessonRunning();
}

/// The dialog comes a moment after the feature opened, with the player's hands held meanwhile.
/// A lesson or a card that has the screen goes first: the offer would lie under the lesson's talk,
/// out of reach, or hide the card.
Task<> OpenDialogAfterDelay() {
    for (;;) {
        while (IsHeld()) co_await NextFrame{};
        {
            const core::InputBlock block{"ContinuousBundleOpen"};
            co_await Seconds{ContinuousChargeManager::kOpenDelaySeconds};
        }
        if (!IsHeld()) break;
    }
    ui::UIQueueHelper::Enqueue(kDialog);
}

}  // namespace

void ContinuousChargeManager::Startup() {
    _info = player::PlayerManager::IsInited() ? &player::PlayerManager::GetInfo().ContinuousChargeInfo : nullptr;
    if (_subscriptions.Active()) return;
    _subscriptions.Add(this, &ContinuousChargeManager::OnIAPPurchasesEvent);
    _subscriptions.Add(this, &ContinuousChargeManager::OnFeatureOpenEvent);
}

void ContinuousChargeManager::Shutdown() {
    _opening.reset();
    _subscriptions.End();
    _info = nullptr;
}

void ContinuousChargeManager::OnTick() {
    if (_info && FeatureOpenManager::IsContinuousBundleOpen() && _info->IsThisBundleFinished()) TryGenerateNextBundle();
}

void ContinuousChargeManager::TryGenerateNextBundle() {
    const int next = _info->ContinuousBundleId + 1;
    const auto* row = ConfContinuousCharge::Get(next);
    if (!row) return;
    const std::int64_t nowMs = core::TimeHelper::CurrentTimeMilliseconds();
    const std::int64_t days = (nowMs - _info->FinishTimeStamp * 1000) / (core::TimeHelper::kSecondsPerDay * 1000);
    if (days < row->NeedDay || !_info->OnGenerateBundle(next)) return;
    core::EventManager::Send(core::GenerateContinuousBundleEvent());
}

int ContinuousChargeManager::GetBundleChargeId() const {
    const auto* row = _info ? ConfContinuousCharge::Get(_info->ContinuousBundleId) : nullptr;
    return row ? row->ChargeBundle : -1;
}

bool ContinuousChargeManager::IsBundleEntryShow() const {
    return _info && FeatureOpenManager::IsContinuousBundleOpen() &&
           ConfContinuousCharge::Get(_info->ContinuousBundleId) && !_info->IsThisBundleFinished();
}

int ContinuousChargeManager::IsBundleRedDotShow() const {
    return IsThisBundleBought() && GetStateCount(Claimable) > 0 ? 1 : 0;
}

bool ContinuousChargeManager::IsThisBundleBought() const {
    return _info && _info->PurchaseTimeStamp > 0;
}

ContinuousChargeManager::DayState ContinuousChargeManager::GetDayRewardState(int index, std::int64_t& timeStamp) const {
    timeStamp = -1;
    if (!IsThisBundleBought()) return Waiting;
    if (index >= 0 && index < ContinuousChargeInfo::kDayCount && _info->IsRewardClaimed[std::size_t(index)])
        return Claimed;
    if (index == 0) return Claimable;
    std::int64_t base = 0;
    if (index == 1)
        base = _info->Claim0TimeStamp;
    else if (index == 2)
        base = _info->Claim1TimeStamp;
    else
        return Waiting;
    if (base <= 0) return Waiting;
    timeStamp = core::TimeHelper::GetNextUtcNTimeStamp(base, kDayResetHour) - core::TimeHelper::CurrentTimeStamp();
    return timeStamp < 0 ? Claimable : Waiting;
}

int ContinuousChargeManager::GetStateCount(DayState state) const {
    int count = 0;
    std::int64_t unused = 0;
    for (int i = 0; i < ContinuousChargeInfo::kDayCount; ++i)
        if (GetDayRewardState(i, unused) == state) ++count;
    return count;
}

void ContinuousChargeManager::ClaimReward(int index) {
    if (!_info || index < 0 || index >= ContinuousChargeInfo::kDayCount) return;
    if (_info->IsRewardClaimed[std::size_t(index)]) return;
    const auto rewards = GetRewardByIndex(index);
    player::HomeManager::PushOrb(rewards, "", world::ItemFrom::Charge, "", true, kOrbSfx);
    _info->OnReceiveReward(index);
    _info->RecordClaimTimeStamp(index);
    core::EventManager::Send(core::ContinuousBundleClaimedRewardEvent());
    sdk::AnalyzerTD::Event::ContinuousBundle(GetBundleChargeId(), GetStateCount(Claimed));
    if (_info->IsThisBundleFinished()) core::EventManager::Send(core::ContinuousBundleFinishedEvent());
}

std::vector<design_data::ConfigIdCount> ContinuousChargeManager::GetRewardByIndex(int index) const {
    const auto* row = _info ? ConfContinuousCharge::Get(_info->ContinuousBundleId) : nullptr;
    if (!row) return {};
    const std::vector<std::optional<design_data::ConfigIdCount>>* list = nullptr;
    if (index == 0) list = &row->Reward1;
    if (index == 1) list = &row->Reward2;
    if (index == 2) list = &row->Reward3;
    std::vector<design_data::ConfigIdCount> rewards;
    if (list)
        for (const auto& pair : *list)
            if (pair) rewards.push_back(*pair);
    return rewards;
}

std::string ContinuousChargeManager::GetBundleTitle() const {
    const auto* charge = design_data::ConfShopCharge::Get(GetBundleChargeId());
    return charge ? design_data::Lang::Get(charge->Name) : std::string();
}

void ContinuousChargeManager::OnIAPPurchasesEvent(const core::IAPPurchasesEvent& e) {
    if (_info && e.Success && e.ChargeID == GetBundleChargeId()) _info->RecordPurchaseTimeStamp();
}

void ContinuousChargeManager::OnFeatureOpenEvent(const core::FeatureOpenEvent& e) {
    if (e.FeatureName != design_data::RuleFeatureName::ContinuousBundle) return;
    if (!FeatureOpenManager::IsContinuousBundleOpen() || !world::WorldHelper::IsCampWorld()) return;
    _opening = std::make_unique<Object>();
    Routines::Start(OpenDialogAfterDelay(), _opening->GetLifeline());
}

void ContinuousChargeManager::CancelOpeningDialog() {
    _opening.reset();
}

}  // namespace torv::live_events
