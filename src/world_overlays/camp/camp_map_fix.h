#pragma once
/// Repairs a saved camp when the shipped camp layout changed under it.
namespace torv::world_overlays {

class CampMapFix {
public:
    // TODO(world_overlays): the repair.
    static void Fix() {}
};

}  // namespace torv::world_overlays
