/*
 * Turns XML text into tree descriptions, keeps them by name, and runs live instances of them tick
 * by tick. ReadNode and ReadBehaviourTree build a BehaviourTreeDesc, Load stores it, and a
 * BehaviourTree flattens it into an indexed node array with one task object per leaf. A tick first
 * lets CheckAborts break off a branch whose watched conditions changed, then TickNode descends
 * from the root and resumes where the last tick left off. Running flags, the current child and the
 * conditions' last answers carry that state between ticks. Stop and the destructor unwind it
 * through Interrupt.
 */
#include "engine/behaviour/behaviour_tree.h"

#include <charconv>

#include "engine/anim/xml_source.h"
#include "engine/behaviour/behaviour_tree_runner.h"
#include "engine/core/fault.h"

namespace torv {

namespace {

using Kind = BehaviourNodeDesc::Kind;

// Built on first use, so tasks can be registered from static initialisers of other source files in
// whatever order those run. No lock guards it.
struct TaskRegistry {
    std::map<std::string, BehaviourTasks::Factory, std::less<>> factories;
    static TaskRegistry& Get() {
        static TaskRegistry r;
        return r;
    }
};

// Descriptions are shared and const: replacing or clearing an entry leaves a BehaviourTree that
// already holds one running on it.
struct TreeLibrary {
    std::map<std::string, std::shared_ptr<const BehaviourTreeDesc>, std::less<>> trees;
    static TreeLibrary& Get() {
        static TreeLibrary l;
        return l;
    }
};

/// Stands in for a task whose name no one registered: it fails, after the load reported it.
class MissingTask final : public BehaviourTask {
public:
    // Failure lets a selector go on to its next child and makes a sequence fail; under an inverter
    // it turns into success.
    TaskStatus OnUpdate(float) override { return TaskStatus::Failure; }
};

// Fills `out` from one element and recurses into its children. Most errors do not end the reading,
// so one load can show several mistakes; ReadBehaviourTree drops the whole tree afterwards,
// half-filled nodes included.
void ReadNode(XmlSource& xml, const pugi::xml_node& node, BehaviourNodeDesc& out,
              const std::function<bool(std::string_view)>& isTask) {
    const std::string_view name = node.name();
    const struct {
        std::string_view name;
        Kind kind;
    } kinds[] = {{"sequence", Kind::Sequence}, {"selector", Kind::Selector}, {"inverter", Kind::Inverter},
                 {"repeater", Kind::Repeater}, {"action", Kind::Action},     {"condition", Kind::Condition}};
    bool known = false;
    for (const auto& k : kinds)
        if (k.name == name) {
            out.kind = k.kind;
            known = true;
        }
    if (!known) {
        xml.Error(node, "unknown element <" + std::string(name) +
                            ">; expected sequence, selector, inverter, repeater, action or condition");
        return;
    }
    // Only elements count, so an XML comment or text between the children does not upset the
    // checks below.
    int childCount = 0;
    for (const pugi::xml_node c : node.children())
        if (c.type() == pugi::node_element) ++childCount;

    switch (out.kind) {
        case Kind::Action:
        case Kind::Condition:
            if (!xml.Require(node, "task")) return;
            out.task = node.attribute("task").value();
            // Without `isTask` the name goes unchecked here. Load passes none, so for its trees an
            // unregistered name first shows up in Build.
            if (isTask && !isTask(out.task)) xml.Error(node, "no task \"" + out.task + "\" is registered");
            // The other attributes are kept in file order and unchecked, since only the task knows
            // which it reads. For <action task="NpcWander" radius="2"/> the list holds one pair,
            // radius and 2.
            for (const pugi::xml_attribute a : node.attributes())
                if (std::string_view(a.name()) != "task") out.params.emplace_back(a.name(), a.value());
            if (childCount > 0) xml.Error(node, "<" + std::string(name) + "> holds no elements");
            return;
        case Kind::Sequence:
        case Kind::Selector:
            xml.CheckAttributes(node, {"abort"});
            out.abort = xml.Enum(node, "abort", AbortType::None);
            if (childCount == 0) xml.Error(node, "<" + std::string(name) + "> needs at least one child");
            break;
        case Kind::Inverter:
            xml.CheckAttributes(node, {});
            // TickNode and Evaluate use children[0] without a test, so a tree with a childless
            // inverter must not get through.
            if (childCount != 1) xml.Error(node, "<inverter> holds exactly one child");
            break;
        case Kind::Repeater:
            xml.CheckAttributes(node, {"count", "untilFailure"});
            out.count = xml.Int(node, "count", 0);
            out.untilFailure = xml.Bool(node, "untilFailure", false);
            if (out.count < 0) xml.Error(node, "count cannot be negative (0 repeats for ever)");
            if (childCount != 1) xml.Error(node, "<repeater> holds exactly one child");
            break;
    }
    for (const pugi::xml_node c : node.children()) {
        if (c.type() != pugi::node_element) continue;
        // The reference from emplace_back holds during the call, because the recursion grows the
        // child's own list and not this one.
        ReadNode(xml, c, out.children.emplace_back(), isTask);
    }
}

}  // namespace

// --- Tasks and files ---------------------------------------------------------------------------------

std::string_view BehaviourTask::GetParam(std::string_view name) const {
    // The first match wins. The returned view points into the tree description, which the tree
    // keeps alive.
    if (_params)
        for (const auto& [key, value] : *_params)
            if (key == name) return value;
    return {};
}

// The whole text must be a number: "2" gives 2, while "2m", " 2", "+2" or a value out of range
// gives the fallback.
float BehaviourTask::GetParam(std::string_view name, float fallback) const {
    const std::string_view text = GetParam(name);
    float v = fallback;
    if (text.empty()) return fallback;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && p == text.data() + text.size() ? v : fallback;
}

// A second registration under the same name replaces the first; trees already built keep the task
// objects they have.
void BehaviourTasks::Add(std::string name, Factory factory) {
    TaskRegistry::Get().factories[std::move(name)] = factory;
}

bool BehaviourTasks::IsRegistered(std::string_view name) {
    return TaskRegistry::Get().factories.contains(name);
}

std::unique_ptr<BehaviourTask> BehaviourTasks::Create(std::string_view name) {
    auto& f = TaskRegistry::Get().factories;
    auto it = f.find(name);
    return it == f.end() ? nullptr : it->second();
}

void BehaviourTasks::Unregister(std::string_view name) {
    auto& f = TaskRegistry::Get().factories;
    // Looked up by view and erased by iterator, as erasing by key needs a std::string before
    // C++23. An unknown name is ignored.
    if (auto it = f.find(name); it != f.end()) f.erase(it);
}

// Returns a tree only if this text gave no errors, otherwise null. Errors are appended, so a
// caller can gather those of several files in one list.
std::shared_ptr<BehaviourTreeDesc> ReadBehaviourTree(std::string_view xmlText, std::string_view fileName,
                                                     std::vector<ContentError>& errors,
                                                     const std::function<bool(std::string_view)>& isTask) {
    XmlSource xml(xmlText, std::string(fileName));
    std::shared_ptr<BehaviourTreeDesc> tree;
    if (xml.IsParsed()) {
        const pugi::xml_node root = xml.Root();
        if (std::string_view(root.name()) != "tree") {
            xml.Error(root, "the root must be <tree>");
        } else {
            xml.CheckAttributes(root, {"name"});
            tree = std::make_shared<BehaviourTreeDesc>();
            tree->name = root.attribute("name").value();
            int count = 0;
            for (const pugi::xml_node c : root.children()) {
                if (c.type() != pugi::node_element) continue;
                // Only the first element is read; further ones are counted for the check below.
                if (++count == 1) ReadNode(xml, c, tree->root, isTask);
            }
            if (count != 1) xml.Error(root, "<tree> holds exactly one node, its root");
        }
    }
    auto found = xml.TakeErrors();
    // Looks at this file's errors and not at the caller's list, which may already hold entries
    // from other files.
    if (!found.empty()) tree.reset();
    errors.insert(errors.end(), found.begin(), found.end());
    return tree;
}

std::vector<ContentError> CheckBehaviourTree(std::string_view xmlText, std::string_view fileName,
                                             const std::function<bool(std::string_view)>& isTask) {
    std::vector<ContentError> errors;
    ReadBehaviourTree(xmlText, fileName, errors, isTask);
    return errors;
}

std::vector<ContentError> BehaviourTrees::Load(std::string name, std::string_view xmlText, std::string_view fileName) {
    std::vector<ContentError> errors;
    // On errors the library is left alone, so a tree loaded earlier under this name stays
    // available.
    if (auto tree = ReadBehaviourTree(xmlText, fileName, errors)) {
        // The argument stays the library key even when the file gives another name; that one is
        // what GetName and fault texts show. This must come before `name` is moved from.
        if (tree->name.empty()) tree->name = name;
        TreeLibrary::Get().trees[std::move(name)] = std::move(tree);
    }
    return errors;
}

std::shared_ptr<const BehaviourTreeDesc> BehaviourTrees::Find(std::string_view name) {
    auto& trees = TreeLibrary::Get().trees;
    auto it = trees.find(name);
    return it == trees.end() ? nullptr : it->second;
}

std::vector<std::string> BehaviourTrees::Names() {
    std::vector<std::string> out;
    for (const auto& entry : TreeLibrary::Get().trees) out.push_back(entry.first);  // a sorted map
    return out;
}

void BehaviourTrees::Clear() {
    TreeLibrary::Get().trees.clear();
}

// --- Running -----------------------------------------------------------------------------------------

struct BehaviourTree::Node {
    // Points into the description that the tree's _desc keeps alive.
    const BehaviourNodeDesc* desc = nullptr;
    int parent = -1;
    // Indices into _nodes rather than pointers, since the array may move while Build adds to it.
    std::vector<int> children;
    std::unique_ptr<BehaviourTask> task;
    // Set before a child is ticked, so the ancestors of a running node are running too. Interrupt
    // and CheckAborts rely on that to find their way down.
    bool running = false;
    int current = 0;  // composites: the child under way
    // Repeaters: how often the child has ended in the present run; cleared on completion and by
    // Interrupt.
    int repeats = 0;
    /// Conditions: the answer of their last test, which aborts compare against.
    std::optional<TaskStatus> lastAnswer;
};

BehaviourTree::BehaviourTree(std::shared_ptr<const BehaviourTreeDesc> desc, Options options)
    : _desc(std::move(desc)), _options(options) {
    // Refused here, so the other methods can use _desc without a null test.
    if (!_desc) throw MissingError("behaviour tree: no tree given");
    Build(_desc->root, -1);
}

BehaviourTree::~BehaviourTree() {
    // End hooks of what still runs, as on an abort.
    _ticking = false;
    Interrupt(0);
}

// Appends parents before their children, depth first, which puts the root at index 0. For a
// selector holding a sequence of two leaves and then an action, the selector gets 0, the sequence
// 1, its leaves 2 and 3, and the action 4.
int BehaviourTree::Build(const BehaviourNodeDesc& desc, int parent) {
    const int index = static_cast<int>(_nodes.size());
    _nodes.emplace_back();
    _nodes[index].desc = &desc;
    _nodes[index].parent = parent;
    if (desc.kind == Kind::Action || desc.kind == Kind::Condition) {
        auto task = BehaviourTasks::Create(desc.task);
        if (!task) {
            // Reported once per leaf each time a tree is built. The leaf still gets a task, so
            // TickNode and Evaluate need no null test.
            Faults::Report("behaviour",
                           fmt::format("tree \"{}\": no task \"{}\" is registered", _desc->name, desc.task));
            task = std::make_unique<MissingTask>();
        }
        // Set only after the factory returns: GetTree and GetParam are of use from OnLoad on, not
        // in the task's constructor.
        task->_tree = this;
        task->_params = &desc.params;
        _nodes[index].task = std::move(task);
    }
    for (const BehaviourNodeDesc& child : desc.children) {
        const int c = Build(child, index);
        // The parent is looked up again by index, because the recursive call may have moved the
        // array.
        _nodes[index].children.push_back(c);
    }
    return index;
}

bool BehaviourTree::IsConditional(int index) const {
    const Node& n = _nodes[index];
    if (n.desc->kind == Kind::Condition) return true;
    return n.desc->kind == Kind::Inverter && n.children.size() == 1 && IsConditional(n.children[0]);
}

bool BehaviourTree::IsRunning() const {
    return !_nodes.empty() && _nodes[0].running;
}

// Tests a condition outside the normal descent: the task goes through start, update and end in one
// go with a time step of 0, and neither running flags nor composite positions change. Callers must
// ask IsConditional first, as a composite has no task to call.
TaskStatus BehaviourTree::Evaluate(int index) {
    Node& n = _nodes[index];
    TaskStatus s;
    if (n.desc->kind == Kind::Inverter) {
        s = Evaluate(n.children[0]);
        s = s == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
    } else {
        n.task->OnStart();
        s = n.task->OnUpdate(0);
        if (s == TaskStatus::Running) s = TaskStatus::Failure;  // a condition answers at once
        n.task->OnEnd(s);
    }
    n.lastAnswer = s;
    return s;
}

// Runs one node and returns Running when the pass must go on at the next tick. Several leaves can
// finish in one tick: a sequence whose first two children succeed at once and whose third returns
// Running visits all three, and next time begins at the third.
TaskStatus BehaviourTree::TickNode(int index, float dt) {
    Node& n = _nodes[index];
    const Kind kind = n.desc->kind;
    switch (kind) {
        case Kind::Action:
        case Kind::Condition: {
            // A task that returned Running last time skips OnStart and goes straight to its
            // update.
            if (!n.running) {
                n.running = true;
                n.task->OnStart();
            }
            TaskStatus s = n.task->OnUpdate(dt);
            // Counting Running as a failure means a condition that has answered is not left
            // running between ticks.
            if (kind == Kind::Condition && s == TaskStatus::Running) s = TaskStatus::Failure;
            Node& again = _nodes[index];
            if (s != TaskStatus::Running && again.running) {
                // Cleared before the hook, so a stop requested from OnEnd finds this leaf already
                // ended and does not end it twice.
                again.running = false;
                again.task->OnEnd(s);
            }
            if (kind == Kind::Condition) _nodes[index].lastAnswer = s;
            return s;
        }
        case Kind::Sequence:
        case Kind::Selector: {
            if (!n.running) {
                n.running = true;
                n.current = 0;
                // Answers of an earlier run are forgotten. A condition this run does not reach
                // then has none, and CheckAborts leaves it alone.
                for (int c : n.children) _nodes[c].lastAnswer.reset();
            }
            const TaskStatus stop = kind == Kind::Sequence ? TaskStatus::Failure : TaskStatus::Success;
            // Starts at the child left running, or at the one CheckAborts moved `current` to;
            // children that finished before it are not run again.
            for (int i = _nodes[index].current; i < static_cast<int>(_nodes[index].children.size()); ++i) {
                _nodes[index].current = i;
                const TaskStatus s = TickNode(_nodes[index].children[i], dt);
                // A task called Stop. The running flags stay set, so that the Interrupt after this
                // tick can still reach what runs below.
                if (_stopRequested) return TaskStatus::Running;
                if (s == TaskStatus::Running) return s;
                if (s == stop) {
                    _nodes[index].running = false;
                    _nodes[index].current = 0;
                    return s;
                }
            }
            // No child gave the stopping result: all of a sequence's children succeeded, or all of
            // a selector's failed.
            _nodes[index].running = false;
            _nodes[index].current = 0;
            return kind == Kind::Sequence ? TaskStatus::Success : TaskStatus::Failure;
        }
        case Kind::Inverter: {
            n.running = true;
            const TaskStatus s = TickNode(n.children[0], dt);
            if (s == TaskStatus::Running) return s;
            _nodes[index].running = false;
            return s == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
        }
        case Kind::Repeater: {
            n.running = true;
            const TaskStatus s = TickNode(n.children[0], dt);
            Node& r = _nodes[index];
            if (s == TaskStatus::Running) return s;
            // This comes before the counting, so a failure ends the repeater with success whatever
            // the count. Without `untilFailure` a failed run counts like any other.
            if (r.desc->untilFailure && s == TaskStatus::Failure) {
                r.repeats = 0;
                r.running = false;
                return TaskStatus::Success;
            }
            // With count 3, the first two ends bring this to 1 and 2 and return Running; the third
            // brings it to 3 and returns Success. A count of 0 never meets the limit.
            ++r.repeats;
            if (r.desc->count > 0 && r.repeats >= r.desc->count) {
                r.repeats = 0;
                r.running = false;
                return TaskStatus::Success;
            }
            return TaskStatus::Running;  // the child starts again at the next tick
        }
    }
    return TaskStatus::Failure;
}

// Ends a running subtree, children before parents, and tells its tasks so with Running. A node
// that is not running is skipped together with all below it.
void BehaviourTree::Interrupt(int index) {
    if (index < 0 || index >= static_cast<int>(_nodes.size())) return;
    Node& n = _nodes[index];
    if (!n.running) return;
    for (int c : n.children) Interrupt(c);
    Node& again = _nodes[index];
    // The state is cleared before the hook, so an OnEnd that calls Stop does not lead to a second
    // OnEnd for the same task.
    again.running = false;
    again.current = 0;
    again.repeats = 0;
    if (again.task) again.task->OnEnd(TaskStatus::Running);
}

// Breaks off at most one branch per call. It only moves `current` back; the TickNode that follows
// in the same tick does the running.
bool BehaviourTree::CheckAborts() {
    // Walk the running branch from the top; at each composite, test the conditions that watch it.
    for (int index = 0; index >= 0 && _nodes[index].running;) {
        Node& n = _nodes[index];
        const Kind kind = n.desc->kind;
        if (kind != Kind::Sequence && kind != Kind::Selector) {
            // A decorator hands the walk to its child; a leaf has no children and ends it.
            index = n.children.empty() ? -1 : n.children[0];
            continue;
        }
        const int current = n.current;
        const auto changed = [this](int condition) {
            Node& c = _nodes[condition];
            if (!IsConditional(condition) || !c.lastAnswer) return false;
            // Copied first, because Evaluate overwrites lastAnswer. A flip in either direction
            // counts as a change.
            const TaskStatus before = *c.lastAnswer;
            return Evaluate(condition) != before;
        };
        // Its own earlier conditions, while a later child of it runs.
        if (n.desc->abort == AbortType::Self || n.desc->abort == AbortType::Both) {
            for (int i = 0; i < current; ++i) {
                if (!changed(n.children[i])) continue;
                // Take a `Self` sequence of a condition and an action. The condition had succeeded
                // and now fails: the action is interrupted, `current` goes from 1 to 0, and the
                // coming pass asks the condition again, which normally fails the sequence.
                Interrupt(n.children[current]);
                _nodes[index].current = i;
                return true;
            }
        }
        // Earlier siblings that watch lower-priority branches.
        for (int j = 0; j < current; ++j) {
            const int sibling = n.children[j];
            const Node& s = _nodes[sibling];
            const Kind sk = s.desc->kind;
            if ((sk != Kind::Sequence && sk != Kind::Selector) ||
                (s.desc->abort != AbortType::LowerPriority && s.desc->abort != AbortType::Both))
                continue;
            // The sibling has already ended, so these answers date from its last attempt. Only its
            // direct children are looked at.
            for (int c : s.children) {
                if (!changed(c)) continue;
                // Say a selector runs child 1, and child 0 is a `LowerPriority` sequence whose
                // condition had failed. Once that condition succeeds, child 1 is interrupted,
                // `current` goes from 1 to 0, and the sequence starts anew from its first child.
                Interrupt(n.children[current]);
                _nodes[index].current = j;
                return true;
            }
        }
        index = n.children[current];
    }
    return false;
}

// Puts back the variables only; the next pass starts at the top because the root no longer runs.
// With the option on, values set since the first tick are lost here.
void BehaviourTree::Restart() {
    if (_options.resetValuesOnRestart) _variables = _initialVariables;
}

void BehaviourTree::Tick(float dt) {
    // Testing _ticking turns away a task that ticks its own tree.
    if (_paused || _finished || _ticking) return;
    // Cleared on every way out: a task that throws is a fault, and the tree ticks on next frame.
    struct Ticking {
        BehaviourTree& tree;
        explicit Ticking(BehaviourTree& t) : tree(t) { tree._ticking = true; }
        ~Ticking() { tree._ticking = false; }
    };
    {
        const Ticking ticking(*this);
        if (!_loaded) {
            _loaded = true;
            for (Node& n : _nodes)
                if (n.task) n.task->OnLoad();
        }
        if (!_started) {
            _started = true;
            // Taken after OnLoad, so values the tasks set there are part of what a restart returns
            // to.
            _initialVariables = _variables;
        }
        if (!_stopRequested) {
            if (IsRunning()) CheckAborts();
            // A condition tested by CheckAborts may have called Stop, in which case no pass is
            // run.
            const TaskStatus s = _stopRequested ? TaskStatus::Running : TickNode(0, dt);
            if (s != TaskStatus::Running) {
                _lastResult = s;
                // At most one pass ends per tick, since a restart waits for the next one. Without
                // it, _finished blocks further ticks until Stop clears it.
                if (_options.restartWhenComplete)
                    Restart();
                else
                    _finished = true;
            }
        }
    }
    // Must come after the guard's scope has closed: with _ticking still set, Stop would only file
    // the request again.
    if (_stopRequested) {
        _stopRequested = false;
        Stop();
    }
}

void BehaviourTree::Stop() {
    if (_ticking) {
        _stopRequested = true;  // the tick under way ends first
        return;
    }
    Interrupt(0);
    _finished = false;
    Restart();
}

void BehaviourTree::SetVariable(const std::string& name, BehaviourValue value) {
    _variables[name] = std::move(value);
}

const BehaviourValue* BehaviourTree::GetVariable(std::string_view name) const {
    auto it = _variables.find(name);
    // The pointer leads into the map, and a restart that resets the values can invalidate it, so
    // it should not be kept across ticks.
    return it == _variables.end() ? nullptr : &it->second;
}

Ref<BehaviourTreeRunner> BehaviourTree::GetRunner() const {
    return _runner;
}
void BehaviourTree::SetRunner(Ref<BehaviourTreeRunner> runner) {
    _runner = std::move(runner);
}

}  // namespace torv
