/*
 * Runs the ways an element makes things from its config row: by tap, by a creature's collecting,
 * by itself over time, by changing into something else and when it is destroyed. The row holds the
 * rules, while the element's ElementInfo holds the counts, timers and unplaced products that these
 * methods share. The tick methods run the timers down, the Can methods test them, and the
 * producing methods place goods, restart timers and update scale and number. Taps and automatic
 * production place through Produce, which sorts an id into box, creature, floater or plain
 * element. When a limit is reached, PopSelfAndPushNew removes the element or replaces it.
 */
#include "world/element/rules/element_produce_handler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio/audio_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"
#include "player/camp/home_manager.h"
#include "world/core/game_world.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/floating/element_floating_layer.h"
#include "world/floating/floating_system.h"
#include "world/labels/label_helper.h"
#include "world/map/matrix_util.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/npc_layer.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::world {

namespace {

using design_data::ConfElement;

const ConfElement* Row(const ElementMainEntity& element) {
    return element.GetConfig();
}

/// A product-table id becomes what it resolves to; other ids stay.
int Resolve(int productId) {
    return design_data::ConfigUtil::GetElementProductResult(productId, WorldHelper::IsLevelWorld());
}

// The other change types may alter the look or the number, but they leave the element on the board
// after its last tap.
bool ChangesAfterLastTap(const ConfElement& row) {
    return row.ClickChangeType == design_data::ClickChangeType::ItemChange ||
           row.ClickChangeType == design_data::ClickChangeType::NumChange;
}

// Stops at exactly 0, so 1.5 less 2 gives 0. A timer at 0 or below is left alone, and the Can
// methods take both as ready.
void CountDown(float& timer, float seconds) {
    if (timer > 0) timer = std::max(0.0f, timer - seconds);
}

void PopUp(const std::shared_ptr<ElementMainEntity>& placed) {
    if (placed && placed->GetActor()) placed->GetActor()->Popup();
}

/// Places `count` products one after another with `push`, each popping up and announced as
/// `eventId`. The first that finds no room ends the run (those placed before it stay) and, for a
/// tap, says so over the producer.
template <class Push>
bool PlaceEach(ElementMainEntity& host, int count, int eventId, ElementProduceHandler::FissionType type, Push push) {
    // With a count of 3 and room for one, the first product stays, its event has gone out and the
    // answer is false. ClickProduce and AutoProduce ask for one at a time, so for them false means
    // that nothing was placed.
    for (int i = 0; i < count; ++i) {
        auto placed = push();
        if (!placed) {
            if (type == ElementProduceHandler::FissionType::Click && host.GetTransform())
                LabelHelper::ShowNoPlaceLabel(host.GetPosition() + glm::vec2(0, 1));
            return false;
        }
        PopUp(placed);
        ElementProduceHandler::SendProduceEvent(host, eventId, type);
    }
    return true;
}

// Null when the layer, its world or the creature layer is absent. Callers test this one result
// instead of each link.
NpcLayer* NpcLayerOf(const ElementLayer* layer) {
    GameWorld* world = layer ? layer->GetWorld() : nullptr;
    return world ? world->GetNpcLayer() : nullptr;
}

/// Where the host's products come out, on the creature layer: its actor's production point, else
/// the host itself.
glm::vec2 ProductionPoint(const ElementMainEntity& host, const Ref<Node>& layerNode) {
    const auto* actor = host.GetActor();
    const Ref<Node> point = actor ? actor->GetProduceTransform() : Ref<Node>();
    if (!point || !layerNode) return ElementProduceHandler::GetWorldPosition(host);
    // The production point is turned into the layer's local coordinates, because that is the space
    // in which the product is placed.
    return glm::vec2(layerNode->WorldToLocal(point->GetWorldPosition()));
}
glm::vec2 ProductionPoint(const ElementMainEntity& host, const NpcLayer* npcs) {
    return ProductionPoint(host, npcs ? npcs->GetTransform() : Ref<Node>());
}

/// The camp power a creature brought since `before`, shown over it.
void ShowDragonGain(const NpcPtr& npc, int before) {
    // `before` must be read ahead of the push, since the gain is the difference from the power
    // now. A creature that adds nothing, or none at all, shows no label.
    const int gained = player::HomeManager::GetDragonPower() - before;
    if (npc && gained > 0) LabelHelper::ShowNpcDragonSceneLabel(*npc, gained);
}

}  // namespace

glm::vec2 ElementProduceHandler::GetWorldPosition(const ElementMainEntity& element) {
    // An element without a node has no position of its own, so the place comes from the tile it
    // stands on.
    if (element.GetTransform()) return element.GetPosition();
    return MatrixUtil::TileIndexToWorldPos(element.GetLocation().GetPosition());
}

NpcPtr ElementProduceHandler::PushNpcReward(const ElementLayer* layer, design_data::ConfigIdCount idCount,
                                            glm::vec2 position, ItemFrom from, const std::string& fromDetail) {
    NpcLayer* npcs = NpcLayerOf(layer);
    if (!npcs) return nullptr;
    return npcs->PushNpcList(idCount.Id, idCount.Count, position, true, from, fromDetail);
}

bool ElementProduceHandler::CanClickProduce(const ElementMainEntity& element) {
    const auto* row = Row(element);
    // Checks the row and the charges alone, not whether there is room, so ClickProduce can still
    // answer false after this says true.
    return row && row->isClick && element.Info->ClickProduceRemainCount > 0;
}

bool ElementProduceHandler::ClickProduce(ElementMainEntity& element) {
    const auto* row = Row(element);
    if (!row || !row->isClick) return false;
    ElementInfo& info = *element.Info;
    // Such an element leaves nothing behind after its last tap. The flag goes to Produce inverted,
    // as `excludeHost`, so the products of an element that will be replaced, or stays, are placed
    // with its own tile excluded.
    const bool vanishes = ChangesAfterLastTap(*row) && row->ClickChangeID == 0;

    std::vector<int> products;
    // Products left over from an earlier tap go first. That tap's charge is still unspent, and its
    // random draw is kept, so tapping again without room cannot reroll the result.
    if (info.ClickProduceCache && !info.ClickProduceCache->empty()) {
        products = *info.ClickProduceCache;
    } else {
        if (info.ClickProduceRemainCount < 1) return false;
        for (const auto& pair : row->ClickProductList) {
            if (!pair) continue;
            for (int i = 0; i < pair->Count; ++i) products.push_back(pair->Id);
        }
        if (row->ClickProduct > 0) {
            // The upper bound of the integer draw is exclusive, hence the + 1: a minimum of 1 and
            // a maximum of 3 give 1, 2 or 3. Each product is resolved on its own, so a
            // product-table id can yield different things in one tap.
            const int n = Random::Range(row->ClickProductNumMin, row->ClickProductNumMax + 1);
            for (int i = 0; i < n; ++i) products.push_back(Resolve(row->ClickProduct));
        }
        if (row->ClickByProduct > 0 && info.ClickExtraProduceRemainCount > 0) {
            products.push_back(Resolve(row->ClickByProduct));
            // The by-product's charge is spent when the list is drawn up, not when it is placed.
            // This stays correct without room because the list is cached and not drawn again.
            --info.ClickExtraProduceRemainCount;
        }
        if (products.empty()) return false;
    }

    std::vector<int> produced;
    std::size_t remaining = products.size();
    // Products are taken from the back. With {A, B, C} and room for one, C is placed, B fails and
    // {A, B} is cached; the tap answers true but keeps its charge. The next tap carries on with B.
    while (remaining > 0) {
        const int id = products[remaining - 1];
        if (!Produce(element, {id, 1}, !vanishes, FissionType::Click)) break;
        produced.push_back(id);
        --remaining;
    }
    products.resize(remaining);
    // Stored before any early return and before the element may be replaced. An empty list is
    // stored as well, and the check at the top then treats it as no leftovers.
    info.ClickProduceCache = products;
    if (produced.empty()) return false;

    // Replacing the element below can drop the board's hold on it. `self` keeps it alive until the
    // finishing event has been sent.
    auto self = element.SharedMain();
    if (products.empty()) {
        // The charge is spent, and the tap counted, only when its whole list has been placed. The
        // remaining count can recover over time, while the produced count grows towards the limit
        // that triggers the change.
        --info.ClickProduceRemainCount;
        ++info.ClickProduceCount;
        element.WakeTicks();  // the taps come back again
        core::AudioManager::PlaySound(&design_data::Configure::Audio::World::AutoFissionUri);
        UpdateElementScale(element);
        UpdateElementDecCount(element);
        if (ChangesAfterLastTap(*row) && info.ClickProduceCount >= info.ClickProduceLimit)
            PopSelfAndPushNew(element, row->ClickChangeID);
    }
    core::EventManager::Send(core::ClickProduceFinishEvent(self, produced));
    return true;
}

bool ElementProduceHandler::ClickRecoveryRests(const ElementMainEntity& element) {
    const auto* row = Row(element);
    const ElementInfo& info = *element.Info;
    // Recovery rests when there is no row, when the interval is negative or when the charges are
    // full. The row test must come first, as the last test reads through it;
    // HandleClickProduceTick relies on this for its own use of the row.
    return !row || info.ClickProduceInterval < 0 || info.ClickProduceRemainCount >= row->ClickCountMax;
}

void ElementProduceHandler::HandleClickProduceTick(ElementMainEntity& element, float seconds) {
    if (ClickRecoveryRests(element)) return;
    const auto* row = Row(element);
    ElementInfo& info = *element.Info;
    info.ClickProduceTimer -= seconds;
    if (info.ClickProduceTimer > 0) return;
    // One step gives back one charge however long it is: with 2 seconds on the timer, a step of
    // 100 still adds 1. The timer starts afresh from a new draw and the overshoot is not carried
    // over.
    info.ClickProduceRemainCount = std::min(info.ClickProduceRemainCount + 1, row->ClickCountMax);
    const float interval = static_cast<float>(Random::Range(row->ClickResumeTimeMin, row->ClickResumeTimeMax));
    info.ClickProduceInterval = interval;
    info.ClickProduceTimer = interval;
    UpdateElementDecCount(element);
    core::EventManager::Send(core::ClickRemainCountRecoverEvent(element.SharedMain()));
}

bool ElementProduceHandler::CanCollectProduce(const ElementMainEntity& element) {
    const auto* row = Row(element);
    const ElementInfo& info = *element.Info;
    // A product limit below 1 means no limit. The timer is ready at 0 and also when negative.
    return row && row->isCollect && row->CollectProduct != 0 &&
           (row->CollectProductLimit < 1 || info.CollectProduceCount < row->CollectProductLimit) &&
           !(info.CollectProduceTimer > 0);
}

int ElementProduceHandler::GetNpcCollectLimitCount(int elementId) {
    const auto* row = ConfElement::Get(elementId);
    return row ? row->CollectNpcLimit : 0;
}

bool ElementProduceHandler::CollectProduce(ElementMainEntity& element, int& id, bool& isBox) {
    // The outputs are cleared first, so a caller sees 0 and false after a refusal.
    id = 0;
    isBox = false;
    const auto* row = Row(element);
    if (!CanCollectProduce(element)) return false;
    ElementInfo& info = *element.Info;
    // Nothing is placed on the board here: the product goes back to the caller as an id, with
    // `isBox` telling which table it belongs to. `row` is known to be set, since CanCollectProduce
    // tests it.
    id = Resolve(row->CollectProduct);
    isBox = design_data::ConfElementBox::Get(id) != nullptr;
    ++info.CollectProduceCount;
    const float interval = static_cast<float>(Random::Range(row->CollectTimeMin, row->CollectTimeMax));
    info.CollectProduceInterval = interval;
    info.CollectProduceTimer = interval;
    // The collect timer was just restarted and needs ticks to run down.
    element.WakeTicks();
    UpdateElementScale(element);
    UpdateElementDecCount(element);
    auto self = element.SharedMain();
    // The limit has to be above 0 here, because otherwise an unlimited element, whose limit is
    // below 1, would be replaced after its first product.
    if (row->CollectProductLimit > 0 && info.CollectProduceCount >= row->CollectProductLimit)
        PopSelfAndPushNew(element, row->CollectChangeID);
    core::EventManager::Send(core::CollectProduceFinishEvent(self));
    return true;
}

void ElementProduceHandler::HandleCollectProduceTick(ElementMainEntity& element, float seconds) {
    CountDown(element.Info->CollectProduceTimer, seconds);
}

bool ElementProduceHandler::CanAutoProduce(const ElementMainEntity& element) {
    const auto* row = Row(element);
    const ElementInfo& info = *element.Info;
    // A row that only produces on dead land produces while its element is locked.
    const bool on = row && (row->isAutoProduct || (row->isAutoOnDead && !element.IsUnlocked));
    return on && row->AutoProduct != 0 &&
           (row->AutoProductLimit < 1 || info.AutoProduceCount < row->AutoProductLimit) && !(info.AutoProduceTimer > 0);
}

bool ElementProduceHandler::AutoProduce(ElementMainEntity& element) {
    const auto* row = Row(element);
    // CanAutoProduce lets a negative product id pass; it is refused here, before a timer is drawn.
    if (!CanAutoProduce(element) || row->AutoProduct <= 0) return false;
    ElementInfo& info = *element.Info;
    const int n = Random::Range(row->AutoProductNumMin, row->AutoProductNumMax + 1);
    bool any = false;
    // Produce stands on the left of || so that it runs in each round. The other way round, the
    // first success would skip the remaining products. One placed product is enough for the round
    // to count.
    for (int i = 0; i < n; ++i) any = Produce(element, {Resolve(row->AutoProduct), 1}, true, FissionType::Auto) || any;
    const float interval = static_cast<float>(Random::Range(row->AutoProductTimeMin, row->AutoProductTimeMax));
    // The timer restarts even when nothing found room, so a crowded board is tried again after a
    // full interval and not at each tick. The count below grows only on success, so failed rounds
    // do not use up the limit.
    info.AutoProduceInterval = interval;
    info.AutoProduceTimer = interval;
    if (!any) return false;
    ++info.AutoProduceCount;
    UpdateElementScale(element);
    UpdateElementDecCount(element);
    // Held because the change below may take the element off the board, while its actor and the
    // finishing event still need it.
    auto self = element.SharedMain();
    const bool changes = row->AutoProductType == design_data::AutoProductType::ItemChange ||
                         row->AutoProductType == design_data::AutoProductType::NumChange;
    if (changes && info.AutoProduceCount >= row->AutoProductLimit) PopSelfAndPushNew(element, row->AutoProductNextID);
    if (element.GetActor()) element.GetActor()->PlayAutoProduceAnim();
    core::EventManager::Send(core::AutoProduceFinishEvent(self));
    return true;
}

void ElementProduceHandler::HandleAutoProduceTick(ElementMainEntity& element, float seconds) {
    CountDown(element.Info->AutoProduceTimer, seconds);
}

bool ElementProduceHandler::CanAutoChange(const ElementMainEntity& element) {
    const auto* row = Row(element);
    return row && row->isAutoChange && !(element.Info->AutoChangeTimer > 0);
}

bool ElementProduceHandler::TryAutoChange(ElementMainEntity& element) {
    if (!CanAutoChange(element)) return false;
    const auto* row = Row(element);
    std::vector<design_data::ConfigIdCount> choices;
    for (const auto& c : row->AutoChangeNextProbID)
        if (c) choices.push_back(*c);
    // With no usable choices the new id is 0, and the element then vanishes without a successor.
    // Null entries are left out before the draw.
    const int newId = choices.empty() ? 0 : design_data::ConfigUtil::GetIdCount(choices).Id;
    // Kept because the event names the element that was there before the change.
    const int oldId = element.ElementID;
    PopSelfAndPushNew(element, newId);
    core::EventManager::Send(core::AutoChangeEvent(oldId));
    return true;
}

void ElementProduceHandler::HandleAutoChangeTick(ElementMainEntity& element, float seconds) {
    CountDown(element.Info->AutoChangeTimer, seconds);
}

void ElementProduceHandler::DeadProduce(ElementMainEntity& element) {
    const auto* row = Row(element);
    ElementLayer* layer = element.GetLayer();
    // A product of 0 or less means the row leaves nothing behind, and without a layer there is
    // nowhere to put it.
    if (!row || row->AttackProduct < 1 || !layer) return;
    const int n = Random::Range(row->AttackProductNumMin, row->AttackProductNumMax + 1);
    for (int i = 0; i < n; ++i) {
        // Resolved inside the loop, so each of the products is drawn separately. Creatures start
        // at the element's position, elements on its tile, and an id that is neither places
        // nothing.
        const int id = Resolve(row->AttackProduct);
        if (WorldHelper::IsNpc(id)) {
            if (NpcLayer* npcs = NpcLayerOf(layer))
                npcs->PushNpc(id, GetWorldPosition(element), true, ItemFrom::Element,
                              std::to_string(element.ElementID));
        } else if (ConfElement::Get(id)) {
            layer->PushElementAt(element.GetLocation().GetPosition(), id, element.ElementID, GetWorldPosition(element));
        }
    }
}

void ElementProduceHandler::PopSelfAndPushNew(ElementMainEntity& element, int newItemId) {
    auto self = element.SharedMain();
    // An id of 0 means vanishing. With an actor the removal waits for its animation, so the
    // element can still be on the board when this returns; the callback holds it weakly in case it
    // goes sooner.
    if (newItemId == 0) {
        if (element.GetActor()) {
            std::weak_ptr<ElementMainEntity> weak = self;
            element.GetActor()->Popdown([weak] {
                if (auto e = weak.lock()) e->PopSelf();
            });
        } else {
            element.PopSelf();
        }
        return;
    }
    // The layer, tile, id and position are copied now, because after PopSelf the element can no
    // longer be relied on to know where it stood.
    ElementLayer* layer = element.GetLayer();
    const core::Tile tile = element.GetLocation().GetPosition();
    const int oldId = element.ElementID;
    const glm::vec2 oldPosition = GetWorldPosition(element);
    // The old element leaves first, so that its tiles are free for the new one.
    element.PopSelf();
    if (!layer) return;
    if (ConfElement::Get(newItemId)) {
        PopUp(layer->PushElementAt(tile, newItemId, oldId));
        return;
    }
    if (!WorldHelper::IsNpc(newItemId)) return;
    NpcLayer* npcs = NpcLayerOf(layer);
    if (!npcs) return;
    const int before = player::HomeManager::GetDragonPower();
    // The push is evaluated as an argument, so it is done before ShowDragonGain reads the new
    // power. A creature appears where the old element stood.
    ShowDragonGain(npcs->PushNpc(newItemId, oldPosition, true, ItemFrom::Element, std::to_string(oldId)), before);
}

bool ElementProduceHandler::Produce(ElementMainEntity& host, design_data::ConfigIdCount idCount, bool excludeHost,
                                    FissionType type) {
    ElementLayer* layer = host.GetLayer();
    if (!layer) return false;
    const auto* row = Row(host);
    // A search range applies to automatic production alone; taps pass 0.
    const int radius = type == FissionType::Auto && row ? row->AutoProductRange : 0;
    switch (WorldHelper::GetIdTypeById(idCount.Id)) {
        case design_data::IDType::Box: {
            const auto* box = design_data::ConfElementBox::Get(idCount.Id);
            // The box is announced by its element id, while the push uses the box id.
            return PlaceEach(host, idCount.Count, box->ElementID, type,
                             [&] { return layer->PushBoxNear(host, idCount.Id, excludeHost, radius); });
        }
        case design_data::IDType::Npc: {
            const int before = player::HomeManager::GetDragonPower();
            ShowDragonGain(PushNpcReward(layer, idCount, ProductionPoint(host, NpcLayerOf(layer)), ItemFrom::Element,
                                         std::to_string(host.ElementID)),
                           before);
            for (int i = 0; i < idCount.Count; ++i) SendProduceEvent(host, idCount.Id, type);
            return true;
        }
        case design_data::IDType::Element:
            break;
        default:
            return false;
    }
    const auto* product = ConfElement::Get(idCount.Id);
    if (!product) return false;
    // Floaters share the element table with ordinary elements, so they are told apart by type only
    // after the row is found. They must branch off here, because the call below would look for a
    // tile.
    if (product->Type == design_data::ElementType::Floating) return ProduceFloating(host, idCount, type);
    return PlaceEach(host, idCount.Count, idCount.Id, type,
                     [&] { return layer->PushElementNear(host, idCount.Id, excludeHost, radius); });
}

bool ElementProduceHandler::ProduceFloating(ElementMainEntity& host, design_data::ConfigIdCount idCount,
                                            FissionType type) {
    GameWorld* world = host.GetWorld();
    ElementFloatingLayer* floating = world ? world->GetElementFloatingLayer() : nullptr;
    if (!floating) return false;
    // A floater takes no tile: it is shown over its producer and drifts off around its
    // production point.
    const glm::vec2 from = GetWorldPosition(host);
    const glm::vec2 point = ProductionPoint(host, floating->GetTransform());
    for (int i = 0; i < idCount.Count; ++i) {
        auto record =
            std::make_shared<ElementInfo>(idCount.Id, ItemFrom::Element, std::to_string(host.ElementID), true);
        record->FloatingX = from.x;
        record->FloatingY = from.y;
        // The record is moved into the entity, so its start position has to be set beforehand.
        // Each floater gets its own record and its own random target around the same point.
        floating->CreateElementFloatingEntity(std::move(record), FloatingSystem::GetRandomPosition(point));
        SendProduceEvent(host, idCount.Id, type);
    }
    return true;
}

float ElementProduceHandler::GetElementScale(const ElementMainEntity& element) {
    const auto* row = Row(element);
    if (!row) return 1.0f;
    const ElementInfo& info = *element.Info;
    float scale = 1.0f;
    // Collecting, tapping and automatic production each contribute a factor, and the factors
    // multiply: 0.9 from collecting and 0.9 from taps give 0.81. The tests on the limits also keep
    // ComputeScale from dividing by 0.
    if (row->CollectChangeRate > 0 && row->CollectChangeCount > 0 && row->CollectProductLimit > 0 && row->isCollect)
        scale = ComputeScale(1.0f, info.CollectProduceCount, row->CollectProductLimit, row->CollectChangeCount,
                             row->CollectChangeRate);
    if (info.ClickProduceLimit > 0 && row->ClickChangeRate > 0 && row->isClick && info.ClickProduceChangeCount > 0)
        scale = ComputeScale(scale, info.ClickProduceCount, info.ClickProduceLimit, info.ClickProduceChangeCount,
                             row->ClickChangeRate);
    if (row->AutoProductChangeRate > 0 && row->AutoProductTotalChangeNum > 0 && row->AutoProductLimit > 0 &&
        row->isAutoProduct)
        scale = ComputeScale(scale, info.AutoProduceCount, row->AutoProductLimit, row->AutoProductTotalChangeNum,
                             row->AutoProductChangeRate);
    return scale;
}

float ElementProduceHandler::ComputeScale(float scale, int count, int limit, int changeCount, float rate) {
    // The size shrinks in steps. With 3 of 8 uses done, 4 changes and a rate of 0.1, the share is
    // 0.375, 4 * 0.375 = 1.5 rounds down to 1 step and the scale is 0.9. At 4 of 8 it is 2 steps
    // and 0.81.
    const float t = std::min(1.0f, std::max(0.0f, static_cast<float>(count) / static_cast<float>(limit)));
    const int steps = static_cast<int>(std::floor(static_cast<float>(changeCount) * t));
    return scale * std::pow(1.0f - rate, static_cast<float>(steps));
}

void ElementProduceHandler::UpdateElementScale(ElementMainEntity& element) {
    if (element.GetActor()) element.GetActor()->ScaleTo(GetElementScale(element));
}

void ElementProduceHandler::UpdateElementScaleNoAnim(ElementMainEntity& element) {
    if (element.GetActor()) element.GetActor()->SetScale(GetElementScale(element));
}

int ElementProduceHandler::GetElementDecCount(const ElementMainEntity& element) {
    const auto* row = Row(element);
    if (!row) return 0;
    const ElementInfo& info = *element.Info;
    // Taps win over automatic production when a row has both: their number is the charges left, so
    // it rises again as they recover.
    if (row->isClick && (row->ClickChangeType == design_data::ClickChangeType::NumDec ||
                         row->ClickChangeType == design_data::ClickChangeType::NumChange))
        return info.ClickProduceRemainCount;
    if (row->isAutoProduct && row->AutoProductType == design_data::AutoProductType::NumDec &&
        row->AutoProductLimit > 0 && row->AutoProductTotalChangeNum > 0) {
        const float t = std::min(1.0f, std::max(0.0f, static_cast<float>(info.AutoProduceCount) /
                                                          static_cast<float>(row->AutoProductLimit)));
        // Automatic production shows a number scaled to its own total. With 3 of 8 rounds done and
        // a total of 4, it is 4 * 0.625 = 2.5, shown as 2, and it reaches 0 at the limit.
        return static_cast<int>(std::floor(static_cast<float>(row->AutoProductTotalChangeNum) * (1.0f - t)));
    }
    return 0;
}

void ElementProduceHandler::UpdateElementDecCount(ElementMainEntity& element) {
    if (element.GetActor()) element.GetActor()->SetDecDisplay(GetElementDecCount(element));
}

void ElementProduceHandler::SendProduceEvent(ElementMainEntity& host, int id, FissionType type) {
    // Kinds other than Auto and Click send no event.
    if (type == FissionType::Auto)
        core::EventManager::Send(core::AutoProduceEvent(host.SharedMain(), id));
    else if (type == FissionType::Click)
        core::EventManager::Send(core::ClickProduceEvent(host.SharedMain(), id));
}

}  // namespace torv::world
