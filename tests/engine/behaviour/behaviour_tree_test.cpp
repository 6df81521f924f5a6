/*
 * Runs behaviour trees written as inline XML and checks which hooks fire, in which order, and what
 * the tree answers. The small tasks below take their answers from one shared script, and the
 * probes write their hooks to its log, so a test steers a tree by changing an answer between
 * ticks. The fixture sets that script and registers the tasks before a tree is read. Some tests
 * tick a tree by hand; others put a runner on a node and let whole frames drive it. The last test
 * needs no fixture, since it hands the checker its own test for known tasks.
 */
#include "engine/behaviour/behaviour_tree.h"

#include "engine/anim/bad_content.h"
#include "engine/behaviour/behaviour_tree_runner.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv {
namespace {

/// What the test tasks answer, and what they saw.
struct Script {
    std::map<std::string, TaskStatus, std::less<>> answers;
    std::vector<std::string> log;
    TaskStatus Answer(std::string_view id, TaskStatus fallback) const {
        auto it = answers.find(id);
        return it == answers.end() ? fallback : it->second;
    }
};
// Set in SetUp and cleared as the last step of TearDown, so a hook that runs during the base
// teardown would still find a log.
Script* script = nullptr;

/// An action that logs its hooks and answers from the script (running by default).
class Probe : public BehaviourTask {
public:
    void OnLoad() override { script->log.push_back(Id() + " load"); }
    void OnStart() override { script->log.push_back(Id() + " start"); }
    TaskStatus OnUpdate(float) override { return script->Answer(Id(), TaskStatus::Running); }
    // The status is Running when the task was cut short, and its own answer when it finished.
    void OnEnd(TaskStatus last) override { script->log.push_back(Id() + " end " + std::string(EnumName(last))); }
    std::string Id() const { return std::string(GetParam("id")); }
};

/// A condition that answers from the script (failure by default) and logs nothing.
class Check : public BehaviourTask {
public:
    TaskStatus OnUpdate(float) override { return script->Answer(GetParam("id"), TaskStatus::Failure); }
};

/// Switches off the runner of its own tree, as the game's "close the tree" task does.
class Close : public BehaviourTask {
public:
    // Needs a tree that belongs to a runner. The switch-off happens in the middle of that tree's
    // own tick, before this task has answered.
    TaskStatus OnUpdate(float) override {
        GetTree().GetRunner()->SetEnabled(false);
        return TaskStatus::Success;
    }
};

/// Fails loudly, as a task does that touches something gone.
class Throw : public BehaviourTask {
public:
    TaskStatus OnUpdate(float) override {
        // Looks up the fixed key "throw", not an id, and throws only while that answer is Failure;
        // with no entry it succeeds.
        if (script->Answer("throw", TaskStatus::Success) == TaskStatus::Failure) throw MissingError("the target");
        return TaskStatus::Success;
    }
};

/// Counts its runs in a tree variable.
class Count : public BehaviourTask {
public:
    // Counts in OnStart, so one run adds one; a variable not yet set counts as 0.
    void OnStart() override {
        const BehaviourValue* v = GetTree().GetVariable("runs");
        GetTree().SetVariable("runs", (v ? std::get<int>(*v) : 0) + 1);
    }
    TaskStatus OnUpdate(float) override { return TaskStatus::Success; }
};

class BehaviourTreeTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        script = &_script;
        BehaviourTasks::Register<Probe>("Probe");
        BehaviourTasks::Register<Check>("Check");
        BehaviourTasks::Register<Close>("Close");
        BehaviourTasks::Register<Count>("Count");
        BehaviourTasks::Register<Throw>("Throw");
    }
    void TearDown() override {
        BehaviourTrees::Clear();
        EngineTest::TearDown();
        script = nullptr;
    }
    static std::shared_ptr<const BehaviourTreeDesc> Read(std::string_view xml) {
        std::vector<ContentError> errors;
        auto desc = ReadBehaviourTree(xml, "ai/test.xml", errors, BehaviourTasks::IsRegistered);
        for (const auto& e : errors) ADD_FAILURE() << e.line << ": " << e.reason;
        return desc;
    }
    // With restart off a finished tree stays finished, which the tests that ask IsFinished rely
    // on.
    static std::unique_ptr<BehaviourTree> Make(std::string_view xml, bool restart = true) {
        return std::make_unique<BehaviourTree>(Read(xml), BehaviourTree::Options{restart, true});
    }
    // Empties the log as it returns it, so each expectation sees just the hooks since the last
    // take.
    std::vector<std::string> TakeLog() { return std::exchange(_script.log, {}); }

    Script _script;
};

TEST_F(BehaviourTreeTest, CompositesCombineAnswers) {
    const struct {
        std::string_view tree;
        std::map<std::string, TaskStatus, std::less<>> answers;
        TaskStatus result;
    } cases[] = {
        {"<sequence><action task='Probe' id='a'/><action task='Probe' id='b'/></sequence>",
         {{"a", TaskStatus::Success}, {"b", TaskStatus::Failure}},
         TaskStatus::Failure},
        {"<selector><action task='Probe' id='a'/><action task='Probe' id='b'/></selector>",
         {{"a", TaskStatus::Failure}, {"b", TaskStatus::Success}},
         TaskStatus::Success},
        {"<selector><condition task='Check' id='c'/><action task='Probe' id='a'/></selector>",
         {{"a", TaskStatus::Failure}},
         TaskStatus::Failure},
        {"<inverter><action task='Probe' id='a'/></inverter>", {{"a", TaskStatus::Success}}, TaskStatus::Failure},
        {"<repeater untilFailure='true'><action task='Probe' id='a'/></repeater>",
         {{"a", TaskStatus::Failure}},
         TaskStatus::Success},
    };
    // One tick settles each case, as no task here is left Running: in the first, a succeeds and b
    // is asked in the same tick. In the third, c has no answer, so Check falls back to Failure and
    // the selector moves on to a.
    for (const auto& c : cases) {
        _script.answers = c.answers;
        auto tree = Make("<tree>" + std::string(c.tree) + "</tree>", false);
        tree->Tick(0.1f);
        EXPECT_EQ(tree->GetLastResult(), c.result) << c.tree;
        EXPECT_TRUE(tree->IsFinished()) << c.tree;
    }
}

TEST_F(BehaviourTreeTest, RepeaterRunsItsChildCountTimes) {
    _script.answers["a"] = TaskStatus::Success;
    auto tree = Make("<tree><repeater count='3'><action task='Probe' id='a'/></repeater></tree>", false);
    tree->Tick(0.1f);
    tree->Tick(0.1f);
    // Each tick runs the child once: two of three runs are done here, and the third tick ends the
    // repeater.
    EXPECT_FALSE(tree->IsFinished());
    tree->Tick(0.1f);
    EXPECT_TRUE(tree->IsFinished());
    const auto log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a start"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a end Success"), 3);
}

// Branches stand in order of priority. The flee branch watches its condition only while a branch
// below it runs; the work branch also watches its own condition while build runs.
constexpr std::string_view kGuarded = R"(<tree>
  <selector>
    <sequence abort="LowerPriority">
      <condition task="Check" id="danger"/>
      <action task="Probe" id="flee"/>
    </sequence>
    <sequence abort="Both">
      <condition task="Check" id="work"/>
      <action task="Probe" id="build"/>
    </sequence>
    <action task="Probe" id="wander"/>
  </selector>
</tree>)";

TEST_F(BehaviourTreeTest, ConditionsAbortRunningBranchesAndRunTheirEndHooks) {
    auto tree = Make(kGuarded);
    // Neither condition has an answer yet, so both fail and wander starts.
    tree->Tick(0.1f);
    _script.answers["work"] = TaskStatus::Success;
    tree->Tick(0.1f);
    // All three loads come once, in document order, before the first start. Wander ends with
    // Running because it was cut off, and it ends before build starts.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"flee load", "build load", "wander load", "wander start",
                                                   "wander end Running", "build start"}))
        << "the work branch outranks wandering";

    _script.answers["danger"] = TaskStatus::Success;
    tree->Tick(0.1f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"build end Running", "flee start"}));

    _script.answers["danger"] = TaskStatus::Failure;
    _script.answers["work"] = TaskStatus::Failure;
    tree->Tick(0.1f);
    EXPECT_TRUE(TakeLog().empty()) << "flee does not watch itself: it runs on while danger is gone";
    _script.answers["flee"] = TaskStatus::Success;
    // The first tick ends flee and with it the pass; the second starts again at the top, where
    // both conditions now fail, and reaches wander.
    tree->Tick(0.1f);
    tree->Tick(0.1f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"flee end Success", "wander start"}))
        << "after success the tree restarts from the top";
}

TEST_F(BehaviourTreeTest, SelfAbortStopsItsOwnBranch) {
    _script.answers["work"] = TaskStatus::Success;
    auto tree = Make(kGuarded);
    tree->Tick(0.1f);
    TakeLog();
    _script.answers["work"] = TaskStatus::Failure;
    tree->Tick(0.1f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"build end Running", "wander start"}));
}

TEST_F(BehaviourTreeTest, RunnerEndsTasksOnStopDisableAndDestroyButNotOnPause) {
    BehaviourTrees::Load("ai/walker", "<tree><action task='Probe' id='walk'/></tree>", "ai/walker.xml");
    auto node = Node::Create("Npc");
    auto runner = node->Add<BehaviourTreeRunner>();
    runner->SetTree("ai/walker");
    test::RunFrame();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"walk load", "walk start"}));

    node->SetActive(false);  // paused while disabled
    test::RunFrames(3);
    node->SetActive(true);
    test::RunFrame();
    EXPECT_TRUE(TakeLog().empty()) << "a pause neither ends nor restarts the task";

    // Without the pause, switching off ends the task and switching on starts it anew, even with no
    // frame in between; the load hook does not run again.
    runner->SetPauseWhenDisabled(false);
    runner->SetEnabled(false);
    runner->SetEnabled(true);
    test::RunFrame();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"walk end Running", "walk start"}));

    node->DestroyImmediate();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"walk end Running"}));
    test::RunFrame();
    EXPECT_EQ(Faults::Count(), 0);
}

TEST_F(BehaviourTreeTest, ATaskMaySwitchOffItsOwnTree) {
    BehaviourTrees::Load("ai/closing",
                         "<tree><selector><sequence abort='LowerPriority'><condition task='Check' id='done'/>"
                         "<action task='Close'/></sequence><action task='Probe' id='idle'/></selector></tree>",
                         "ai/closing.xml");
    auto node = Node::Create("Npc");
    auto runner = node->Add<BehaviourTreeRunner>();
    runner->SetPauseWhenDisabled(false);
    runner->SetTree("ai/closing");
    test::RunFrame();
    _script.answers["done"] = TaskStatus::Success;
    // In this one frame the condition cuts off idle and Close then disables the runner, so idle
    // gets its end hook and no new start.
    test::RunFrame();
    EXPECT_FALSE(runner->IsEnabled());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"idle load", "idle start", "idle end Running"}));
    test::RunFrames(2);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(BehaviourTreeTest, VariablesReachTasksAndResetOnRestart) {
    auto node = Node::Create("Npc");
    auto runner = node->Add<BehaviourTreeRunner>();
    runner->SetVariable("Data", Ref<Object>(node.Get()));
    // Count takes this 10 to 11 in the first frame, then the restart puts 10 back. With resetting
    // off, the next two frames give 11 and 12.
    runner->SetVariable("runs", 10);
    runner->SetTree(Read("<tree><action task='Count'/></tree>"));
    test::RunFrame();
    BehaviourTree& tree = *runner->GetTree();
    EXPECT_EQ(tree.GetObject<Node>("Data"), node);
    EXPECT_EQ(std::get<int>(*tree.GetVariable("runs")), 10) << "the pass completed and restarted with reset values";
    runner->SetResetValuesOnRestart(false);
    test::RunFrames(2);
    EXPECT_EQ(std::get<int>(*tree.GetVariable("runs")), 12);
}

TEST_F(BehaviourTreeTest, ATaskThatThrowsIsAFaultAndTheTreeGoesOn) {
    auto node = Node::Create("Npc");
    auto runner = node->Add<BehaviourTreeRunner>();
    runner->SetTree(Read("<tree><sequence><action task='Throw'/><action task='Probe' id='walk'/></sequence></tree>"));
    _script.answers["throw"] = TaskStatus::Failure;
    // The exception becomes one fault and does not escape the frame. The tree stays in use: in the
    // next frame Throw succeeds and the sequence goes on to walk.
    test::RunFrame();
    EXPECT_EQ(Faults::Count(), 1);
    _script.answers["throw"] = TaskStatus::Success;
    test::RunFrame();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"walk load", "walk start"}));
}

TEST(CheckBehaviourTree, NamesTheLineAndTheMend) {
    // Only Wander is known, so Fly is refused while the other cases can use a valid task and hold
    // one mistake each.
    const auto isTask = [](std::string_view name) { return name == "Wander"; };
    const test::BadContent cases[] = {
        {"<tree>\n<action task='Fly'/></tree>", 2, "no task \"Fly\""},
        {"<tree>\n<sequence abort='Sometimes'><action task='Wander'/></sequence></tree>", 2, "LowerPriority"},
        {"<tree>\n<inverter/></tree>", 2, "exactly one child"},
        {"<tree>\n<parallel/></tree>", 2, "unknown element <parallel>"},
        {"<tree>\n<repeater count='-1'><action task='Wander'/></repeater></tree>", 2, "negative"},
        {"<tree>\n<selector/></tree>", 2, "at least one child"},
        {"<tree/>", 1, "exactly one node"},
        {"<tree>\n<action/></tree>", 2, "\"task\""},
    };
    test::ExpectRefused(cases, [&](std::string_view xml) { return CheckBehaviourTree(xml, "ai/bad.xml", isTask); });
}

}  // namespace
}  // namespace torv
