/*
 * Checks the script language in two layers: conditions and UTC times are parsed and evaluated on
 * plain JSON, then whole scripts run through a driver over a small fake game. That game derives
 * its coins from the engine clock, so waiting a known time gives a known state to expect. The
 * driver's answers are collected as JSON lines, and failures are compared with the text a script's
 * writer would see. The clock is virtual and shared by the whole engine, so time adds up over the
 * scripts run within one test.
 */
#include "driver.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "condition.h"
#include "engine/app/app.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

namespace torv::drive {
namespace {

using Json = nlohmann::ordered_json;

/// A condition and whether it holds over a state.
struct HoldCase {
    // Points at a string literal in the tables below, so nothing has to own the text.
    const char* text;
    bool holds;
};

// A condition that does not parse ends this helper through ASSERT_TRUE, skipping the remaining
// cases, while one that evaluates wrongly only records a failure and goes on. The text is printed
// each time because the reported line is the same for all cases.
void ExpectEach(const Json& state, std::span<const HoldCase> cases) {
    for (const auto& [text, holds] : cases) {
        Condition condition;
        std::string error;
        ASSERT_TRUE(Condition::Parse(text, condition, error)) << text << ": " << error;
        EXPECT_EQ(condition.Holds(state), holds) << text;
    }
}

TEST(Condition, Clauses) {
    const Json state = Json::parse(R"({
        "state": "Main", "world": null, "currency": {"coin": 12, "gem": 0.5},
        "screens": ["CampUI", "ShopUI"], "levelsPassed": [101, 102],
        "elements": [{"id": 7, "x": 1, "y": 2}], "guide": 0, "flags": {"tutorial": true}})");
    // Numbers compare by value, so the integer 12 equals 12.0, and a word means the same with or
    // without quotes. A bare path holds by its truth: null and 0 do not. On an array, has matches
    // whole elements, so Shop is not found in ShopUI; on an object it looks for a key. A number in
    // a path indexes an array, and count gives its length.
    const HoldCase cases[] = {
        {"currency.coin >= 10", true},
        {"currency.coin >= 13", false},
        {"currency.coin == 12.0", true},
        {"currency.gem < 1", true},
        {"currency.gem > 0.5", false},
        {"currency.coin != 12", false},
        {"state == Main", true},
        {"state == \"Main\"", true},
        {"state != Loader", true},
        {"world == null", true},
        {"world", false},
        {"guide", false},
        {"screens has ShopUI", true},
        {"screens has Shop", false},
        {"screens lacks Shop", true},
        {"screens lacks ShopUI", false},
        {"levelsPassed has 102", true},
        {"screens.count == 2", true},
        {"elements.0.id == 7", true},
        {"elements.1.id == 7", false},
        {"flags has tutorial", true},
        {"missing.deep >= 0", false},
        {"missing == null", true},
        {"state >= 3", false},  // text is not ordered against numbers
        {"currency.coin >= 10 && screens has CampUI", true},
        {"currency.coin >= 10 && screens has Nope", false},
    };
    ExpectEach(state, cases);
}

TEST(Condition, APathTheStateLacksFailsWhateverItsOperatorUnlessItIsComparedWithNull) {
    // A misspelt path must fail its script, not pass it: `survey.uri != ""` held when nothing was there.
    const Json state = Json::parse(R"({"world": null, "currency": {"coin": 12}, "screens": ["CampUI"],
        "elements": [{"id": 7}]})");
    // Even != and lacks fail on an absent path, and so does != null; == null is the one comparison
    // that holds. The last case shows the way to ask for a value that is present and differs from
    // 3.
    const HoldCase cases[] = {
        {"currency.coins != 3", false},
        {"currency.coins != \"\"", false},
        {"currency.coins < 3", false},
        {"currency.coins >= 0", false},
        {"currency.coins lacks CampUI", false},
        {"currency.coins has CampUI", false},
        {"currency.coins", false},
        {"currency.coins != null", false},
        {"currency.coins == null", true},
        {"elements.1.id != 7", false},
        {"elements.1.id == null", true},
        {"world.id != 7", false},  // nothing stands below a null
        {"world.id == null", true},
        {"screens.count.size == null", true},
        {"world != 7", true},  // a null that is there is a value
        {"currency.coin != null && currency.coin != 3", true},
    };
    ExpectEach(state, cases);
}

TEST(Condition, MalformedOnesAreRefused) {
    for (const char* text : {"", "a >=", "&& a", "a b == 3", "a..b == 1", "a == 1 &&"}) {
        Condition condition;
        std::string error;
        EXPECT_FALSE(Condition::Parse(text, condition, error)) << text;
        // Refusing is not enough: the parser must also leave a reason that can be reported.
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Condition, ExplainsWhatItSaw) {
    Condition condition;
    std::string error;
    ASSERT_TRUE(Condition::Parse("currency.coin >= 10 && state == Main", condition, error));
    // Both clauses are explained, joined by a comma. The second one's path is itself called state,
    // hence the repeated word.
    EXPECT_EQ(condition.Explain(Json::parse(R"({"currency":{"coin":4}})")),
              "currency.coin = 4, the state has no state");
    // A path that the state lacks says where it ends.
    const struct {
        const char* path;
        const char* explained;
    } missing[] = {
        {"currency.coins", "the state has no currency.coins (currency has no coins)"},
        {"world.id", "the state has no world.id (world is null)"},
        {"elements.3.id", "the state has no elements.3.id (elements holds 1)"},
        {"elements.0.id", "elements.0.id = 7"},
    };
    const Json state = Json::parse(R"({"currency": {"coin": 4}, "world": null, "elements": [{"id": 7}]})");
    for (const auto& [path, explained] : missing) {
        // The comparison only makes the path a full clause. For elements.0.id it holds, since 7 is
        // not 1, and Explain still reports the value, so it can be called whatever the outcome.
        // Parsing into the same condition replaces the clauses it held before.
        ASSERT_TRUE(Condition::Parse(fmt::format("{} != 1", path), condition, error)) << error;
        EXPECT_EQ(condition.Explain(state), explained);
    }
}

TEST(ParseUtc, Times) {
    // 20822 days from 1970 to this date make 20822 * 86400 = 1'799'020'800 seconds, and noon adds
    // 43'200.
    EXPECT_EQ(ParseUtc("2027-01-04T12:00:00Z"), 1'799'064'000.0);
    EXPECT_EQ(ParseUtc("1970-01-01T00:00:00Z"), 0.0);
    // The whole text must match, with its time and closing Z and nothing after it. A day the month
    // lacks is refused, not carried over into March.
    for (const char* bad : {"2027-01-04", "2027-13-01T00:00:00Z", "2027-02-31T00:00:00Z", "2027-01-04T12:00:00",
                            "2027-01-04T12:00:00Zjunk"})
        EXPECT_EQ(ParseUtc(bad), std::nullopt) << bad;
}

/// A game whose coins grow by one a second and that throws when asked to.
class CoinGame final : public AppDelegate {
public:
    void Tick(float dt) override {
        // App turns this exception into a fault, which the driver reports against the running
        // command. The default failAt lies far beyond the time any test here reaches.
        if (Clock::Time() >= failAt) throw std::runtime_error("the game broke");
    }
    std::string DescribeState() const override {
        // The cast drops the fraction, so after 2.5 seconds there are 2 coins. The nested braces
        // become JSON objects because each inner pair starts with a string.
        return Json{{"state", "Main"}, {"currency", {{"coin", static_cast<int>(Clock::Time())}}}}.dump();
    }
    std::vector<std::string> GalleryScreens() const override { return {"ShopUI", "MailUI"}; }
    bool ShowInGallery(std::string_view screen) override {
        // Recorded before the answer, so a refused screen would show up in the list too.
        shown.emplace_back(screen);
        return screen != "MailUI";
    }
    std::optional<glm::vec2> ResolveTarget(std::string_view target) const override {
        // This is the one target the game knows. Any other gives nullopt, which the driver reports
        // as a kind of target that is not available yet.
        if (target == "tile:1,1") return glm::vec2{100, 100};
        return std::nullopt;
    }
    double failAt = 1e9;
    std::vector<std::string> shown;
};

class DriverTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app.Start(1'799'064'000.0);
    }
    bool Run(const std::string& script) {
        std::istringstream in(script);
        return driver.RunScript(in, "test.drive");
    }
    // Counts from the first answer since lines was last cleared, not from the latest script. A
    // missing answer makes at() throw, which fails the test.
    Json Answer(size_t index) const { return Json::parse(lines.at(index)); }

    CoinGame game;
    App app{game, {}, ClockMode::Virtual};
    std::vector<std::string> lines;
    // The callback writes to lines, so lines is declared first and outlives the driver. The monkey
    // test builds its second driver with the same seed, 7.
    Driver driver{app, game, 7, [this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(DriverTest, EachCommandAnswersOneLineAndTheStateMergesTheGames) {
    ASSERT_TRUE(Run("# a comment\n\nwait 2.5\nstate\nexpect currency.coin == 2 && currency.gem == 0\n"))
        << driver.GetFailure();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Answer(0)["line"], 3);
    EXPECT_EQ(Answer(0)["ok"], true);
    EXPECT_EQ(Answer(1)["state"], "Main");
    EXPECT_EQ(Answer(1)["faults"], 0);
    EXPECT_EQ(Answer(1)["frame"], 150);
}

TEST_F(DriverTest, UntilWaitsForTheConditionAndGivesUpWithin) {
    ASSERT_TRUE(Run("until currency.coin >= 3 within 10\n")) << driver.GetFailure();
    EXPECT_NEAR(Clock::Time(), 3.0, 0.02);
    EXPECT_FALSE(Run("until currency.coin >= 100 within 2\n"));
    // The second script starts where the first one ended, at about 3 seconds, and gives up 2
    // seconds later. The tolerance is a little more than one frame of 1/60 second.
    EXPECT_NEAR(Clock::Time(), 5.0, 0.02);
    EXPECT_EQ(driver.GetFailure(), "test.drive:1: not met within 2 s: currency.coin = 5");
}

TEST_F(DriverTest, TheFirstFailureStopsTheScriptAndNamesItsLine) {
    const struct {
        const char* script;
        const char* failure;
    } cases[] = {
        {"wait 1\nexpect currency.coin > 5\nwait 1\n", "test.drive:2: not met: currency.coin = 1"},
        {"expect currency.coins != 0\n",
         "test.drive:1: not met: the state has no currency.coins (currency has no coins)"},
        {"until currency.coins != 0 within 1\n",
         "test.drive:1: not met within 1 s: the state has no currency.coins (currency has no coins)"},
        {"jump 3\n", "test.drive:1: no command \"jump\""},
        {"wait soon\n", "test.drive:1: wait needs SECONDS"},
        {"tap tile:9,9\n", "test.drive:1: tile targets are not available yet"},
        {"tap npc:3\n", "test.drive:1: npc targets are not available yet"},
        {"tap px:1\n", "test.drive:1: \"px:1\" is not px:X,Y"},
        {"tap Nowhere/Button\n", "test.drive:1: no active node Nowhere/Button"},
        {"key Hyper\n", "test.drive:1: no key called \"Hyper\""},
        {"key Count\n", "test.drive:1: no key called \"Count\""},
        {"play soon\n", "test.drive:1: play needs SECONDS [shots DIR] [until CONDITION]"},
        {"play 1 unless world\n", "test.drive:1: play needs SECONDS [shots DIR] [until CONDITION]"},
        {"play 1 shots\n", "test.drive:1: play needs SECONDS [shots DIR] [until CONDITION]"},
        {"zoom -2\n", "test.drive:1: zoom needs a FACTOR above 0"},
    };
    // The clock runs on from case to case, so the first one, which expects exactly 1 coin after
    // its wait, has to stay first.
    for (const auto& [script, failure] : cases) {
        lines.clear();
        EXPECT_FALSE(Run(script)) << script;
        EXPECT_EQ(driver.GetFailure(), failure);
        // The failing command answers last, after those that succeeded before it. Clearing lines
        // above keeps an earlier case's answer from standing in for it.
        EXPECT_EQ(Answer(lines.size() - 1)["ok"], false) << script;
    }
}

TEST_F(DriverTest, AFaultFailsTheCommandItHappenedIn) {
    game.failAt = 0.5;
    EXPECT_FALSE(Run("tap px:10,10\nwait 1\nwait 1\n"));
    // The tap ends before 0.5 seconds and passes, the first wait runs into the exception, and the
    // second never starts, so two commands answer.
    EXPECT_EQ(lines.size(), 2u);
    // rfind from position 0 tests for a prefix; what the fault's own text says is left open.
    EXPECT_EQ(driver.GetFailure().rfind("test.drive:2: ", 0), 0u) << driver.GetFailure();
}

TEST_F(DriverTest, PointerCommandsReachTheirTargetsAndTakeFrames) {
    ASSERT_TRUE(
        Run("tap tile:1,1\ndouble-tap px:5,5\nhold px:5,5 1\ndrag px:0,0 tile:1,1\nzoom 1.5\nkey Escape\n"
            "type hello world\n"))
        << driver.GetFailure();
    // The one-second hold alone takes 60 frames, and the other gestures add to them.
    EXPECT_GT(Clock::FrameCount(), 60);
}

TEST_F(DriverTest, ZoomUnderAScreenThatTakesTheFingersFailsNamingIt) {
    // A dialog in the middle takes both fingers of the pinch, as it would a player's.
    Screen::Set({720, 1280}, 1);
    Screen::SetSafeArea({0, 0, 720, 1280});
    auto eye = Node::Create("Main Camera");
    // A size of 6.4 is half the view's height in world units, so 1280 pixels show 12.8 units, or
    // 100 pixels to a unit.
    eye->SetLocalPosition(glm::vec3(0, 0, -10));
    eye->Add<Camera>()->SetOrthographicSize(6.4f);
    const Ref<Node> root = CreateRootCanvas();
    auto dialog = Node::Create("Dialog", root->Find("Canvas-Normal"));
    // Centred on the screen, the dialog covers 160 to 560 across and 440 to 840 up, so the finger
    // at px:280,640 lands on it, 80 pixels left of the middle.
    dialog->Add<RectTransform>()->SetSizeDelta({400, 400});
    dialog->Add<HitArea>();
    Canvas::RefreshAll();
    EXPECT_FALSE(Run("zoom 2\n"));
    EXPECT_NE(driver.GetFailure().find("zoom: "), std::string::npos) << driver.GetFailure();
    EXPECT_NE(driver.GetFailure().find("Canvas-Normal/Dialog lies over the world at px:280,640"), std::string::npos)
        << driver.GetFailure();
    // Taken after the refused zoom, so the check below proves that the second zoom itself ran
    // frames.
    const auto frames = Clock::FrameCount();
    dialog->SetActive(false);
    Canvas::RefreshAll();
    EXPECT_TRUE(Run("zoom 2\n")) << driver.GetFailure();
    EXPECT_GT(Clock::FrameCount(), frames);
}

TEST_F(DriverTest, AwayMovesTheWallClockWithoutFrames) {
    const auto frames = Clock::FrameCount();
    const double utc = Clock::UtcNow();
    ASSERT_TRUE(Run("away 3600\nbackground\nforeground\n")) << driver.GetFailure();
    // Three steps pass on the wall clock besides the hour, but one of them is taken in the
    // background, leaving 2 counted frames. The tolerance is far below a step of 1/60 second, so a
    // step too many or too few would show.
    EXPECT_NEAR(Clock::UtcNow() - utc, 3600 + 3 * Clock::kFrameStep, 1e-3);
    EXPECT_EQ(Clock::FrameCount() - frames, 2) << "the step taken in the background is no frame";
    EXPECT_FALSE(app.IsInBackground());
}

TEST_F(DriverTest, MonkeyIsRepeatableFromItsSeed) {
    ASSERT_TRUE(Run("monkey 5\n")) << driver.GetFailure();
    const double utcAfterFirst = Clock::UtcNow() - 1'799'064'000.0;
    EXPECT_GE(Clock::FrameCount(), 300);

    // The clock is shared by the whole engine, so it has to start afresh for the second run to be
    // comparable. The first result is read before this wipes it.
    test::EngineTest::Reset();
    CoinGame otherGame;
    App other(otherGame, {}, ClockMode::Virtual);
    other.Start(1'799'064'000.0);
    Driver again(other, otherGame, 7, [](const std::string&) {});
    std::istringstream in("monkey 5\n");
    ASSERT_TRUE(again.RunScript(in, "again.drive"));
    // Taking off the start time makes the comparison strict. Near 1.8e9 neighbouring doubles lie
    // about 2.4e-7 apart, and the few units in the last place allowed here would hide small
    // drifts; around the small offset they hide practically nothing.
    EXPECT_DOUBLE_EQ(Clock::UtcNow() - 1'799'064'000.0, utcAfterFirst);
}

TEST_F(DriverTest, IncludesAreRelativeToTheirScriptAndNameTheInnerLine) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("torv-drive-test-{}", ::getpid());
    std::filesystem::create_directories(folder / "parts");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the driver reads them.
    std::ofstream(folder / "main.drive") << "wait 1\ninclude parts/inner.drive\n";
    std::ofstream(folder / "parts" / "inner.drive") << "wait 1\nexpect currency.coin == 99\n";
    std::ofstream(folder / "loop.drive") << "include loop.drive\n";

    EXPECT_FALSE(driver.RunFile(folder / "main.drive"));
    // One wait in the outer script and one in the inner make 2 coins. The path shows that the
    // include was looked up beside main.drive, not in the working directory.
    EXPECT_EQ(driver.GetFailure(), (folder / "parts" / "inner.drive").string() + ":2: not met: currency.coin = 2");
    EXPECT_FALSE(driver.RunFile(folder / "loop.drive"));
    // A script that includes itself is stopped by the limit on nesting depth.
    EXPECT_NE(driver.GetFailure().find("deeper than"), std::string::npos) << driver.GetFailure();
    std::filesystem::remove_all(folder);
}

TEST_F(DriverTest, TheGalleryShowsEachScreenAndNeedsAWindowForItsPictures) {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("torv-gallery-test-{}", ::getpid());
    EXPECT_FALSE(driver.WriteGallery(folder));
    // The gallery stops at the first picture it cannot take, so MailUI is never asked for.
    EXPECT_EQ(game.shown, std::vector<std::string>{"ShopUI"});
    EXPECT_EQ(driver.GetFailure(),
              "gallery: " + (folder / "ShopUI.png").string() + ": no window to take a screenshot from");
    // Does nothing if the folder was never made.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torv::drive
