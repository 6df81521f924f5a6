/*
 * Makes the choices behind a creature's behaviour: how near it must be, where it goes, what it
 * works on or attacks, and who answers a call to work. Nothing is remembered between calls; the
 * world and its layers are looked up afresh and may be absent. CallNpcToWork joins the parts: it
 * judges the target, has FindWorkNpc or FindAttackNpc choose a worker when none is given, and
 * hands both to HandleNpcWork or HandleNpcAttack. Those send the command through
 * BehaviourTreeHelper first and play effect and sound only once it is accepted.
 */
#include "world/npc/work/npc_helper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/util/math_helper.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "world/build/build_container_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/labels/label_helper.h"
#include "world/map/matrix_util.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/npc_matcher.h"
#include "world/npc/work/land_way.h"
#include "world/query/world_helper.h"
#include "world/stone/stone_layer.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

// The reach for commands that GetWorkRange has no case for.
constexpr float kDefaultWorkRange = 0.5f;
constexpr float kPolluteRange = 2;
constexpr float kPolluteRing = 2;
/// How far an enemy strays, in tile lengths.
constexpr float kEnemyWanderTiles = 2;
/// Labels stand this far over what they talk about.
constexpr glm::vec2 kLabelOffset{0, 1};
constexpr glm::vec2 kEffectOffset{0, 0.5f};
constexpr float kBornTalkWait = 1.0f;
constexpr float kWanderTalkWait = 1.5f;
// The talk chances are compared with a roll in ShowNpcTalk that passes when it is at most the
// chance, so 5 lets the rolls 0 to 5 through.
constexpr int kWorkTalkChance = 5;
constexpr int kForcedTalkChance = 15;
constexpr int kWanderTalkChance = 15;
constexpr int kRuleRow = 1;

// The diagonal of a tile, not its side: a tile of 3 by 4 would give 5. Attack ranks and wander
// distances are multiplied by it to get world lengths.
float TileLength() {
    return std::hypot(MatrixUtil::TileSize.x, MatrixUtil::TileSize.y);
}

GameWorld* World() {
    return WorldManager::GetWorld();
}

NpcLayer* Layer() {
    GameWorld* world = World();
    return world ? world->GetNpcLayer() : nullptr;
}

ElementLayer* Elements() {
    GameWorld* world = World();
    return world ? world->GetElementLayer() : nullptr;
}

// Turns a length and an angle in degrees into an offset: radius 2 at 90 degrees gives about (0,
// 2).
glm::vec2 Polar(float radius, int degrees) {
    const float a = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::cos(a), radius * std::sin(a)};
}

/// A random ring offset: length uniform between the radii, at a whole angle.
glm::vec2 RandRing(float minRadius, float maxRadius) {
    // Uniform in length, not in area, so the points lie denser towards the inner radius.
    const float r = Random::Range(minRadius, maxRadius);
    return Polar(r, Random::Range(0, 360));
}

// Does nothing without a parent or when the effect is not packed, so callers can pass a transform
// that may be null.
void PlayEffect(const Ref<Node>& parent, const catalog::CatalogUri& uri, glm::vec2 at) {
    if (parent && WorldHelper::IsEffectPacked(uri.Uri()))
        core::SfxManager::PlayParticleSfx(parent, &uri.Uri(), false, at);
}

// Without the rule row the limit is 0, and NpcNeedRest then holds as soon as one creature is
// counted.
int MaxNpcCountInCamp() {
    const auto* row = design_data::ConfRuleParameter::Get(kRuleRow);
    return row ? row->MaxNpcCountInCamp : 0;
}

// Whether a is the better pick: priority flag first, then higher quality, then higher level. Equal
// items give false, so the one found first stays. An item without a config row never wins over
// another.
bool CollectAbleItemBefore(const ElementMainEntity& a, const ElementMainEntity& b) {
    const auto* ra = a.GetConfig();
    const auto* rb = b.GetConfig();
    if (!ra || !rb) return ra != nullptr;
    if (ra->isCollectPriority != rb->isCollectPriority) return ra->isCollectPriority;
    if (ra->QualityID != rb->QualityID) return ra->QualityID > rb->QualityID;
    return ra->LevelID > rb->LevelID;
}

template <class T>
const T& Pick(const std::vector<T>& list) {
    // The list must not be empty, as there is no index to draw then. The result refers into the
    // list and is valid only as long as the list is.
    return list[Random::Range(0, static_cast<int>(list.size()))];
}

}  // namespace

// --- Positions and ranges ------------------------------------------------------------------------

NpcDirection NpcHelper::CalcDirection(glm::vec2 origin, glm::vec2 target) {
    // Equal x counts as Left.
    return origin.x < target.x ? NpcDirection::Right : NpcDirection::Left;
}

bool NpcHelper::CheckMoveRange(const BaseNpc& master) {
    // Without an action there is nowhere to go, so the creature counts as being in range.
    if (!master.Action) return true;
    return glm::distance(master.GetPosition(), master.Action->TargetPos) <= kMoveRange;
}

// Returns the maximum first and the minimum second; callers unpack it in that order. Both are
// world lengths, and the minimum stays 0 except for attacks.
std::pair<float, float> NpcHelper::GetWorkRange(const NpcCommand& command, const design_data::ConfNpc& confNpc) {
    float max = kDefaultWorkRange, min = 0;
    switch (command.CommandType) {
        case NpcCommandType::Attack: {
            const float l = TileLength();
            // Ranks of 1 and 3 with a tile length of 2 give a range from 2 to 6. With a single
            // rank both ends are equal, and with none both are 0.
            min = confNpc.AttackRank.size() > 0 ? l * confNpc.AttackRank[0] : 0;
            max = confNpc.AttackRank.size() > 1 ? l * confNpc.AttackRank[1] : min;
            break;
        }
        case NpcCommandType::Pollute:
            max = kPolluteRange;
            break;
        case NpcCommandType::Collect:
        case NpcCommandType::Build: {
            const auto* element = dynamic_cast<const ElementMainEntity*>(command.Target.get());
            // A target that is no element, or has no actor yet, adds no radius, which leaves the
            // creature's own work radius alone.
            const float radius = element && element->GetActor() ? element->GetActor()->GetCollectRadius() : 0;
            const auto master = command.Master.lock();
            max = radius + (master ? master->CalcFinalAttr(NpcAttrIndex::WorkRadius) : 0);
            break;
        }
        default:
            break;
    }
    return {max, min};
}

// Needs a current command on the master, since it is read without a check. Only targets that are
// not elements, under commands other than Attack, are judged by distance.
bool NpcHelper::CheckWorkRange(const BaseNpc& master, const WorldBaseEntity& target) {
    const auto command = BehaviourTreeHelper::GetCurrentCommand(master);
    // For an element the tile decides, not the distance: once it has moved off the tile the
    // command was given for, the check fails.
    if (const auto* element = dynamic_cast<const ElementMainEntity*>(&target))
        return element->GetLocation().GetPosition() == command->TargetPosition;
    if (command->CommandType == NpcCommandType::Attack) return true;
    const float height = master.Actor ? master.Actor->Height : 0;
    // Measured from the middle of the creature's height, not from its position.
    const float d = glm::distance(target.GetPosition(), master.GetPosition() + glm::vec2(0, height / 2));
    const auto* row = master.GetConfig();
    if (!row) return false;
    const auto [max, min] = GetWorkRange(*command, *row);
    return min <= d && d <= max;
}

// Draws from the same two ranks that GetWorkRange uses for attacks, so the point lies within the
// range measured there. Without ranks it is the target position itself.
glm::vec2 NpcHelper::FindAttackPosition(const BaseNpc& master, glm::vec2 targetPosition) {
    const auto* row = master.GetConfig();
    const float l = TileLength();
    const float inner = row && row->AttackRank.size() > 0 ? row->AttackRank[0] : 0;
    const float outer = row && row->AttackRank.size() > 1 ? row->AttackRank[1] : inner;
    return targetPosition + RandRing(inner * l, outer * l);
}

glm::vec2 NpcHelper::FindPollutePosition(glm::vec2 targetPosition) {
    return targetPosition + RandRing(0, kPolluteRing);
}

// A random point around the spot where the element is collected, no farther off than its collect
// radius. Without an actor the radius is 0 and the point is the element's own position.
glm::vec2 NpcHelper::FindWorkPosition(const ElementMainEntity& target) {
    const ElementActor* actor = target.GetActor();
    const float radius = actor ? actor->GetCollectRadius() : 0;
    const int a = Random::Range(0, 360);
    const float r = Random::Range(0.0f, radius);
    glm::vec2 anchor = target.GetPosition();
    if (actor && actor->GetCollectTransform()) {
        const glm::vec3 world = actor->GetCollectTransform()->GetWorldPosition();
        anchor = glm::vec2(world);
        // Creatures walk in the layer's space, which the map root shares with the world.
        if (const NpcLayer* layer = Layer())
            if (Ref<Node> npcs = layer->GetTransform()) anchor = glm::vec2(npcs->WorldToLocal(world));
    }
    return anchor + Polar(r, a);
}

glm::vec2 NpcHelper::FindWanderingPos(const BaseNpc& npc) {
    const float l = TileLength();
    // Enemies stray around where they stand and are not brought onto open land.
    if (npc.IsEnemy()) return npc.GetPosition() + core::MathHelper::RandCircle(kEnemyWanderTiles * l);
    GameWorld* world = npc.GetWorld();
    const UnlockSystem* unlock = world ? world->GetUnlockSys() : nullptr;
    if (!unlock) return npc.GetPosition();
    const int d = unlock->GetMapUnlockMaxDiameter();
    const glm::vec4 rect = unlock->GetNpcWanderRect();
    // The rectangle comes as corner and size and is turned into two corners: (2, 3, 10, 8) becomes
    // (2, 3, 12, 11). The far edges are exclusive.
    const glm::vec4 bounds{rect.x, rect.y, rect.x + rect.z, rect.y + rect.w};
    const core::Tile tile = npc.GetMapPosition();
    const bool inside = tile.x >= bounds.x && tile.x < bounds.z && tile.y >= bounds.y && tile.y < bounds.w;
    glm::vec2 point;
    if (inside) {
        // The hop grows with the diameter of the unlocked map: 12 gives between 3 and 6 tile
        // lengths.
        const float rMin = std::ceil(static_cast<float>(d) / 5.0f);
        const float rMax = std::ceil(static_cast<float>(d) * 0.5f);
        const glm::vec2 p = npc.GetPosition() + Polar(Random::Range(rMin, rMax) * l, Random::Range(0, 360));
        // The hop is made in world space and folded back in tile space, because the bounds are in
        // tiles.
        point = CalculateWanderPosition(bounds, MatrixUtil::WorldToTilePos(p));
    } else {
        // A creature outside the rectangle gets any point within it, which leads it back in.
        point = {Random::Range(bounds.x, bounds.z), Random::Range(bounds.y, bounds.w)};
    }
    // The rectangle holds sky and closed mist wherever the land is not a rectangle, and land
    // cleared beyond closed mist that no way over the land reaches: a point there moves to the
    // nearest of the land the creature can walk to.
    const LandWay land(*unlock, world->Width, world->Height);
    // The land is judged from where the creature stands, so the goal is one it can walk to. On a
    // map without open land the point is kept as it is.
    return MatrixUtil::TileToWorldPos(land.OntoLand(point, MatrixUtil::WorldToTilePos(npc.GetPosition())));
}

// Mirrors a point that overshot the rectangle back over the edge it crossed. With bounds (0, 0,
// 10, 10), the point (12, 4) comes back as (8, 4), and (12, 13) as (8, 7). The mirror is applied
// once, so an overshoot longer than the side comes out beyond the opposite edge: x = 25 gives -5.
glm::vec2 NpcHelper::CalculateWanderPosition(glm::vec4 r, glm::vec2 p) {
    const glm::vec2 lo(r.x, r.y), hi(r.z, r.w);
    if (p.x >= lo.x && p.x < hi.x && p.y >= lo.y && p.y < hi.y) return p;
    const glm::vec2 c = (lo + hi) * 0.5f;
    const glm::vec2 d = p - c;
    enum class Kind { A, B, C, D } kind;
    glm::vec2 q;
    // Folds the point about the centre into the low quadrant, so that only the two low edges need
    // handling. For (12, 4) the centre is (5, 5) and q becomes (-2, 4); kind remembers which axes
    // were flipped.
    if (d.x > 0 && d.y > 0) {
        q = c - d;
        kind = Kind::A;
    } else if (d.x < 0 && d.y > 0) {
        q = {p.x, c.y - d.y};
        kind = Kind::B;
    } else if (d.x > 0 && d.y < 0) {
        q = {c.x - d.x, p.y};
        kind = Kind::C;
    } else {
        q = p;
        kind = Kind::D;
    }
    // How far q lies past the low corner; a negative part is mirrored over that edge. In the
    // example e is (-2, 4) and s becomes (2, 4).
    const glm::vec2 e = q - lo;
    glm::vec2 s;
    if (e.x < 0 && e.y > 0)
        s = {lo.x - e.x, q.y};
    else if (e.x > 0 && e.y < 0)
        s = {q.x, lo.y - e.y};
    else
        s = {lo.x - e.x, lo.y - e.y};
    // Flips back the axes that kind recorded: w is (-3, -1), so x becomes 5 + 3 = 8 while y stays
    // 4.
    const glm::vec2 w = s - c;
    switch (kind) {
        case Kind::A:
            return {c.x - w.x, c.y - w.y};
        case Kind::B:
            return {s.x, c.y - w.y};
        case Kind::C:
            return {c.x - w.x, s.y};
        default:
            return s;
    }
}

std::shared_ptr<StoneEntity> NpcHelper::FindEmptyStone(int elementId, core::Tile basePosition) {
    GameWorld* world = World();
    ElementLayer* elements = Elements();
    if (!world || !elements || !world->GetStoneLayer()) return nullptr;
    core::Tile tile = elements->Locater().WithNearestTarget(basePosition, elementId);
    // The search by size runs only when the first one gives the error position. Missing or zero
    // sizes in the table are raised to 1 by 1.
    if (ElementLocater::IsErrorPos(tile)) {
        const auto* row = design_data::ConfElement::Get(elementId);
        const core::Tile size{row ? std::max(row->Width, 1) : 1, row ? std::max(row->Height, 1) : 1};
        const bool blessing = row && row->Type == design_data::ElementType::BlessingValue;
        tile = elements->Locater().WithEmpty(basePosition, size, blessing);
    }
    return world->GetStoneLayer()->GetStoneEntity(tile);
}

// The limits are inclusive: 8 gives 0, 9 and 35 give 1, and 36 gives 2.
int NpcHelper::GetWanderMoveOffset(int unlockMist) {
    if (unlockMist <= 8) return 0;
    if (unlockMist <= 35) return 1;
    return 2;
}

core::Tile NpcHelper::GetWanderMovePos(core::Tile basePos, int offset) {
    if (offset == 0) return basePos;
    static constexpr core::Tile kWays[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    const core::Tile way = kWays[Random::Range(0, static_cast<int>(std::size(kWays)))];
    // A diagonal way moves the full offset on both axes: from (5, 5) by (-1, 1) with offset 2 the
    // result is (3, 7). It is not checked against the map.
    return {basePos.x + way.x * offset, basePos.y + way.y * offset};
}

// --- Target search -------------------------------------------------------------------------------

NpcHelper::ElementPtr NpcHelper::FindCollectAbleItem(const BaseNpc& npc) {
    ElementLayer* elements = Elements();
    GameWorld* world = World();
    if (!elements || !world) return nullptr;
    const float radius = WorldHelper::IsLevelWorld() || WorldHelper::IsActivityWorld()
                             ? kOtherWorldCollectRadius
                             : npc.CalcFinalAttr(NpcAttrIndex::WorkJudgeRadius);
    const core::Tile at = npc.GetMapPosition();
    // A world without an unlock system counts as having no dead land, so items that require it are
    // passed over there.
    const bool noDeadLand = !world->GetUnlockSys() || world->GetUnlockSys()->GetAllDeadListCount() == 0;
    const bool inCamp = WorldHelper::IsCampWorld();
    ElementPtr best;
    // Asked of every NPC looking for work, so the board is walked without a list of its own; the
    // layer lists main elements alone.
    for (const auto& entity : elements->Entities()) {
        auto* element = static_cast<ElementMainEntity*>(entity.get());
        if (!element || !ElementMatcher::IsCollectable(*element)) continue;
        const core::Tile p = element->GetLocation().GetPosition();
        // A round area measured in tiles: an item 3 across and 4 up is 5 away.
        if (std::hypot(static_cast<float>(p.x - at.x), static_cast<float>(p.y - at.y)) > radius) continue;
        const auto* row = element->GetConfig();
        if (!row) continue;
        if (row->isCollectRequiredDead && noDeadLand) continue;
        if (row->isCollectStopInCamp && inCamp) continue;
        // Distance only filters, so a better item at the edge of the radius beats a nearer one.
        // The pointer shares ownership with the layer's entity while pointing at the derived type.
        if (!best || CollectAbleItemBefore(*element, *best)) best = ElementPtr(entity, element);
    }
    return best;
}

NpcHelper::ElementPtr NpcHelper::FindBuildAbleItem(const BaseNpc& npc) {
    const GameWorld* world = npc.GetWorld();
    if (!world || !world->GetBuildSys()) return nullptr;
    ElementPtr site = world->GetBuildSys()->SiteContainer.FindUnlockedSite();
    if (!site || GetElementType(*site) != design_data::ElementType::BuildSite) return nullptr;
    return site;
}

std::shared_ptr<WorldBaseEntity> NpcHelper::FindAttackTarget(const BaseNpc& npc) {
    if (npc.IsEnemy()) return FindElementWithBeAttackByEnemyState();
    // The cast cuts the range down to whole tiles: 4.9 searches 4.
    return NormalFindAttackTarget(npc.GetMapPosition(),
                                  static_cast<int>(npc.CalcFinalAttr(NpcAttrIndex::AttackJudgeRange)));
}

NpcHelper::ElementPtr NpcHelper::FindElementWithBeAttackByEnemyState() {
    ElementLayer* elements = Elements();
    if (!elements) return nullptr;
    const auto list = elements->Matcher().WithBeAttackByEnemyState(false);
    return list.empty() ? nullptr : Pick(list);
}

// Creatures that can be attacked come before elements and are drawn at random, whatever their
// distance; position and radius bear only on the element search.
std::shared_ptr<WorldBaseEntity> NpcHelper::NormalFindAttackTarget(core::Tile npcMapPos, int radius) {
    if (NpcLayer* layer = Layer()) {
        const auto npcs = layer->GetMatcher().WithBeAttackByNpcState();
        if (!npcs.empty()) return Pick(npcs);
    }
    ElementLayer* elements = Elements();
    return elements ? elements->Matcher().WithBeAttackByPos(npcMapPos, radius, false) : nullptr;
}

std::shared_ptr<StoneEntity> NpcHelper::FindNormalStone() {
    GameWorld* world = World();
    if (!world || !world->GetUnlockSys() || !world->GetStoneLayer()) return nullptr;
    const auto list = world->GetUnlockSys()->GetAllNormalList();
    if (list.empty()) return nullptr;
    return world->GetStoneLayer()->GetStoneEntity(Pick(list));
}

// Creatures that neither rest nor sleep, less those the houses report as ready: 10 awake and 3
// ready count as 7.
int NpcHelper::GetNotRestAndSleepNpcCount() {
    const NpcLayer* layer = Layer();
    if (!layer) return 0;
    int count = 0;
    for (const auto& npc : layer->GetNpcList())
        if (!npc->Work->IsResting && !npc->Work->IsSleeping) ++count;
    const GameWorld* world = World();
    if (world && world->GetBuildSys()) count -= world->GetBuildSys()->HouseContainer.GetTotalReadyNpcCount();
    return count;
}

bool NpcHelper::NpcNeedRest() {
    // Strict here and in NpcNeedOut, so at exactly the limit nobody is sent to rest and nobody is
    // called out.
    return MaxNpcCountInCamp() < GetNotRestAndSleepNpcCount();
}

bool NpcHelper::NpcNeedOut() {
    return GetNotRestAndSleepNpcCount() < MaxNpcCountInCamp();
}

// --- Calls to work -------------------------------------------------------------------------------

NpcHelper::NpcPtr NpcHelper::FindWorkNpc(NpcCommandType type) {
    NpcLayer* layer = Layer();
    if (!layer) return nullptr;
    // Goes from the least disturbing choice to the most: a suitable creature, then one that is
    // carrying something, then one whose command has low priority.
    if (NpcPtr npc = layer->GetSuitableNpc(type)) return npc;
    // The carrier is taken only if PushCarry succeeds; otherwise the search goes on.
    if (NpcPtr carrier = layer->FindCarryNpc(); carrier && carrier->Work->PushCarry(true)) return carrier;
    if (NpcPtr low = layer->FindLowPriorityCommandNpc()) {
        // The running command is cancelled before the creature is returned, so a caller that then
        // gives it no work has still interrupted it.
        BehaviourTreeHelper::GetCurrentCommand(*low)->CancelCommand();
        return low;
    }
    return nullptr;
}

NpcHelper::NpcPtr NpcHelper::FindAttackNpc() {
    if (NpcPtr npc = FindWorkNpc(NpcCommandType::Attack)) return npc;
    NpcLayer* layer = Layer();
    // A tired creature is the last resort, and for attacks alone.
    return layer ? layer->FindTiredNpc() : nullptr;
}

// A worker passed in is used as it is; with null one is searched for. Targets that can be neither
// collected, attacked nor built are ignored without a label.
void NpcHelper::CallNpcToWork(const ElementPtr& master, NpcPtr worker) {
    if (!master) return;
    const bool canCollect = master->IsCollectAble && ElementProduceHandler::CanCollectProduce(*master);
    const bool attackable = master->IsBeAttackByNpc;
    const bool isSite = GetElementType(*master) == design_data::ElementType::BuildSite;
    if (!canCollect && !attackable && !isSite) return;
    if (!worker) {
        if (isSite)
            worker = FindWorkNpc(NpcCommandType::Build);
        else if (canCollect)
            worker = FindWorkNpc(NpcCommandType::Collect);
        else
            worker = FindAttackNpc();
    }
    if (!worker) {
        LabelHelper::ShowNoEnoughWorkerLabel(master->GetPosition() + kLabelOffset);
        return;
    }
    // Tested before tiredness, so a tired creature from FindAttackNpc can still fight. A target
    // that is both attackable and collectable is attacked.
    if (attackable) {
        HandleNpcAttack(worker, master);
        return;
    }
    if (worker->Work->IsTired()) {
        LabelHelper::ShowWorkerIsTiredLabel(worker->GetPosition() + kLabelOffset);
        return;
    }
    // The focus is cleared before the command is sent, so it stays cleared even if the command is
    // refused.
    if (ElementLayer* layer = master->GetLayer(); layer && layer->GetFocusElement() == master)
        layer->SetFocusElement(nullptr, false);
    HandleNpcWork(worker, master);
}

void NpcHelper::HandleNpcWork(const NpcPtr& worker, const ElementPtr& target) {
    if (!worker || !target) return;
    const SendCommandResult result = GetElementType(*target) == design_data::ElementType::BuildSite
                                         ? BehaviourTreeHelper::SendBuildCommand(worker, target, true)
                                         : BehaviourTreeHelper::SendCollectCommand(worker, target, true);
    // A refusal ends here with a label over the target, before any effect, sound or talk.
    if (result != SendCommandResult::Success) {
        ShowToast(result, target->GetPosition() + kLabelOffset);
        return;
    }
    if (const ElementActor* actor = target->GetActor())
        PlayEffect(actor->GetBaseTransform(), catalog::ResDefine::SfxWorld::EffDoubleClick, kEffectOffset);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::World::CallNpcUri);
    ShowNpcTalk(*worker, TalkType::WorkForce);
}

void NpcHelper::HandleNpcAttack(const NpcPtr& worker, const std::shared_ptr<WorldBaseEntity>& target) {
    if (!worker || !target) return;
    // The effect sits on the target's own transform unless an element has a collect transform,
    // which is then preferred.
    Ref<Node> anchor = target->GetTransform();
    if (const auto* element = dynamic_cast<const ElementMainEntity*>(target.get()))
        if (element->GetActor() && element->GetActor()->GetCollectTransform())
            anchor = element->GetActor()->GetCollectTransform();
    // Unlike HandleNpcWork, a refused attack ends without a label.
    if (BehaviourTreeHelper::SendAttackCommand(worker, target) != SendCommandResult::Success) return;
    PlayEffect(anchor, catalog::ResDefine::SfxCombat::EffBattleStart, kEffectOffset);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::World::CallNpcUri);
}

void NpcHelper::ShowNpcTalk(const BaseNpc& npc, TalkType talkType) {
    if (npc.IsEnemy()) return;
    using Talk = design_data::Configure::NpcTalk;
    const int r = Random::Range(0, 100);
    std::string_view key;
    float wait = 0;
    // Each list of keys must hold at least one entry, as the index is drawn from its size.
    const auto pick = [](const auto& keys) { return keys[Random::Range(0, static_cast<int>(keys.size()))]; };
    switch (talkType) {
        case TalkType::New:
            // A new creature always speaks; the roll matters only for the other kinds.
            key = pick(Talk::BornTalks);
            wait = kBornTalkWait;
            break;
        case TalkType::Work:
            if (r > kWorkTalkChance) return;
            key = pick(Talk::WorkTalks);
            break;
        case TalkType::WorkForce:
            if (r > kForcedTalkChance) return;
            key = pick(Talk::WorkTalks);
            break;
        case TalkType::Wandering:
            if (r > kWanderTalkChance) return;
            key = pick(Talk::IdleTalks);
            wait = kWanderTalkWait;
            break;
    }
    const float height = npc.Actor ? npc.Actor->Height : 0;
    // The callback may run after the creature is gone. A weak pointer neither keeps it alive nor
    // dangles, and the label is then simply not shown.
    std::weak_ptr<const BaseNpc> weak = npc.weak_from_this();
    LabelHelper::ShowWorldNpcTalkLabel({npc.GetTransform(), height}, design_data::Lang::Get(key), wait,
                                       [weak](const Sequence& sequence) {
                                           if (auto self = weak.lock(); self && self->Actor)
                                               self->Actor->ShowLabel(sequence);
                                       });
}

void NpcHelper::ShowToast(SendCommandResult result, glm::vec2 pos) {
    switch (result) {
        case SendCommandResult::LackWorker:
            LabelHelper::ShowNoEnoughWorkerLabel(pos);
            break;
        case SendCommandResult::LimitWorker:
            LabelHelper::ShowLimitWorkerLabel(pos);
            break;
        case SendCommandResult::NoEnoughSpace:
            LabelHelper::ShowNoPlaceLabel(pos);
            break;
        // Results without a label of their own, Success among them, show nothing.
        default:
            break;
    }
}

}  // namespace torv::world
