#pragma once
/// Queries over the loaded world and the design tables that every part of the world asks: which
/// kind of world is loaded, which kind of id an id is, merge counts, and the board's small effects.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"

namespace torv::core {
class AssetUri;
}
namespace torv::design_data {
enum class IDType : int;
enum class ElementType : int;
}  // namespace torv::design_data

namespace torv::world {

class WorldHelper {
public:
    static constexpr std::string_view kCampWorldName = "Map_0000";

    static bool IsCampWorld();
    static bool IsWorld();
    static bool IsNotWorld() { return !IsWorld(); }
    static bool IsActivityWorld();
    /// A world is loaded that is neither the camp nor an activity world.
    static bool IsLevelWorld();
    static std::string GetCurrentMapName();

    static bool IsElement(int id);
    static bool IsNpc(int id);
    static bool IsBox(int id);
    static bool IsElementOrNpc(int id);
    static bool IsJar(int id);
    static bool IsChain(int id);
    static bool IsElementProduct(int id);
    static bool IsProductId(int id) { return IsElementProduct(id); }
    static bool IsTalent(int id) { return id < kTalentIdLimit; }
    /// Element, else NPC, else box, else random product; Element for an unknown id.
    static design_data::IDType GetIdTypeById(int id);
    static design_data::ElementType GetElementKind(int elementId);
    static int GetElementLevel(int elementId);

    /// The number of results whose id differs from the merged element's.
    static int GetMergeListNewElementCount(int mergeElementId, std::span<const int> mergeResultList);

    /// The merge burst at a world point, in front of the elements.
    static void PlayMergeAnimation(glm::vec2 pos, std::function<void()> finished = {});
    /// The transfer effect and sound of an element sent to a tile by a tap.
    static void PlayMoveEffect(core::Tile tilePos);
    /// The bullet effect of a creature type: "sfx/combat", "npc_{race}_attack".
    static core::AssetUri GetNpcAttackUri(int race);
    /// The screen actor of a creature id, when its row names one that is packed.
    static bool GetNpcUiActorUri(int npcId, core::AssetUri& uri);
    /// Whether a world effect is packed (a missing one is not played).
    static bool IsEffectPacked(const core::AssetUri& uri);
    /// A vector of random length between the radii, in a random whole-degree direction.
    static glm::vec2 RandCircle(float minRadius, float maxRadius);

private:
    static constexpr int kTalentIdLimit = 100;
};

}  // namespace torv::world
