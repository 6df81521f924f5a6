/*
 * Turns ids into orb items, grades and prices whole orbs, and releases single items into the
 * world. CreateOrb builds its items through CreateItem and then grades the finished list by its
 * gem total. DispatchItem sends an item down one of three paths, as a blessing, a creature or a
 * board element, and its result tells the caller whether the item is used up or must wait for
 * room. No state is kept here between calls.
 */
#include "world/orb/loot_orb_data_handler.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "design_data/tables/element_tables.h"
#include "design_data/tables/table_enums.h"
#include "player/camp/home_manager.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/labels/label_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/npc_layer.h"
#include "world/query/world_helper.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

const design_data::ConfNpc* NpcRow(int id) {
    return design_data::ConfNpc::Get(id);
}

}  // namespace

glm::vec2 WorldLootOrbDataHandler::PlaceApart(glm::vec2 wanted, std::span<const glm::vec2> others) {
    // An orb blocks a place only when it is too near on both axes: one 3.0 across at the same
    // height does not, as 3.0 exceeds kApartX. The comparison is strict, so a gap of exactly the
    // spacing is clear.
    const auto clear = [others](glm::vec2 p) {
        return std::none_of(others.begin(), others.end(), [p](glm::vec2 o) {
            return std::abs(p.x - o.x) < kApartX && std::abs(p.y - o.y) < kApartY;
        });
    };
    if (clear(wanted)) return wanted;
    // Rings of the grid round the wanted place, nearest first within each ring.
    constexpr int kRings = 4;
    // The ring is decided before the distance. A free corner of ring 2, at squared distance 37.28,
    // is taken before (0, -4.8) of ring 3 at 23.04.
    for (int ring = 1; ring <= kRings; ++ring) {
        std::optional<glm::vec2> best;
        float bestDistance = 0;
        for (int i = -ring; i <= ring; ++i)
            for (int j = -ring; j <= ring; ++j) {
                // Keeps only the border of the square, since the inner cells were tried by earlier
                // rings: 8 cells for ring 1, 16 for ring 2.
                if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                const glm::vec2 offset{static_cast<float>(i) * kApartX, static_cast<float>(j) * kApartY};
                const glm::vec2 spot = wanted + offset;
                const float distance = offset.x * offset.x + offset.y * offset.y;
                // On equal distance the first spot visited stays. With all of ring 1 clear, (0,
                // -1.6) at 2.56 beats the sideways (-2.6, 0) at 6.76, and (0, 1.6) only ties, so
                // the orb goes below.
                if (!clear(spot) || (best && distance >= bestDistance)) continue;
                best = spot;
                bestDistance = distance;
            }
        if (best) return *best;
    }
    return wanted;
}

// The tables are asked in the order element, box, jar, so an id found in an earlier one never
// reaches the later ones. A creature's id matches none of them and leaves ElementInfo null.
std::shared_ptr<LootOrbItemInfo> WorldLootOrbDataHandler::CreateItem(int id, ItemFrom from, const std::string& detail) {
    auto item = std::make_shared<LootOrbItemInfo>();
    item->Id = id;
    item->From = from;
    item->FromDetail = detail;
    if (design_data::ConfElement::Get(id)) {
        item->ElementInfo = std::make_shared<ElementInfo>(id, from, detail, true);
    } else if (const auto* box = design_data::ConfElementBox::Get(id)) {
        // The item's id becomes that of the element shown, so prices, pictures and dispatch all
        // look up the element; the box id lives on only in the record.
        item->Id = box->ElementID;
        item->ElementInfo = std::make_shared<ElementInfo>(box->ElementID, from, detail, true);
        // A new box: its charge, its free opening and a quest box's mission come with it.
        item->ElementInfo->SetBoxId(id, true);
    } else if (const auto* jar = design_data::ConfElementJar::Get(id)) {
        item->Id = jar->ElementID;
        item->ElementInfo = std::make_shared<ElementInfo>(jar->ElementID, from, detail, true);
        // A new jar runs its full camp time; one taken from the board keeps its own record.
        item->ElementInfo->JarInfo = ElementJarInfo(id, static_cast<float>(jar->CampTime), jar->CampPrice);
    }
    return item;
}

std::shared_ptr<LootOrbInfo> WorldLootOrbDataHandler::CreateOrb(glm::vec2 position, int id, int count,
                                                                std::string nameKey, ItemFrom from,
                                                                const std::string& detail) {
    auto orb = std::make_shared<LootOrbInfo>();
    orb->Position = position;
    orb->OrbNameKey = std::move(nameKey);
    for (int i = 0; i < count; ++i) orb->ItemList.push_back(CreateItem(id, from, detail));
    // The grade needs the full list, so it comes after the loop. A count of zero or less gives an
    // empty orb of Normal quality.
    orb->Quality = GetLootOrbQuality(*orb);
    return orb;
}

// Ids found in neither table, and null items, add nothing.
int WorldLootOrbDataHandler::GetLootOrbGemPriceByInfo(const LootOrbInfo& info) {
    int gems = 0;
    for (const auto& item : info.ItemList) {
        if (!item) continue;
        if (const auto* element = design_data::ConfElement::Get(item->Id))
            gems += element->GemPurchase;
        else if (const auto* npc = NpcRow(item->Id))
            gems += npc->GemPurchase;
    }
    return gems;
}

LootOrbQuality WorldLootOrbDataHandler::GetLootOrbQuality(const LootOrbInfo& info) {
    // Each threshold belongs to the higher grade: 20 gems are Normal, 21 are Level1, 51 are
    // Level2.
    const int gems = GetLootOrbGemPriceByInfo(info);
    if (gems >= kLevel3Gems) return LootOrbQuality::Level3;
    if (gems >= kLevel2Gems) return LootOrbQuality::Level2;
    if (gems >= kLevel1Gems) return LootOrbQuality::Level1;
    return LootOrbQuality::Normal;
}

// A coin element counts with its Param, the amount it holds, in place of a sale price. A null orb
// and unknown ids are worth 0.
int WorldLootOrbDataHandler::GetLootOrbSalePriceByInfo(const LootOrbInfo* info) {
    if (!info) return 0;
    int coins = 0;
    for (const auto& item : info->ItemList) {
        if (!item) continue;
        int value = 0;
        if (const auto* element = design_data::ConfElement::Get(item->Id))
            value = element->Type == design_data::ElementType::Coin ? element->Param : element->CoinSale;
        else if (const auto* npc = NpcRow(item->Id))
            value = npc->CoinSale;
        // -1 marks something that cannot be sold, so it must end the sum here; added in, it would
        // merely lower the price by one coin.
        if (value == -1) return -1;
        coins += value;
    }
    return coins;
}

namespace {

/// How far from its tile a creature steps out of an orb.
constexpr float kNpcOutMinRadius = 0.5f;
constexpr float kNpcOutMaxRadius = 1.0f;

DispatchResult DispatchNpc(GameWorld& world, core::Tile baseTile, const LootOrbItemInfo& item) {
    NpcLayer* layer = world.GetNpcLayer();
    if (!layer || !design_data::ConfNpc::Get(item.Id)) return DispatchResult::Dropped;
    const glm::vec2 at =
        world.GetTileWorldPosWithIndex(baseTile) + WorldHelper::RandCircle(kNpcOutMinRadius, kNpcOutMaxRadius);
    // Read before the push, as the gain shown on the label is the difference the new creature
    // makes: 120 before and 135 after shows 15.
    const int before = player::HomeManager::GetDragonPower();
    auto npc = layer->PushNpc(item.Id, at, true, item.From, item.FromDetail);
    if (!npc) return DispatchResult::Dropped;
    const int gained = player::HomeManager::GetDragonPower() - before;
    if (gained > 0) LabelHelper::ShowNpcDragonSceneLabel(*npc, gained);
    return DispatchResult::Released;
}

}  // namespace

DispatchResult WorldLootOrbDataHandler::DispatchItem(GameWorld& world, core::Tile baseTile, const LootOrbItemInfo& item,
                                                     glm::vec2 flyFrom) {
    const auto* element = design_data::ConfElement::Get(item.Id);
    // A blessing takes up no tile, so it is handled ahead of the search for a free one.
    if (element && element->Type == design_data::ElementType::BlessingValue) {
        if (UnlockSystem* unlock = world.GetUnlockSys())
            unlock->DeliverBlessing(baseTile, flyFrom, element->Param, false);
        return DispatchResult::Released;
    }
    if (WorldHelper::IsNpc(item.Id)) return DispatchNpc(world, baseTile, item);
    // This must follow the creature check, because a creature's id need not have an element row.
    if (!element) return DispatchResult::Dropped;
    ElementLayer* board = world.GetElementLayer();
    // NoRoom makes LootOrbEntity::OpenItems keep the item in the orb, while Dropped makes it erase
    // the item.
    if (!board) return DispatchResult::NoRoom;
    // A row with no width or height is searched for as one tile along that side.
    const auto tile = board->FindEmptyLocation(
        baseTile, {element->Width > 0 ? element->Width : 1, element->Height > 0 ? element->Height : 1},
        kSearchDistance);
    if (!tile) return DispatchResult::NoRoom;
    // A record that names no element is no record: the element is made anew from the item's id.
    const bool hasRecord = item.ElementInfo && item.ElementInfo->ElementId != 0;
    auto record = hasRecord ? ElementInfo::Copy(*item.ElementInfo)
                            : std::make_shared<ElementInfo>(item.Id, ItemFrom::None, std::string(), true);
    return board->PushElementFrom(record, *tile, flyFrom) ? DispatchResult::Released : DispatchResult::Dropped;
}

}  // namespace torv::world
