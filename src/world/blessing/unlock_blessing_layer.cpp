/*
 * Turns an amount of blessing into particles, picks a target for each and runs them until they
 * die. DeliverBlessing splits the amount by level, creates the particles and aims them; on arrival
 * they call back into AppendBlessingInPosition, and into DeliverBlessing again with what is left
 * over. Target lists are built in order of preference from dead tiles and enemy creatures, and
 * PickTarget draws from the front of them. The level thresholds, the splitting units and the
 * damage table depend on one another and have to change together.
 */
#include "world/blessing/unlock_blessing_layer.h"

#include <algorithm>
#include <cmath>

#include <algorithm>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "world/blessing/unlock_blessing_entity.h"
#include "world/core/game_world.h"
#include "world/factory/world_factory.h"
#include "world/labels/label_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_layer.h"
#include "world/query/world_helper.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

// Measured in tiles, not in world units.
float Distance(core::Tile a, core::Tile b) {
    return glm::distance(glm::vec2(a.x, a.y), glm::vec2(b.x, b.y));
}

bool Contains(std::span<const core::Tile> tiles, core::Tile tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

/// Level thresholds: the largest value of each level but the last.
constexpr int kLevelTops[UnlockBlessingLayer::kLevelCount - 1] = {16, 256, 4096, 65000};

}  // namespace

// The unlock system is not owned and is used without a null check, so it must outlive the layer.
UnlockBlessingLayer::UnlockBlessingLayer(GameWorld* world, UnlockSystem* unlockSystem)
    : WorldBaseLayer(WorldLayerType::Blessing, world), _unlockSystem(unlockSystem) {}

// A threshold belongs to the lower level: 16 is level 0 and 17 is level 1. Zero and negative
// values give 0, and everything above 65000 gives 4, so the result can index any table with
// kLevelCount entries.
int UnlockBlessingLayer::CalculateLevel(int value) {
    int level = 0;
    while (level < kLevelCount - 1 && value > kLevelTops[level]) ++level;
    return level;
}

// How many portions of at most max the value needs, rounded up: 10 by 4 gives 3. Dividing as
// double keeps the fraction for ceil, and a max of 0 gives 0 instead of dividing.
int UnlockBlessingLayer::CalculateMaxCount(int value, int max) {
    return max == 0 ? 0 : static_cast<int>(std::ceil(static_cast<double>(value) / max));
}

// The share of each of count portions, rounded down: 10 over 4 gives 2, and the remainder is not
// reported.
int UnlockBlessingLayer::CalculateLevelValue(int value, int count) {
    return count == 0 ? 0 : static_cast<int>(std::floor(static_cast<double>(value) / count));
}

std::vector<int> UnlockBlessingLayer::SplitBlessingValues(int value) {
    std::vector<int> values;
    while (value > 0) {
        // The level is taken anew from what remains, and a remainder below its level's unit stays
        // whole: 60 gives 32 and then 28, because 28 is still level 1. From 16 down the rest
        // breaks into ones. A part is at least 1, so the loop ends.
        const int part = std::min(value, kLevelUnits[CalculateLevel(value)]);
        values.push_back(part);
        value -= part;
    }
    return values;
}

// Replaces any earlier list and overrides the range of every later delivery until it is cleared.
// An empty list counts too: deliveries then act as if they had no range. Particles in flight keep
// the range they were created with.
void UnlockBlessingLayer::SetHighProPositions(std::span<const core::Tile> positions) {
    _highProTargetPositions.emplace(positions.begin(), positions.end());
}

void UnlockBlessingLayer::DeliverBlessing(core::Tile basePosition, glm::vec2 position, int value,
                                          std::span<const core::Tile> positionRange, bool skipSelfPosition) {
    if (value < 1) return;
    const std::vector<core::Tile> range = _highProTargetPositions
                                              ? *_highProTargetPositions
                                              : std::vector<core::Tile>(positionRange.begin(), positionRange.end());
    // Each part draws its own target, so one delivery can spread over several tiles and creatures.
    for (const int part : SplitBlessingValues(value)) {
        const Ref<Node> parent = GetTransform();
        const std::string name = "BlessingEntity(" + std::to_string(part) + ")";
        auto particle = std::make_shared<UnlockBlessingEntity>(
            name, WorldFactory::CreateObject(catalog::ResDefine::Map::Bundle, "blessing", name, parent), this, part,
            range);
        particle->SetPosition(position);
        // The particle joins the list even if it finds no target; it is then killed below and
        // removed by a later Tick, while its value is paid out as points right here.
        entityList.Add(particle);
        if (const auto target = GetTargetEntity(basePosition, range, skipSelfPosition)) {
            particle->MoveToTarget(*target);
            continue;
        }
        particle->Kill();
        world->AddPoint(part, basePosition);
        LabelHelper::ShowWorldPointFloatLabel(GetWorldPosition(basePosition), part);
    }
    WorldHelper::PlayGenerateBlessingAnimation(position);
    using Audio = design_data::Configure::Audio::World;
    // The choice goes by the whole delivered amount, not by the number of particles.
    core::AudioManager::PlaySound(value <= 1 ? &Audio::BlessingCreateSingleUri : &Audio::BlessingCreateManyUri);
}

std::vector<core::Tile> UnlockBlessingLayer::FindNearestDeadPositionList(
    core::Tile basePosition, int maxCount, bool skipSelf, std::span<const core::Tile> excludeList) const {
    std::vector<core::Tile> result;
    const std::vector<core::Tile>& dead = _unlockSystem->GetAllDeadList();
    if (dead.empty()) return result;
    // Each round takes the nearest tile not chosen yet. On equal distances the strict comparison
    // keeps the one that comes first in the dead list.
    for (int round = 0; round < maxCount; ++round) {
        core::Tile pick = dead.front();
        float best = std::numeric_limits<float>::max();
        for (const core::Tile& tile : dead) {
            if (Contains(excludeList, tile) || (skipSelf && tile == basePosition)) continue;
            const float distance = Distance(tile, basePosition);
            if (distance < best && !Contains(result, tile)) {
                best = distance;
                pick = tile;
            }
        }
        // When no fresh tile is left, pick is still the first dead tile, so the result can hold
        // duplicates: with two dead tiles and three rounds, one appears twice. These fillers are
        // the reason for the sort below, as the other picks already come in order of distance.
        result.push_back(pick);
    }
    // Nearest first; equal distances keep their order (a few tiles: an insertion sort).
    for (std::size_t i = 1; i < result.size(); ++i)
        for (std::size_t j = i; j > 0 && Distance(result[j], basePosition) < Distance(result[j - 1], basePosition); --j)
            std::swap(result[j], result[j - 1]);
    return result;
}

std::vector<core::Tile> UnlockBlessingLayer::FindDeadPositionsInRange(core::Tile basePosition,
                                                                      std::span<const core::Tile> positionRange) const {
    std::vector<core::Tile> result;
    const std::vector<core::Tile>& dead = _unlockSystem->GetAllDeadList();
    // The result keeps the order of the range, not of distance, so the caller's order becomes the
    // order of preference.
    for (const core::Tile& tile : positionRange)
        if (Contains(dead, tile)) result.push_back(tile);
    // With no dead tile in the range, the particle falls back to the nearest ones anywhere, so a
    // range is a preference and not a limit.
    if (result.empty()) return FindNearestDeadPositionList(basePosition, kNearestCandidates, false, result);
    return result;
}

// The variant for tiles alone, without creatures. Candidates that the unlock system reports as
// unlock positions are dropped, so the list may be empty even while tiles are dead.
std::vector<core::Tile> UnlockBlessingLayer::GetTargetList(core::Tile basePosition,
                                                           std::span<const core::Tile> positionRange,
                                                           bool skipSelfPos) const {
    const std::vector<core::Tile> candidates =
        positionRange.empty() ? FindNearestDeadPositionList(basePosition, kNearestCandidates, skipSelfPos, {})
                              : FindDeadPositionsInRange(basePosition, positionRange);
    std::vector<core::Tile> targets;
    for (const core::Tile& tile : candidates)
        if (!_unlockSystem->IsUnlockPosition(tile)) targets.push_back(tile);
    return targets;
}

namespace {

/// A pick from a preference list: the first for one (or when targets are preferred), 70 : 30
/// between two, 70 : 20 : 10 among three or more.
template <class T>
std::optional<T> PickTarget(const std::vector<T>& targets, bool preferred) {
    // Entries after the third are never drawn, so the order of the list decides what can be hit at
    // all. For an enemy followed by two tiles the odds are 70 : 20 : 10, and a tile listed twice
    // collects both shares.
    if (targets.empty()) return std::nullopt;
    if (preferred || targets.size() == 1) return targets[0];
    const int roll = Random::Range(0, 100);
    if (targets.size() == 2) return roll <= 69 ? targets[0] : targets[1];
    if (roll < 10) return targets[2];
    if (roll < 30) return targets[1];
    return targets[0];
}

}  // namespace

std::vector<BlessingTarget> UnlockBlessingLayer::GetTargetEntityList(core::Tile basePosition,
                                                                     std::span<const core::Tile> positionRange,
                                                                     bool skipSelfPos) const {
    // The skip flag matters only for the search without a range.
    const std::vector<core::Tile> candidates =
        positionRange.empty() ? FindNearestDeadPositionList(basePosition, kNearestCandidates, skipSelfPos, {})
                              : FindDeadPositionsInRange(basePosition, positionRange);
    std::vector<std::shared_ptr<BaseNpc>> enemies;
    // Without a world or a creature layer the list stays empty, and the dead tiles alone are used.
    if (const NpcLayer* npcs = world ? world->GetNpcLayer() : nullptr) enemies = npcs->GetEnemyNpcList();
    const auto distance = [basePosition](const std::shared_ptr<BaseNpc>& npc) {
        const core::Tile t = npc->GetMapPosition();
        return std::hypot(static_cast<float>(t.x - basePosition.x), static_cast<float>(t.y - basePosition.y));
    };
    std::sort(enemies.begin(), enemies.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    std::vector<BlessingTarget> targets;
    // An index past the end or an unlock position adds nothing, and no later candidate takes its
    // place, so the list may come out shorter than the branches below suggest.
    const auto addTile = [&](std::size_t i) {
        if (i < candidates.size() && !_unlockSystem->IsUnlockPosition(candidates[i]))
            targets.push_back({candidates[i], {}});
    };
    // The tile is where the creature stands now; the particle follows the creature itself through
    // the weak pointer.
    const auto addEnemy = [&](const std::shared_ptr<BaseNpc>& npc) { targets.push_back({npc->GetMapPosition(), npc}); };
    if (enemies.size() == 1) {
        addEnemy(enemies[0]);
        // Beside a single enemy, tiles are offered only from two candidates up; with one candidate
        // the enemy is the sole target.
        if (candidates.size() >= 2) {
            addTile(0);
            addTile(1);
        }
    } else if (enemies.size() >= 2) {
        addEnemy(enemies[0]);
        addEnemy(enemies[1]);
        addTile(0);
    } else {
        for (std::size_t i = 0; i < candidates.size(); ++i) addTile(i);
    }
    return targets;
}

std::optional<BlessingTarget> UnlockBlessingLayer::GetTargetEntity(core::Tile basePosition,
                                                                   std::span<const core::Tile> positionRange,
                                                                   bool skipSelfPos) const {
    // While a preferred list is set the first entry always wins. Enemies are placed ahead of
    // tiles, so the nearest enemy is then chosen over the preferred tiles.
    return PickTarget(GetTargetEntityList(basePosition, positionRange, skipSelfPos),
                      _highProTargetPositions && !_highProTargetPositions->empty());
}

int UnlockBlessingLayer::CalculateDamage(int value) {
    // The bands are exactly the part sizes SplitBlessingValues can produce: 1, 17 to 32, 257 to
    // 300, 4097 to 5000 and 65001 to 70000. A divisor of 0 selects the fixed damage. So 28 deals
    // 28 / 4 = 7, 300 deals 15, and a value between the bands, such as 100, deals 1. Changing the
    // thresholds or units moves the parts out of these bands.
    static constexpr struct {
        int low, high, divisor, fixed;
    } kDamage[] = {{1, 1, 0, 1}, {17, 32, 4, 0}, {257, 300, 20, 0}, {4097, 5000, 0, 20}, {65001, 70000, 0, 20}};
    for (const auto& d : kDamage)
        if (value >= d.low && value <= d.high) return d.divisor ? value / d.divisor : d.fixed;
    return 1;
}

std::optional<core::Tile> UnlockBlessingLayer::GetTarget(core::Tile basePosition,
                                                         std::span<const core::Tile> positionRange,
                                                         bool skipSelfPos) const {
    return PickTarget(GetTargetList(basePosition, positionRange, skipSelfPos),
                      _highProTargetPositions && !_highProTargetPositions->empty());
}

void UnlockBlessingLayer::AppendBlessingInPosition(core::Tile position, int value) {
    _unlockSystem->AppendBlessingInPosition(position, value);
    const auto& sounds = design_data::Configure::Audio::World::BlessingFillUri;
    // The level is that of the amount poured, which may be smaller than the particle's value. The
    // sound list needs an entry for each level.
    core::AudioManager::PlaySound(&sounds[static_cast<std::size_t>(CalculateLevel(value))]);
}

int UnlockBlessingLayer::GetNeedBlessing(core::Tile position) const {
    return _unlockSystem->GetNeedBlessing(position);
}

void UnlockBlessingLayer::Tick(float deltaTime) {
    // A particle that arrives may deliver its leftovers from inside its Tick, which adds new
    // particles to this same list. The loop therefore relies on GetCurrent staying valid while
    // entries are added and removed.
    for (const auto& entity : entityList.GetCurrent()) {
        auto* particle = static_cast<UnlockBlessingEntity*>(entity.get());
        particle->Tick(deltaTime);
        if (particle->IsDead()) {
            // Disposed of first, while the list still holds the particle.
            particle->Dispose();
            entityList.Remove(entity);
        }
    }
}

}  // namespace torv::world
