/*
 * Works on the points activity's part of the player record and turns its rewards into loot orbs.
 * Functions that need the activity fetch the record together with its design row and stop, or
 * answer a default, when either is missing. The point reward takes two calls: ClaimPointReward
 * builds an orb, adds it to the camp's orb list and remembers it in Pending, then ClaimRewardFinal
 * hands that orb to the loaded camp's layer and reports the statistics. Mission and advert rewards
 * are pushed in one call, and a chest is paid for and then placed as a box in the current world.
 */
#include "live_events/activity/activity_data_handler.h"

#include <string>

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "live_events/activity/activity_manager.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/mission_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/orb/loot_orb_data_handler.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/loot_orb_records.h"

namespace torv::live_events {

namespace {

using design_data::ConfEvent;
using design_data::ConfigIdCount;

constexpr world::LootOrbSfxEnum kOrbEffects[] = {world::LootOrbSfxEnum::EffOrbBeam,
                                                 world::LootOrbSfxEnum::EffectEventRewardSpinParticle};
/// How far round the screen centre a free tile is looked for when a chest is placed.
constexpr int kChestSearchRadius = 20;

// What ClaimPointReward leaves for ClaimRewardFinal. It lives in memory and not in the player
// record, so after a restart nothing is pending, although the record's claim flag stays set.
struct Pending {
    // Shared with the camp's orb list. The same pointer identifies the orb when it has to be taken
    // out of that list again.
    std::shared_ptr<world::LootOrbInfo> lastRewardInfo;
    std::vector<int> _rawRewardAnaList;
    std::vector<int> _bonusRewardAnaList;
    int _spinCountToAna = 0;
};

Pending& P() {
    static Pending pending;
    return pending;
}

save::ActivityInfo* Info() {
    save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo();
    return player ? &player->Activity : nullptr;
}

/// The record with its design row, or null when the activity is not valid.
const ConfEvent* Row(save::ActivityInfo*& info) {
    // The caller's pointer is set even when null is returned, for instance for a record whose
    // ActivityId is 0. Test the returned row, not info, before using the record.
    info = Info();
    if (!info || info->ActivityId < 1) return nullptr;
    return ConfEvent::Get(info->ActivityId);
}

/// The stage rewards of stage `stage`: one of each tier below it, as far as the list reaches.
std::vector<ConfigIdCount> StageRewards(const ConfEvent& row, int stage) {
    std::vector<ConfigIdCount> out;
    // The second bound matters when there are more point steps than reward elements: stage 5 with
    // three elements gives elements 0, 1 and 2.
    for (int i = 0; i < stage && i < static_cast<int>(row.RewardElement.size()); ++i)
        out.push_back({row.RewardElement[static_cast<std::size_t>(i)], 1});
    return out;
}

// Writes id and count in turn, so {7,2},{9,1} becomes 7,2,9,1. GetRewardAnaList turns the same
// list into 7,7,9; the two layouts are not interchangeable.
std::vector<int> Flatten(std::span<const ConfigIdCount> items) {
    std::vector<int> out;
    for (const ConfigIdCount& item : items) {
        out.push_back(item.Id);
        out.push_back(item.Count);
    }
    return out;
}

std::vector<ConfigIdCount> Present(const std::vector<std::optional<ConfigIdCount>>& list) {
    std::vector<ConfigIdCount> out;
    for (const auto& item : list)
        if (item) out.push_back(*item);
    return out;
}

}  // namespace

// Each step is the cost of its own stage, not a running total. With steps {10,20,30} and 35
// points, 10 and then 20 are taken off, 5 are left, and the answer is stage 2 with 5 of 30.
int ActivityDataHandler::StageOf(std::span<const int> steps, int point, int& stagePoint, int& stageRequirePoint) {
    stagePoint = point;
    stageRequirePoint = 0;
    int rest = point;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        stageRequirePoint = steps[i];
        // Strictly less, so meeting a step exactly passes it: 10 points over {10,20,30} give stage
        // 1 with 0 of 20.
        if (rest < steps[i]) {
            stagePoint = rest;
            return static_cast<int>(i);
        }
        // The last step is not subtracted, so a finished track still shows its points against the
        // last requirement. Over {10,20,30}, 65 points give stage 3 with 35 of 30.
        if (i + 1 == steps.size()) {
            stagePoint = rest;
            return static_cast<int>(steps.size());
        }
        rest -= steps[i];
    }
    // Reached with an empty step list; stagePoint is then the whole total and the requirement 0.
    return 0;
}

int ActivityDataHandler::GetStageByPoint(int point, int& stagePoint, int& stageRequirePoint) {
    save::ActivityInfo* info = nullptr;
    const ConfEvent* row = Row(info);
    if (!row) {
        stagePoint = stageRequirePoint = 0;
        return 0;
    }
    return StageOf(row->RewardPoint, point, stagePoint, stageRequirePoint);
}

int ActivityDataHandler::GetCurrentStage(int& curStagePoint, int& curStageRequirePoint) {
    return GetStageByPoint(GetPoint(), curStagePoint, curStageRequirePoint);
}

void ActivityDataHandler::AddPoint(int point) {
    save::ActivityInfo* info = nullptr;
    const ConfEvent* row = Row(info);
    if (!row) return;
    int cur = 0, req = 0;
    // The stage is measured on both sides of the change because the record stores just the total.
    // The current-stage outputs are needed by the call but not used here.
    const int before = StageOf(row->RewardPoint, info->Point, cur, req);
    info->Point += point;
    const int after = StageOf(row->RewardPoint, info->Point, cur, req);
    // Sent after the record is updated, so a listener that calls GetPoint reads the new total.
    core::EventManager::Send(core::ActivityPointChangeEvent(point));
    if (before != after) core::EventManager::Send(core::ActivityPointStageChangeEvent{});
}

int ActivityDataHandler::GetPoint() {
    save::ActivityInfo* info = nullptr;
    return Row(info) ? info->Point : 0;
}

int ActivityDataHandler::GetMaxTier() {
    save::ActivityInfo* info = nullptr;
    const ConfEvent* row = Row(info);
    // The index of the last step, not the number of steps: three steps give 2, and a row without
    // steps gives -1, which callers must allow for.
    return row ? static_cast<int>(row->RewardPoint.size()) - 1 : 0;
}

bool ActivityDataHandler::IsAllActivityRewardPointReached() {
    save::ActivityInfo* info = nullptr;
    const ConfEvent* row = Row(info);
    if (!row) return false;
    int cur = 0, req = 0;
    // StageOf returns the number of steps just when the last one is met, so equality means the
    // track is complete.
    return StageOf(row->RewardPoint, info->Point, cur, req) == static_cast<int>(row->RewardPoint.size());
}

bool ActivityDataHandler::IsClaimedPointReward() {
    save::ActivityInfo* info = nullptr;
    return Row(info) ? info->IsClaimedPointReward : true;
}

bool ActivityDataHandler::IsClaimedMissionReward() {
    save::ActivityInfo* info = nullptr;
    return Row(info) ? info->IsClaimedMissionReward : true;
}

bool ActivityDataHandler::IsClaimedAdBundle() {
    save::ActivityInfo* info = nullptr;
    // Unlike the two checks above, this answers false without a valid activity.
    return Row(info) && info->IsClaimedAdBundle;
}

bool ActivityDataHandler::IsPurchasedBundle1() {
    return IsBundleBought(1);
}
bool ActivityDataHandler::IsPurchasedBundle2() {
    return IsBundleBought(2);
}
bool ActivityDataHandler::IsPurchasedBundle3() {
    return IsBundleBought(3);
}

// The flags are set by ActivityManager::OnPurchase. Bundles count from 1, and an index outside 1
// to 3 reads as not bought.
bool ActivityDataHandler::IsBundleBought(int index) {
    save::ActivityInfo* info = nullptr;
    if (!Row(info)) return false;
    switch (index) {
        case 1:
            return info->IsPurchasedBundle1;
        case 2:
            return info->IsPurchasedBundle2;
        case 3:
            return info->IsPurchasedBundle3;
        default:
            return false;
    }
}

void ActivityDataHandler::PushActivityRewardById(int activityId, int currentPoint) {
    const ConfEvent* target = ConfEvent::Get(activityId);
    if (!target) return;
    int cur = 0, req = 0;
    // The steps come from the saved record's activity while the rewards come from activityId's
    // row, so both must be the same activity. SettlePointReward keeps to this by passing the
    // record's own id before the record is reset.
    const int stage = GetStageByPoint(currentPoint, cur, req);
    const std::vector<ConfigIdCount> rewards = StageRewards(*target, stage);
    if (rewards.empty()) return;
    player::HomeManager::PushOrb(rewards, kRewardOrbName, world::ItemFrom::EventReward, std::to_string(activityId),
                                 true, kOrbEffects);
}

// May be called again while the flag is already set, since a respin repeats the claim with another
// bonus. With neither stage rewards nor bonus no orb is built, but the flag, the statistics and
// the event still follow.
void ActivityDataHandler::ClaimPointReward(std::span<const ConfigIdCount> bonusRewards, int spinCount) {
    save::ActivityInfo* info = nullptr;
    const ConfEvent* row = Row(info);
    if (!row) return;
    int cur = 0, req = 0;
    const std::vector<ConfigIdCount> stageRewards =
        StageRewards(*row, StageOf(row->RewardPoint, info->Point, cur, req));
    std::vector<ConfigIdCount> all = stageRewards;
    all.insert(all.end(), bonusRewards.begin(), bonusRewards.end());
    Pending& p = P();
    world::LootOrbLayerInfo& campOrbs = player::HomeManager::GetWorldInfo().LootOrbInfo;
    if (!all.empty()) {
        // The earlier orb is removed from the camp's list before the new one goes in; otherwise a
        // respin would leave both to be collected.
        if (p.lastRewardInfo) campOrbs.RemoveLootOrb(p.lastRewardInfo.get());
        auto orb = std::make_shared<world::LootOrbInfo>();
        // An orb holds single items, so a reward with count 3 becomes three entries. A count of 0
        // adds nothing.
        for (const ConfigIdCount& item : all)
            for (int n = 0; n < item.Count; ++n)
                orb->ItemList.push_back(
                    world::WorldLootOrbDataHandler::CreateItem(item.Id, world::ItemFrom::EventReward, info->ID));
        orb->Position = player::HomeManager::GetLastCampScreenCenterPosition();
        orb->OrbNameKey = kRewardOrbName;
        orb->ToWorldName = std::string(design_data::Configure::Map::CampMapName);
        orb->RandomPosition = true;
        // The quality is worked out from the orb, so this comes after its item list is filled.
        orb->Quality = world::WorldLootOrbDataHandler::GetLootOrbQuality(*orb);
        for (const auto effect : kOrbEffects) orb->AddLootOrbSfx(effect);
        // The camp receives its pointer first, because the move on the next line leaves orb empty.
        campOrbs.AddLootOrb(orb);
        p.lastRewardInfo = std::move(orb);
    }
    // Set at preparation, not at delivery. The orb is already in the camp's list, so
    // SettlePointReward must not pay the stages a second time if ClaimRewardFinal is not reached.
    info->IsClaimedPointReward = true;
    // Stage and bonus rewards are kept apart here because the statistics event takes them as two
    // lists.
    p._rawRewardAnaList = GetRewardAnaList(stageRewards);
    p._bonusRewardAnaList = GetRewardAnaList(bonusRewards);
    p._spinCountToAna = spinCount;
    core::EventManager::Send(core::ActivityRewardSpinEvent{});
}

void ActivityDataHandler::ClaimRewardFinal() {
    save::ActivityInfo* info = nullptr;
    if (!Row(info)) return;
    info->IsClaimedPointReward = true;
    Pending& p = P();
    if (!p.lastRewardInfo) return;
    // When the camp is not loaded the orb simply stays in the camp's list, where ClaimPointReward
    // put it.
    if (world::WorldManager::IsCampLoaded())
        if (world::GameWorld* camp = world::WorldManager::GetWorld(); camp && camp->GetLootOrbLayer()) {
            // The orb leaves the list before the layer receives it; lastRewardInfo keeps it alive
            // between the two calls.
            player::HomeManager::GetWorldInfo().LootOrbInfo.RemoveLootOrb(p.lastRewardInfo.get());
            camp->GetLootOrbLayer()->PushOrb(p.lastRewardInfo);
        }
    sdk::AnalyzerTD::Event::EventReward(info->ActivityId, p._rawRewardAnaList, p._bonusRewardAnaList,
                                        p._spinCountToAna);
    // Clearing the state makes a second call return early, so the orb is not pushed again and the
    // statistics are not sent twice.
    p = Pending{};
}

const world::LootOrbInfo* ActivityDataHandler::GetPreparedReward() {
    // A borrowed pointer. A respin, the delivery or ResetPending drops this reference, so do not
    // keep it across those calls.
    return P().lastRewardInfo.get();
}

void ActivityDataHandler::ResetPending() {
    // Drops the reference alone; an orb already in the camp's list stays there.
    P() = Pending{};
}

void ActivityDataHandler::GetMissionProgress(int& progress, int& max) {
    progress = max = 0;
    save::ActivityInfo* info = nullptr;
    const ConfEvent* row = Row(info);
    if (!row) return;
    const std::vector<int> chains[] = {ui::MissionHelper::GetMissionListFrom(row->Quest1),
                                       ui::MissionHelper::GetMissionListFrom(row->Quest2),
                                       ui::MissionHelper::GetMissionListFrom(row->Quest3)};
    // The total is the summed length of the three chains, whatever the slots hold.
    for (const auto& chain : chains) max += static_cast<int>(chain.size());
    const auto& slots = info->WorldInfo.MissionSysInfo.SubMissions;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const auto& slot = slots[k];
        if (!slot || slot->IsEmpty()) continue;
        // Slot k belongs to chain k, so the slots must keep the order of Quest1 to Quest3 and not
        // outnumber them.
        const auto& chain = chains[k];
        const auto at = std::ranges::find(chain, slot->ID);
        if (at == chain.end()) continue;
        // A mission's position equals the number of missions before it in the chain, which count
        // as done. The mission at index 2 adds 2 while it runs and 3 once it is done.
        progress += static_cast<int>(at - chain.begin()) + (slot->IsDone() ? 1 : 0);
    }
}

void ActivityDataHandler::ClaimMissionReward() {
    save::ActivityInfo* info = nullptr;
    const ConfEvent* row = Row(info);
    if (!row || info->IsClaimedMissionReward || !world::WorldHelper::IsActivityWorld()) return;
    int progress = 0, max = 0;
    GetMissionProgress(progress, max);
    if (progress < max) return;
    const std::vector<ConfigIdCount> rewards = Present(row->QuestReward);
    const std::string detail = std::to_string(info->ActivityId);
    // Paid in both worlds by design: one orb for the camp, one on the activity board.
    player::HomeManager::PushOrb(rewards, kRewardOrbName, world::ItemFrom::EventReward, detail, true, kOrbEffects);
    // The layer takes plain id and count numbers and an owned list of effects, hence the
    // conversions. Without a layer the camp orb is still paid.
    if (world::GameWorld* world = world::WorldManager::GetWorld(); world && world->GetLootOrbLayer())
        world->GetLootOrbLayer()->PushOrb(
            world->GetScreenCenterToWorldPosition(), Flatten(rewards), kRewardOrbName, world::ItemFrom::EventReward,
            detail, true, std::vector<world::LootOrbSfxEnum>(std::begin(kOrbEffects), std::end(kOrbEffects)));
    // This flag is what stops a second payment, as the mission progress stays complete afterwards.
    info->IsClaimedMissionReward = true;
}

void ActivityDataHandler::ClaimAdBundleReward() {
    save::ActivityInfo* info = nullptr;
    const ConfEvent* row = Row(info);
    // The flag is tested before and set after the push, so repeated calls pay one bundle per
    // record.
    if (!row || info->IsClaimedAdBundle) return;
    player::HomeManager::PushOrb(Present(row->AdBundle), kRewardOrbName, world::ItemFrom::EventReward,
                                 std::to_string(info->ActivityId), true, kOrbEffects);
    info->IsClaimedAdBundle = true;
}

bool ActivityDataHandler::ClaimActivityChest(bool isFree, int index) {
    const int box = ActivityManager::GetActivityChestBoxId(index);
    if (isFree) {
        // A free claim restarts the countdown; a paid one takes gems and leaves the countdown
        // alone. Payment comes before placing, so a refused payment changes nothing on the board.
        ActivityManager::ClaimFreeChest();
    } else if (!player::PlayerManager::CostCurrency(core::CurrencyType::Gem,
                                                    ActivityManager::GetActivityChestElementPrice(index), true)) {
        return false;
    }
    world::GameWorld* world = world::WorldManager::GetWorld();
    if (world) {
        world::LootOrbPtr orb;
        const auto placed = world::BoxPush::Builder(*world->GetElementLayer(), box, world::ItemFrom::None, {})
                                ->TestPosition(world->GetScreenCenterTileIndex(), kChestSearchRadius)
                                .CanOrb("")
                                .Push(orb, world::ItemFrom::None, {}, true);
        // Push can come back without a box, and the purchase effect needs one to play on.
        if (placed)
            ui::MiscHelper::PlayWorldItemSfx(placed.get(),
                                             catalog::ResDefine::SfxActivity::EffectEventCommonPurchaseParticle.Uri());
    }
    const std::string name = world::WorldHelper::GetElementName(ActivityManager::GetActivityChestElementId(index));
    ui::ToastHelper::ShowSuccess(design_data::Lang::Get("CommonToast_SmallNotify_PurchaseEventItem", {name}), {},
                                 design_data::Configure::Home::ToastBackground, true);
    return true;
}

// Repeats ids instead of writing counts: {7,2},{9,1} gives 7,7,9.
std::vector<int> ActivityDataHandler::GetRewardAnaList(std::span<const ConfigIdCount> list) {
    std::vector<int> out;
    for (const ConfigIdCount& item : list)
        for (int n = 0; n < item.Count; ++n) out.push_back(item.Id);
    return out;
}

void ActivityDataHandler::DebugSetPointRewardNotClaim() {
    save::ActivityInfo* info = nullptr;
    // Reopens the claim without touching the pending orb or the points.
    if (Row(info)) info->IsClaimedPointReward = false;
}

}  // namespace torv::live_events
