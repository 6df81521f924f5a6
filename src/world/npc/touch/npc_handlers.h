#pragma once
/// What a tap on a creature does, per creature; only enemies have one.
#include <memory>

namespace torv::world {

class BaseNpc;

class INpcHandler {
public:
    virtual ~INpcHandler() = default;
    virtual void OnAttach() = 0;
    virtual void OnClick() = 0;
    virtual void OnDoubleClick() = 0;
};

class NpcBaseHandler : public INpcHandler {
public:
    explicit NpcBaseHandler(std::weak_ptr<BaseNpc> master) : _master(std::move(master)) {}
    void OnAttach() override {}
    void OnClick() override {}
    void OnDoubleClick() override {}

protected:
    std::weak_ptr<BaseNpc> _master;
};

/// A double tap sends the best free creature to attack the enemy.
class NpcEnemyHandler : public NpcBaseHandler {
public:
    using NpcBaseHandler::NpcBaseHandler;
    void OnClick() override {}
    void OnDoubleClick() override;
};

}  // namespace torv::world
