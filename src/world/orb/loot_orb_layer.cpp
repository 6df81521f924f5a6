/*
 * Builds loot orbs from records and keeps the entities and the world's record list in step. The
 * forms that take values fill a record and pass it through Finish, which stamps the world's name,
 * scatters the spot if asked and hands it to the record form of PushOrb. Saved records go from
 * Generate straight to CreateLootOrbEntity. PopLootOrb undoes all of this for one orb, and Tick
 * calls it for each dead one.
 */
#include "world/orb/loot_orb_layer.h"

#include <algorithm>
#include <vector>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/factory/world_factory.h"
#include "world/npc/npc_layer.h"
#include "world/orb/loot_orb_data_handler.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_touch_controller.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::world {

namespace {

/// How far a scattered orb may land from where it was asked for, on each axis.
constexpr float kRandomOffset = 1.0f;

}  // namespace

LootOrbLayer::LootOrbLayer(GameWorld* world)
    : WorldBaseLayer(WorldLayerType::LootOrb, world),
      _info(world->GetLootOrbInfo()),
      _touchController(std::make_unique<LootOrbTouchController>(this)) {}

LootOrbLayer::~LootOrbLayer() = default;

void LootOrbLayer::Dispose() {
    // The touch handlers go first, while the orbs are still in entityList. The focus is then
    // dropped without a LootOrbFocusEvent, unlike in SetFocusOrb.
    for (const OrbRef& orb : GetLootOrbList()) _touchController->UnRegister(orb);
    _focusOrb.reset();
    WorldBaseLayer::Dispose();
}

void LootOrbLayer::Generate() {
    // Calls CreateLootOrbEntity rather than PushOrb: these records are in the list already, and
    // adding to it here would double them and change the list under the loop. A null record is
    // skipped.
    for (const auto& record : _info.LootOrbInfoList) CreateLootOrbEntity(record);
}

LootOrbLayer::OrbRef LootOrbLayer::CreateLootOrbEntity(const std::shared_ptr<LootOrbInfo>& record) {
    if (!record) return nullptr;
    auto orb = std::make_shared<world_overlays::LootOrbEntity>(
        WorldFactory::CreateObject(catalog::ResDefine::Map::Bundle, "lootorb", "LootOrb", GetTransform()), this,
        record);
    // The orb is placed, listed and given its touch handlers before the event goes out, so a
    // listener gets one that is ready for use.
    orb->SetPosition(record->Position);
    entityList.Add(orb);
    _touchController->Register(orb);
    world_overlays::LootOrbSfxPlayController::SetLootOrbSfx(orb, record->ToWorldName);
    // Every orb made, whether put out now or brought back with its world, announces itself.
    core::AudioManager::PlaySound(&design_data::Configure::Audio::World::OrbCreateUri);
    core::EventManager::Send(core::PushLootOrbEvent(orb));
    return orb;
}

LootOrbLayer::OrbRef LootOrbLayer::PushOrb(std::shared_ptr<LootOrbInfo> record) {
    // The entity and the world's list are given the same record, and PopLootOrb relies on this
    // when it removes the record by its address. A null record gives no orb and leaves the list as
    // it was.
    OrbRef orb = CreateLootOrbEntity(record);
    if (orb) _info.AddLootOrb(std::move(record));
    return orb;
}

LootOrbLayer::OrbRef LootOrbLayer::Finish(std::shared_ptr<LootOrbInfo> record, bool randomPosition,
                                          const std::vector<LootOrbSfxEnum>& effects) {
    // Set before PushOrb, because CreateLootOrbEntity reads the name while it makes the orb.
    record->ToWorldName = world->WorldName;
    record->RandomPosition = randomPosition;
    if (randomPosition) {
        // Each axis shifts on its own: a reward asked for at (3, 4) gets x between 2 and 4 and y
        // between 3 and 5, before PlaceApart has its say.
        record->Position +=
            glm::vec2(Random::Range(-kRandomOffset, kRandomOffset), Random::Range(-kRandomOffset, kRandomOffset));
        // Rewards that come one after another near one place (an element's missions, the
        // festival's tasks) stand clear of the orbs already there, so that their names stay readable.
        std::vector<glm::vec2> others;
        // The new record joins this list only in PushOrb, so here it is not measured against
        // itself.
        for (const auto& orb : _info.LootOrbInfoList)
            if (orb) others.push_back(orb->Position);
        record->Position = WorldLootOrbDataHandler::PlaceApart(record->Position, others);
    }
    for (const LootOrbSfxEnum effect : effects) record->AddLootOrbSfx(effect);
    return PushOrb(std::move(record));
}

LootOrbLayer::OrbRef LootOrbLayer::PushOrb(glm::vec2 worldPos, int id, int count, std::string nameKey, ItemFrom from,
                                           const std::string& detail, bool randomPosition,
                                           const std::vector<LootOrbSfxEnum>& effects) {
    return Finish(WorldLootOrbDataHandler::CreateOrb(worldPos, id, count, std::move(nameKey), from, detail),
                  randomPosition, effects);
}

LootOrbLayer::OrbRef LootOrbLayer::PushOrb(glm::vec2 worldPos, const std::vector<int>& idCounts, std::string nameKey,
                                           ItemFrom from, const std::string& detail, bool randomPosition,
                                           const std::vector<LootOrbSfxEnum>& effects) {
    if (idCounts.empty() || idCounts.size() % 2 != 0) return nullptr;
    auto record = std::make_shared<LootOrbInfo>();
    record->Position = worldPos;
    record->OrbNameKey = std::move(nameKey);
    // The list {7, 2, 9, 1} gives two items of id 7 and one of id 9, each from its own CreateItem
    // call. A count of zero or less adds nothing for its pair.
    for (std::size_t i = 0; i + 1 < idCounts.size(); i += 2)
        for (int n = 0; n < idCounts[i + 1]; ++n)
            record->ItemList.push_back(WorldLootOrbDataHandler::CreateItem(idCounts[i], from, detail));
    record->Quality = WorldLootOrbDataHandler::GetLootOrbQuality(*record);
    return Finish(std::move(record), randomPosition, effects);
}

bool LootOrbLayer::SetFocusOrb(const OrbRef& orb) {
    if (orb == _focusOrb) return false;
    if (_focusOrb) _focusOrb->Highlight(false);
    _focusOrb = orb;
    if (orb) {
        orb->Highlight(true);
        if (NpcLayer* npcs = world ? world->GetNpcLayer() : nullptr) npcs->SetFocusNpc(nullptr);
        if (ElementLayer* elements = world ? world->GetElementLayer() : nullptr)
            elements->SetFocusElement(nullptr, false);
        core::AudioManager::PlaySound(&design_data::Configure::Audio::World::FocusUri);
    }
    core::EventManager::Send(core::LootOrbFocusEvent(_focusOrb));
    return true;
}

void LootOrbLayer::PopLootOrb(const OrbRef& orb) {
    if (!orb) return;
    _touchController->UnRegister(orb);
    // The focus is cleared while the orb is still listed and not yet disposed, so its ring can be
    // turned off and listeners hear of the change. Dispose comes last, as the steps before it
    // still use the orb and its record.
    if (_focusOrb == orb) SetFocusOrb(nullptr);
    _info.RemoveLootOrb(orb->GetInfo().get());
    entityList.Remove(orb);
    orb->Dispose();
}

void LootOrbLayer::Tick(float deltaTime) {
    for (const auto& entity : entityList.GetCurrent()) {
        auto orb = std::static_pointer_cast<world_overlays::LootOrbEntity>(entity);
        orb->Tick(deltaTime);
        // The local handle keeps the orb alive through PopLootOrb, which takes it out of
        // entityList before it calls Dispose.
        if (orb->IsDead()) PopLootOrb(orb);
    }
}

std::vector<LootOrbLayer::OrbRef> LootOrbLayer::GetLootOrbList() const {
    std::vector<OrbRef> orbs;
    for (const auto& entity : entityList.GetRaw())
        orbs.push_back(std::static_pointer_cast<world_overlays::LootOrbEntity>(entity));
    return orbs;
}

LootOrbLayer::OrbRef LootOrbLayer::Find(const world_overlays::LootOrbEntity* orb) const {
    for (const auto& entity : entityList.GetRaw())
        if (entity.get() == orb) return std::static_pointer_cast<world_overlays::LootOrbEntity>(entity);
    return nullptr;
}

bool LootOrbLayer::OnTileClick(core::Tile tilePos) {
    // The first orb found on the tile takes the tap. The loop runs on a copy of the list, which
    // stays whole whatever opening an orb does.
    for (const OrbRef& orb : GetLootOrbList()) {
        const glm::vec2 p = orb->GetPosition();
        if (GetTileIndexWithWorldPos(p.x, p.y) == tilePos) {
            orb->OnClick();
            return true;
        }
    }
    return false;
}

}  // namespace torv::world

namespace torv::world {

LootOrbLayer::OrbRef LootOrbLayer::PushOrb(glm::vec2 worldPos, std::span<const int> items, const std::string& nameKey,
                                           ItemFrom from, const std::string& fromDetail, bool needRandomPos,
                                           bool playSound) {
    // The empty list is spelled with its type to pick the overload that takes effects; a bare {}
    // would also fit the bool at the end of this one.
    return PushOrb(worldPos, std::vector<int>(items.begin(), items.end()), nameKey, from, fromDetail, needRandomPos,
                   std::vector<LootOrbSfxEnum>{});
}

LootOrbLayer::OrbRef LootOrbLayer::PushRecordOrb(glm::vec2 worldPos, std::shared_ptr<ElementInfo> info,
                                                 const std::string& nameKey) {
    if (!info) return nullptr;
    auto record = std::make_shared<LootOrbInfo>();
    record->Position = worldPos;
    record->OrbNameKey = nameKey;
    record->ItemList.push_back(std::make_shared<LootOrbItemInfo>(std::move(info)));
    record->Quality = WorldLootOrbDataHandler::GetLootOrbQuality(*record);
    return Finish(std::move(record), /*randomPosition=*/false, {});
}

LootOrbLayer::OrbRef LootOrbLayer::PushElementOrb(const std::shared_ptr<ElementMainEntity>& element,
                                                  const std::string& nameKey) {
    if (!element || !element->Info) return nullptr;
    const glm::vec2 at = world->GetTileWorldPosWithIndex(element->GetLocation().GetPosition());
    return PushRecordOrb(at, element->Info, nameKey);
}

}  // namespace torv::world
