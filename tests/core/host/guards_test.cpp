#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "support/engine_test.h"

namespace torv {
namespace {

/// A game that fails at one chosen step of its life.
class FailingGame final : public AppDelegate {
public:
    explicit FailingGame(std::string failAt) : failAt(std::move(failAt)) {}
    void Start() override { Step("start"); }
    void Tick(float) override {
        ++ticks;
        Step("tick");
    }
    void OnFocus(bool) override {}
    void Quit() override { Step("quit"); }

    /// Fails the first time only, so that a later frame shows whether the loop went on.
    void Step(const std::string& step) {
        if (step != failAt || failed) return;
        failed = true;
        throw std::runtime_error("the " + step + " step broke");
    }
    std::string failAt;
    bool failed = false;
    int ticks = 0;
};

class GuardsTest : public test::EngineTest {};

// The three guards of the application's life (its start, each frame's tick, its quit) each log
// what they caught and count it as a fault, and the frames go on after a failed start or tick.
TEST_F(GuardsTest, EachGuardLogsWhatItCaughtAndCountsAFault) {
    for (const std::string step : {"start", "tick", "quit"}) {
        SCOPED_TRACE(step);
        std::vector<std::string> errors;
        const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        FailingGame game(step);
        {
            App app(game, {}, ClockMode::Virtual);
            app.Start(0.0);
            app.RunFrame();
            app.RunFrame();
            EXPECT_EQ(game.ticks, 2) << "the frames ran on";
            app.Quit();
            EXPECT_EQ(app.GetFaultCount(), 1);
        }
        Log::RemoveListener(listener);
        const std::string said = "the " + step + " step broke";
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& line) { return line.find(said) != std::string::npos; }),
                  1);
        Faults::Reset();
    }
}

}  // namespace
}  // namespace torv
