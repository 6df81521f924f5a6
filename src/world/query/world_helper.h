#pragma once
/// Queries over the loaded world and the design tables that every part of the world asks: which
/// kind of world is loaded, which kind of id an id is, merge counts, and the board's small effects.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "core/assets/asset_uri.h"
#include "core/framework/geometry/tile.h"

namespace torv::core {
class ParticleSfx;
}

namespace torv::design_data {
enum class IDType : int;
enum class ElementType : int;
struct ConfElement;
}  // namespace torv::design_data

namespace torv::world {

class WorldHelper {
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

    /// Localised names; "" when the row is missing. A box is named after its element.
    static std::string GetElementName(int id);
    static std::string GetBoxName(int id);
    static std::string GetNpcRaceName(int id);
    /// Tried as a creature, then an element, then a box.
    static std::string GetElementOrNpcOrBoxName(int id);
    /// The localised name of an element chain; empty for an unknown id.
    static std::string GetChainName(int id);
    /// Tried as a creature, an element, then a chain.
    static std::string GetElementOrNpcOrChainName(int id);

    /// The bundle of the elements' screen pictures, and the word before the id in their names.
    static constexpr std::string_view kElementUIActorBundle = "map/element_ui";
    static constexpr std::string_view kElementAssetPrefix = "element_";
    static constexpr std::string_view kUIActorSuffix = "ui";
    /// An element's picture inside screens: "map/element_ui", "element_<id>ui".
    static core::AssetUri GetElementUIActorUri(int elementId);
    static core::AssetUri GetElementUIActorUri(const design_data::ConfElement& row);
    /// The picture of the element that shows the box (the row must exist).
    static core::AssetUri GetBoxUIActorUri(int boxId);
    /// A creature's model inside screens: "npc/<model>_ui", "<model>ui".
    static core::AssetUri GetNpcUIActorUri(std::string_view npcModel);
    /// Map file `index` of an A/B test group: "data_ab/<test>/<group>", "map<index in five digits>.ld".
    static core::AssetUri GetABTestMapUri(std::string_view testName, std::string_view groupName, int index);
    /// A portrait of the guide's cast, packed with the interface's pictures.
    static core::AssetUri FormatIconGuideAvatarUri(std::string_view name);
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
