#pragma once
/// Finds the nearest place around a tile for a footprint of a given size: square rings walked
/// outwards from a base footprint, kept inside an ellipse around it, the nearest accepted tile of
/// the first ring that has one winning.
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>

#include "core/framework/geometry/tile.h"

namespace torv::world {

class ElementLayer;

class ElementLocater {
public:
    /// Tests a footprint of size (sizeX, sizeY) with its corner at the absolute tile (x, y).
    using Predicate = std::function<bool(int x, int y, int sizeX, int sizeY)>;
    /// Tests an offset from the base position.
    using Condition = std::function<bool(int dx, int dy)>;

    /// The radius used when a caller passes 0.
    static constexpr int DefaultRadius = 20;
    /// The tile of a failed search.
    static constexpr core::Tile kInvalid{-1, -1};

    /// Steers a free-place search off footprints the player would not see: a found footprint that
    /// `avoid` accepts gives way to the nearest free one that `wanted` accepts, if one is free.
    struct Preference {
        Predicate avoid, wanted;
    };

    explicit ElementLocater(ElementLayer* layer) : _layer(layer) {}

    core::Tile WithEmpty(core::Tile basePosition, core::Tile needSize, bool isBlessingValue, int maxRadius = 0,
                         const Preference* prefer = nullptr);
    core::Tile WithEmpty2(core::Tile basePosition, core::Tile baseSize, bool bExcludeBase, core::Tile needSize,
                          bool isBlessingValue, int maxRadius, const Preference* prefer = nullptr);
    core::Tile FindPosition2(const Predicate& predicate, core::Tile basePosition, core::Tile baseSize,
                             bool bExcludeBase, core::Tile needSize, int maxRadius);
    /// The nearest tile around `basePosition` whose main element has the id; radius 0 looks at the
    /// base tile alone.
    core::Tile WithTarget(core::Tile basePosition, int elementID, int maxRadius);
    /// A free place next to the nearest element of the id (within 10), else around the base.
    core::Tile WithNearestTarget(core::Tile basePosition, int elementID);
    /// The nearest tile whose element is unlocked, collectable and ready to be collected.
    core::Tile WithCollect(core::Tile basePosition, int maxRadius);
    /// The nearest tile whose element is unlocked and may be attacked by NPCs.
    core::Tile WithAttackByNormal(core::Tile basePosition, int maxRadius);

    /// Treats the tiles of the rectangle (x, y, size) as free for the next search only.
    void SetEmptyLocation(int x, int y, core::Tile size);

    /// The ring search itself: the offset from the base corner of the first accepted candidate of
    /// the nearest ring, or none.
    static std::optional<core::Tile> CalcuPositionByDistance(core::Tile baseSize, bool bExcludeBase,
                                                             core::Tile needSize, int radius,
                                                             const Condition& condition);
    static bool IsErrorPos(core::Tile position) { return position == kInvalid; }

private:
    bool IsEmptyFootprint(int x, int y, int sizeX, int sizeY) const;

    ElementLayer* _layer;
    std::unordered_set<std::int32_t> _emptyLocation;
};

}  // namespace torv::world
