#pragma once
/// The action tasks of the creature trees: sending commands, walking to work, collecting,
/// building, attacking, polluting, resting, sleeping, dazing, wandering, putting an item down,
/// standing by and dying. Work tasks never move the creature: they work where it stands.
#include <cstdint>
#include <memory>

#include "engine/scene/ref.h"
#include "world/npc/behaviour/npc_task_base.h"
#include "world/npc/commands/npc_command.h"

namespace torv::ui {
class BaseUI;
}
namespace torv::core {
class ParticleSfx;
}

namespace torv::world {

class ElementMainEntity;
class BuildHouseEntity;
class StoneEntity;
class WorldBaseEntity;

class CloseNpcBehaviourTree final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override { return TaskStatus::Success; }
};

class EnemyNpcSendCommand final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override { return TaskStatus::Success; }
};

/// Sends work of one kind when the creature has no command: success when it was sent.
template <NpcCommandType Type>
class NpcSendCommandTask : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override;

protected:
    SendCommandResult result = SendCommandResult::None;
};
using NpcSendCollectCommand = NpcSendCommandTask<NpcCommandType::Collect>;
using NpcSendBuildCommand = NpcSendCommandTask<NpcCommandType::Build>;
using NpcSendAttackCommand = NpcSendCommandTask<NpcCommandType::Attack>;
using NpcSendRestCommand = NpcSendCommandTask<NpcCommandType::Rest>;
/// Always succeeds; with no house free it clears both idle flags.
class NpcSendSleepCommand final : public NpcSendCommandTask<NpcCommandType::Sleep> {
public:
    TaskStatus OnUpdate(float) override;
};

class NpcGotoWork final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override;

private:
    /// Walks to the current command's place; a command replaced on the way is followed anew.
    void Walk();

    std::weak_ptr<NpcCommand> walkingFor;
};

class NpcIsForceMoving final : public NpcTaskBase {
public:
    TaskStatus OnUpdate(float) override;
};

class NpcDaze final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float dt) override;
};

class NpcResetWanderAndDaze final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override { return TaskStatus::Success; }
};

class NpcWander final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override;

private:
    void Arrive();
};

class NpcTryToPushCarryItem final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override;

private:
    core::Tile dropTile{0, 0};
};

/// The house of the command takes the creature in to rest (or to sleep) where it stands.
template <NpcCommandType Type>
class NpcHouseTask final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override;
    void OnEnd(TaskStatus) override;

private:
    std::shared_ptr<BuildHouseEntity> houseEntity;
};
using NpcRest = NpcHouseTask<NpcCommandType::Rest>;
using NpcSleep = NpcHouseTask<NpcCommandType::Sleep>;

class NpcStandBy final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override { return TaskStatus::Running; }
    void OnEnd(TaskStatus) override;
};

class NpcAttack final : public NpcTaskBase {
public:
    /// Seconds from the swing to the hit.
    static constexpr float AttackTriggerTime = 0.15f;

    void OnStart() override;
    TaskStatus OnUpdate(float dt) override;
    void OnEnd(TaskStatus) override;

private:
    void Fire();

    std::weak_ptr<WorldBaseEntity> target;
    bool hasTarget = false;
    float attackTime = -1;
    float interval = 0;
    float time = 0;
};

class NpcBuild final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float dt) override;
    void OnEnd(TaskStatus) override;

private:
    float audioTime = 0;
    bool isSuccess = false;
    std::shared_ptr<ElementMainEntity> buildSite;
    /// The speed this builder added to the site, taken back at the end.
    float addedSpeed = 0;
};

class NpcCollect final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float dt) override;
    void OnEnd(TaskStatus) override;
    float GetCurrentValue() const { return currentValue; }

private:
    void CloseUi();

    float audioTime = 0;
    float currentValue = 0;
    float needValue = 0;
    std::shared_ptr<ElementMainEntity> collectEntity;
    Ref<ui::BaseUI> collectUi;
    bool isSuccess = false;
};

class NpcPollute final : public NpcTaskBase {
public:
    /// Progress a stone needs before its land dies.
    static constexpr float kNeedValue = 20;
    /// Seconds the pollution sound may last.
    static constexpr float kSoundTime = 20;

    void OnStart() override;
    TaskStatus OnUpdate(float dt) override;
    void OnEnd(TaskStatus) override;

private:
    void Polluted();

    std::shared_ptr<StoneEntity> stoneEntity;
    Ref<ui::BaseUI> pollutionUi;
    float needValue = kNeedValue;
    float currentValue = 0;
    std::shared_ptr<core::ParticleSfx> loopSfx;
    std::uint32_t polluteAudio = 0;
};

class NpcDead final : public NpcTaskBase {
public:
    void OnStart() override;
    TaskStatus OnUpdate(float) override;

private:
    void DropRewards();
};

}  // namespace torv::world
