#pragma once
/// Queries over the loaded world that every part of the world asks: which kind of world is loaded,
/// merge counts, and the board's small effects; with what `catalog::ItemIds` says of an id.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "catalog/item_ids.h"
#include "core/assets/asset_uri.h"
#include "core/framework/geometry/tile.h"

namespace torv::core {
class ParticleSfx;
}

namespace torv::world {

class WorldHelper : public catalog::ItemIds {
public:
    static bool IsCampWorld();
    static bool IsWorld();
    static bool IsNotWorld() { return !IsWorld(); }
    static bool IsActivityWorld();
    /// A world is loaded that is neither the camp nor an activity world.
    static bool IsLevelWorld();
    static std::string GetCurrentMapName();
    /// The origin a new find is reported with: its record's (`from`, `fromDetail`), in a level world
    /// the level's (Level, the map's name) and in an activity world the activity's (EventReward, its id).
    static std::pair<std::uint8_t, std::string> ReportedOrigin(std::uint8_t from, std::string fromDetail);
    /// The level map screen is open.
    static bool IsLevelMap();

    static bool IsProductId(int id) { return IsElementProduct(id); }
    static bool IsTalent(int id) { return id < kTalentIdLimit; }

    /// Map file `index` of an A/B test group: "data_ab/<test>/<group>", "map<index in five digits>.ld".
    static core::AssetUri GetABTestMapUri(std::string_view testName, std::string_view groupName, int index);
    /// An element's own picture by sprite name, in the picture sheet "atlas/element".
    static core::AssetUri FormatElementRawSpriteUri(std::string_view name) {
        return core::AssetUri("atlas/element", name);
    }

    /// The number of results whose id differs from the merged element's.
    static int GetMergeListNewElementCount(int mergeElementId, std::span<const int> mergeResultList);

    /// A world effect at a world point, on the layer in front of the elements or behind them; the
    /// effect goes to `callback` once made. A missing effect only runs `finished`.
    static void PlayElementParticleSfx(glm::vec2 pos, bool isFront, const core::AssetUri& uri, bool isLoop = false,
                                       std::function<void()> finished = {},
                                       std::function<void(std::shared_ptr<core::ParticleSfx>)> callback = {});
    /// The merge burst at a world point, in front of the elements.
    static void PlayMergeAnimation(glm::vec2 pos, std::function<void()> finished = {});
    /// A drop of blessing landing on dead land.
    static void PlayDeliverBlessingFillAnimation(glm::vec2 pos, std::function<void()> finished = {});
    /// Dead land turning green: a burst in front and one behind.
    static void PlayDeliverBlessingUnlockAnimation(glm::vec2 pos);
    /// A stone's land showing as its fog clears.
    static void PlayUnlockStoneAnimation(glm::vec2 pos, std::function<void()> finished = {});
    /// A loot orb bursting open.
    static void PlayOpenOrbAnimation(glm::vec2 pos, std::function<void()> finished = {});
    /// Blessing springing up where it is made.
    static void PlayGenerateBlessingAnimation(glm::vec2 pos, std::function<void()> finished = {});
    static void PlaySellAnimation(glm::vec2 pos, std::function<void()> finished = {});
    static void PlayBoxOpenAnimation(glm::vec2 pos, std::function<void()> finished = {});
    /// The flash of an element that heals the land around it.
    static void PlayElementCureAnimation(glm::vec2 pos, std::function<void()> finished = {});
    /// A spark of life flying from `beginPos` to `endPos` after a random wait of up to half a
    /// second, in `time` seconds; `finished` runs on arrival, and the spark goes.
    static void PlayDeliverBlessingFlyAnimation(glm::vec2 beginPos, glm::vec2 endPos, float scale, float time,
                                                std::function<void()> finished = {});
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
