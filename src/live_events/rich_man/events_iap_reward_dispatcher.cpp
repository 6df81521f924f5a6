/*
 * Turns a bought event charge into its rewards: elements go to the camp as one orb, dice go to the
 * running game. DispatchRewardsIfFromEvents finds the charge's place in the season's group row,
 * has GetBoardGameChargeRewards split the contents, pays both parts and then marks the bundle as
 * bought. The game's own id picks the group row, so a charge of another season matches nothing.
 */
#include "live_events/rich_man/events_iap_reward_dispatcher.h"

#include <array>
#include <string>

#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "live_events/rich_man/monopoly_analyzer.h"
#include "live_events/rich_man/monopoly_model.h"
#include "player/camp/home_manager.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::live_events {

namespace {

using design_data::ConfBoardGameGroup;
using design_data::ConfigIdCount;
using world::LootOrbSfxEnum;

constexpr std::array<LootOrbSfxEnum, 2> kBundleSfx{LootOrbSfxEnum::EffOrbBeam,
                                                   LootOrbSfxEnum::EffectEventRewardSpinParticle};

IMonopolyModel& Model() {
    return *ModelManager::Instance().GetMonopolyModel();
}

/// Which of the group's three bundles the charge is (1 to 3), or 0.
int BundleOf(const ConfBoardGameGroup& group, int chargeId) {
    // Compared in order, so if two columns held the same charge the lower number would win.
    if (chargeId == group.ChargeId1) return 1;
    if (chargeId == group.ChargeId2) return 2;
    if (chargeId == group.ChargeId3) return 3;
    return 0;
}

}  // namespace

// The dice are added before the reports go out. A kind with a count of 0 is not reported.
void EventsIAPRewardDispatcher::PayDice(int normal, int remote, int reasonObject) {
    auto& model = Model();
    model.AddDiceCount(normal, remote);
    if (normal > 0)
        MonopolyAnalyzer::EventAcquireDice(model.GameId(), MonopolyGame::kDiceNormal, normal,
                                           MonopolyAnalyzer::kReasonCharge, reasonObject, model.LapCount());
    if (remote > 0)
        MonopolyAnalyzer::EventAcquireDice(model.GameId(), MonopolyGame::kDiceControl, remote,
                                           MonopolyAnalyzer::kReasonCharge, reasonObject, model.LapCount());
}

void EventsIAPRewardDispatcher::GetBoardGameChargeRewards(int boardGameId, int chargeId,
                                                          std::vector<ConfigIdCount>& rewards, int& normalDice,
                                                          int& specialDice) {
    // The outputs are emptied before any early return, so values left by an earlier call never
    // pass for this bundle's contents.
    rewards.clear();
    normalDice = specialDice = 0;
    const auto* group = ConfBoardGameGroup::Get(boardGameId);
    const int bundle = group ? BundleOf(*group, chargeId) : 0;
    if (bundle == 0) return;
    using Entry = std::optional<ConfigIdCount>;
    // The column order matters: the loops below take places 0 and 1 as element rewards and 2 and 3
    // as dice. The entries are pointers into the table row, and an entry may be empty.
    const std::array<std::array<const Entry*, 4>, 3> columns{{
        {&group->Charge1RewardC1, &group->Charge1RewardC2, &group->Charge1RewardS1, &group->Charge1RewardS2},
        {&group->Charge2RewardC1, &group->Charge2RewardC2, &group->Charge2RewardS1, &group->Charge2RewardS2},
        {&group->Charge3RewardC1, &group->Charge3RewardC2, &group->Charge3RewardS1, &group->Charge3RewardS2},
    }};
    const auto& c = columns[static_cast<std::size_t>(bundle - 1)];
    for (int i = 0; i < 2; ++i)
        if (const Entry& entry = *c[i]) rewards.push_back(*entry);
    // Entries of the same kind add up: id 1 with 3 and id 1 with 2 give 5 normal dice, while id 2
    // with 1 gives one remote die.
    for (int i = 2; i < 4; ++i)
        if (const Entry& entry = *c[i]) (entry->Id == kRemoteDiceId ? specialDice : normalDice) += entry->Count;
}

// A charge outside the special-event class stops here before the model is asked for anything.
void EventsIAPRewardDispatcher::DispatchRewardsIfFromEvents(int chargeId) {
    const auto* charge = design_data::ConfShopCharge::Get(chargeId);
    if (!charge || charge->Classfication != design_data::ChargeClassification::SpecialEvent) return;
    auto& model = Model();
    if (!model.IsGameActive()) return;
    const auto* group = ConfBoardGameGroup::Get(model.GameId());
    const int bundle = group ? BundleOf(*group, chargeId) : 0;
    if (bundle == 0) return;
    std::vector<ConfigIdCount> rewards;
    int normal = 0, remote = 0;
    GetBoardGameChargeRewards(model.GameId(), chargeId, rewards, normal, remote);
    // A bundle of dice alone pushes no orb.
    if (!rewards.empty())
        player::HomeManager::PushOrb(rewards, "", world::ItemFrom::Charge, std::to_string(chargeId), true, kBundleSfx);
    PayDice(normal, remote, chargeId);
    // Bundles 1, 2 and 3 give the bits 1, 2 and 4, so one number can hold all three purchases.
    model.SetGiftFlags(1u << (bundle - 1));
}

}  // namespace torv::live_events
