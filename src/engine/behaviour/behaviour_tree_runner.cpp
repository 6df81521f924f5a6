/*
 * Ticks one behaviour tree from its component's Update and ties the tree to the enable, disable
 * and destroy calls. A tree comes by name or as a ready description, and both ways end in Make,
 * which builds the instance and hands it the variables gathered so far. Update ticks only while
 * _started is set, which Make, OnEnable and Resume see to; the paused state lives in the tree
 * itself.
 */
#include "engine/behaviour/behaviour_tree_runner.h"

#include "engine/core/fault.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

void BehaviourTreeRunner::Describe(ComponentFields<BehaviourTreeRunner>& fields) {
    fields.Field("tree", &BehaviourTreeRunner::_treeName)
        .Field("startWhenEnabled", &BehaviourTreeRunner::_startWhenEnabled)
        .Field("restartWhenComplete", &BehaviourTreeRunner::_restartWhenComplete)
        .Field("pauseWhenDisabled", &BehaviourTreeRunner::_pauseWhenDisabled)
        .Field("resetValuesOnRestart", &BehaviourTreeRunner::_resetValuesOnRestart);
}

void BehaviourTreeRunner::Awake() {
    // Passes a copy, because SetTree overwrites _treeName and then still reads its argument. A
    // tree set before this call is kept.
    if (!_tree && !_treeName.empty()) SetTree(std::string(_treeName));
}

void BehaviourTreeRunner::SetTree(std::string_view name) {
    _treeName = std::string(name);
    auto desc = BehaviourTrees::Find(name);
    if (!desc) {
        Faults::Report("behaviour", fmt::format("no behaviour tree \"{}\" for {}", name, GetNode().GetPath()));
        return;
    }
    Make(std::move(desc));
}

void BehaviourTreeRunner::SetTree(std::shared_ptr<const BehaviourTreeDesc> desc) {
    if (!desc) return;
    _treeName = desc->name;
    Make(std::move(desc));
}

void BehaviourTreeRunner::Make(std::shared_ptr<const BehaviourTreeDesc> desc) {
    if (_tree) _tree->Stop();
    _tree = std::make_unique<BehaviourTree>(std::move(desc),
                                            BehaviourTree::Options{_restartWhenComplete, _resetValuesOnRestart});
    _tree->SetRunner(Ref<BehaviourTreeRunner>(this));
    // Set before the first tick, so OnLoad sees them and a restart returns to them. _pending is
    // not emptied, so a tree set later gets them too.
    for (auto& [name, value] : _pending) _tree->SetVariable(name, value);
    _started = _startWhenEnabled;
}

void BehaviourTreeRunner::SetVariable(const std::string& name, BehaviourValue value) {
    // The tree gets its copy first, since the next line moves the value away.
    if (_tree) _tree->SetVariable(name, value);
    _pending[name] = std::move(value);
}

void BehaviourTreeRunner::Pause() {
    if (_tree) _tree->Pause();
}

void BehaviourTreeRunner::Resume() {
    // Also starts a tree that _startWhenEnabled had held back.
    _started = true;
    if (_tree) _tree->Resume();
}

void BehaviourTreeRunner::SetRestartWhenComplete(bool restart) {
    _restartWhenComplete = restart;
    // SetOptions replaces both options, so the unchanged one is passed along.
    if (_tree) _tree->SetOptions({_restartWhenComplete, _resetValuesOnRestart});
}

void BehaviourTreeRunner::SetResetValuesOnRestart(bool reset) {
    _resetValuesOnRestart = reset;
    if (_tree) _tree->SetOptions({_restartWhenComplete, _resetValuesOnRestart});
}

void BehaviourTreeRunner::OnEnable() {
    if (!_tree) return;
    if (_startWhenEnabled) _started = true;
    _tree->Resume();
}

void BehaviourTreeRunner::Update(float dt) {
    if (_tree && _started) _tree->Tick(dt);
}

void BehaviourTreeRunner::OnDisable() {
    if (!_tree) return;
    if (_pauseWhenDisabled)
        _tree->Pause();
    else
        _tree->Stop();
}

void BehaviourTreeRunner::OnDestroy() {
    if (!_tree) return;
    _tree->Resume();  // a paused tree's running tasks still get their end
    _tree->Stop();
}

}  // namespace torv
