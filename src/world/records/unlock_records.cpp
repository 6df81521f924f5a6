/*
 * Keeps the land of a world as a grid in which a null cell means healthy land and a node means
 * dead land still to be healed. SetMapData lays out the grid from the map; blessing then gathers
 * in the nodes, and Unlock drops a node and raises the healed count. The per-tile getters and
 * setters go through Node, so a position off the grid behaves like healthy land: reads give
 * defaults and writes do nothing. Filling up a node's blessing does not heal its tile; Unlock has
 * to be called for that.
 */
#include "world/records/unlock_records.h"

#include "world/map/map_data.h"

#include <algorithm>

namespace torv::world {

void UnlockNodeInfo::AddCurrentBlessing(std::int32_t value) {
    // Summed in 64 bits so a large value cannot overflow before the clamp: 8 of 10 plus 5 gives
    // 10, and 8 plus -20 gives 0. The inner max keeps the upper bound from falling below 0, a
    // range std::clamp does not allow.
    const std::int64_t sum = std::int64_t{CurrentBlessing} + value;
    CurrentBlessing = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::max(UnlockBlessing, 0)));
}

void UnlockNodeInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("State", State);
    encoder.Write("CurrentBlessing", CurrentBlessing);
    encoder.Write("UnlockBlessing", UnlockBlessing);
}

void UnlockNodeInfo::Decode(const save::ArchiveDecoder& decoder) {
    State = decoder.Read("State", State);
    CurrentBlessing = decoder.Read("CurrentBlessing", CurrentBlessing);
    UnlockBlessing = decoder.Read("UnlockBlessing", UnlockBlessing);
}

bool UnlockSystemInfo::Inside(glm::ivec2 tile) const {
    // x has to pass first, because the last test uses it to index the column.
    return tile.x >= 0 && tile.y >= 0 && tile.x < static_cast<int>(_nodeList.size()) &&
           tile.y < static_cast<int>(_nodeList[static_cast<std::size_t>(tile.x)].size());
}

UnlockNodeInfo* UnlockSystemInfo::Node(glm::ivec2 tile) const {
    if (!Inside(tile)) return nullptr;
    return _nodeList[static_cast<std::size_t>(tile.x)][static_cast<std::size_t>(tile.y)].get();
}

UnlockState UnlockSystemInfo::GetState(glm::ivec2 tile) const {
    const UnlockNodeInfo* node = Node(tile);
    return node ? node->State : UnlockState::Normal;
}

void UnlockSystemInfo::SetState(glm::ivec2 tile, UnlockState state) {
    if (UnlockNodeInfo* node = Node(tile)) node->SetState(state);
}

std::int32_t UnlockSystemInfo::GetCurrentBlessing(glm::ivec2 tile) const {
    const UnlockNodeInfo* node = Node(tile);
    return node ? node->CurrentBlessing : 0;
}

void UnlockSystemInfo::AddCurrentBlessing(glm::ivec2 tile, std::int32_t value) {
    if (UnlockNodeInfo* node = Node(tile)) node->AddCurrentBlessing(value);
}

std::int32_t UnlockSystemInfo::GetUnlockBlessing(glm::ivec2 tile) const {
    const UnlockNodeInfo* node = Node(tile);
    return node ? node->UnlockBlessing : 0;
}

void UnlockSystemInfo::SetUnlockBlessing(glm::ivec2 tile, std::int32_t value) {
    if (UnlockNodeInfo* node = Node(tile)) node->SetUnlockBlessing(value);
}

std::int32_t UnlockSystemInfo::GetNeedBlessing(glm::ivec2 tile) const {
    const UnlockNodeInfo* node = Node(tile);
    if (!node) return 0;
    // The requirement can be set below what is already gathered: 10 needed with 4 gathered leaves
    // 6, but after SetUnlockBlessing(3) the result is 0, not -1.
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(std::int64_t{node->UnlockBlessing} - node->CurrentBlessing, 0));
}

void UnlockSystemInfo::SetStoneLock(glm::ivec2 tile, std::int32_t value) {
    if (!Inside(tile)) return;
    auto& cell = _nodeList[static_cast<std::size_t>(tile.x)][static_cast<std::size_t>(tile.y)];
    // An existing node keeps its state and gathered blessing; only its requirement grows, stopping
    // at the int32 maximum. A node at 4 of 10 given 5 more stands at 4 of 15.
    if (cell)
        cell->UnlockBlessing = static_cast<std::int32_t>(std::min<std::int64_t>(
            std::int64_t{cell->UnlockBlessing} + value, std::numeric_limits<std::int32_t>::max()));
    else
        cell = std::make_shared<UnlockNodeInfo>(UnlockState::Dead, value);
}

void UnlockSystemInfo::Unlock(glm::ivec2 tile) {
    // A repeated call finds no node and returns, so one healing is counted once.
    if (!Node(tile)) return;
    _nodeList[static_cast<std::size_t>(tile.x)][static_cast<std::size_t>(tile.y)].reset();
    ++_unlockCount;
}

std::vector<glm::ivec2> UnlockSystemInfo::GetAllSuperDeadPositions() const {
    std::vector<glm::ivec2> tiles;
    for (std::size_t x = 0; x < _nodeList.size(); ++x)
        for (std::size_t y = 0; y < _nodeList[x].size(); ++y)
            if (const auto& node = _nodeList[x][y]; node && node->State == UnlockState::SuperDead)
                tiles.emplace_back(static_cast<int>(x), static_cast<int>(y));
    return tiles;
}

void UnlockSystemInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("_unlockCount", std::int32_t{_unlockCount});
    encoder.Write("_totalCount", std::int32_t{_totalCount});
    // A world not yet made from its map has no grid, and nothing is stored for it.
    if (!_nodeList.empty()) encoder.WriteSubArray2<UnlockNodeInfo>("_nodeList", _nodeList);
}

void UnlockSystemInfo::Decode(const save::ArchiveDecoder& decoder) {
    _unlockCount = decoder.Read("_unlockCount", std::int32_t{_unlockCount});
    _totalCount = decoder.Read("_totalCount", std::int32_t{_totalCount});
    _nodeList = decoder.ReadSubArray2<UnlockNodeInfo>("_nodeList", _nodeList);
}

}  // namespace torv::world

namespace torv::world {

void UnlockSystemInfo::SetMapData(const MapData& data) {
    // Any earlier grid and its gathered blessing are thrown away, so this is for a new world; a
    // saved one gets its nodes from Decode.
    _nodeList.assign(static_cast<std::size_t>(data.Width),
                     std::vector<std::shared_ptr<UnlockNodeInfo>>(static_cast<std::size_t>(data.Height)));
    _totalCount = 0;
    _unlockCount = 0;
    for (int x = 0; x < data.Width; ++x)
        for (int y = 0; y < data.Height; ++y) {
            const MapTileData& tile = data.TileDatas[x][y];
            if (tile.State == UnlockState::Normal) continue;
            // Dead land with a DeadValue of 0 gets no node and so reads as healthy, while
            // super-dead land gets one even with 0.
            if (tile.State != UnlockState::SuperDead && tile.DeadValue < 1) continue;
            _nodeList[x][y] = std::make_shared<UnlockNodeInfo>(tile.State, tile.DeadValue);
            ++_totalCount;
        }
}

}  // namespace torv::world
