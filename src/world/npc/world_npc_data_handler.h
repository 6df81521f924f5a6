#pragma once
/// Creature rules that features call without a layer in hand, all on the loaded world: the saved
/// list, the bookkeeping of merges, the endurance of a new creature and the camp's best three.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace torv::world {

class BaseNpc;
class BaseNpcInfo;

class WorldNpcDataHandler {
public:
    /// Removes the creature's record from the world's saved list.
    static void PopNpc(const BaseNpc& npc);
    static void PushNpc(std::shared_ptr<BaseNpcInfo> info);
    /// Saves the results, then forgets the first three merged creatures (five when more than four
    /// were given).
    static void MergeNpc(std::span<const std::shared_ptr<BaseNpcInfo>> results,
                         std::span<const std::shared_ptr<BaseNpc>> merged);
    static int CalculateInitNpcEndurance(const BaseNpc& npc);
    /// A level-1 creature starts with the endurance that the number of creatures allows.
    static void SetNpcEndurance(BaseNpc& npc);
    /// The ids of the camp's three highest-level creatures, -1 for missing places.
    static std::array<int, 3> GetTop3NpcIdInCamp();
};

}  // namespace torv::world
