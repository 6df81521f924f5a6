/*
 * Finds tiles on the board around a base position: free room for a footprint, an element of a
 * given id, or an element ready to be collected or attacked. The public searches differ in the
 * predicate they hand to FindPosition2, which turns offsets into board tiles for
 * CalcuPositionByDistance, where rings are walked outward from the base. WithEmpty2 can answer
 * without a walk, and with a preference it may walk twice. SetEmptyLocation names tiles to be
 * treated as free; the set is shared state that a FindPosition2 run uses up, so it has to be
 * filled just before the search it is meant for.
 */
#include "world/element/element_locater.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "design_data/tables/element_tables.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"

namespace torv::world {

namespace {

/// Candidates whose ellipse value lies this close above 1 still count as inside.
constexpr double kEllipseTolerance = 0.0001;
/// The radius of the search next to an element of the same kind.
constexpr int kNearestTargetRadius = 10;
constexpr int kNearestEmptyRadius = 5;

/// Offsets of a ring search that are no longer candidates: the excluded base and the tiles already
/// refused, as a grid over the search's whole square. Searches of the usual radii keep it on the
/// stack; a board full to the radius refuses every tile, and this is walked by creatures each frame.
class OffsetMarks {
public:
    // Only the first _count bytes of _stack are cleared, which spares small searches from wiping
    // the whole array.
    OffsetMarks(int left, int bottom, int width, int height)
        : _left(left), _bottom(bottom), _width(width), _count(static_cast<std::size_t>(width) * height) {
        if (_count > kOnStack) {
            _heap.assign(_count, 0);
            _marks = _heap.data();
        } else {
            std::fill_n(_stack.data(), _count, std::uint8_t{0});
            _marks = _stack.data();
        }
    }
    // Offsets outside the grid are ignored here and read as unmarked in IsMarked.
    void Mark(int dx, int dy) {
        if (const auto at = At(dx, dy)) _marks[*at] = 1;
    }
    bool IsMarked(int dx, int dy) const {
        const auto at = At(dx, dy);
        return at && _marks[*at] != 0;
    }

private:
    // With a 1 x 1 base, radius 31 needs 63 * 63 = 3969 marks and stays on the stack; radius 32
    // needs 4225 and goes to the heap.
    static constexpr std::size_t kOnStack = 4096;

    // Row-major index into the marks. For a 1 x 1 base and radius 5 the grid is 11 wide, so offset
    // (0, 0) becomes 5 * 11 + 5 = 60. A dy past the top is caught by the _count test, since x is
    // already known to be within the width.
    std::optional<std::size_t> At(int dx, int dy) const {
        const int x = dx - _left, y = dy - _bottom;
        if (x < 0 || y < 0 || x >= _width) return std::nullopt;
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + x;
        if (at >= _count) return std::nullopt;
        return at;
    }

    int _left, _bottom, _width;
    std::size_t _count;
    std::array<std::uint8_t, kOnStack> _stack;
    std::vector<std::uint8_t> _heap;
    // Points into this object's own _stack or _heap, so a copy of the object would still point at
    // the source's marks.
    std::uint8_t* _marks = nullptr;
};

}  // namespace

// Returns the offset of the footprint's low corner. bExcludeBase keeps that corner off the base;
// whether the rest of the footprint may overlap it is up to the condition.
std::optional<core::Tile> ElementLocater::CalcuPositionByDistance(core::Tile baseSize, bool bExcludeBase,
                                                                  core::Tile needSize, int radius,
                                                                  const Condition& condition) {
    const int bx = baseSize == core::Tile{0, 0} ? 1 : baseSize.x;
    const int by = baseSize == core::Tile{0, 0} ? 1 : baseSize.y;
    const int hy = by / 2;
    // Every offset the rings reach lies in [-radius, b + radius) on both axes.
    const int reach = std::max(radius, 0);
    OffsetMarks excluded(-reach, -reach, bx + 2 * reach, by + 2 * reach);
    if (bExcludeBase)
        for (int dx = 0; dx < bx; ++dx)
            for (int dy = 0; dy < by; ++dy) excluded.Mark(dx, dy);

    const double ox = needSize.x % 2 != 0 ? 0.5 : 0.0;
    const double oy = needSize.y % 2 != 0 ? 0.5 : 0.0;
    const double ax = bx / 2.0 + radius;
    const double ay = by / 2.0 + radius;
    // Normalised squared distance from the base's centre, 1 being the rim. With a 1 x 1 base, a 1
    // x 1 footprint and radius 5 both half-axes are 5.5: offset (5, 2) gives 29 / 30.25 and is
    // inside, (5, 3) gives 34 / 30.25 and is out.
    const auto ellipse = [&](int dx, int dy) {
        const double ex = dx + ox - bx / 2.0;
        const double ey = dy + oy - by / 2.0;
        return (ex / ax) * (ex / ax) + (ey / ay) * (ey / ay);
    };

    const int first = bExcludeBase ? hy + 1 : 0;
    for (int d = first; d < hy + 1 + radius; ++d) {
        int x0, x1, y0, y1;
        // Up to hy the ring is a band of rows inside the base, growing from its middle: for a base
        // 4 high, row 2, then rows 1 to 2, then 0 to 3.
        if (d <= hy) {
            x0 = 0;
            x1 = bx - 1;
            y0 = hy - d;
            y1 = hy - d + std::max(2 * d, 1) - 1;
        } else {
            // Outside the base the ring is a rectangle around it: for a 1 x 1 base, -1 to 1 at k =
            // 0 and -5 to 5 at k = 4, the last ring of radius 5.
            const int k = d - hy - 1;
            x0 = -(k + 1);
            x1 = bx + k;
            y0 = -(k + 1);
            y1 = by + k;
        }
        std::optional<core::Tile> best;
        double bestE = 0;
        for (int dy = y1; dy >= y0; --dy) {
            for (int dx = x0; dx <= x1; ++dx) {
                const bool border = dx == x0 || dx == x1 || dy == y0 || dy == y1;
                if (!border || excluded.IsMarked(dx, dy)) continue;
                const double e = ellipse(dx, dy);
                if (!(e < 1.0 || std::abs(e - 1.0) <= kEllipseTolerance)) continue;
                // The condition may be costly, so it is not asked about a tile that cannot beat
                // the best one.
                if (best && bestE > 0 && e >= bestE) continue;
                if (condition && !condition(dx, dy)) {
                    excluded.Mark(dx, dy);
                    continue;
                }
                // On a tie the first visited stays, meaning the higher dy, then the lower dx. If
                // all of the first ring around a 1 x 1 base is free, a 1 x 1 footprint goes to (0,
                // 1).
                if (!best || e < bestE) {
                    best = core::Tile{dx, dy};
                    bestE = e;
                }
            }
        }
        // A nearer ring wins even over a smaller ellipse value further out: (3, 3) is returned
        // before (4, 0) is looked at.
        if (best) return best;
    }
    return std::nullopt;
}

// An empty predicate accepts the first candidate in reach; kInvalid means nothing was found.
core::Tile ElementLocater::FindPosition2(const Predicate& predicate, core::Tile basePosition, core::Tile baseSize,
                                         bool bExcludeBase, core::Tile needSize, int maxRadius) {
    // One pointer captured: the condition fits in the function's own storage, with no allocation.
    const struct {
        const Predicate& predicate;
        core::Tile base, size;
    } search{predicate, basePosition, needSize};
    const auto found = CalcuPositionByDistance(baseSize, bExcludeBase, needSize, maxRadius, [&search](int dx, int dy) {
        return !search.predicate ||
               search.predicate(search.base.x + dx, search.base.y + dy, search.size.x, search.size.y);
    });
    // Dropped on a hit and on a miss alike, so tiles treated as free cannot leak into a later
    // search.
    _emptyLocation.clear();
    if (!found) return kInvalid;
    return {basePosition.x + found->x, basePosition.y + found->y};
}

// A tile counts as free when it is in _emptyLocation, even if the layer holds something there.
bool ElementLocater::IsEmptyFootprint(int x, int y, int sizeX, int sizeY) const {
    for (int i = 0; i < sizeX; ++i)
        for (int j = 0; j < sizeY; ++j)
            if (!_emptyLocation.contains(core::SInt::Position2Int(x + i, y + j)) &&
                !_layer->IsEmptyPosition(x + i, y + j))
                return false;
    return true;
}

core::Tile ElementLocater::WithEmpty(core::Tile basePosition, core::Tile needSize, bool isBlessingValue, int maxRadius,
                                     const Preference* prefer) {
    return WithEmpty2(basePosition, {0, 0}, false, needSize, isBlessingValue,
                      maxRadius == 0 ? DefaultRadius : maxRadius, prefer);
}

core::Tile ElementLocater::WithEmpty2(core::Tile basePosition, core::Tile baseSize, bool bExcludeBase,
                                      core::Tile needSize, bool isBlessingValue, int maxRadius,
                                      const Preference* prefer) {
    // These cases return the base untested: the caller gets no promise that the tile is free.
    if (isBlessingValue || needSize == core::Tile{0, 0}) return basePosition;
    if (maxRadius == 0) maxRadius = DefaultRadius;
    // The tiles treated as free hold for the second search as well.
    const auto treatedFree = prefer ? _emptyLocation : decltype(_emptyLocation){};
    const core::Tile found =
        needSize == core::Tile{1, 1} && !bExcludeBase && _layer->IsEmptyLocation(core::WorldLocation(basePosition))
            ? basePosition
            : FindPosition2([this](int x, int y, int sx, int sy) { return IsEmptyFootprint(x, y, sx, sy); },
                            basePosition, baseSize, bExcludeBase, needSize, maxRadius);
    if (!prefer || IsErrorPos(found) || !prefer->avoid(found.x, found.y, needSize.x, needSize.y)) return found;
    // The first search may have cleared the set; without restoring it the second would judge the
    // same tiles by other rules.
    _emptyLocation = treatedFree;
    const core::Tile better =
        FindPosition2([this, prefer](int x, int y, int sx,
                                     int sy) { return IsEmptyFootprint(x, y, sx, sy) && prefer->wanted(x, y, sx, sy); },
                      basePosition, baseSize, bExcludeBase, needSize, maxRadius);
    // The preference is a wish, not a condition: if no wanted place is in reach, the avoided one
    // still serves.
    return IsErrorPos(better) ? found : better;
}

void ElementLocater::SetEmptyLocation(int x, int y, core::Tile size) {
    _emptyLocation.clear();
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) _emptyLocation.insert(core::SInt::Position2Int(x + i, y + j));
}

// The walk starts on the base tile itself, so a matching element standing there is found first.
core::Tile ElementLocater::WithTarget(core::Tile basePosition, int elementID, int maxRadius) {
    return FindPosition2(
        [this, elementID](int x, int y, int, int) {
            if (!_layer->IsValidPosition(x, y)) return false;
            const auto element = _layer->GetMainElement(x, y);
            return element && element->ElementID == elementID;
        },
        basePosition, {0, 0}, false, {1, 1}, maxRadius);
}

core::Tile ElementLocater::WithNearestTarget(core::Tile basePosition, int elementID) {
    const core::Tile target = WithTarget(basePosition, elementID, kNearestTargetRadius);
    // The place is sought around the matching element, or around the base when there is none
    // within reach.
    const core::Tile anchor = _layer->IsValidPosition(target) ? target : basePosition;
    const auto* row = design_data::ConfElement::Get(elementID);
    // An id without a table row is placed as an ordinary 1 x 1 element.
    const core::Tile size = row ? core::Tile{row->Width, row->Height} : core::Tile{1, 1};
    const bool blessing = row && row->Type == design_data::ElementType::BlessingValue;
    return WithEmpty2(anchor, {0, 0}, false, size, blessing, kNearestEmptyRadius);
}

// The result is the first covered tile the rings reach, which for a larger element need not be its
// own position.
core::Tile ElementLocater::WithCollect(core::Tile basePosition, int maxRadius) {
    return FindPosition2(
        [this](int x, int y, int, int) {
            const auto element = _layer->GetMainElement(x, y);
            // The null test must come first, and the flags spare the produce check for elements
            // that cannot qualify.
            return element && element->IsUnlocked && element->IsCollectAble &&
                   ElementProduceHandler::CanCollectProduce(*element);
        },
        basePosition, {0, 0}, false, {1, 1}, maxRadius);
}

// As in WithCollect, the result is a tile covered by the element, or kInvalid when none qualifies
// within maxRadius.
core::Tile ElementLocater::WithAttackByNormal(core::Tile basePosition, int maxRadius) {
    return FindPosition2(
        [this](int x, int y, int, int) {
            const auto element = _layer->GetMainElement(x, y);
            return element && element->IsUnlocked && element->IsBeAttackByNpc;
        },
        basePosition, {0, 0}, false, {1, 1}, maxRadius);
}

}  // namespace torv::world
