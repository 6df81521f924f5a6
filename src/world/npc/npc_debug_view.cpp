/*
 * Turns the loaded world's creatures into JSON for tools, finds where on the screen a creature can
 * be grabbed, and carries out text commands that set up test situations. Nothing is kept between
 * calls: the world and its creature layer are looked up afresh each time, so a call made with no
 * world loaded gets an empty array, no point or an error text. Changes go through the live layer,
 * its creatures and the player's feature record, so the game carries on from the state a command
 * leaves.
 */
#include "world/npc/npc_debug_view.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "player/player_manager.h"
#include "save/records/guide_records.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/npc_matcher.h"
#include "world/npc/work/land_way.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

/// Where a finger takes a creature: a little over its feet.
constexpr glm::vec2 kGrabOffset{0.0f, 0.5f};

// Null when no world is loaded as well as when the world has no creature layer; callers test just
// the one pointer.
NpcLayer* Layer() {
    GameWorld* world = WorldManager::GetWorld();
    return world ? world->GetNpcLayer() : nullptr;
}

std::string_view CommandName(NpcCommandType type) {
    switch (type) {
        case NpcCommandType::Collect:
            return "collect";
        case NpcCommandType::Build:
            return "build";
        case NpcCommandType::Sleep:
            return "sleep";
        case NpcCommandType::Rest:
            return "rest";
        case NpcCommandType::Attack:
            return "attack";
        case NpcCommandType::Pollute:
            return "pollute";
        default:
            return "none";
    }
}

// The order of the tests is the priority: a creature that collects while it walks reads
// "collecting". Hit points below 1 mean "dead" only where there is a maximum, so 0 of 0 falls
// through to the work states. `Work`, `Action` and `Info` must be set.
std::string_view StateName(const BaseNpc& npc) {
    const NpcWorkModule& work = *npc.Work;
    if (npc.Info->Hp < 1 && npc.MaxHp > 0) return "dead";
    if (work.IsSleeping) return "sleeping";
    if (work.IsResting) return "resting";
    if (work.IsCollecting) return "collecting";
    if (work.IsBuilding) return "building";
    if (work.IsAttacking) return "attacking";
    if (npc.Action->IsMoving()) return "walking";
    return "idle";
}

}  // namespace

std::string NpcDebugView::DescribeJson() {
    nlohmann::json list = nlohmann::json::array();
    const NpcLayer* layer = Layer();
    if (!layer) return list.dump();
    const GameWorld* world = layer->GetWorld();
    const UnlockSystem* unlock = world ? world->GetUnlockSys() : nullptr;
    // Built once for the whole list. Without an unlock system it stays empty, and every creature
    // then reports `onLand` as true.
    const std::optional<LandWay> land =
        unlock ? std::optional<LandWay>(std::in_place, *unlock, world->Width, world->Height) : std::nullopt;
    for (const auto& npc : layer->GetNpcList()) {
        // `StateName` and the fields below read both modules without a check of their own.
        if (!npc->Work || !npc->Action) continue;
        const core::Tile tile = npc->GetMapPosition();
        // A cancelled command is listed as "none", while "forced" still comes from that same
        // command object.
        const auto command = BehaviourTreeHelper::GetCurrentCommand(*npc);
        list.push_back({{"id", npc->NpcID()},
                        {"uid", npc->UniqueID()},
                        {"tile", {tile.x, tile.y}},
                        {"state", StateName(*npc)},
                        {"command", CommandName(command->IsCancel ? NpcCommandType::None : command->CommandType)},
                        {"forced", command->IsForce},
                        {"carry", npc->Work->GetCarryItemId()},
                        {"endurance", npc->CurEndurance()},
                        {"hp", npc->Info->Hp},
                        {"enemy", npc->IsEnemy()},
                        {"focused", npc->IsFocused()},
                        {"available", npc->Work->IsAvailAble()},
                        {"facing", npc->Actor->Direction == NpcDirection::Left ? "left" : "right"},
                        // Standing or walking on land whose mist is gone.
                        {"onLand", !land || land->IsOpen(tile)}});
    }
    return list.dump();
}

std::optional<glm::vec2> NpcDebugView::ScreenPoint(std::string_view target) {
    constexpr std::string_view kPrefix = "npc:";
    if (!target.starts_with(kPrefix)) return std::nullopt;
    int uid = 0;
    std::istringstream in{std::string(target.substr(kPrefix.size()))};
    if (!(in >> uid)) return std::nullopt;
    const NpcLayer* layer = Layer();
    // An unknown id, a missing main camera and a creature without a node all end in the same empty
    // result.
    const auto npc = layer ? layer->GetMatcher().WithUniqueID(uid) : nullptr;
    const torv::Camera* camera = torv::Camera::Main();
    if (!npc || !camera || !npc->GetTransform()) return std::nullopt;
    const glm::vec3 world = npc->GetTransform()->GetWorldPosition() + glm::vec3(kGrabOffset, 0);
    return camera->WorldToScreen(world);
}

std::string NpcDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string verb;
    in >> verb;
    GameWorld* world = WorldManager::GetWorld();
    NpcLayer* layer = Layer();
    if (!world || !layer) return "no world is loaded";
    if (verb == "add") {
        // `count` keeps its 1 when the text ends after Y, since a read at the end of the stream
        // leaves the variable alone. "add 12 3,4" gives one creature of table id 12 on tile (3,
        // 4); "add 12 3,4 5" gives five.
        int id = 0, x = 0, y = 0, count = 1;
        char comma = 0;
        if (!(in >> id >> x >> comma >> y) || comma != ',') return "use: npc add ID X,Y [COUNT]";
        in >> count;
        // Stops at the first creature that cannot be made; those already added stay.
        for (int i = 0; i < count; ++i)
            if (!layer->PushNpc(id, world->GetTileWorldPosWithIndex({x, y}), true, ItemFrom::None, {}))
                return fmt::format("no creature {}", id);
        return {};
    }
    if (verb == "endurance" || verb == "hp") {
        std::string who;
        int value = 0;
        if (!(in >> who >> value)) return fmt::format("use: npc {} UID|all N", verb);
        for (const auto& npc : layer->GetNpcList()) {
            // Ids are compared as text, so the same word can hold "all" or a number. An id that
            // matches no creature changes nothing and still returns empty.
            if (who != "all" && std::to_string(npc->UniqueID()) != who) continue;
            // Hit points are written straight into the record, endurance goes through the work
            // module. After "hp 7 0", creature 7 is described as "dead" if its maximum is above 0.
            if (verb == "hp")
                npc->Info->Hp = static_cast<std::int16_t>(value);
            else
                npc->Work->SetEndurance(static_cast<std::uint8_t>(value));
        }
        return {};
    }
    if (verb == "carry") {
        // The creature holds the item as if it had just collected it, and puts it down as it would.
        std::string who;
        int id = 0;
        // Id 0 is refused because `SetCarryId` takes it as carrying nothing.
        if (!(in >> who >> id) || id <= 0) return "use: npc carry UID|all ID";
        for (const auto& npc : layer->GetNpcList())
            if (who == "all" || std::to_string(npc->UniqueID()) == who) npc->Work->SetCarryId(id, false, 0);
        return {};
    }
    if (verb == "gate") {
        std::string gate;
        in >> gate;
        save::FeatureOpenInfo& features = player::PlayerManager::GetFeatureOpenInfo();
        if (gate == "NPCPower") {
            features.IsNpcEnduranceCost = true;
        } else if (gate == "AutoCollect") {
            features.IsAutoCollectOpen = true;
            // The record flag alone does not reach the creatures already on the layer: each holds
            // its own `CanAutoWork`, which this call sets.
            layer->EnableAutoWork(true);
        } else {
            return fmt::format("no creature gate \"{}\"", gate);
        }
        return {};
    }
    return fmt::format("unknown creature situation \"{}\"", verb);
}

}  // namespace torv::world
