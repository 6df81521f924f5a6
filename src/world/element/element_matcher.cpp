/*
 * Filters the layer's live entity list with one test per question: most queries hand a small
 * lambda to Collect, which walks the entities once and keeps those the test accepts. Two queries
 * start from the grid instead: WithLocation asks the layer for the element on each tile, and
 * WithBeAttackByPos lets the layer's locater pick a tile first and then reads it through
 * WithLocation. Nothing is cached here, so a result shows the board as it was at the call and goes
 * out of date once elements move, merge or die.
 */
#include "world/element/element_matcher.h"

#include <algorithm>

#include "core/framework/geometry/world_location.h"
#include "design_data/tables/element_tables.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"

namespace torv::world {

// The test must not push or remove elements, because the loop walks the layer's own list. A kept
// pointer shares ownership with the entity it was cast from, so the caller's list keeps its
// elements alive even after the layer drops them.
template <class Keep>
ElementPtrList ElementMatcher::Collect(Keep&& keep) const {
    // The tests change nothing, so the live list is walked; only what is kept is shared. The layer
    // lists main elements alone (it pushes nothing else), so no cast has to check the kind.
    ElementPtrList result;
    for (const auto& entity : _layer->Entities()) {
        auto* element = static_cast<ElementMainEntity*>(entity.get());
        if (element && keep(*element)) result.emplace_back(entity, element);
    }
    return result;
}

namespace {

// A sleeping element passes only when getLocked is set; a dead one never does.
bool AliveAndShown(const ElementMainEntity& e, bool getLocked) {
    return e.IsAlive() && (getLocked || e.IsUnlocked);
}

}  // namespace

ElementPtrList ElementMatcher::All(bool getLocked) const {
    return Collect([&](const ElementMainEntity& e) { return AliveAndShown(e, getLocked); });
}

ElementPtrList ElementMatcher::WithID(int elementId, bool getLocked) const {
    return Collect([&](const ElementMainEntity& e) { return AliveAndShown(e, getLocked) && e.ElementID == elementId; });
}

ElementPtrList ElementMatcher::WithIDs(std::span<const int> elementIds, bool getLocked) const {
    return Collect([&](const ElementMainEntity& e) {
        return AliveAndShown(e, getLocked) && std::ranges::find(elementIds, e.ElementID) != elementIds.end();
    });
}

ElementPtrList ElementMatcher::WithChain(int chainId, bool getLocked) const {
    return Collect([&](const ElementMainEntity& e) { return AliveAndShown(e, getLocked) && e.ChainID == chainId; });
}

ElementPtrList ElementMatcher::WithType(design_data::ElementType type, bool getLocked) const {
    return Collect([&](const ElementMainEntity& e) { return AliveAndShown(e, getLocked) && e.Type == type; });
}

ElementPtrList ElementMatcher::WithGemPrice(bool getLocked) const {
    return Collect([&](const ElementMainEntity& e) {
        // An id without a table row counts as having no price.
        const auto* row = design_data::ConfElement::Get(e.ElementID);
        return AliveAndShown(e, getLocked) && row && row->GemPurchase > 0;
    });
}

ElementPtrList ElementMatcher::BookMerge(int elementId, std::uint32_t uid, bool getLocked) const {
    return Collect([&](const ElementMainEntity& e) {
        return AliveAndShown(e, getLocked) && e.ElementID == elementId && e.GetID() != uid;
    });
}

bool ElementMatcher::IsCollectable(const ElementMainEntity& e) {
    return e.IsUnlocked && e.IsCollectAble && ElementProduceHandler::CanCollectProduce(e);
}

ElementPtrList ElementMatcher::CanCollect() const {
    return Collect(IsCollectable);
}

ElementPtrList ElementMatcher::WithBeAttackByEnemyState(bool) const {
    return Collect([](const ElementMainEntity& e) { return e.IsAlive() && e.IsUnlocked && e.IsBeAttackByEnemy; });
}

ElementPtrList ElementMatcher::WithBeAttackState(bool) const {
    return Collect([](const ElementMainEntity& e) { return e.IsAlive() && e.IsUnlocked && e.IsBeAttackByNpc; });
}

ElementPtrList ElementMatcher::WithLocation(const core::WorldLocation& location,
                                            const ElementMainEntity* excludeEntity) const {
    ElementPtrList result;
    location.Foreach([&](int x, int y) {
        auto element = _layer->GetMainElement(x, y);
        if (!element || element.get() == excludeEntity) return;
        // A 2x2 element is met on four tiles: it is added at the first and found in the list at
        // the other three.
        if (std::ranges::find(result, element) == result.end()) result.push_back(std::move(element));
    });
    return result;
}

ElementPtr ElementMatcher::WithBeAttackByPos(core::Tile basePos, int radius, bool) const {
    const core::Tile tile = _layer->Locater().WithAttackByNormal(basePos, radius);
    // The locater reports failure as a tile, so it has to be tested before that tile is used as a
    // location.
    if (ElementLocater::IsErrorPos(tile)) return nullptr;
    const auto found = WithLocation(core::WorldLocation(tile));
    return found.empty() ? nullptr : found.front();
}

}  // namespace torv::world
