#pragma once
/// Questions about the elements of the loaded board: which have this id, chain or type, which may
/// be collected or attacked, which stand on these tiles. Every list is a new one the caller owns,
/// in the order the elements were pushed.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/framework/geometry/tile.h"
#include "world/element/element_refs.h"

namespace torv::core {
class WorldLocation;
}
namespace torv::design_data {
enum class ElementType : int;
}

namespace torv::world {

class ElementMatcher {
public:
    explicit ElementMatcher(ElementLayer* layer) : _layer(layer) {}

    ElementPtrList All(bool getLocked) const;
    ElementPtrList WithID(int elementId, bool getLocked) const;
    ElementPtrList WithIDs(std::span<const int> elementIds, bool getLocked) const;
    ElementPtrList WithChain(int chainId, bool getLocked) const;
    ElementPtrList WithChainID(int chainID, bool getLocked) const { return WithChain(chainID, getLocked); }
    ElementPtrList WithType(design_data::ElementType type, bool getLocked) const;
    ElementPtrList WithGemPrice(bool getLocked) const;
    /// The elements of the id other than the one whose object id is `uid`.
    ElementPtrList BookMerge(int elementId, std::uint32_t uid, bool getLocked) const;
    /// Unlocked, collectable and ready; the alive flag is not asked.
    ElementPtrList CanCollect() const;
    /// What `CanCollect` asks of one element, for searches that walk the board without a list.
    static bool IsCollectable(const ElementMainEntity& element);
    ElementPtrList WithBeAttackByEnemyState(bool getLocked) const;
    ElementPtrList WithBeAttackState(bool getLocked) const;

    /// The main elements standing on the footprint's tiles, each once, in the order first met;
    /// tiles off the land or under fog give none.
    ElementPtrList WithLocation(const core::WorldLocation& location,
                                const ElementMainEntity* excludeEntity = nullptr) const;
    /// The element of the nearest tile an NPC may attack, or none.
    ElementPtr WithBeAttackByPos(core::Tile basePos, int radius, bool getLocked) const;

private:
    template <class Keep>
    ElementPtrList Collect(Keep&& keep) const;

    ElementLayer* _layer;
};

}  // namespace torv::world
