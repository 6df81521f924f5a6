/*
 * Keeps the found and the looked-at ids of elements and creatures as two lists, where an id must
 * be in the first before it can enter the second. What is in the first list only is still waiting
 * for the player, and HasUnReviewed searches exactly that difference in the order of finding. An
 * add that changes a list ends with an event; an unknown or repeated id changes nothing and sends
 * nothing.
 */
#include "player/chains/chain_data_handler.h"

#include <algorithm>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/element_tables.h"
#include "player/camp/home_manager.h"
#include "save/records/home_records.h"
#include "sdk/statistics/analyzer_td_property.h"

namespace torv::player {

namespace {

save::ChainInfo& Chain() {
    return HomeManager::GetHomeInfo().Chain;
}

bool Contains(const std::vector<int>& list, int id) {
    return std::ranges::find(list, id) != list.end();
}

bool IsKnown(int id) {
    return design_data::ConfElement::Get(id) || design_data::ConfNpc::Get(id);
}

}  // namespace

void ChainDataHandler::RecordElement(int id) {
    if (!EnableRecord || !IsKnown(id) || IsRecorded(id)) return;
    Chain().UnlockedList.push_back(id);
    const auto* element = design_data::ConfElement::Get(id);
    // An id present in both tables is treated as an element, so it refreshes the creature count
    // only when its row is an egg.
    const bool isCreature = !element && design_data::ConfNpc::Get(id);
    if (isCreature || (element && element->Type == design_data::ElementType::Egg))
        sdk::AnalyzerTD::SuperProperty::UpdateUnlockedNpcChainCount();
    core::EventManager::Send(core::ChainItemRecordEvent());
}

bool ChainDataHandler::IsRecorded(int id) {
    return Contains(Chain().UnlockedList, id);
}

void ChainDataHandler::ReviewElement(int id) {
    if (!IsKnown(id) || !IsRecorded(id) || IsReviewed(id)) return;
    Chain().ReviewedList.push_back(id);
    core::EventManager::Send(core::ChainItemReviewedEvent());
}

bool ChainDataHandler::IsReviewed(int id) {
    return Contains(Chain().ReviewedList, id);
}

bool ChainDataHandler::HasUnReviewed(int& chainId, int& itemId) {
    chainId = itemId = 0;
    const save::ChainInfo& chain = Chain();
    for (const int id : chain.UnlockedList) {
        if (Contains(chain.ReviewedList, id)) continue;
        // The creature row is asked when the element row is missing or names no chain. An id
        // without any chain is skipped: with 5, 7, 9 recorded, 5 reviewed and 7 in no chain, the
        // answer is 9.
        int found = 0;
        if (const auto* element = design_data::ConfElement::Get(id); element && element->Chain >= 1)
            found = element->Chain;
        else if (const auto* npc = design_data::ConfNpc::Get(id); npc && npc->Chain >= 1)
            found = npc->Chain;
        if (found == 0) continue;
        chainId = found;
        itemId = id;
        return true;
    }
    return false;
}

}  // namespace torv::player
