#pragma once
/// The component that runs a behaviour tree on its node, once a frame.
#include <memory>
#include <string>
#include <string_view>

#include "engine/behaviour/behaviour_tree.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace torv {

class BehaviourTreeRunner : public Component {
public:
    static void Describe(ComponentFields<BehaviourTreeRunner>& fields);

    /// Runs the tree of that name from the open bundles (a missing one is a fault).
    void SetTree(std::string_view name);
    /// Runs a tree read elsewhere.
    void SetTree(std::shared_ptr<const BehaviourTreeDesc> desc);
    /// The running tree; null before one is set.
    BehaviourTree* GetTree() const { return _tree.get(); }
    const std::string& GetTreeName() const { return _treeName; }

    /// Variables are kept here until the tree exists, then handed to it.
    void SetVariable(const std::string& name, BehaviourValue value);

    void Pause();
    void Resume();
    bool IsPaused() const { return _tree && _tree->IsPaused(); }

    void SetRestartWhenComplete(bool restart);
    void SetPauseWhenDisabled(bool pause) { _pauseWhenDisabled = pause; }
    void SetStartWhenEnabled(bool start) { _startWhenEnabled = start; }
    void SetResetValuesOnRestart(bool reset);

    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Make(std::shared_ptr<const BehaviourTreeDesc> desc);

    // Declared fields.
    std::string _treeName;
    bool _startWhenEnabled = true;
    bool _restartWhenComplete = true;
    bool _pauseWhenDisabled = true;
    bool _resetValuesOnRestart = true;

    std::unique_ptr<BehaviourTree> _tree;
    std::map<std::string, BehaviourValue, std::less<>> _pending;
    bool _started = false;
};

}  // namespace torv
