#pragma once
/// The one order a creature carries out at a time: what to do, on which target, and where to
/// stand; and the answer of sending one.
#include <cstdint>
#include <limits>
#include <memory>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"

namespace torv::world {

class BaseNpc;
class WorldBaseEntity;

enum class NpcCommandType : std::int32_t {
    None = 0,
    Collect = 1,
    Build = 2,
    Sleep = 3,
    Rest = 4,
    Attack = 5,
    Pollute = 6
};

enum class SendCommandResult : std::int32_t {
    None = 0,  ///< nothing sent
    Success = 1,
    LackWorker = 2,     ///< no worker free
    LimitWorker = 3,    ///< the target has all the workers it allows
    NoEnoughSpace = 4,  ///< no room for the product
};

class NpcCommand {
public:
    static constexpr glm::vec2 kNoWorkPosition{-std::numeric_limits<float>::infinity(),
                                               -std::numeric_limits<float>::infinity()};

    /// An empty command.
    NpcCommand() = default;
    /// Computes the positions from the target.
    NpcCommand(const std::shared_ptr<BaseNpc>& master, NpcCommandType type, std::shared_ptr<WorldBaseEntity> target,
               bool isForce);

    void SetPosition();
    bool IsValidCommand() const { return CommandType != NpcCommandType::None && !IsCancel; }
    /// Marks it cancelled and leaves the target's waiting lists; a second call finds nothing.
    void CancelCommand();
    void IncGoingToWorkList();
    void DecGoingToWorkList();
    bool HasWorkPosition() const;

    std::weak_ptr<BaseNpc> Master;
    NpcCommandType CommandType = NpcCommandType::None;
    std::shared_ptr<WorldBaseEntity> Target;
    glm::vec2 WorkPosition = kNoWorkPosition;
    core::Tile TargetPosition{0, 0};
    bool IsForce = false;
    bool IsCancel = false;

private:
    void UpdateGoingToWorkList(bool add);
};

}  // namespace torv::world
