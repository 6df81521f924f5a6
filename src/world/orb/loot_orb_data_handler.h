#pragma once
/// The rules of loot orbs: what an item id becomes, an orb's grade and sale price, and releasing
/// one item onto the board.
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"
#include "world/records/loot_orb_records.h"

namespace torv::world {

class GameWorld;

/// What releasing one item came to.
enum class DispatchResult : int { Released = 0, Dropped = 1, NoRoom = 2 };

class WorldLootOrbDataHandler {
public:
    /// How far from the orb a free tile is looked for.
    static constexpr int kSearchDistance = 20;
    /// Gem prices at which an orb reaches the next grade.
    static constexpr int kLevel1Gems = 21, kLevel2Gems = 51, kLevel3Gems = 101;

    /// How far apart orbs must stand, in world units across and up, for their name labels (as
    /// wide as "Challenge reward") not to run into one another.
    static constexpr float kApartX = 2.6f, kApartY = 1.6f;

    /// Where an orb that lands among others stands: `wanted` when it is clear of them all, else
    /// the nearest clear place on a grid of the spacing around it (`wanted` if none is near).
    static glm::vec2 PlaceApart(glm::vec2 wanted, std::span<const glm::vec2> others);
    /// An item of that id: an element, a box (showing its element) or a jar (showing its element,
    /// with the jar's camp time to run), each with a new record; any other id has no record.
    static std::shared_ptr<LootOrbItemInfo> CreateItem(int id, ItemFrom from, const std::string& detail);
    /// An orb record of `count` items of `id`.
    static std::shared_ptr<LootOrbInfo> CreateOrb(glm::vec2 position, int id, int count, std::string nameKey,
                                                  ItemFrom from, const std::string& detail);

    static int GetLootOrbGemPriceByInfo(const LootOrbInfo& info);
    static LootOrbQuality GetLootOrbQuality(const LootOrbInfo& info);
    /// Coins for selling the orb; -1 when one item cannot be sold.
    static int GetLootOrbSalePriceByInfo(const LootOrbInfo* info);

    /// Releases one item at the base tile, flying in from `flyFrom`.
    static DispatchResult DispatchItem(GameWorld& world, core::Tile baseTile, const LootOrbItemInfo& item,
                                       glm::vec2 flyFrom);
};

}  // namespace torv::world
