// The debug logger: switched off it writes nowhere; switched on it rebuilds its appenders once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/logger/logger.h"
#include "engine/core/log.h"

namespace torv::debug {
namespace {

// Watches the engine's log through a listener and collects what the console appender writes there.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listener holds this fixture's address, so TearDown has to remove it before the
        // fixture is destroyed.
        _listener = torv::Log::AddListener([this](torv::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        torv::Log::RemoveListener(_listener);
        LLogger::SetEnabled(false);
    }
    static std::vector<std::string> AppenderKinds() {
        std::vector<std::string> kinds;
        // The cast is to a reference, so an appender not derived from LogAppenderBase throws
        // instead of being skipped.
        for (const auto& a : LLogger::Default().Appenders())
            kinds.push_back(dynamic_cast<const LogAppenderBase&>(*a).Name);
        return kinds;
    }
    std::vector<std::string> lines;

private:
    int _listener = 0;
};

TEST_F(LoggerTest, SwitchedOffItWritesNothing) {
    ULog::Init(false);
    ULog::D("quiet {}", 1);
    ULog::E("quiet");
    EXPECT_TRUE(lines.empty());
}

TEST_F(LoggerTest, SwitchingOnTwiceAttachesOnceAndOffThenOnRebuilds) {
    LLogger::SetEnabled(true);
    LLogger::SetEnabled(true);
    const std::vector<std::string> on{"Console", "WebSocket"};
    EXPECT_EQ(AppenderKinds(), on);
    LLogger::SetEnabled(false);
    // Switched off, the logger holds one appender named "Empty" rather than an empty list.
    EXPECT_EQ(AppenderKinds(), std::vector<std::string>{"Empty"});
    LLogger::SetEnabled(true);
    EXPECT_EQ(AppenderKinds(), on);
}

TEST_F(LoggerTest, ConsoleLinesCarryTheTimeAndFatalOnesStayOff) {
    LLogger::SetEnabled(true);
    ULog::W("seen {}", 2);
    ULog::WTF("not on the console");
    // The WTF line must not reach the engine's log, so only the warning is counted.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("seen 2")) << lines[0];
    // With '[' at 0 and two hour digits at 1 and 2, the first colon sits at 3.
    EXPECT_EQ(lines[0].find(':'), 3u) << lines[0];  // "[hh:mm:ss] " in front
}

}  // namespace
}  // namespace torv::debug
