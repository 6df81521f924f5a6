#pragma once
/// The merge board of one world: every element on the map, kept by tile in a Width x Height grid,
/// and the saved element record kept in step with it. Every placement, move, removal and merge of
/// an element goes through its operations.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/geometry/world_location.h"
#include "world/core/world_base.h"
#include "world/element/element_refs.h"
#include "world/records/item_from.h"

namespace torv::world {

class StoneLayer;
class ElementInfo;
class ElementLayerInfo;
class ElementBaseEntity;
class ElementTouchController;
class ElementMergeController;
class ElementMatcher;
class ElementLocater;

class ElementLayer : public WorldBaseLayer {
public:
    using Action = std::function<void()>;

    ElementLayer(GameWorld* world, StoneLayer* stoneLayer);
    ~ElementLayer() override;

    ElementTouchController& TouchController() const { return *_touchController; }
    ElementMergeController& MergeController() const { return *_mergeController; }
    ElementMatcher& Matcher() const { return *_matcher; }
    ElementLocater& Locater() const { return *_locater; }

    /// Fills the board from the saved record; records that cannot be placed become orbs.
    void Generate() override;
    /// Lands running merges and puts a held element back, so that every element's record is in the
    /// saved board.
    void Archive() override;
    /// Ticks the elements that are not resting, in list order, as if every element were ticked.
    void Tick(float deltaTime) override;
    /// An element's rest ends: it is ticked again from its place in this frame's walk when the walk
    /// has not passed it yet, else from the next frame.
    void WakeTicks(ElementMainEntity& element);
    /// Disposes every element once the world has archived the board (which lands what is under way).
    void Dispose() override;
    bool IsValidPosition(int x, int y) const override;
    bool OnTileClick(core::Tile tilePos) override;
    void RemoveEntity(const std::shared_ptr<WorldBaseEntity>& entity) override;

    /// No drag and no merge under way.
    bool IsIdle() const;

    // Tile tests.
    bool IsValidLocation(int x, int y, bool ignoreFog) const;
    bool IsValidLocation(const core::WorldLocation& location, bool ignoreFog) const;
    bool IsValidPosition(core::Tile tile) const { return IsValidPosition(tile.x, tile.y); }
    bool IsUnlockPosition(int x, int y) const;
    bool IsUnlockPosition(core::Tile tile) const { return IsUnlockPosition(tile.x, tile.y); }
    virtual bool IsUnlockLocation(const core::WorldLocation& location) const;
    bool IsEmptyPosition(int x, int y) const;
    bool IsEmptyPosition(core::Tile tile) const { return IsEmptyPosition(tile.x, tile.y); }
    bool IsEmptyLocation(const core::WorldLocation& location) const;
    bool HasEmptyPosition(core::Tile position, bool isBlessingValue);
    bool IsValidElementPosition(core::Tile position) const;
    bool IsElementIntersectFog(int x, int y, const ElementInfo& info) const;

    /// The element covering the tile; none off the land or under fog.
    ElementPtr GetMainElement(int x, int y) const;
    ElementPtr GetMainElement(core::Tile tile) const { return GetMainElement(tile.x, tile.y); }
    const std::vector<std::shared_ptr<ElementBaseEntity>>& GetElementList() const { return _elementList; }
    const ElementPtr& GetFocusElement() const { return _focusElement; }

    /// Creates and places an element exactly at the tile (the placement builders call it).
    ElementPtr PushElementAbsolute(const std::shared_ptr<ElementInfo>& info, core::Tile position, bool isNew,
                                   bool fromMerge, std::optional<glm::vec2> beginPos, bool bUpdateElementInfo);
    void AttachElement(const ElementPtr& entity, const core::WorldLocation& location);
    void DetachElement(const ElementPtr& entity);
    virtual void PopElement(const ElementPtr& entity);
    /// Pops an element merged away.
    virtual void MergePopElement(const ElementPtr& entity);
    bool MoveElement(const ElementPtr& entity, core::Tile newPosition, Action finished, bool isCauseByMerge);
    /// Moves the element to the nearest free place; with none it turns into a loot orb (false).
    bool MoveElementToRandomPosition(const ElementPtr& entity, core::Tile basePosition, Action finished,
                                     bool bCauseByMerge);
    bool ElementCanMoveTo(const ElementPtr& entity, const core::WorldLocation& location) const;
    /// The drop of a dragged element: true when it was moved, pushing aside what stood there.
    bool CheckIsMakeOrb(const ElementPtr& entity, core::Tile newPosition, Action finished);
    /// Puts a dragged element back at its place, or the nearest free one when that was taken.
    void ResetElement(const ElementPtr& entity);
    void AllocLocation(const core::WorldLocation& location);
    void ReleaseLocation(const core::WorldLocation& location);
    bool SetFocusElement(const ElementPtr& entity, bool forceRefresh);
    bool MoveFocusElementToTilePos(core::Tile tile);
    void OnElementClick(const ElementPtr& master);
    void OnOffline(std::int64_t seconds);
    /// Places one new element of `elementId` on a free tile around the host's footprint (the
    /// host's own tiles too unless `excludeHost`) within `radius` (0: the search's default),
    /// flying in from the host; null when there is no room.
    virtual ElementPtr PushElementNear(const ElementMainEntity& host, int elementId, bool excludeHost, int radius);
    /// Places a new element of `elementId` on the tile, else the nearest free tile, else in a loot
    /// orb, flying in from `flyFrom` when given; the element when one stands on the board.
    virtual ElementPtr PushElementAt(core::Tile tile, int elementId, int fromElementId,
                                     std::optional<glm::vec2> flyFrom = std::nullopt);
    /// Places a new box of the box table's `boxId` on a free place for its footprint around the
    /// host's footprint, as `PushElementNear` does; null when there is no room.
    virtual ElementPtr PushBoxNear(const ElementMainEntity& host, int boxId, bool excludeHost, int radius);
    /// Whether an empty 1 x 1 tile lies within `radius` of the tile (0: the search's default).
    virtual bool HasEmptyTileNear(core::Tile tile, int radius) const;
    /// Places new elements of an (id, count) array on the free tiles nearest the tile, flying in
    /// from `flyFrom` when given; what finds no room goes into a loot orb. The elements placed.
    virtual ElementPtrList PushElementListAt(core::Tile tile, std::span<const int> items, ItemFrom from,
                                             const std::string& fromDetail, std::optional<glm::vec2> flyFrom);
    /// Places a new box of the box table's `boxId` on the tile, else the nearest free tile, else
    /// in a loot orb, flying in from `flyFrom` when given; the box when one stands on the board.
    virtual ElementPtr PushBoxAt(core::Tile tile, int boxId, ItemFrom from, const std::string& fromDetail,
                                 std::optional<glm::vec2> flyFrom = std::nullopt);
    /// Places a new box of the box table's `boxId` with its lowest tile on `tile`, which must be
    /// free and open; null when it is not.
    virtual ElementPtr PushBoxOnto(core::Tile tile, int boxId, ItemFrom from, const std::string& fromDetail);
    /// Every element standing at the tile (the main element covering it, if any).
    std::vector<ElementPtr> GetElementsAt(core::Tile tile) const;
    /// The nearest free footprint of that size around `base`, within `distance` tiles; with
    /// `isBlessingValue`, one where a blessing's value is of use (the locater's blessing search).
    std::optional<core::Tile> FindEmptyLocation(core::Tile base, core::Tile size, int distance,
                                                bool isBlessingValue = false) const;
    /// Places a new element of that record at `tile`, flying in from `flyFrom`; false when it failed.
    bool PushElementFrom(const std::shared_ptr<ElementInfo>& record, core::Tile tile, glm::vec2 flyFrom);
    StoneLayer* GetStoneLayer() const { return _stoneLayer; }
    /// Shows or hides the production timers over every element, and over those placed later.
    void SwitchAllElementStatesIsShow();

    /// Whether the occupants of the footprint at `newPosition` would all find room once `entity`
    /// stands there.
    bool HasRoomForOccupants(const ElementMainEntity& entity, core::Tile newPosition,
                             const ElementPtrList& occupants) const;

    bool ElementStatesIsShow = false;

private:
    void SetRecord(int x, int y, std::shared_ptr<ElementInfo> info);
    void DoAttachElement(const ElementPtr& entity, const core::WorldLocation& location, bool bUpdateElementInfo);
    void PopElementWith(const ElementPtr& entity, bool isMerge);
    std::shared_ptr<ElementBaseEntity>& Cell(int x, int y) { return _elementList[Index(x, y)]; }
    const std::shared_ptr<ElementBaseEntity>& Cell(int x, int y) const { return _elementList[Index(x, y)]; }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x) * _height + y; }
    bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    bool IsReserved(int x, int y) const;

    std::unique_ptr<ElementTouchController> _touchController;
    std::unique_ptr<ElementMergeController> _mergeController;
    std::unique_ptr<ElementMatcher> _matcher;
    std::unique_ptr<ElementLocater> _locater;
    /// The world's saved board; none for a board made without a world.
    ElementLayerInfo* _info;
    int _width = 0;
    int _height = 0;
    std::vector<std::shared_ptr<ElementBaseEntity>> _elementList;
    /// Reserved footprints, held by address: a footprint is reserved and released as that object.
    std::vector<const core::WorldLocation*> _lockLocationList;
    ElementPtr _focusElement;
    StoneLayer* _stoneLayer;

    // The elements a frame ticks, as places in the list's snapshot, ascending. A change of the list
    // has them counted again from the whole list; between changes resting elements are left out and
    // woken ones come back.
    void CountTicking(const std::vector<std::shared_ptr<WorldBaseEntity>>& snapshot);
    /// Asks the cache for what the ticks of the elements due after position `next` will read.
    void PrefetchAhead(const std::vector<std::shared_ptr<WorldBaseEntity>>& snapshot, std::size_t next) const;
    std::vector<std::uint32_t> _ticking, _stillTicking;
    std::vector<std::uint32_t> _woken;       // for the next frame
    std::vector<std::uint32_t> _wokenAhead;  // for the running walk, descending
    bool _tickingStale = true;
    const std::vector<std::shared_ptr<WorldBaseEntity>>* _walkSnapshot = nullptr;  // during the walk
    std::uint32_t _walkSlot = 0;
};

}  // namespace torv::world
