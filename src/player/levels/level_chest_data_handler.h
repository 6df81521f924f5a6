#pragma once
/// The three level chest slots: a box won in a level waits locked, unlocks over time (or at once for
/// gems) and is collected into the camp.
#include <cstdint>

#include "save/records/level_records.h"

namespace torv::player {

class LevelChestDataHandler {
public:
    using LevelChestStatus = save::LevelChestItemInfo::LevelChestStatus;
    enum class BuyResult : int { Empty = 0, LackOfCurrency = 1, Success = 2 };

    static bool IsIndexValid(int index);
    static save::LevelChestItemInfo* GetChestItemInfo(int index);
    static LevelChestStatus GetStatus(int index);
    static bool IsUnlockAble(int index);
    static bool IsInProgress(int index);
    static bool IsReady(int index);
    static int GetBoxID(int index);
    static std::int64_t GetTimeStamp(int index);
    static int GetUnlockDuration(int index);
    /// The gem price of making the box ready now.
    static int GetPrice(int index);
    /// Puts the box into the first empty slot; false when all are taken.
    static bool AddChest(int boxId, int levelId);
    static void UnlockLevelChest(int index);
    static BuyResult BuyLevelChest(int index);
    static void ClaimLevelChest(int index);
    /// Moves the ready moment `seconds` earlier.
    static bool AdvanceTime(int index, std::int64_t seconds);
    static bool IsAnyChestInProgress(int& index);
    static bool IsAnyChestReady(int& index);
    static bool IsAnyChestUnlockAble(int& index);
    static bool IsFull();
};

}  // namespace torv::player
