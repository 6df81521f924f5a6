/*
 * Turns a new player's early progress and spending into one conversion value and reports it
 * whenever it rises. ConversionStart registers with the helper and sends the first value; after
 * that, fog unlock events lead through OnUnlockFogChunk to UpdateConversionValue. The last value
 * sent is kept in the player's save.
 */
#include "sdk/events/conversion_schema.h"

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "sdk/statistics/analyzer_td_property.h"

namespace torv::sdk {

namespace {

/// The dollars the player has paid so far, as the purchase records keep them.
double PaidDollars() {
    // Without a player the amount counts as 0.
    const save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo();
    return player ? player->Behavior.PurchaseData.GetTotalChargeInUSD() : 0.0;
}

}  // namespace

void ConversionSchema::RegisterEvents() {
    core::EventManager::Register(&OnUnlockFogChunk);
}

void ConversionSchema::UnRegisterEvents() {
    core::EventManager::UnRegister(&OnUnlockFogChunk);
}

bool ConversionSchema::IsInConversionTimeAndNewUser() {
    return core::UserTimeStamp::getUserDayCount() <= 0 && core::UserTimeStamp::getFromVersion().empty();
}

int ConversionSchema::GetFogTierIndex(int fogIndex) {
    // Searches from the highest tier down, so the thresholds must be in ascending order. An index
    // below the first threshold also gives tier 0.
    for (int i = kFogTierCount - 1; i >= 0; --i)
        if (fogIndex >= FogTiers[i]) return i;
    return 0;
}

int ConversionSchema::GetPayTierIndex(double payAmount) {
    for (int i = kPayTierCount - 1; i >= 0; --i)
        if (payAmount >= PayTiers[i]) return i;
    return 0;
}

int ConversionSchema::EvaluateConversionValue(double payAmount, int fogIndex) {
    // Each pair of tiers gets its own number, starting at 1: fog tier 2 with pay tier 0 gives 3,
    // and each pay tier above adds kFogTierCount.
    return 1 + GetFogTierIndex(fogIndex) + kFogTierCount * GetPayTierIndex(payAmount);
}

void ConversionSchema::UpdateConversionValue(double payAmount, int fogIndex) {
    if (save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo())
        UpdateConversionValue(player->ConversionInfo, payAmount, fogIndex);
}

void ConversionSchema::UpdateConversionValue(save::ConversionInfo& info, double payAmount, int fogIndex) {
    if (!IsInConversionTimeAndNewUser()) return;
    const int value = EvaluateConversionValue(payAmount, fogIndex);
    // The value only ever rises; an equal or lower one is neither saved nor sent.
    if (info.Value >= value) return;
    info.Value = value;
    info.UnlockedMaxFogIndex = fogIndex;
    ConversionSchemaHelper::Send(value);
    AnalyzerTD::UserProperty::ConversionValue(value);
}

void ConversionSchema::OnUnlockFogChunk(const core::UnlockFogChunkBeginEvent& evt) {
    // Chunks listed as paid do not count as fog progress.
    if (design_data::Configure::World::FogPaidInfo.contains(evt.Id)) return;
    UpdateConversionValue(PaidDollars(), evt.Id);
}

void ConversionSchema::ConversionStart() {
    if (!IsInConversionTimeAndNewUser()) return;
    ConversionSchemaHelper::Register();
    UpdateConversionValue(0, 0);
}

}  // namespace torv::sdk
