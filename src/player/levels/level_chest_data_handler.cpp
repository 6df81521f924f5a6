/*
 * Moves the chests in the saved slots through their life: empty, locked, in progress, and back to
 * empty when claimed. Being ready is not a stored status; it is an in-progress slot whose time
 * stamp has been reached, so the clock alone makes a chest ready. Unlocking sets that stamp in the
 * future, buying sets it to now, and AdvanceTime pulls it closer. The methods work directly on the
 * saved list, and the main changes of state send an event once the slot is written.
 */
#include "player/levels/level_chest_data_handler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/host/user_time_stamp.h"
#include "design_data/tables/economy_tables.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_push.h"
#include "world/query/world_helper.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::player {
namespace {

using Status = LevelChestDataHandler::LevelChestStatus;
using core::CurrencyType;

// Also returned as the time stamp and the unlock duration of an index that has no slot.
constexpr int kNoPrice = std::numeric_limits<std::int32_t>::max();
constexpr std::string_view kOrbName = "Element_LootOrb_LevelChest";
constexpr world::LootOrbSfxEnum kOrbSfx[] = {world::LootOrbSfxEnum::EffOrbBeam,
                                             world::LootOrbSfxEnum::EffectCommonLevelRewardParticle};

// A reference into the save data: what is written through it changes the record itself.
std::vector<save::LevelChestItemInfo>& Slots() {
    return LevelManager::Info().LevelChestInfo.ChestItems;
}

/// The first slot that passes `test`, in slot order; 0 and false when none does.
bool FirstSlot(bool (*test)(int), int& index) {
    for (int i = 0; i < static_cast<int>(Slots().size()); ++i)
        if (test(i)) {
            index = i;
            return true;
        }
    // 0 is also a real slot, so callers have to look at the returned bool before using the index.
    index = 0;
    return false;
}

std::int64_t Now() {
    return core::UserTimeStamp::currentTimeSeconds();
}

const design_data::ConfRuleLevelBox* BoxRule(const save::LevelChestItemInfo& slot) {
    return design_data::ConfRuleLevelBox::Get(slot.BoxId);
}

}  // namespace

// Checks the fixed slot count and the actual list size, since the saved list may be shorter than
// the slot count.
bool LevelChestDataHandler::IsIndexValid(int index) {
    return index >= 0 && index < save::LevelChestInfo::kSlots && index < static_cast<int>(Slots().size());
}

// Null for a bad index. The pointer leads into the saved vector, so it must not be kept across a
// change of that vector's size.
save::LevelChestItemInfo* LevelChestDataHandler::GetChestItemInfo(int index) {
    return IsIndexValid(index) ? &Slots()[static_cast<std::size_t>(index)] : nullptr;
}

// A bad index reads as empty, so callers cannot tell it from a free slot here.
LevelChestDataHandler::LevelChestStatus LevelChestDataHandler::GetStatus(int index) {
    const auto* slot = GetChestItemInfo(index);
    return slot ? slot->Status : Status::Empty;
}

bool LevelChestDataHandler::IsUnlockAble(int index) {
    return GetStatus(index) == Status::Locked;
}

// Splits the stored InProgress status with IsReady: with a stamp of 4600 the chest is in progress
// at 4599 and ready at 4600, never both.
bool LevelChestDataHandler::IsInProgress(int index) {
    const auto* slot = GetChestItemInfo(index);
    return slot && slot->Status == Status::InProgress && Now() < slot->TimeStamp;
}

bool LevelChestDataHandler::IsReady(int index) {
    const auto* slot = GetChestItemInfo(index);
    return slot && slot->Status == Status::InProgress && Now() >= slot->TimeStamp;
}

int LevelChestDataHandler::GetBoxID(int index) {
    const auto* slot = GetChestItemInfo(index);
    return slot ? slot->BoxId : 0;
}

std::int64_t LevelChestDataHandler::GetTimeStamp(int index) {
    const auto* slot = GetChestItemInfo(index);
    return slot ? slot->TimeStamp : kNoPrice;
}

int LevelChestDataHandler::GetUnlockDuration(int index) {
    const auto* slot = GetChestItemInfo(index);
    if (!slot) return kNoPrice;
    const auto* rule = BoxRule(*slot);
    // A box without a rule unlocks in 0 seconds, which makes it ready as soon as it is started.
    return rule ? rule->UnlockTime : 0;
}

int LevelChestDataHandler::GetPrice(int index) {
    const auto* slot = GetChestItemInfo(index);
    if (!slot) return kNoPrice;
    const auto* rule = BoxRule(*slot);
    const int full = rule ? rule->UnlockPrice : 0;
    // Locked chests cost the full price. Empty and ready slots get it too, so BuyLevelChest sorts
    // those out before asking.
    if (!IsInProgress(index)) return full;
    const int duration = rule ? rule->UnlockTime : 0;
    // A wait of zero would divide by zero below.
    if (duration <= 0) return 0;
    // The share of the wait still ahead, in single precision as the price has always been figured.
    const float left =
        std::clamp(static_cast<float>(slot->TimeStamp - Now()) / static_cast<float>(duration), 0.0f, 1.0f);
    // Rounds up, so a chest with any wait left costs at least one gem if its full price is above
    // zero. With a price of 10, a wait of 3600 and 900 seconds left, the share is 0.25 and 2.5
    // becomes 3. The clamp keeps the price at the full amount if the clock was set back.
    return static_cast<int>(std::ceil(left * static_cast<float>(full)));
}

// Fills the first empty slot in order. When it returns false the box has not been stored anywhere,
// so the caller must deal with it.
bool LevelChestDataHandler::AddChest(int boxId, int levelId) {
    for (auto& slot : Slots()) {
        if (slot.Status != Status::Empty) continue;
        slot.BoxId = boxId;
        slot.LevelId = levelId;
        slot.TimeStamp = 0;
        slot.Status = Status::Locked;
        core::EventManager::Send(core::AddLevelChestEvent());
        return true;
    }
    return false;
}

void LevelChestDataHandler::UnlockLevelChest(int index) {
    auto* slot = GetChestItemInfo(index);
    // Checked again here because a second call on a running chest would restart its wait.
    if (!slot || slot->Status != Status::Locked) return;
    // One chest unlocks at a time; while one does, the others are bought instead.
    if (int unlocking = 0; IsAnyChestInProgress(unlocking)) return;
    slot->Status = Status::InProgress;
    // Started at 1000 with a wait of 3600, the chest is ready at 4600. A chest that is ready but
    // not yet claimed no longer counts as in progress, so it does not block this one.
    slot->TimeStamp = Now() + GetUnlockDuration(index);
    core::EventManager::Send(core::UnlockLevelChestEvent());
}

// Works on locked chests and on the one in progress, even while another is unlocking. Success on a
// ready chest changes nothing and sends no event.
LevelChestDataHandler::BuyResult LevelChestDataHandler::BuyLevelChest(int index) {
    auto* slot = GetChestItemInfo(index);
    // An empty slot holds no chest to buy, whatever box it held before.
    if (!slot || slot->Status == Status::Empty) return BuyResult::Empty;
    // A ready chest is already open to collect: nothing to pay.
    if (IsReady(index)) return BuyResult::Success;
    // Taken before the status and stamp change, because the price depends on both.
    const int price = GetPrice(index);
    const int before = PlayerManager::GetCurrency(CurrencyType::Gem);
    if (before < price) return BuyResult::LackOfCurrency;
    // A price of 0 skips the payment and its statistics, but the chest still becomes ready below.
    if (price > 0) {
        PlayerManager::CostCurrency(CurrencyType::Gem, price, true);
        const int after = PlayerManager::GetCurrency(CurrencyType::Gem);
        sdk::AnalyzerTD::Event::DiamondCost(price, after, before, "level_box", {std::to_string(slot->BoxId)});
        sdk::CommonEvent::PropResource::Use(slot->BoxId, CurrencySourceType::Use_BuyLevelChest, CurrencyType::Gem,
                                            before - after, after);
    }
    slot->Status = Status::InProgress;
    // IsReady accepts a stamp equal to now, so the chest can be claimed at once.
    slot->TimeStamp = Now();
    core::EventManager::Send(core::BuyLevelChestEvent());
    return BuyResult::Success;
}

void LevelChestDataHandler::ClaimLevelChest(int index) {
    if (!IsReady(index)) return;
    // IsReady is true only for an existing slot, so the pointer is not null here.
    auto& slot = *GetChestItemInfo(index);
    const std::string levelText = std::to_string(slot.LevelId);
    world::GameWorld* loaded = world::WorldManager::GetWorld();
    // With the camp loaded the box is pushed into its element layer from the screen's centre;
    // anywhere else, for example inside a level, HomeManager takes it as an orb.
    if (world::WorldHelper::IsCampWorld() && loaded) {
        world::BoxPush::Builder(*loaded->GetElementLayer(), slot.BoxId, world::ItemFrom::LevelChest, levelText)
            ->TestPosition(loaded->GetScreenCenterTileIndex(), 0)
            .BeginPosition(loaded->GetScreenCenterToWorldPosition())
            .CanOrb(true, std::string(kOrbName))
            .Push(world::ItemFrom::LevelChest, levelText, true);
    } else {
        HomeManager::PushOrb(slot.BoxId, 1, kOrbName, world::ItemFrom::LevelChest, levelText, true, kOrbSfx);
    }
    // Overwrites the saved slot through the reference. It has to come after the push, which still
    // needs the box id, and before the event, so that listeners find the slot free.
    slot = save::LevelChestItemInfo::NewEmpty();
    core::EventManager::Send(core::CollectLevelChestEvent());
}

// Refuses locked and empty slots, whose stamp has no meaning yet. Taking 1800 from a stamp of 4600
// makes the chest ready at 2800.
bool LevelChestDataHandler::AdvanceTime(int index, std::int64_t seconds) {
    auto* slot = GetChestItemInfo(index);
    if (!slot || slot->Status != Status::InProgress) return false;
    slot->TimeStamp -= seconds;
    return true;
}

bool LevelChestDataHandler::IsAnyChestInProgress(int& index) {
    return FirstSlot(&LevelChestDataHandler::IsInProgress, index);
}

bool LevelChestDataHandler::IsAnyChestReady(int& index) {
    return FirstSlot(&LevelChestDataHandler::IsReady, index);
}

bool LevelChestDataHandler::IsAnyChestUnlockAble(int& index) {
    return FirstSlot(&LevelChestDataHandler::IsUnlockAble, index);
}

// An empty list also counts as full, which agrees with AddChest finding no slot in it.
bool LevelChestDataHandler::IsFull() {
    const auto& slots = Slots();
    return std::none_of(slots.begin(), slots.end(), [](const auto& slot) { return slot.Status == Status::Empty; });
}

}  // namespace torv::player
