/*
 * Scans the board once to mark usable tiles and to group unlocked mergeable elements by id, then
 * gathers the groups one after another around their first element. The groups share one tile map,
 * so a tile given to one group is closed to the later ones. The candidate list and its two indexes
 * belong to a single group and are reset before the next.
 */
#include "debug/hacker/auto_merge_system.h"

#include <algorithm>
#include <array>

#include "engine/storage/preferences.h"
#include "player/systems/setting_system.h"
#include "save/storage/preference_key.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"

namespace torv::debug::hacker {
namespace {

/// Searched in this order, so the second element of an id lands above the first.
constexpr std::array<core::Tile, 4> kFindList{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

/// Forces the overlay-merge setting on and puts the player's value back when it goes.
class OverlayMergeForced {
public:
    // The player's value is read in the initializer, before the body overwrites it; a missing key
    // counts as off.
    OverlayMergeForced() : _wasOn(Preferences::Main().GetInt(save::PreferenceKey::KeyOverlay, 0) == 1) {
        player::SettingSystem{}.SetOverlayMerge(true);
    }
    ~OverlayMergeForced() { player::SettingSystem{}.SetOverlayMerge(_wasOn); }
    OverlayMergeForced(const OverlayMergeForced&) = delete;
    OverlayMergeForced& operator=(const OverlayMergeForced&) = delete;

private:
    bool _wasOn;
};

}  // namespace

void AutoMergeSystem::AutoMerge() {
    // Declared first so that it is destroyed last, after the pass, and also on the early return
    // below.
    const OverlayMergeForced forced;
    world::GameWorld* game = world::WorldManager::GetWorld();
    world::ElementLayer* layer = game ? game->GetElementLayer() : nullptr;
    if (!layer || game->Width <= 0 || game->Height <= 0) return;
    Pass pass{*layer, game->Width, game->Height, {}, {}, {}};
    pass.stateList.assign(std::size_t(game->Width) * game->Height, false);
    pass.GetElementState();
    pass.Gather();
}

void AutoMergeSystem::Pass::GetElementState() {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const world::ElementPtr element = layer.GetMainElement(x, y);
            // The other cells of a multi-cell element hold its placeholders.
            if (!element || element->GetLocation().GetPosition() != core::Tile{x, y} || !element->IsUnlocked) continue;
            // Marked before the merge test, so the tile of an unlocked element that cannot merge
            // is a candidate as well as the empty ones added below.
            State({x, y}) = true;
            if (!element->IsMergeAble) continue;
            auto it = std::ranges::find(elementDic, element->ElementID, &decltype(elementDic)::value_type::first);
            if (it == elementDic.end()) it = elementDic.insert(it, {element->ElementID, {}});
            it->second.push_back(element);
        }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (layer.IsEmptyPosition(x, y)) State({x, y}) = true;
}

void AutoMergeSystem::Pass::Gather() {
    for (const auto& [id, list] : elementDic) {
        if (list.size() < 2) continue;
        posList.clear();
        posIndex = findIndex = 0;
        // The scan runs column by column, so the anchor is the group's element with the lowest x,
        // and among those the lowest y.
        const core::Tile anchor = list.front()->GetLocation().GetPosition();
        FindPos(anchor);
        // Closes the anchor's tile so that neither the widening search of this group nor a later
        // group picks it as a target.
        State(anchor) = false;
        MoveElement(list);
    }
}

void AutoMergeSystem::Pass::FindPos(core::Tile tile) {
    for (const core::Tile offset : kFindList) {
        const core::Tile next{tile.x + offset.x, tile.y + offset.y};
        // The grid test must come before State, which indexes stateList without a bounds check.
        // The posList test stops a tile reached from two neighbours from being listed twice.
        if (!InGrid(next) || std::ranges::find(posList, next) != posList.end() || !State(next)) continue;
        posList.push_back(next);
    }
}

void AutoMergeSystem::Pass::MoveElement(const world::ElementPtrList& list) {
    const std::size_t n = list.size();
    for (std::size_t i = 1; i < n; ++i) {
        if (posIndex >= posList.size()) continue;
        // Widens when fewer tiles are left than elements still to place. With six elements and
        // four free neighbours, i = 1 needs five tiles and has four, so the first neighbour is
        // searched. findIndex grows at most once per placed element, so it does not pass posIndex
        // and stays inside posList.
        if (posList.size() - posIndex < n - i) {
            // The search widens breadth-first around the oldest candidate not yet searched.
            FindPos(posList[findIndex]);
            ++findIndex;
        }
        MoveToPos(posList[posIndex], list[i]);
    }
}

void AutoMergeSystem::Pass::MoveToPos(core::Tile target, const world::ElementPtr& element) {
    State(target) = false;
    // A refused move still uses up its tile; the next element takes the next one.
    layer.MoveElement(element, target, {}, false);
    ++posIndex;
}

}  // namespace torv::debug::hacker
