#pragma once
/// The 58 mission kinds: for each, the event that advances a mission of that kind, the condition
/// and the amount. The tests shared by the kinds (which element or creature counts) live here too.
#include <span>

#include "live_events/missions/mission_events_registry.h"

namespace torv::world {
class BaseNpc;
class ElementBaseEntity;
}  // namespace torv::world

namespace torv::live_events {

struct MissionKind {
    design_data::QuestType type;
    MissionEventsRegistry::Rule rule;
};

class MissionKinds {
public:
    /// Every kind with its rule, in the order of their values.
    static std::span<const MissionKind> All();

    /// The listed element ids hold `elementId`, or else the listed chains hold `chainId`.
    static bool ElementMatch(const world::MissionInfo& mission, int elementId, int chainId);
    /// Listed ids decide alone when there are any; otherwise the listed chains.
    static bool NpcMatch(const world::MissionInfo& mission, const world::BaseNpc& npc);
    /// The element's row marks it a nest; the mission's lists play no part.
    static bool IsNest(int elementId);
};

}  // namespace torv::live_events
