/*
 * Runs App frame by frame on a virtual clock and checks the order of what a game sees, then checks
 * the command-line flags and the data folder. The game delegate, a scene component and a routine
 * append words to one journal, so a test checks order by comparing vectors. The journal outlives
 * each test, so the fixture empties it, and some tests clear it again after Start to drop the
 * startup words. The flag and folder tests use neither the fixture nor the journal.
 */
#include "engine/app/app.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app_flags.h"
#include "engine/app/data_dir.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv {
namespace {

/// Writes what happens, in order, into one shared journal.
std::vector<std::string> journal;

// Stands for the scene's share of a frame. The time step is ignored, since only the place of the
// two calls among the other words matters.
class Recorder final : public Component {
public:
    void Update(float) override { journal.push_back("update"); }
    void LateUpdate(float) override { journal.push_back("late"); }
};

// Gives two words per frame, one on each side of the frame's work. The first word comes only after
// a NextFrame wait, so starting the routine writes nothing by itself. The loop has no exit, so the
// routine ends only when something outside ends it.
Task<> RecordFrames() {
    for (;;) {
        co_await NextFrame{};
        journal.push_back("routine");
        co_await EndOfFrame{};
        journal.push_back("end");
    }
}

class RecordingGame final : public AppDelegate {
public:
    void Start() override { journal.push_back("start"); }
    void Tick(float dt) override {
        journal.push_back("tick");
        // The word is written before the throw and the step is stored after it, so a failed tick
        // shows in the journal but adds nothing to ticks.
        if (throwOnTick) throw std::runtime_error("a tick that fails");
        ticks.push_back(dt);
    }
    void OnFocus(bool focused) override { journal.push_back(focused ? "focus" : "blur"); }
    void Quit() override { journal.push_back("quit"); }

    bool throwOnTick = false;
    // Steps of the ticks that ran to their end, so its size counts the successful ones.
    std::vector<float> ticks;
};

class AppTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
    // A fixture member, so it outlives the App that each test body makes from it and can still
    // receive Quit when that App is destroyed.
    RecordingGame game;
};

TEST_F(AppTest, AFrameRunsItsStepsInOrder) {
    App app(game, {}, ClockMode::Virtual);
    app.Start(1'800'000'000.0);
    Node::Create("recorder")->Add<Recorder>();
    Routines::Start(RecordFrames());
    journal.clear();

    app.RunFrame();
    // A routine waiting for NextFrame resumes before the game's tick, components follow the tick,
    // and one waiting for EndOfFrame resumes after LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"routine", "tick", "update", "late", "end"}));
}

TEST_F(AppTest, VirtualFramesAreExactStepsAndTheWallClockStartsWhereAsked) {
    App app(game, {}, ClockMode::Virtual);
    app.Start(1'800'000'000.0);
    app.RunFor(2.0);
    // Two seconds in steps of 1/60 give 2.0 * 60 = 120 ticks.
    EXPECT_EQ(game.ticks.size(), 120u);
    for (float dt : game.ticks) ASSERT_FLOAT_EQ(dt, 1.0f / 60);
    EXPECT_NEAR(Clock::UtcNow(), 1'800'000'002.0, 1e-6);
    app.RunFor(0.001);  // any positive time is at least one frame
    EXPECT_EQ(game.ticks.size(), 121u);
}

TEST_F(AppTest, AThrowIsAFaultAndTheNextFrameRuns) {
    App app(game, {}, ClockMode::Virtual);
    app.Start(0.0);
    Node::Create("recorder")->Add<Recorder>();
    game.throwOnTick = true;
    // The exception must not leave RunFrame, otherwise the test would end here instead of reaching
    // the count.
    app.RunFrame();
    EXPECT_EQ(app.GetFaultCount(), 1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "update"), journal.end()) << "the rest of the frame ran";

    game.throwOnTick = false;
    app.RunFrame();
    // Two ticks were entered but the first threw before storing its step, so one is left. The
    // fault count stays at 1 because the second frame was good.
    EXPECT_EQ(game.ticks.size(), 1u);
    EXPECT_EQ(app.GetFaultCount(), 1);
}

TEST_F(AppTest, FocusChangesAreReportedOnceEachAndNoFrameRunsAway) {
    App app(game, {}, ClockMode::Virtual);
    app.Start(0.0);
    int backgrounds = 0;
    app.onBackground.Connect(Object::Forever(), [&] { ++backgrounds; });
    journal.clear();
    app.EnterForeground();  // already in front
    app.EnterBackground();
    app.EnterBackground();
    app.Away(3600);
    app.RunFor(1);  // no frames while away, but time goes on
    app.EnterForeground();
    // Five calls could change the focus or the time, but only two real changes happen: the first
    // EnterBackground and the last EnterForeground.
    EXPECT_EQ(journal, (std::vector<std::string>{"blur", "focus"}));
    EXPECT_EQ(backgrounds, 1);
    EXPECT_TRUE(game.ticks.empty());
    // The clock started at 0, Away added 3600 and RunFor added 1, though neither ran a tick.
    EXPECT_NEAR(Clock::UtcNow(), 3601.0, 1e-6);
}

TEST_F(AppTest, QuitRunsOnceInOrderAndEndsRoutinesAndTheScene) {
    // Declared outside the block below, because the guard writes through a pointer to it when the
    // routine is destroyed.
    bool routineEnded = false;
    struct Flag {
        bool* flag;
        ~Flag() { *flag = true; }
    };
    // The flag comes as a parameter and not as a capture: parameters are copied into the
    // coroutine's frame, while captures would stay in the lambda object.
    auto waitForever = [](bool* ended) -> Task<> {
        // The condition never becomes true, so this guard is destroyed only when the waiting
        // coroutine itself is, which is how the test sees that quitting ends routines.
        const Flag guard{ended};
        co_await Until([] { return false; });
    };
    {
        App app(game, {}, ClockMode::Virtual);
        app.Start(0.0);
        Node::Create("left over");
        Routines::Start(waitForever(&routineEnded));
        app.RunFrame();
        // Asked for before Run, so that the loop has a reason to return.
        app.RequestQuit();
        EXPECT_EQ(app.Run(), 0);
        EXPECT_TRUE(routineEnded);
        EXPECT_TRUE(Scene::Get().TopLevel().empty());
        app.Quit();
    }  // and the destructor does not quit again
    // Run, the explicit Quit and the destructor each had a chance to tell the game, and it must
    // hear it once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "quit"), 1);
}

TEST_F(AppTest, SigtermAsksTheLoopToQuit) {
    App app(game, {}, ClockMode::Virtual);
    App::InstallSignalHandlers();
    app.Start(0.0);
    // raise returns only after the handler has run, so the request can be checked on the next
    // line.
    std::raise(SIGTERM);
    EXPECT_TRUE(app.IsQuitRequested());
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(journal.back(), "quit");
    // Handlers belong to the whole process, so the default is put back for the tests that follow.
    std::signal(SIGTERM, SIG_DFL);
}

TEST(AppFlags, GoodArgumentsFillTheOptions) {
    CLI::App cli{"", "torv"};
    AppOptions options;
    AddAppFlags(cli, options);
    // Eight words counting the program's name, which is the count passed below. The capital X
    // shows that the separator may come in either case.
    const char* argv[] = {"torv", "--window", "1080X1920", "--server", "none", "--dev", "--data-dir", "/tmp/t"};
    EXPECT_EQ(ParseCommandLine(cli, 8, const_cast<char**>(argv)), std::nullopt);
    EXPECT_EQ(options.windowSize, glm::ivec2(1080, 1920));
    EXPECT_EQ(options.server, "none");
    EXPECT_TRUE(options.dev);
    EXPECT_EQ(options.dataDir, "/tmp/t");
}

TEST(AppFlags, BadArgumentsExitWithTwo) {
    const std::vector<std::vector<std::string>> lines = {{"torv", "--window", "big"},
                                                         {"torv", "--window", "0x1280"},
                                                         {"torv", "--window", "720x1280x3"},
                                                         {"torv", "--server", "ftp://x"},
                                                         {"torv", "--unknown"}};
    for (const auto& line : lines) {
        // A new parser and new options for each line, so nothing parsed earlier can affect the
        // next case.
        CLI::App cli{"", "torv"};
        AppOptions options;
        AddAppFlags(cli, options);
        // The pointers lead into the strings of line, which stay alive and unmoved through the
        // parse.
        std::vector<char*> argv;
        for (const auto& word : line) argv.push_back(const_cast<char*>(word.c_str()));
        testing::internal::CaptureStderr();
        EXPECT_EQ(ParseCommandLine(cli, static_cast<int>(argv.size()), argv.data()), kBadArgumentExit) << line[1];
        const std::string err = testing::internal::GetCapturedStderr();
        // Exactly one line end means that the user gets a one-line message and not the whole help
        // text.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST(DataDir, TheDefaultFollowsXdg) {
    // getenv gives null for an unset variable, and a string must not be built from null, so unset
    // is saved as empty.
    const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataDir(), "/xdg/data/torv");
    // Set but empty counts as unset, so the folder under HOME is used.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/torv");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/torv") << "a relative folder is ignored";
    savedXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(DataDir, ASecondHolderOfTheSameFolderIsRefused) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto path = std::filesystem::temp_directory_path() / fmt::format("torv-data-test-{}", ::getpid());
    std::filesystem::remove_all(path);
    std::string error;
    {
        DataDir first;
        // Neither the folder nor its parent exists yet, so Open has to create both.
        ASSERT_TRUE(first.Open(path / "nested", error)) << error;
        DataDir second;
        // The refusal holds even within one process, where both holders share the same process id.
        EXPECT_FALSE(second.Open(path / "nested", error));
        EXPECT_NE(error.find("already running"), std::string::npos) << error;
    }
    DataDir again;
    EXPECT_TRUE(again.Open(path / "nested", error)) << "the lock ends with its holder";

    std::filesystem::create_directories(path);
    std::ofstream(path / "file") << "x";
    DataDir onAFile;
    EXPECT_FALSE(onAFile.Open(path / "file", error));
    std::filesystem::remove_all(path);
}

}  // namespace
}  // namespace torv
