/*
 * Tells what an id stands for by looking it up in the design tables, and derives display names and
 * UI asset addresses. The name getters give an empty string when no row is found, whereas the box
 * address throws. A box has neither name nor address of its own here: both come from the element
 * its row points to.
 */
#include "catalog/item_ids.h"

#include <fmt/format.h>

#include "catalog/npc_uri.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/config_values.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/fault.h"

namespace torv::catalog {

using design_data::IDType;

namespace {
/// The guide's portraits are drawn among the interface's pictures.
constexpr std::string_view kGuideAvatarBundle = "art/ui";
}  // namespace

// The range check comes first, so zero and negative ids are refused without a table lookup.
bool ItemIds::IsElement(int id) {
    return id >= 1 && design_data::ConfElement::Get(id);
}
bool ItemIds::IsNpc(int id) {
    return id >= 1 && design_data::ConfNpc::Get(id);
}
bool ItemIds::IsBox(int id) {
    return id >= 1 && design_data::ConfElementBox::Get(id);
}
// Has no range check of its own, unlike IsElement and IsNpc: ids below 1 reach the tables too.
bool ItemIds::IsElementOrNpc(int id) {
    return design_data::ConfElement::Get(id) || design_data::ConfNpc::Get(id);
}
bool ItemIds::IsJar(int id) {
    return design_data::ConfElementJar::Get(id) != nullptr;
}
bool ItemIds::IsChain(int id) {
    return design_data::ConfELementChain::Get(id) != nullptr;
}
bool ItemIds::IsElementProduct(int id) {
    return design_data::ConfELementProduct::Get(id) != nullptr;
}

// The first match wins, so an id present in several tables gets the earliest type. An id found in
// none also comes back as Element; only IsElement tells the two cases apart.
IDType ItemIds::GetIdTypeById(int id) {
    if (IsElement(id)) return IDType::Element;
    if (IsNpc(id)) return IDType::Npc;
    if (IsBox(id)) return IDType::Box;
    if (IsElementProduct(id)) return IDType::ElementProduct;
    return IDType::Element;
}

design_data::ElementType ItemIds::GetElementKind(int elementId) {
    const auto* row = design_data::ConfElement::Get(elementId);
    return row ? row->Type : design_data::ElementType::Normal;
}

// A result of 0 can mean a missing row as well as a row whose LevelID is 0.
int ItemIds::GetElementLevel(int elementId) {
    const auto* row = design_data::ConfElement::Get(elementId);
    return row ? row->LevelID : 0;
}

std::string ItemIds::GetElementName(int id) {
    const auto* row = design_data::ConfElement::Get(id);
    return row ? design_data::Lang::Get(row->Name) : std::string();
}

// Two lookups, box to ElementID and element to name; if either finds no row the result is empty.
std::string ItemIds::GetBoxName(int id) {
    const auto* box = design_data::ConfElementBox::Get(id);
    return box ? GetElementName(box->ElementID) : std::string();
}

std::string ItemIds::GetNpcRaceName(int id) {
    const auto* row = design_data::ConfNpc::Get(id);
    return row ? design_data::Lang::Get(row->Name) : std::string();
}

// NPCs are asked before elements, the reverse of GetIdTypeById, so an id in both tables is named
// as an NPC.
std::string ItemIds::GetElementOrNpcOrBoxName(int id) {
    if (IsNpc(id)) return GetNpcRaceName(id);
    if (IsElement(id)) return GetElementName(id);
    if (IsBox(id)) return GetBoxName(id);
    return {};
}

std::string ItemIds::GetChainName(int id) {
    const auto* chain = design_data::ConfELementChain::Get(id);
    return chain ? design_data::Lang::Get(chain->Name) : std::string();
}

std::string ItemIds::GetElementOrNpcOrChainName(int id) {
    if (IsNpc(id)) return GetNpcRaceName(id);
    if (IsElement(id)) return GetElementName(id);
    return GetChainName(id);
}

// Built from the id's digits alone, with no lookup: an id without a row still gets an address.
core::AssetUri ItemIds::GetElementUIActorUri(int elementId) {
    std::string name(kElementAssetPrefix);
    name += std::to_string(elementId);
    name += kUIActorSuffix;
    return core::AssetUri(kElementUIActorBundle, name);
}

core::AssetUri ItemIds::GetElementUIActorUri(const design_data::ConfElement& row) {
    return GetElementUIActorUri(row.ID);
}

core::AssetUri ItemIds::GetBoxUIActorUri(int boxId) {
    const auto* box = design_data::ConfElementBox::Get(boxId);
    // Without the row there is no ElementID to build from. The ElementID itself is not checked
    // against the element table.
    if (!box) throw MissingError(fmt::format("element box {}", boxId));
    return GetElementUIActorUri(box->ElementID);
}

core::AssetUri ItemIds::GetNpcUIActorUri(std::string_view npcModel) {
    return catalog::NpcUiUri(npcModel);
}

core::AssetUri ItemIds::FormatIconGuideAvatarUri(std::string_view name) {
    return core::AssetUri(kGuideAvatarBundle, name);
}

}  // namespace torv::catalog
