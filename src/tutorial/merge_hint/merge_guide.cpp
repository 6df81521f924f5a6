#include "tutorial/merge_hint/merge_guide.h"

#include <limits>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/log.h"
#include "tutorial/merge_hint/merge_guide_hand.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/core/world_types.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/element_touch_controller.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/world_merging_state.h"
#include "world/fog/fog_layer.h"
#include "world/records/unlock_records.h"
#include "world/stone/stone_layer.h"
#include "world/unlock/unlock_system.h"

namespace torv::tutorial {

using world::UnlockState;
using ElementPtr = MergeUtil::ElementPtr;

namespace {

/// A partner tile and the drop tiles it offers, relative to the scanned element.
struct Pattern {
    glm::ivec2 partner;
    std::vector<glm::ivec2> drops;
};

/// The twelve shapes a pair may take, in the order they are tried.
const std::vector<Pattern>& Patterns() {
    // Beside each other: the six tiles that touch the pair; with one tile between: the gap; on
    // a diagonal: the two tiles that touch both.
    static const std::vector<Pattern> kPatterns = [] {
        auto horizontal = [](glm::ivec2 l, glm::ivec2 r) {
            return std::vector<glm::ivec2>{l + glm::ivec2(-1, 0), l + glm::ivec2(0, -1), l + glm::ivec2(0, 1),
                                           r + glm::ivec2(1, 0),  r + glm::ivec2(0, -1), r + glm::ivec2(0, 1)};
        };
        auto vertical = [](glm::ivec2 d, glm::ivec2 u) {
            return std::vector<glm::ivec2>{d + glm::ivec2(0, -1), d + glm::ivec2(-1, 0), d + glm::ivec2(1, 0),
                                           u + glm::ivec2(0, 1),  u + glm::ivec2(-1, 0), u + glm::ivec2(1, 0)};
        };
        return std::vector<Pattern>{
            {{1, 0}, horizontal({0, 0}, {1, 0})},
            {{-1, 0}, horizontal({-1, 0}, {0, 0})},
            {{0, 1}, vertical({0, 0}, {0, 1})},
            {{0, -1}, vertical({0, -1}, {0, 0})},
            {{2, 0}, {{1, 0}}},
            {{-2, 0}, {{-1, 0}}},
            {{0, -2}, {{0, -1}}},
            {{0, 2}, {{0, 1}}},
            {{1, -1}, {{1, 0}, {0, -1}}},
            {{-1, -1}, {{-1, 0}, {0, -1}}},
            {{-1, 1}, {{-1, 0}, {0, 1}}},
            {{1, 1}, {{1, 0}, {0, 1}}},
        };
    }();
    return kPatterns;
}

bool HasId(const MergeBoard& board, int x, int y, int elementId) {
    if (!board.Inside(x, y)) return false;
    const ElementPtr& element = board.At(x, y);
    return element && element->ElementID == elementId;
}

/// The first shape, in trying order, whose partner tile holds an element of the id beside the one
/// at `at`.
bool IsMatchMergePattern(const MergeBoard& board, glm::ivec2 at, int elementId, const Pattern*& match) {
    for (const Pattern& pattern : Patterns()) {
        const glm::ivec2 partner = at + pattern.partner;
        if (HasId(board, partner.x, partner.y, elementId)) {
            match = &pattern;
            return true;
        }
    }
    return false;
}

int SquaredDistance(glm::ivec2 a, glm::ivec2 b) {
    const glm::ivec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

/// The nearest element of the id on living land outside the pair; the first in scan order wins a tie.
ElementPtr FindNearestUnlockedElement(const MergeBoard& board, int elementId, glm::ivec2 from, const ElementPtr& e,
                                      const ElementPtr& f, int maxDistance) {
    ElementPtr best;
    int bestDistance = std::numeric_limits<int>::max();
    for (int x = 0; x < board.width; ++x)
        for (int y = 0; y < board.height; ++y) {
            if (!HasId(board, x, y, elementId)) continue;
            const ElementPtr& candidate = board.At(x, y);
            if (candidate == e || candidate == f) continue;
            if (board.land[board.Index(x, y)] != UnlockState::Normal) continue;
            const int distance = SquaredDistance({x, y}, from);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    if (!best || bestDistance > maxDistance * maxDistance) return nullptr;
    return best;
}

/// The best of the candidate tiles to drop the third element on, or (-1, -1).
glm::ivec2 FindNearestPos(const MergeBoard& board, const std::vector<glm::ivec2>& candidates, glm::ivec2 from) {
    glm::ivec2 best{-1, -1};
    int bestScore = std::numeric_limits<int>::max();
    for (const glm::ivec2 tile : candidates) {
        if (!board.Inside(tile.x, tile.y)) continue;
        const std::size_t index = board.Index(tile.x, tile.y);
        if (!board.open[index] || board.land[index] != UnlockState::Normal) continue;
        // A piece that never moves (a well, say) does not give way to the drop, nor does one that
        // stands over more than one tile, on any tile of its footprint.
        const auto& held = board.Occupant(index);
        if (held) {
            const auto* row = design_data::ConfElement::Get(held->ElementID);
            if (!row || !row->isMove || row->Width > 1 || row->Height > 1) continue;
        }
        const int score = SquaredDistance(tile, from) + (held ? MergeUtil::kOccupiedPenalty : 0);
        if (score < bestScore) {
            bestScore = score;
            best = tile;
        }
    }
    return best;
}

int CountOnGrid(const MergeBoard& board, int elementId) {
    int count = 0;
    for (int x = 0; x < board.width; ++x)
        for (int y = 0; y < board.height; ++y) count += HasId(board, x, y, elementId) ? 1 : 0;
    return count;
}

glm::ivec2 TileOf(const ElementPtr& element) {
    const core::Tile tile = element->GetLocation().GetPosition();
    return {tile.x, tile.y};
}

Ref<MergeGuideHand> InternalGuide(std::vector<ElementPtr> pair, ElementPtr third, glm::ivec2 dropTile) {
    const Ref<Node> layer = world::WorldManager::GetMapLayer(world::WorldLayerType::Element);
    Ref<Node> hand = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::Map::Mergeguide.Uri());
    if (!hand) return {};
    if (layer) hand->SetParent(layer, true);
    Ref<MergeGuideHand> guide(hand->TryGet<MergeGuideHand>());
    if (!guide) guide = hand->Add<MergeGuideHand>();
    guide->StartGuide(std::move(pair), std::move(third), dropTile);
    return guide;
}

/// How far from its tile a piece in the way of a lesson's hint may step aside.
constexpr int kStepAsideReach = 3;

/// Moves a piece that never merges off the drop tile onto the nearest free tile, when there is one.
void StepAsideFrom(glm::ivec2 dropTile) {
    world::GameWorld* loaded = world::WorldManager::GetWorld();
    world::ElementLayer* layer = loaded ? loaded->GetElementLayer() : nullptr;
    // Nothing moves under the player's finger or while a merge is under way.
    if (!layer || layer->TouchController().IsDragging() || world::WorldMergingState::GetMergingCount() > 0) return;
    const core::Tile tile{dropTile.x, dropTile.y};
    const auto occupant = layer->GetMainElement(tile);
    if (!occupant || occupant->GetLocation().GetPosition() != tile) return;
    const auto* row = design_data::ConfElement::Get(occupant->ElementID);
    if (!row || row->isMerge || !row->isMove || row->Width > 1 || row->Height > 1) return;
    const auto free = layer->FindEmptyLocation(tile, {1, 1}, kStepAsideReach);
    if (!free || *free == tile) return;
    layer->MoveElement(occupant, *free, {}, /*isCauseByMerge=*/false);
}

}  // namespace

MergeBoard MergeBoard::FromWorld() {
    MergeBoard board;
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::ElementLayer* layer = loaded ? loaded->GetElementLayer() : nullptr;
    if (!layer) return board;
    board.width = std::max(loaded->Width, 0);
    board.height = std::max(loaded->Height, 0);
    const std::size_t cells = static_cast<std::size_t>(board.width) * board.height;
    board.elements.assign(cells, nullptr);
    board.land.assign(cells, UnlockState::Normal);
    board.open.assign(cells, false);
    board.covering.assign(cells, nullptr);
    const auto& grid = layer->GetElementList();
    const world::UnlockSystem* unlock = loaded->GetUnlockSys();
    const world::FogLayer* fog = loaded->GetFogLayer();
    const world::StoneLayer* stone = loaded->GetStoneLayer();
    for (int x = 0; x < board.width; ++x)
        for (int y = 0; y < board.height; ++y) {
            const std::size_t index = board.Index(x, y);
            const core::Tile tile{x, y};
            // Only the tile an element stands on holds it; the rest of a larger footprint does not.
            if (index < grid.size())
                if (auto element = std::dynamic_pointer_cast<world::ElementMainEntity>(grid[index])) {
                    if (element->GetLocation().GetPosition() == tile) board.elements[index] = element;
                    board.covering[index] = std::move(element);
                }
            if (unlock) board.land[index] = unlock->GetUnlockState(tile);
            board.open[index] = (!fog || fog->IsUnlockPosition(tile)) && (!stone || stone->HasData(tile));
        }
    return board;
}

bool MergeUtil::FindMergeable(const MergeBoard& board, int elementId, int maxDistance, bool inSuperDead,
                              std::vector<ElementPtr>& pair, ElementPtr& third, glm::ivec2& dropTile) {
    pair.clear();
    third = nullptr;
    dropTile = {0, 0};
    const auto* row = design_data::ConfElement::Get(elementId);
    if (board.width <= 0 || board.height <= 0 || !row || !row->isMerge || row->Width > 1 || row->Height > 1)
        return false;
    if (CountOnGrid(board, elementId) < 3) return false;
    // A hint whose only drop tile holds something (a gap with the nest in it, say) is kept back
    // while the scan may still find one that drops on free land; it is shown when none does.
    std::vector<ElementPtr> takenPair;
    ElementPtr takenThird;
    glm::ivec2 takenDrop{0, 0};
    for (int x = 0; x < board.width; ++x)
        for (int y = 0; y < board.height; ++y) {
            if (!HasId(board, x, y, elementId)) continue;
            if (inSuperDead && board.land[board.Index(x, y)] != UnlockState::SuperDead) continue;
            const glm::ivec2 at{x, y};
            const Pattern* match = nullptr;
            if (!IsMatchMergePattern(board, at, elementId, match)) continue;
            const ElementPtr& e = board.At(x, y);
            const glm::ivec2 partnerTile = at + match->partner;
            const ElementPtr& f = board.At(partnerTile.x, partnerTile.y);
            ElementPtr nearest = FindNearestUnlockedElement(board, elementId, at, e, f, maxDistance);
            if (!nearest) continue;
            // Three in a row already touch: the third is not dropped where it lies, which is a
            // tap and merges nothing.
            std::vector<glm::ivec2> candidates;
            for (const glm::ivec2 offset : match->drops)
                if (at + offset != TileOf(nearest)) candidates.push_back(at + offset);
            const glm::ivec2 drop = FindNearestPos(board, candidates, TileOf(nearest));
            if (drop.x < 0 && drop.y < 0) continue;
            if (board.Occupant(board.Index(drop.x, drop.y))) {
                if (!takenThird) takenPair = {e, f}, takenThird = std::move(nearest), takenDrop = drop;
                continue;
            }
            pair = {e, f};
            third = std::move(nearest);
            dropTile = drop;
            return true;
        }
    if (!takenThird) return false;
    pair = std::move(takenPair);
    third = std::move(takenThird);
    dropTile = takenDrop;
    return true;
}

bool MergeUtil::FindMergeableAny(int elementId, int maxDistance, std::vector<ElementPtr>& pair, ElementPtr& third,
                                 glm::ivec2& dropTile) {
    return FindMergeable(MergeBoard::FromWorld(), elementId, maxDistance, false, pair, third, dropTile);
}

bool MergeUtil::FindMergeableInSuperDead(int elementId, int maxDistance, std::vector<ElementPtr>& pair,
                                         ElementPtr& third, glm::ivec2& dropTile) {
    return FindMergeable(MergeBoard::FromWorld(), elementId, maxDistance, true, pair, third, dropTile);
}

bool MergeUtil::MapContainThreeMoreElementIncludeDead(int elementId) {
    const MergeBoard board = MergeBoard::FromWorld();
    return board.width > 0 && CountOnGrid(board, elementId) >= 3;
}

bool MergeUtil::MapContainThreeMoreElementNotInDead(int elementId) {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::ElementLayer* layer = loaded ? loaded->GetElementLayer() : nullptr;
    if (!layer) return false;
    const world::UnlockSystem* unlock = loaded->GetUnlockSys();
    int living = 0;
    for (const auto& element : layer->Matcher().WithID(elementId, false))
        if (element && (!unlock || unlock->GetUnlockState(element->GetLocation().GetPosition()) == UnlockState::Normal))
            ++living;
    return living > 2;
}

Ref<MergeGuideHand> MergeGuideManager::GuideAny(int elementId, int maxDistance) {
    std::vector<ElementPtr> pair;
    ElementPtr third;
    glm::ivec2 drop{0};
    if (!MergeUtil::FindMergeableAny(elementId, maxDistance, pair, third, drop)) return {};
    return InternalGuide(std::move(pair), std::move(third), drop);
}

Ref<MergeGuideHand> MergeGuideManager::GuideAnyMakingRoom(int elementId, int maxDistance) {
    std::vector<ElementPtr> pair;
    ElementPtr third;
    glm::ivec2 drop{0};
    if (!MergeUtil::FindMergeableAny(elementId, maxDistance, pair, third, drop)) return {};
    StepAsideFrom(drop);
    return InternalGuide(std::move(pair), std::move(third), drop);
}

Ref<MergeGuideHand> MergeGuideManager::GuideInSuperDead(int elementId, int maxDistance) {
    std::vector<ElementPtr> pair;
    ElementPtr third;
    glm::ivec2 drop{0};
    if (!MergeUtil::FindMergeableInSuperDead(elementId, maxDistance, pair, third, drop)) return {};
    return InternalGuide(std::move(pair), std::move(third), drop);
}

}  // namespace torv::tutorial
