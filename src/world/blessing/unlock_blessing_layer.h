#pragma once
/// The blessing in flight: an amount split into glowing particles of fixed sizes, each flying on a
/// curve to a dead tile. Particles live only on screen; nothing of them is saved.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "world/blessing/unlock_blessing_entity.h"
#include "world/core/world_base.h"

namespace torv::world {

class UnlockSystem;
class UnlockBlessingEntity;

class UnlockBlessingLayer : public WorldBaseLayer {
public:
    /// Splitting units and particle scales by level.
    static constexpr int kLevelCount = 5;
    static constexpr int kLevelUnits[kLevelCount] = {1, 32, 300, 5000, 70000};
    static constexpr float kLevelScales[kLevelCount] = {0.4f, 0.55f, 0.7f, 0.85f, 1.0f};
    /// How many dead tiles a particle without a range chooses among.
    static constexpr int kNearestCandidates = 3;

    UnlockBlessingLayer(GameWorld* world, UnlockSystem* unlockSystem);

    /// Splits `value` at world point `position` and sends the particles off from `basePosition`.
    /// With no target, a particle's value becomes world points at the base tile.
    void DeliverBlessing(core::Tile basePosition, glm::vec2 position, int value,
                         std::span<const core::Tile> positionRange, bool skipSelfPosition);
    /// The particle values of `value`, largest unit first (100 gives 32, 32, 32, 1, 1, 1, 1).
    static std::vector<int> SplitBlessingValues(int value);

    /// The dead tiles a particle may aim at, in preference order.
    std::vector<core::Tile> GetTargetList(core::Tile basePosition, std::span<const core::Tile> positionRange,
                                          bool skipSelfPos) const;
    std::optional<core::Tile> GetTarget(core::Tile basePosition, std::span<const core::Tile> positionRange,
                                        bool skipSelfPos) const;
    /// The targets with the enemy creatures nearest the base first: one enemy and the first two
    /// dead tiles, or two enemies and the first; with no enemy, the dead tiles alone.
    std::vector<BlessingTarget> GetTargetEntityList(core::Tile basePosition, std::span<const core::Tile> positionRange,
                                                    bool skipSelfPos) const;
    std::optional<BlessingTarget> GetTargetEntity(core::Tile basePosition, std::span<const core::Tile> positionRange,
                                                  bool skipSelfPos) const;
    /// The damage a particle of that value deals to an enemy.
    static int CalculateDamage(int value);
    std::vector<core::Tile> FindDeadPositionsInRange(core::Tile basePosition,
                                                     std::span<const core::Tile> positionRange) const;
    /// Always `maxCount` tiles when any tile is dead: the first dead tile fills the missing rounds.
    std::vector<core::Tile> FindNearestDeadPositionList(core::Tile basePosition, int maxCount, bool skipSelf,
                                                        std::span<const core::Tile> excludeList) const;

    /// Pours into the tile and plays the fill sound of the value's size.
    void AppendBlessingInPosition(core::Tile position, int value);
    int GetNeedBlessing(core::Tile position) const;

    static int CalculateLevel(int value);
    static int CalculateMaxCount(int value, int max);
    static int CalculateLevelValue(int value, int count);

    void SetHighProPositions(std::span<const core::Tile> positions);
    void ClearHighProPositions() { _highProTargetPositions.reset(); }

    /// Ticks the particles and deletes those that died.
    void Tick(float deltaTime) override;
    void Generate() override {}
    void Archive() override {}
    int GetParticleCount() const { return static_cast<int>(entityList.Count()); }

private:
    UnlockSystem* _unlockSystem;
    std::optional<std::vector<core::Tile>> _highProTargetPositions;
};

}  // namespace torv::world
