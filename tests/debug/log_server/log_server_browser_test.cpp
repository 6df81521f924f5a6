// Debian's Chromium, headless, against the log server of a development run of the game on port
// 5000: the page connects to the socket, lines arrive, and a line holding markup shows as text.
// Runs where Chromium is installed (`tools/setup/install --browser`) and says so where it is not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "debug/log_server/log_web_socket_server.h"
#include "engine/net/web_server.h"

extern char** environ;

namespace torv::debug::log_server {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::optional<fs::path> FindChromium() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        for (const char* name : {"chromium", "chromium-browser"}) {
            const fs::path candidate = fs::path(dir) / name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
    return std::nullopt;
}

/// A program started by the test, with pipes to its standard input and from its standard output;
/// ended by its id when the test is done with it.
class Child {
public:
    explicit Child(const std::vector<std::string>& argv) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&_pid, args[0], &actions, nullptr, args.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        _in = in[1];
        _out = out[0];
    }
    ~Child() {
        CloseInput();
        if (_pid > 0 && !Wait(5s)) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_out >= 0) close(_out);
    }
    bool Started() const { return _pid > 0; }
    /// Clock ticks of CPU time it has used so far (user and system).
    long CpuTicks() const {
        std::ifstream in("/proc/" + std::to_string(_pid) + "/stat");
        const std::string stat{std::istreambuf_iterator<char>(in), {}};
        // The fields after the name in brackets; user and system time are the 12th and 13th.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 1; i <= 13 && fields >> field; ++i) {
            if (i == 12) utime = std::stol(field);
            if (i == 13) stime = std::stol(field);
        }
        return utime + stime;
    }

    void Write(std::string_view text) {
        if (_in >= 0 && write(_in, text.data(), text.size()) < 0) CloseInput();
    }
    void CloseInput() {
        if (_in >= 0) close(_in);
        _in = -1;
    }
    /// The next line of output, or none when nothing came in time.
    std::optional<std::string> ReadLine(std::chrono::milliseconds within) {
        const auto until = std::chrono::steady_clock::now() + within;
        for (;;) {
            if (const auto end = _buffer.find('\n'); end != std::string::npos) {
                std::string line = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                return line;
            }
            if (!Fill(until)) return std::nullopt;
        }
    }
    /// Everything it writes until it closes its output.
    std::string ReadAll(std::chrono::milliseconds within) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (Fill(until)) {
        }
        return std::exchange(_buffer, {});
    }
    /// True once it has ended within the time.
    bool Wait(std::chrono::milliseconds within) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(_pid, nullptr, WNOHANG) == _pid) {
                _pid = -1;
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

private:
    bool Fill(std::chrono::steady_clock::time_point until) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left <= 0ms) return false;
        pollfd wait{_out, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        const ssize_t n = read(_out, chunk, sizeof chunk);
        if (n <= 0) return false;
        _buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    pid_t _pid = -1;
    int _in = -1, _out = -1;
    std::string _buffer;
};

fs::path Driver() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "torv-drive";
}

constexpr std::string_view kMarkup = "<script>alert(1)</script>";

TEST(LogServerBrowser, ChromiumShowsTheLinesOfADevelopmentRunAsText) {
    const auto chromium = FindChromium();
    if (!chromium)
        GTEST_SKIP() << "Chromium is not installed (tools/setup/install --browser): the browser check did not run";
    ASSERT_TRUE(fs::exists(Driver())) << Driver();

    // The game in its development mode, the log server switched on as the panel's row does.
    Child game({Driver().string(), "--dev"});
    ASSERT_TRUE(game.Started());
    game.Write("until state == Main within 60\nsetup logserver on\n");
    for (int answers = 0; answers < 2;) {
        const auto line = game.ReadLine(120s);
        ASSERT_TRUE(line.has_value()) << "the driver did not answer";
        if (!line->starts_with("{") || line->find("\"command\"") == std::string::npos) continue;  // log lines
        ASSERT_NE(line->find("\"ok\":true"), std::string::npos) << *line;
        ++answers;
    }
    const int port = LogWebSocketServer::kPort;
    const auto page = HttpGetBlocking("127.0.0.1", port, "/", 5);
    ASSERT_TRUE(page.has_value()) << "nothing answers on port " << port;

    // Lines come in all the while, so that whichever arrive after the browser has connected are
    // shown when it dumps its page.
    std::atomic<bool> done = false;
    std::thread lines([&] {
        for (int n = 0; !done && n < 3000; ++n) {
            HttpGetBlocking("127.0.0.1", port, "/log?app=test&str=line%20" + std::to_string(n), 1);
            HttpGetBlocking("127.0.0.1", port, "/log?app=test&str=" + UrlEncode(kMarkup), 1);
            std::this_thread::sleep_for(20ms);
        }
    });
    const fs::path profile = fs::temp_directory_path() / ("torv-chromium-" + std::to_string(getpid()));
    std::vector<std::string> args = {chromium->string(),
                                     "--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile.string(),
                                     "--virtual-time-budget=10000",
                                     "--dump-dom"};
    if (geteuid() == 0) args.push_back("--no-sandbox");
    args.push_back("http://127.0.0.1:" + std::to_string(port) + "/");
    // The browser runs on virtual time while the lines come over real sockets, so on a loaded
    // machine its page can be dumped before any line has reached it; it is asked again then.
    std::string dom;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Child browser(args);
        ASSERT_TRUE(browser.Started());
        dom = browser.ReadAll(90s);
        browser.Wait(10s);
        if (dom.find("<div class=\"info\">line ") != std::string::npos) break;
    }
    done = true;
    lines.join();
    std::error_code ec;
    fs::remove_all(profile, ec);

    const std::string address = "ws://127.0.0.1:" + std::to_string(port) + "/LogWebSocketChat";
    EXPECT_NE(dom.find("connected to " + address), std::string::npos) << dom;
    EXPECT_NE(dom.find("<div class=\"info\">line "), std::string::npos) << dom;
    EXPECT_NE(dom.find("<div class=\"info\">&lt;script&gt;alert(1)&lt;/script&gt;</div>"), std::string::npos) << dom;
    EXPECT_EQ(dom.find(kMarkup), std::string::npos) << "a line became markup";

    // With the server on and nothing to send, the game's process sleeps.
    const long before = game.CpuTicks();
    std::this_thread::sleep_for(2s);
    EXPECT_LE(game.CpuTicks() - before, 5) << "clock ticks of CPU time over 2 idle seconds";

    game.CloseInput();  // the driver quits as a player would
    EXPECT_TRUE(game.Wait(60s));
}

}  // namespace
}  // namespace torv::debug::log_server
