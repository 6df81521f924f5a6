/*
 * Passes saved-list changes on to the loaded world's NpcLayer and works out two creature figures.
 * The list and merge calls do nothing without a world or layer, and the endurance rule then counts
 * zero creatures. The camp ranking goes to the home world's records instead and needs no layer.
 */
#include "world/npc/world_npc_data_handler.h"

#include <algorithm>
#include <vector>

#include "design_data/tables/element_tables.h"
#include "player/camp/home_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/records/npc_records.h"
#include "world/records/world_info.h"

namespace torv::world {

namespace {

NpcLayer* Layer() {
    GameWorld* world = WorldManager::GetWorld();
    return world ? world->GetNpcLayer() : nullptr;
}

}  // namespace

void WorldNpcDataHandler::PopNpc(const BaseNpc& npc) {
    if (NpcLayer* layer = Layer()) layer->DeleteNpcFromArchive(npc.Info.get());
}

void WorldNpcDataHandler::PushNpc(std::shared_ptr<BaseNpcInfo> info) {
    if (NpcLayer* layer = Layer()) layer->AddNpcToArchive(std::move(info));
}

void WorldNpcDataHandler::MergeNpc(std::span<const std::shared_ptr<BaseNpcInfo>> results,
                                   std::span<const std::shared_ptr<BaseNpc>> merged) {
    NpcLayer* layer = Layer();
    if (!layer) return;
    for (const auto& record : results) layer->AddNpcToArchive(record);
    // Sizes map to counts as 2 to 2, 3 and 4 to 3, 5 and more to 5. A null entry still uses up its
    // place.
    const std::size_t n = std::min<std::size_t>(merged.size(), merged.size() > 4 ? 5 : 3);
    for (std::size_t i = 0; i < n; ++i)
        if (merged[i]) layer->DeleteNpcFromArchive(merged[i]->Info.get());
}

// Up to three creatures the result ignores the creature itself: a count of 0 gives 10, a count of
// 3 gives 7. Above that a bonus is added to its current endurance.
int WorldNpcDataHandler::CalculateInitNpcEndurance(const BaseNpc& npc) {
    const NpcLayer* layer = Layer();
    const int count = layer ? layer->GetNpcCount() : 0;
    if (count <= 3) return 10 - count;
    if (count <= 6) return npc.CurEndurance() + 6;
    return npc.CurEndurance() + 5;
}

void WorldNpcDataHandler::SetNpcEndurance(BaseNpc& npc) {
    if (npc.Level != 1 || !npc.Work) return;
    npc.Work->SetEndurance(static_cast<std::uint8_t>(CalculateInitNpcEndurance(npc)));
}

std::array<int, 3> WorldNpcDataHandler::GetTop3NpcIdInCamp() {
    struct Entry {
        int id, level;
    };
    std::vector<Entry> entries;
    for (const auto& record : player::HomeManager::GetWorldInfo().NpcInfo.NpcInfoList) {
        const auto* row = record ? design_data::ConfNpc::Get(record->Id) : nullptr;
        if (!row || row->Type == design_data::NpcType::Enemy) continue;
        entries.push_back({record->Id, row->LevelID});
    }
    // std::sort is not stable, so creatures of equal level come in no fixed order. Ids are not
    // made unique: two creatures of one id can take two places.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.level > b.level; });
    std::array<int, 3> top{-1, -1, -1};
    for (std::size_t i = 0; i < top.size() && i < entries.size(); ++i) top[i] = entries[i].id;
    return top;
}

}  // namespace torv::world
