#pragma once
/// What the level chest screens show of a slot, as plain rules over its state and the clock: which
/// buttons an item offers, how far its timer has run, and the entrance's one-line summary.
#include <array>
#include <cstdint>
#include <string>

#include "save/records/level_records.h"

namespace torv::screens {

/// A slot as the screens see it at a moment.
enum class ChestSlotState { Empty, Locked, Unlocking, Ready };

/// The state of a slot from its record: an InProgress chest is ready once now reaches its time.
ChestSlotState ChestSlotStateOf(save::LevelChestItemInfo::LevelChestStatus status, std::int64_t timeStamp,
                                std::int64_t now);
/// The state of slot `index` of the player's chests; Empty outside the three slots.
ChestSlotState ChestSlotStateAt(int index, std::int64_t now);

/// Seconds until an unlocking chest is ready, never below 0.
std::int64_t ChestTimeLeft(std::int64_t timeStamp, std::int64_t now);
/// The share of the unlock time that has passed, 0 to 1; a chest without a duration is done.
float ChestUnlockShare(std::int64_t timeLeft, int unlockTime);

/// The parts of a chest item that show.
struct ChestItemLook {
    bool normal = false;  // the chest's own look, else the empty slot's
    bool progress = false;
    bool buy = false;
    bool unlock = false;
    bool collect = false;

    bool operator==(const ChestItemLook&) const = default;
};
/// A locked chest may start its timer only while no other one runs: else it can only be bought.
ChestItemLook ChestItemLookFor(ChestSlotState state, bool anotherUnlocking);

/// The entrance's summary: the first unlocking chest's time, else a ready one, else a locked one.
struct ChestEntranceLabel {
    enum class Kind { None, Timer, Claim, New };
    Kind kind = Kind::None;
    std::int64_t timeLeft = 0;

    bool operator==(const ChestEntranceLabel&) const = default;
};
struct ChestSlotMoment {
    ChestSlotState state = ChestSlotState::Empty;
    std::int64_t timeLeft = 0;
};
ChestEntranceLabel ChestEntranceLabelFor(const std::array<ChestSlotMoment, save::LevelChestInfo::kSlots>& slots);
/// The label's words: the timer with the time text, or the key of the others; empty for none.
std::string ChestEntranceText(const ChestEntranceLabel& label);

}  // namespace torv::screens
