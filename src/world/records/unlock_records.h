#pragma once
/// The saved land of one world: a node for every dead tile with the blessing it has gathered, and
/// how many tiles have been healed of how many.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "save/archive/archive_decoder.h"

namespace torv::world {

enum class UnlockState : std::uint8_t { Normal = 0, Dead = 1, SuperDead = 2 };

/// One dead tile.
class UnlockNodeInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.UnlockNodeInfo")

    UnlockNodeInfo() = default;
    UnlockNodeInfo(UnlockState state, std::int32_t needBlessing) : State(state), UnlockBlessing(needBlessing) {}

    UnlockState State = UnlockState::Dead;
    std::int32_t CurrentBlessing = 0;
    std::int32_t UnlockBlessing = std::numeric_limits<std::int32_t>::max();

    void SetState(UnlockState state) { State = state; }
    void SetUnlockBlessing(std::int32_t value) { UnlockBlessing = value; }
    /// Gathers blessing, clamped to 0..UnlockBlessing.
    void AddCurrentBlessing(std::int32_t value);

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

class MapData;

/// Every accessor reads 0 or Normal where a tile has no node, including tiles outside the grid.
class UnlockSystemInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.UnlockSystemInfo")

    using NodeGrid = std::vector<std::vector<std::shared_ptr<UnlockNodeInfo>>>;

    /// A node for every dead or super-dead tile of the map, none healed yet.
    void SetMapData(const MapData& data);
    UnlockState GetState(glm::ivec2 tile) const;
    void SetState(glm::ivec2 tile, UnlockState state);
    std::int32_t GetCurrentBlessing(glm::ivec2 tile) const;
    void AddCurrentBlessing(glm::ivec2 tile, std::int32_t value);
    std::int32_t GetUnlockBlessing(glm::ivec2 tile) const;
    void SetUnlockBlessing(glm::ivec2 tile, std::int32_t value);
    /// Blessing still missing; 0 without a node.
    std::int32_t GetNeedBlessing(glm::ivec2 tile) const;
    /// Kills a tile: a node needs `value` more, or a new dead node needs `value`. Counts stay.
    void SetStoneLock(glm::ivec2 tile, std::int32_t value);
    /// Heals a tile: removes its node and counts it.
    void Unlock(glm::ivec2 tile);

    int GetUnlockCount() const { return _unlockCount; }
    int GetTotalCount() const { return _totalCount; }
    void SetUnlockCount(int count) { _unlockCount = count; }
    void SetTotalCount(int count) { _totalCount = count; }
    bool AllIsUnlock() const { return _unlockCount >= _totalCount; }
    const NodeGrid& GetUnlockStoneList() const { return _nodeList; }
    void SetUnlockStoneList(NodeGrid grid) { _nodeList = std::move(grid); }
    /// The super-dead tiles, x-major.
    std::vector<glm::ivec2> GetAllSuperDeadPositions() const;

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;

private:
    UnlockNodeInfo* Node(glm::ivec2 tile) const;
    bool Inside(glm::ivec2 tile) const;

    int _unlockCount = 0;
    int _totalCount = 0;
    /// Width x Height, cell [x][y]; null on healthy tiles.
    NodeGrid _nodeList;
};

}  // namespace torv::world
