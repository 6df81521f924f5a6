#pragma once
/// Behaviour trees, loaded from XML assets, with leaf tasks supplied by the game:
///
///   <tree name="normal_npc">
///     <selector>
///       <sequence abort="LowerPriority">
///         <condition task="NpcIsDead"/>
///         <action task="NpcDead"/>
///       </sequence>
///       <sequence abort="Both">
///         <inverter><condition task="IsNpcSelected"/></inverter>
///         <action task="NpcWander" radius="2"/>
///       </sequence>
///       <repeater count="3"><action task="NpcDaze"/></repeater>
///     </selector>
///   </tree>
///
/// A sequence runs its children in order until one fails; a selector until one succeeds; an
/// inverter swaps success and failure; a repeater runs its child `count` times (0: for ever), or
/// until it fails with `untilFailure="true"`. Conditions are tasks that answer at once. A composite
/// with `abort` re-tests its conditions on every tick while something else runs and breaks that
/// off when an answer changes: `Self` watches while its own later children run, `LowerPriority`
/// while a later sibling branch runs, `Both` does both. Other attributes of an action or condition
/// are its parameters.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/enum.h"
#include "engine/scene/ref.h"

namespace torv {

class BehaviourTree;
class BehaviourTreeRunner;

TORV_ENUM(TaskStatus, int, Running, Success, Failure)
TORV_ENUM(AbortType, int, None, Self, LowerPriority, Both)

/// A leaf of a tree, written by the game. One object per leaf and tree, living as long as the
/// tree; its fields keep their values between runs.
class BehaviourTask {
public:
    virtual ~BehaviourTask() = default;

    /// Once, when the tree is loaded; the tree's variables are set by then.
    virtual void OnLoad() {}
    /// Each time the task begins to run.
    virtual void OnStart() {}
    /// On every tick while it runs.
    virtual TaskStatus OnUpdate(float dt) = 0;
    /// When it stops: after success or failure, or, with `Running`, when the tree breaks it off
    /// (an abort, the tree stopped, its owner destroyed).
    virtual void OnEnd(TaskStatus last) {}

    BehaviourTree& GetTree() const { return *_tree; }
    /// An attribute of the leaf in the tree's file; empty when absent.
    std::string_view GetParam(std::string_view name) const;
    float GetParam(std::string_view name, float fallback) const;

private:
    friend class BehaviourTree;
    BehaviourTree* _tree = nullptr;
    const std::vector<std::pair<std::string, std::string>>* _params = nullptr;
};

/// The game's tasks by name.
class BehaviourTasks {
public:
    using Factory = std::unique_ptr<BehaviourTask> (*)();

    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), [] { return std::unique_ptr<BehaviourTask>(std::make_unique<T>()); });
    }
    static bool IsRegistered(std::string_view name);
    static std::unique_ptr<BehaviourTask> Create(std::string_view name);
    static void Unregister(std::string_view name);

private:
    static void Add(std::string name, Factory factory);
};

/// A tree as read from its file.
struct BehaviourNodeDesc {
    enum class Kind { Sequence, Selector, Inverter, Repeater, Action, Condition };
    Kind kind = Kind::Sequence;
    std::string task;
    AbortType abort = AbortType::None;
    int count = 0;
    bool untilFailure = false;
    std::vector<std::pair<std::string, std::string>> params;
    std::vector<BehaviourNodeDesc> children;
};

struct BehaviourTreeDesc {
    std::string name;
    BehaviourNodeDesc root;
};

/// Reads a tree; `isTask`, when given, checks the task names.
std::shared_ptr<BehaviourTreeDesc> ReadBehaviourTree(std::string_view xmlText, std::string_view fileName,
                                                     std::vector<ContentError>& errors,
                                                     const std::function<bool(std::string_view)>& isTask = {});
std::vector<ContentError> CheckBehaviourTree(std::string_view xmlText, std::string_view fileName,
                                             const std::function<bool(std::string_view)>& isTask = {});

/// The trees of the open bundles, by name.
class BehaviourTrees {
public:
    static std::vector<ContentError> Load(std::string name, std::string_view xmlText, std::string_view fileName);
    static std::shared_ptr<const BehaviourTreeDesc> Find(std::string_view name);
    /// Every name, sorted (tools).
    static std::vector<std::string> Names();
    static void Clear();
};

/// A value shared by the tasks of one tree.
using BehaviourValue = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

/// One running tree: its tasks, their state and its variables.
class BehaviourTree {
public:
    struct Options {
        bool restartWhenComplete = true;
        bool resetValuesOnRestart = true;
    };

    /// Makes the task objects; `OnLoad` runs at the first tick, once the variables are set.
    BehaviourTree(std::shared_ptr<const BehaviourTreeDesc> desc, Options options);
    ~BehaviourTree();
    BehaviourTree(const BehaviourTree&) = delete;
    BehaviourTree& operator=(const BehaviourTree&) = delete;

    const std::string& GetName() const { return _desc->name; }
    void SetOptions(Options options) { _options = options; }

    /// One step: aborts that are due, then the running branch.
    void Tick(float dt);
    /// Breaks off what runs (end hooks run); the next tick starts from the top.
    void Stop();
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    bool IsPaused() const { return _paused; }
    /// The last pass ended and no restart is due.
    bool IsFinished() const { return _finished; }
    bool IsRunning() const;
    /// How the last complete pass ended (Running before the first).
    TaskStatus GetLastResult() const { return _lastResult; }

    void SetVariable(const std::string& name, BehaviourValue value);
    const BehaviourValue* GetVariable(std::string_view name) const;
    template <class T>
    Ref<T> GetObject(std::string_view name) const {
        const BehaviourValue* v = GetVariable(name);
        if (!v) return {};
        const auto* object = std::get_if<Ref<Object>>(v);
        return object ? object->template As<T>() : Ref<T>();
    }

    /// The component that runs this tree, empty for a tree ticked by hand.
    Ref<BehaviourTreeRunner> GetRunner() const;
    void SetRunner(Ref<BehaviourTreeRunner> runner);

private:
    struct Node;
    int Build(const BehaviourNodeDesc& desc, int parent);
    TaskStatus TickNode(int index, float dt);
    TaskStatus Evaluate(int index);
    bool IsConditional(int index) const;
    bool CheckAborts();
    void Interrupt(int index);
    void Restart();

    std::shared_ptr<const BehaviourTreeDesc> _desc;
    Options _options;
    std::vector<Node> _nodes;
    std::map<std::string, BehaviourValue, std::less<>> _variables;
    std::map<std::string, BehaviourValue, std::less<>> _initialVariables;
    Ref<BehaviourTreeRunner> _runner;
    TaskStatus _lastResult = TaskStatus::Running;
    bool _loaded = false;
    bool _started = false;
    bool _paused = false;
    bool _finished = false;
    bool _ticking = false;
    bool _stopRequested = false;
};

}  // namespace torv
