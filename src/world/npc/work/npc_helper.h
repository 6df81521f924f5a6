#pragma once
/// The rules behind creature behaviour: where a creature stands to work and how close it must
/// be, where it wanders, what it collects, builds or attacks, which creature answers the
/// player's call, its talk bubbles and refusal labels; and the merges of creatures and eggs.
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/framework/geometry/tile.h"
#include "design_data/constants/configure.h"
#include "world/npc/commands/npc_command.h"
#include "world/records/npc_records.h"

namespace torv::design_data {
struct ConfNpc;
struct ConfElementJar;
}  // namespace torv::design_data

namespace torv::world {

class BaseNpc;
class ElementMainEntity;
class StoneEntity;
class WorldBaseEntity;

class NpcHelper {
public:
    using NpcPtr = std::shared_ptr<BaseNpc>;
    using ElementPtr = std::shared_ptr<ElementMainEntity>;
    using TalkType = design_data::Configure::Npc::TalkType;

    /// How near a walker must come to its move target.
    static constexpr float kMoveRange = 0.2f;
    /// The collect search radius in levels and activities.
    static constexpr float kOtherWorldCollectRadius = 50;

    // Positions and ranges.
    static NpcDirection CalcDirection(glm::vec2 origin, glm::vec2 target);
    static bool CheckMoveRange(const BaseNpc& master);
    /// (max distance, min distance) for the command.
    static std::pair<float, float> GetWorkRange(const NpcCommand& command, const design_data::ConfNpc& confNpc);
    static bool CheckWorkRange(const BaseNpc& master, const WorldBaseEntity& target);
    static glm::vec2 FindAttackPosition(const BaseNpc& master, glm::vec2 targetPosition);
    static glm::vec2 FindPollutePosition(glm::vec2 targetPosition);
    static glm::vec2 FindWorkPosition(const ElementMainEntity& target);
    static glm::vec2 FindWanderingPos(const BaseNpc& npc);
    /// Folds a point (tile coordinates) back into the rectangle (x min, y min, x max, y max).
    static glm::vec2 CalculateWanderPosition(glm::vec4 limitRect, glm::vec2 tileIndexPos);
    static std::shared_ptr<StoneEntity> FindEmptyStone(int elementId, core::Tile basePosition);
    static int GetWanderMoveOffset(int unlockMist);
    static core::Tile GetWanderMovePos(core::Tile basePos, int offset);

    // Target search.
    static ElementPtr FindCollectAbleItem(const BaseNpc& npc);
    static ElementPtr FindBuildAbleItem(const BaseNpc& npc);
    static std::shared_ptr<WorldBaseEntity> FindAttackTarget(const BaseNpc& npc);
    static ElementPtr FindElementWithBeAttackByEnemyState();
    static std::shared_ptr<WorldBaseEntity> NormalFindAttackTarget(core::Tile npcMapPos, int radius);
    static std::shared_ptr<StoneEntity> FindNormalStone();
    static int GetNotRestAndSleepNpcCount();
    static bool NpcNeedRest();
    static bool NpcNeedOut();

    // Calls to work.
    static NpcPtr FindWorkNpc(NpcCommandType type);
    static NpcPtr FindAttackNpc();
    /// Collect, build or attack as the element allows; a missing or tired worker is told.
    static void CallNpcToWork(const ElementPtr& master, NpcPtr worker);
    static void HandleNpcWork(const NpcPtr& worker, const ElementPtr& target);
    static void HandleNpcAttack(const NpcPtr& worker, const std::shared_ptr<WorldBaseEntity>& target);
    static void ShowNpcTalk(const BaseNpc& npc, TalkType talkType);
    static void ShowToast(SendCommandResult result, glm::vec2 pos);

    // Merges of creatures and eggs.
    /// Three (or five) creatures of one id walk together and become their merge product.
    static void MergeNpc(const std::vector<NpcPtr>& npcList, glm::vec2 centerPos);
    static std::vector<int> CalculateMergeNpcList(int npcId, bool isFive);
    /// Three (or five) eggs walk together and hatch their creature.
    static void MergeEgg(const std::vector<ElementPtr>& list, glm::vec2 centerPos);
    static void GenerateJarWithNpc(int npcId, core::Tile position);
    static void DispatchJarElement(int npcId, const design_data::ConfElementJar& jarCfg, core::Tile position,
                                   float time, int price);
};

}  // namespace torv::world
