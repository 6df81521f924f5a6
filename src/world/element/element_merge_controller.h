#pragma once
/// Merges on the board: which elements form a group with an element placed at a tile, how many
/// products a group yields and which, and the merge itself: the group flies together, the
/// products appear, elements in the way step aside, the first product may merge again (a combo,
/// rewarded by an orb per step), and a jar may follow.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/framework/geometry/tile.h"
#include "world/element/element_refs.h"

namespace torv::design_data {
enum class IDType : int;
}
namespace torv::world {

class BaseNpc;
enum class ItemFrom : std::uint8_t;

/// One product of a merge.
struct MergeResultItem {
    /// The kind of the id as the table lists it, before a pool is resolved.
    design_data::IDType IdType{};
    /// The element to place: a box's own element, or the NPC id for an NPC.
    int ElementId = 0;
    /// The box id when the resolved id is a box, else -1.
    int BoxId = -1;
    ItemFrom From{};

    MergeResultItem(int id, bool isInLevel, ItemFrom from);
    /// The kind of what the id resolved to (a pooled product may be an element, a box or an NPC).
    design_data::IDType ResolvedType{};
};

/// (groups, returned): the product groups of n merged elements, and whether one comes back.
struct MergeGroupCount {
    int groups = 0;
    int returned = 0;
    bool operator==(const MergeGroupCount&) const = default;
};

class ElementMergeController {
public:
    /// A player's merge: the base and at least two others.
    static constexpr int kMinMergeCount = 3;
    /// The time the merged elements take to fly to the drop tile.
    static constexpr float kFlyTime = 0.3f;
    /// Eggs with the five-merge setting need this many in all.
    static constexpr int kMergeFiveCount = 5;

    explicit ElementMergeController(ElementLayer* layer);
    ~ElementMergeController();

    /// The elements that would merge with `baseEntity` placed at `basePosition`, without it.
    ElementPtrList GetMergeList(const ElementPtr& baseEntity, core::Tile basePosition, bool isCauseByMerge);
    /// The group search: main cells of the group, valid until the next search.
    const std::vector<std::int32_t>& FindMergeList(const ElementPtr& baseEntity, core::Tile basePosition,
                                                   bool isCauseByMerge);
    /// Starts a merge at the place when a group is there; true when one was started.
    bool CheckMerge(const ElementPtr& entity, core::Tile position, int depthIndex, bool isCauseByMerge);
    static bool ElementCanMerge(const ElementMainEntity* entity, int elementId);

    /// Flies the group (base first) to `position` and carries the merge out; false when refused.
    bool MergeEntity(const ElementPtrList& mergeList, core::Tile position, int depthIndex);
    /// Lands every merge still in flight at once (before a save or an unload), so that none is
    /// half done when the board is written or goes.
    void FinishRunningMerges();
    bool HasRunningMerges() const { return !_running.empty(); }

    static MergeGroupCount CalculateMergeGroupCount(int n);
    static int CalculateBoundsCount(int n);
    static std::vector<MergeResultItem> CalculateMergeElementResultList(int elementId, int mergeCount, bool isLevel);
    static std::vector<MergeResultItem> CalculateMergeBoxResultList(const ElementPtrList& elements, bool isInLevel);

    bool Enabled = true;

private:
    struct RunningMerge;

    void OnArrived(const std::shared_ptr<RunningMerge>& merge, std::size_t index);
    void Finish(const std::shared_ptr<RunningMerge>& merge);
    void DispatchMergePoint(core::Tile position, int mergeElementId, const std::vector<MergeResultItem>& products);
    void CreateMergeGroup(const RunningMerge& merge);
    /// The creature made, adding the dragon power it brought to `addPower`.
    std::shared_ptr<BaseNpc> DispatchMergeNpc(const MergeResultItem& product, int mergeElementId, core::Tile position,
                                              int& addPower);
    ElementPtr DispatchMergeElementOrBox(int mergeElementId, bool first, const MergeResultItem& product,
                                         core::Tile position, int depthIndex, int& boundsCount, int& addPower);
    bool HandleFirstMergeElement(const ElementPtr& product, int depthIndex);
    void DispatchComboReward(core::Tile position, int elementId, int depthIndex);
    void PlayComboEffect(int depthIndex, core::Tile position);
    void GenerateJarWithElement(const RunningMerge& merge);

    ElementLayer* _layer;
    std::deque<std::int32_t> _openList;
    std::vector<std::int32_t> _closeList;
    std::vector<std::int32_t> _resultList;
    std::vector<std::shared_ptr<RunningMerge>> _running;
};

}  // namespace torv::world
