/*
 * Answers each query with one pass over the layer's creature list, which is held by reference, so
 * an answer reflects the list at the moment of the call. Results keep that list's order and share
 * its creatures. Except for WithHighestLevel, the queries leave out creatures that are not alive.
 */
#include "world/npc/npc_matcher.h"

#include <algorithm>

#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"

namespace torv::world {

namespace {

// IsAlive is tested first, so keep does not run on a dead creature.
template <class Keep>
NpcMatcher::NpcList Living(const NpcMatcher::NpcList& list, Keep&& keep) {
    NpcMatcher::NpcList out;
    for (const auto& npc : list)
        if (npc->IsAlive() && keep(*npc)) out.push_back(npc);
    return out;
}

}  // namespace

NpcMatcher::NpcList NpcMatcher::WithNpcID(int id) const {
    return Living(_npcList, [id](const BaseNpc& n) { return n.NpcID() == id; });
}

NpcMatcher::NpcPtr NpcMatcher::WithUniqueID(int uniqueId) const {
    for (const auto& npc : _npcList)
        if (npc->IsAlive() && npc->UniqueID() == uniqueId) return npc;
    return nullptr;
}

NpcMatcher::NpcList NpcMatcher::WithRace(design_data::NpcType type) const {
    return Living(_npcList, [type](const BaseNpc& n) { return n.Type == type; });
}

NpcMatcher::NpcList NpcMatcher::WithBeAttackByNpcState() const {
    return Living(_npcList, [](const BaseNpc& n) { return n.Data && n.Data->IsBeAttackByNpc; });
}

NpcMatcher::NpcList NpcMatcher::WithHighestLevel() const {
    // An empty list gives an empty answer; with levels 2, 5 and 5 both creatures of level 5 come
    // back.
    int highest = -1;
    for (const auto& npc : _npcList) highest = std::max(highest, npc->Level);
    NpcList out;
    for (const auto& npc : _npcList)
        if (npc->Level == highest) out.push_back(npc);
    return out;
}

NpcMatcher::NpcList NpcMatcher::BookMerge(int id, int uniqueId) const {
    return Living(_npcList, [id, uniqueId](const BaseNpc& n) { return n.NpcID() == id && n.UniqueID() != uniqueId; });
}

}  // namespace torv::world
