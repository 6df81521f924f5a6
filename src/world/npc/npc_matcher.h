#pragma once
/// List queries over a layer's creatures; every answer is a new list or one creature.
#include <memory>
#include <vector>

namespace torv::design_data {
enum class NpcType : int;
}

namespace torv::world {

class BaseNpc;
class NpcLayer;

class NpcMatcher {
public:
    using NpcPtr = std::shared_ptr<BaseNpc>;
    using NpcList = std::vector<NpcPtr>;

    NpcMatcher(NpcLayer* layer, const NpcList& npcList) : _layer(layer), _npcList(npcList) {}

    NpcList WithNpcID(int id) const;
    NpcPtr WithUniqueID(int uniqueId) const;
    NpcList WithRace(design_data::NpcType type) const;
    /// Living creatures that enemies may attack.
    NpcList WithBeAttackByNpcState() const;
    /// Creatures, living or not, of the highest level on the layer.
    NpcList WithHighestLevel() const;
    /// Living creatures of the id, leaving out the one with the unique id.
    NpcList BookMerge(int id, int uniqueId) const;

private:
    NpcLayer* _layer;
    const NpcList& _npcList;
};

}  // namespace torv::world
