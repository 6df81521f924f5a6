#pragma once
/// The modules a creature carries: its attributes, its movement, its work state (endurance,
/// carried item, sleep and rest) and its behaviour tree. The view is `NpcActorModule`.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"
#include "engine/scene/ref.h"
#include "world/npc/entity/npc_attribute.h"

namespace torv {
class BehaviourTreeRunner;
}
namespace torv::core {
class MoveController;
}

namespace torv::world {

class BaseNpc;
class InertialMoveController;
class BehaviorNpcTreeInput;

class NpcBaseModule {
public:
    explicit NpcBaseModule(BaseNpc* master) : _master(master) {}
    virtual ~NpcBaseModule() = default;
    NpcBaseModule(const NpcBaseModule&) = delete;
    NpcBaseModule& operator=(const NpcBaseModule&) = delete;

    BaseNpc& Master() const { return *_master; }
    virtual void Tick(float deltaTime) {}
    virtual void Dispose() {}

private:
    BaseNpc* _master;
};

class NpcDataModule : public NpcBaseModule {
public:
    NpcDataModule(BaseNpc* master, std::span<const float> initialAttributes);

    float CalcFinalAttr(NpcAttrIndex index) const { return Attr.CalcFinalValue(index); }
    void AddAttr(NpcAttrIndex index, float amount, bool notify) { Attr.AddValue(index, amount, notify); }
    void SetAttr(NpcAttrIndex index, float value, bool notify) { Attr.SetValue(index, value, notify); }
    void SetBeAttackByNpc(bool value) { IsBeAttackByNpc = value; }

    NpcAttribute Attr;
    /// Enemies may pick this creature as a target.
    bool IsBeAttackByNpc = false;
};

class NpcActionModule : public NpcBaseModule {
public:
    using FinishCallback = std::function<void(bool arrived)>;
    /// Seconds a dragged creature takes to walk back into the allowed area.
    static constexpr float kLimitMoveTime = 0.5f;

    explicit NpcActionModule(BaseNpc* master);
    ~NpcActionModule() override;

    void Tick(float deltaTime) override;
    /// Walks to the point, facing each way it goes, with the idle clip: straight, or round by the
    /// open land where the straight line would cross sky or closed mist (`LandWay`); to land that
    /// no way over the land reaches, across the narrowest gap. The time is the walked length over
    /// the speed. A pending callback learns false.
    void MoveTo(glm::vec2 target, bool isQuickMove, bool isForceMove, FinishCallback finished = {});
    /// Back into the allowed area in 0.5 s: no callback, event, turn or clip.
    void MoveToByPositionLimit(glm::vec2 position);
    void StopMove();
    bool IsMoving() const;
    bool IsForceMoving() const { return IsMoving() && IsForceMove; }
    void ApplyInertial(glm::vec2 velocity);
    bool IsGliding() const;

    glm::vec2 TargetPos{0, 0};
    bool IsForceMove = false;

private:
    /// The points still to walk through, in the layer's space; the last is `TargetPos`.
    std::vector<glm::vec2> WayTo(glm::vec2 target) const;
    void WalkNextLeg();

    std::unique_ptr<core::MoveController> _moveController;
    std::unique_ptr<InertialMoveController> _inertialMoveController;
    FinishCallback _finishCallback;
    std::vector<glm::vec2> _legs;
    float _speed = 0;
};

class NpcWorkModule : public NpcBaseModule {
public:
    explicit NpcWorkModule(BaseNpc* master);

    bool IsTired() const;
    bool IsWorking() const { return IsCollecting || IsBuilding || IsAttacking; }
    /// Free for the player's calls and the worker search.
    bool IsAvailAble() const;
    void EnableAutoWork(bool enabled) { CanAutoWork = enabled; }
    /// Only in the camp and once endurance costs are open; never below 0.
    void DeductEndurance(std::uint8_t cost);
    void SetEndurance(std::uint8_t endurance);
    void ResetEndurance();
    int GetCarryItemId() const { return _carryItemId; }
    bool IsCarryBox() const { return _isCarryBox; }
    int GetCarryFrom() const { return _carryFrom; }
    /// Keeps a positive daze time, else draws one of 1.5 to 3 s.
    void SetDazeTime();
    /// Shows the item on the creature and writes it into the record; id 0 carries nothing.
    void SetCarryId(int id, bool isBox, int from);
    /// Puts the carried item down at the creature's own tile.
    bool PushCarry(bool force);
    /// Puts the carried item down near the tile; without force only on an empty tile.
    bool PushCarry(core::Tile tile, bool force);
    void Sleep();
    void WakeUp();
    void Rest();
    void EndRest();
    /// Puts down what it carries, drops its command, and a frame later sends it to a house.
    void ImmediateGotoSleep();
    /// Tired, empty-handed and not on an attack: the sleep effect shows.
    bool ShowSleepSfx() const;

    bool CanAutoWork = false;
    bool NeedWander = true;
    bool NeedDaze = true;
    float DazeTime = 3;
    bool IsSleeping = false;
    bool IsResting = false;
    bool IsCollecting = false;
    bool IsBuilding = false;
    bool IsAttacking = false;

private:
    /// Off the layer into a house: still, with no command.
    void Leave();
    /// Back on the layer after sleep or rest.
    void Rejoin();

    int _carryItemId = 0;
    bool _isCarryBox = false;
    int _carryFrom = 0;
};

class NpcBehaviourModule : public NpcBaseModule {
public:
    explicit NpcBehaviourModule(BaseNpc* master);

    /// The input component and the tree, on the creature's node.
    void InitAi();
    void EnableBehaviourTree(bool enable);
    bool IsBehaviourTreeEnabled() const;

    Ref<BehaviorNpcTreeInput> Input;

private:
    Ref<BehaviourTreeRunner> _behaviorTree;
};

}  // namespace torv::world
