#pragma once
/// The common ground of the creature tree's tasks: each fetches the creature's input when the
/// tree is loaded and keeps it.
#include <memory>

#include "engine/behaviour/behaviour_tree.h"

namespace torv::world {

class BaseNpc;
class BehaviorNpcTreeInput;
class NpcCommand;

class NpcTaskBase : public BehaviourTask {
public:
    void OnLoad() override;

protected:
    /// The creature is there with its modules (the end hooks also run while it goes).
    bool HasNpc() const;
    /// The creature; throws when the tree has no input (a tree without its variable).
    BaseNpc& Npc() const;
    std::shared_ptr<BaseNpc> SharedNpc() const;
    BehaviorNpcTreeInput& Input() const;
    NpcCommand& Command() const;

private:
    Ref<BehaviorNpcTreeInput> _input;
};

/// Registers every creature task with the behaviour layer (idempotent).
void RegisterNpcBehaviourTasks();
/// The names of the creature tasks, for the packer's check of tree files.
bool IsNpcBehaviourTask(std::string_view name);

}  // namespace torv::world
