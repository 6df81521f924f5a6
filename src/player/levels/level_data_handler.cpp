/*
 * Applies the outcome of a level to the player's saved data and handles the gems and rewards
 * around it. A pass unlocks further levels, is written to the level's record, drops the saved
 * world and is then announced; a failure changes the record and drops the saved world without an
 * announcement. After a normal win the offer is built from the level table and the loaded world.
 * Its core, free and pay lists follow table order on a first win and are drawn by weight later, so
 * the pass must be recorded before the offer is asked for.
 */
#include "player/levels/level_data_handler.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_manager.h"
#include "player/levels/level_progress_store.h"
#include "player/missions/mission_data_handler.h"
#include "player/player_manager.h"
#include "save/records/level_records.h"
#include "save/records/record_enums.h"
#include "sdk/events/analyzer.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/query/world_helper.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"
#include "world/talent/talent_helper.h"

namespace torv::player {
namespace {

using design_data::ConfigProbCount;
using Item = LevelRewardItemData;
using core::CurrencyType;

// The seconds that an ad or a purchase adds and the price of power are both read from this one
// row.
constexpr int kRuleRow = 1;
/// `UserPowerRestore`'s entry with the gem price of one power point.
constexpr std::size_t kPowerPriceEntry = 1;
constexpr world::LootOrbSfxEnum kRewardOrbSfx[] = {world::LootOrbSfxEnum::EffOrbBeam,
                                                   world::LootOrbSfxEnum::EffectCommonLevelRewardParticle};

// Keeps the table's order, which matters because a first win takes entries from the front. A list
// whose entries are all unset comes out empty, and the callers treat that as no reward.
template <class T>
std::vector<T> Present(const std::vector<std::optional<T>>& list) {
    std::vector<T> out;
    for (const auto& entry : list)
        if (entry) out.push_back(*entry);
    return out;
}

/// The offer is made after the pass was recorded: a first win has exactly one pass.
bool IsFirstWin(int levelId) {
    return LevelManager::GetLevelPassCount(levelId) == 1;
}

// Without the rule row the answer is 0 seconds, so the clock gains nothing.
int LevelAddTime() {
    const auto* rule = design_data::ConfRuleParameter::Get(kRuleRow);
    return rule ? rule->LevelAddTime : 0;
}

/// The first `count` entries in table order on a first win, else `count` drawn by weight.
std::vector<ConfigProbCount> Draw(const std::vector<ConfigProbCount>& list, int count, bool firstWin) {
    if (list.empty() || count < 1) return {};
    // A count above the list's size is cut down to it: 5 wanted from 3 entries gives those 3, and
    // the end iterator never runs past the list.
    if (firstWin) return {list.begin(), list.begin() + std::min<std::ptrdiff_t>(count, std::ssize(list))};
    return design_data::ConfigUtil::GetProbItemArrayNoRepeat(list, count);
}

// Sends statistics and takes no gems itself. `after` comes before `before`, and with `cost` they
// are three plain ints, so a swapped pair would still compile.
void ReportGemCost(int cost, int after, int before, std::string_view reason, const std::vector<std::string>& details) {
    sdk::AnalyzerTD::Event::DiamondCost(cost, after, before, std::string(reason), details);
}

}  // namespace

bool LevelDataHandler::IsLevelUnlocked(int levelId) {
    const auto& unlocked = LevelManager::Info().UnlockedLevelIds;
    return std::find(unlocked.begin(), unlocked.end(), levelId) != unlocked.end();
}

// Adds the ids in the row's `Unlock` to the saved list, which stays free of duplicates. With
// `Unlock` {12, 0, 13} and 12 already open, 13 alone is added. Winning the same level again
// therefore changes nothing here.
void LevelDataHandler::UnlockNewLevelFrom(int levelId) {
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row || row->Unlock.empty()) return;
    auto& unlocked = LevelManager::Info().UnlockedLevelIds;
    bool added = false;
    for (const int id : row->Unlock) {
        if (id <= 0 || std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) continue;
        unlocked.push_back(id);
        added = true;
    }
    // A replay that opens nothing stops here, so the level map is not told to present a next level
    // again.
    if (!added) return;
    sdk::AnalyzerTD::SuperProperty::UpdateMaxLevel();
    // A row without a next level leaves both map values as they were, even though levels were
    // unlocked.
    if (row->NextID > 0) {
        LevelManager::ShowNextLevelId = row->NextID;
        LevelManager::IsLevelMapNeedShowNext = true;
    }
}

// The order matters to listeners: when the complete event goes out, the unlocks and the pass are
// recorded and the saved world is gone from the progress. `DropLevelProgress` keeps that world's
// record alive if the level is still running on it.
void LevelDataHandler::PassNormalLevel(int levelId) {
    UnlockNewLevelFrom(levelId);
    LevelManager::OnCommonLevelPass(levelId);
    DropLevelProgress(levelId);
    core::EventManager::Send(core::LevelCompleteEvent(levelId));
    MissionDataHandler::CountLevelWonForCamp(levelId);
    sdk::Analyzer::Aeo::PassLevel(levelId);
}

// The same steps as a normal pass; the difference is the call that records it, which has its own
// star and record handling.
void LevelDataHandler::PassChallengeLevel(int levelId) {
    UnlockNewLevelFrom(levelId);
    LevelManager::OnChallengeLevelPass(levelId);
    DropLevelProgress(levelId);
    core::EventManager::Send(core::LevelCompleteEvent(levelId));
    MissionDataHandler::CountLevelWonForCamp(levelId);
    sdk::Analyzer::Aeo::PassLevel(levelId);
}

// A level without a record still loses its saved world, so the next entry starts afresh.
void LevelDataHandler::FailCommonLevel(int levelId) {
    if (auto* record = LevelManager::GetMapItemInfoByLevelId(levelId)) record->ResetLevel();
    DropLevelProgress(levelId);
}

void LevelDataHandler::FailChallengeLevel(int levelId) {
    if (auto* record = LevelManager::GetMapItemInfoByLevelId(levelId)) record->OnChallengeLevelFail();
    DropLevelProgress(levelId);
}

bool LevelDataHandler::HandleLevelSubMissionComplete(int levelId, int missionIndex) {
    auto* record = LevelManager::GetMapItemInfoByLevelId(levelId);
    // The check makes a repeated completion of the same mission harmless: its second report does
    // not reach the record.
    if (record && !record->IsMissionCompleted(missionIndex)) record->CompleteMission(missionIndex);
    return false;
}

// Watched ads and gem purchases are counted separately in the record. A missing record skips the
// count, but the time is still given. The event follows `AddTime`, so listeners already see the
// longer clock.
void LevelDataHandler::AddChallengeTimeFromAd(ChallengeLevel& level) {
    if (auto* record = LevelManager::GetMapItemInfoByLevelId(level.LevelId())) record->AddAdTimeCount();
    level.AddTime(LevelAddTime());
    core::EventManager::Send(core::ChallengeAddTimeEvent());
}

// Pays first, then adds the time. When the gems are short it returns before anything has changed.
bool LevelDataHandler::BuyChallengeTime(ChallengeLevel& level, int gemPrice) {
    const int before = PlayerManager::GetCurrency(CurrencyType::Gem);
    if (before < gemPrice) return false;
    // A price of 0 gives the time without a payment, a statistic or a step of the purchase count.
    if (gemPrice > 0) {
        PlayerManager::CostCurrency(CurrencyType::Gem, gemPrice, true);
        const int after = PlayerManager::GetCurrency(CurrencyType::Gem);
        ReportGemCost(gemPrice, after, before, "level_time", {std::to_string(level.LevelId())});
        // The amount reported is the measured change in the balance, not the asked price.
        sdk::CommonEvent::PropResource::Use(level.LevelId(), CurrencySourceType::Use_BuyChallengeTime,
                                            CurrencyType::Gem, before - after, after);
        if (auto* record = LevelManager::GetMapItemInfoByLevelId(level.LevelId())) record->AddBuyTimeCount();
    }
    level.AddTime(LevelAddTime());
    core::EventManager::Send(core::ChallengeAddTimeEvent());
    return true;
}

// Sells the whole gap up to the limit, not a chosen amount. With a limit of 30, power at 18 and 5
// gems a point, 12 points are missing and the price is 60.
bool LevelDataHandler::BuyUserPowersByGem() {
    const int missing = world::TalentHelper::CalculateUserPowerLimit() - HomeManager::GetUserPower();
    // Power can stand at or above the limit, which would make the price zero or negative; both
    // cases end here.
    if (missing <= 0) return false;
    const auto* rule = design_data::ConfRuleParameter::Get(kRuleRow);
    const int unitPrice =
        rule && rule->UserPowerRestore.size() > kPowerPriceEntry ? rule->UserPowerRestore[kPowerPriceEntry] : 0;
    const int price = missing * unitPrice;
    const int before = PlayerManager::GetCurrency(CurrencyType::Gem);
    if (before < price) return false;
    PlayerManager::CostCurrency(CurrencyType::Gem, price, true);
    const int after = PlayerManager::GetCurrency(CurrencyType::Gem);
    ReportGemCost(price, after, before, "restore_power", {std::to_string(missing)});
    sdk::CommonEvent::PropResource::Use(missing, CurrencySourceType::Use_BuyPower, CurrencyType::Gem, before - after,
                                        after);
    HomeManager::AddUserPower(missing);
    return true;
}

// Joins the four parts in a fixed order: box, core, free, pay. A part that has nothing to offer
// adds nothing, so the length of the result varies.
std::vector<LevelRewardItemData> LevelDataHandler::GetRandomCommonLevelRewards(int levelId) {
    std::vector<Item> offer = GetBoxReward(levelId);
    for (auto* part : {&GetCoreReward, &GetFreeReward, &GetPayReward}) {
        std::vector<Item> items = part(levelId);
        offer.insert(offer.end(), items.begin(), items.end());
    }
    return offer;
}

std::vector<LevelRewardItemData> LevelDataHandler::GetBoxReward(int levelId) {
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row) return {};
    const auto boxes = Present(row->CommonBoxRewardProb);
    if (boxes.empty()) return {};
    const int boxId = design_data::ConfigUtil::GetIdCount(boxes).Id;
    int cost = 0;
    // The box costs gems when the chest slots are full and is free otherwise.
    // `ClaimCommonLevelRewards` relies on this cost to tell the two cases apart.
    if (LevelChestDataHandler::IsFull())
        if (const auto* box = design_data::ConfRuleLevelBox::Get(boxId)) cost = box->UnlockPrice;
    return {Item(Item::Type::LevelChest, boxId, 1, cost)};
}

std::vector<LevelRewardItemData> LevelDataHandler::GetCoreReward(int levelId) {
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row) return {};
    const auto core = Present(row->CoreReward);
    if (core.empty()) return {};
    // A first win offers the first entry as it stands; only a weighted draw of id 0 means none.
    const bool firstWin = IsFirstWin(levelId);
    const ConfigProbCount& entry = firstWin ? core.front() : design_data::ConfigUtil::GetProbItem(core);
    if (!firstWin && entry.Id == 0) return {};
    return {Item(Item::Type::CoreItem, entry.Id, entry.Count, GetItemPrice(entry.Id, entry.Count))};
}

// The two lists are drawn separately, each with its own count, so an id that stands in both can be
// offered twice.
std::vector<LevelRewardItemData> LevelDataHandler::GetFreeReward(int levelId) {
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row) return {};
    const bool firstWin = IsFirstWin(levelId);
    std::vector<Item> items;
    for (const auto& [list, count] :
         {std::pair{&row->FreeReward1, row->FreeRewardNum1}, std::pair{&row->FreeReward2, row->FreeRewardNum2}})
        for (const auto& entry : Draw(Present(*list), count, firstWin))
            items.emplace_back(Item::Type::NormalFree, entry.Id, entry.Count, 0);
    return items;
}

// Combines entries of the table's pay list with priced elements that stand in the loaded world. It
// has to run while the level's world is still loaded, or the second group is left out.
std::vector<LevelRewardItemData> LevelDataHandler::GetPayReward(int levelId) {
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row) return {};
    std::vector<Item> items;
    for (const auto& entry : Draw(Present(row->CommonPayReward), row->CommonPayRewardNum, IsFirstWin(levelId)))
        items.emplace_back(Item::Type::NormalPay, entry.Id, entry.Count, GetItemPrice(entry.Id, entry.Count));

    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    if (row->LandPayRewardNum > 0 && loaded && loaded->GetElementLayer()) {
        const auto priced = loaded->GetElementLayer()->Matcher().WithGemPrice(false);
        // Never asks for more picks than there are priced elements; with none, the loop does not
        // run and no index is drawn.
        const int picks = std::min(static_cast<int>(priced.size()), row->LandPayRewardNum);
        int previous = -1;
        for (int i = 0; i < picks; ++i) {
            // The upper bound is the list's size, so it has to be exclusive for the result to be a
            // valid index. A draw equal to the previous one is repeated, which keeps neighbours
            // apart but lets an element return later, as in 0, 1, 0. The size check stops a list
            // of one from looping forever.
            int at = Random::Range(0, static_cast<int>(priced.size()));
            while (priced.size() > 1 && at == previous) at = Random::Range(0, static_cast<int>(priced.size()));
            previous = at;
            const auto& element = priced[static_cast<std::size_t>(at)];
            const auto* elementRow = design_data::ConfElement::Get(element->ElementID);
            items.emplace_back(Item::Type::NormalPay, element->ElementID, 1, elementRow ? elementRow->GemPurchase : 0);
        }
    }
    // Cheapest first, with table entries and world elements mixed. `std::sort` is not stable, so
    // items of equal price have no fixed order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.cost < b.cost; });
    return items;
}

// NPCs have their own price; a box is priced by the element it holds, and other ids as elements.
// Three pieces at 20 gems cost 60. An id whose row is missing costs 0.
int LevelDataHandler::GetItemPrice(int id, int count) {
    if (world::WorldHelper::IsNpc(id)) {
        const auto* npc = design_data::ConfNpc::Get(id);
        return npc ? count * npc->GemPurchase : 0;
    }
    int elementId = id;
    if (world::WorldHelper::IsBox(id)) {
        const auto* box = design_data::ConfElementBox::Get(id);
        elementId = box ? box->ElementID : 0;
    }
    const auto* element = design_data::ConfElement::Get(elementId);
    return element ? count * element->GemPurchase : 0;
}

// Splits the choice into what is granted and what is paid. Items at 30 and 0 gems with a box at 50
// give a `total` of 80 and an `itemsCost` of 30, because the box is reported on its own.
void LevelDataHandler::ClaimCommonLevelRewards(const std::vector<LevelRewardItemData>& chosen, int levelId) {
    const int before = PlayerManager::GetCurrency(CurrencyType::Gem);
    int total = 0;
    int itemsCost = 0;
    std::vector<design_data::ConfigIdCount> granted;
    std::vector<std::string> itemIds;
    for (const Item& item : chosen) {
        if (item.type != Item::Type::LevelChest) {
            granted.push_back({item.id, item.count});
            total += item.cost;
            itemsCost += item.cost;
            itemIds.push_back(std::to_string(item.id));
            continue;
        }
        // A free box went into a chest slot when it was chosen.
        if (item.cost < 1) continue;
        granted.push_back({item.id, item.count});
        total += item.cost;
        // The gems have not been taken yet at this point, so the balance after the box is computed
        // instead of read.
        ReportGemCost(item.cost, before - item.cost, before, "level_box", {std::to_string(item.id)});
    }
    // Everything is charged in one step. A choice of free items skips the payment and its reports
    // but still reaches the orb below.
    if (total > 0) {
        PlayerManager::CostCurrency(CurrencyType::Gem, total, false);
        const int after = PlayerManager::GetCurrency(CurrencyType::Gem);
        ReportGemCost(itemsCost, after, before, "level_reward", itemIds);
        sdk::CommonEvent::PropResource::Use(static_cast<int>(granted.size()),
                                            CurrencySourceType::Use_ClaimCommonLevelRewards, CurrencyType::Gem,
                                            before - after, after);
    }
    // Nothing granted means no orb, as when the choice was empty or held just a free box.
    if (!granted.empty())
        HomeManager::PushOrb(granted, "Element_LootOrb_LevelReward", world::ItemFrom::LevelReward,
                             std::to_string(levelId), true, kRewardOrbSfx);
}

}  // namespace torv::player
