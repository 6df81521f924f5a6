#pragma once
/// What an id of the design tables names (an element, a creature, a box, a jar, a chain or a random
/// product), its localised name, and its picture inside screens. Reads the tables only, so the
/// screen framework asks it without the world.
#include <string>
#include <string_view>

#include "core/assets/asset_uri.h"

namespace torv::design_data {
enum class IDType : int;
enum class ElementType : int;
struct ConfElement;
}  // namespace torv::design_data

namespace torv::catalog {

class ItemIds {
public:
    static bool IsElement(int id);
    static bool IsNpc(int id);
    static bool IsBox(int id);
    static bool IsElementOrNpc(int id);
    static bool IsJar(int id);
    static bool IsChain(int id);
    static bool IsElementProduct(int id);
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
    /// A portrait of the guide's cast, packed with the interface's pictures.
    static core::AssetUri FormatIconGuideAvatarUri(std::string_view name);
};

}  // namespace torv::catalog
