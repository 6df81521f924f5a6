#pragma once
/// The local game server: the game's own stand-in for its online services, on a loopback port.
/// The game starts one inside its process when no server is named, and `torv-server` runs one
/// alone. Answers carry the game server's envelope: {"status": {"message", "code"}, "data"}.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torv {

class LocalServer {
public:
    /// A way to answer badly, to try the game against a server that misbehaves.
    enum class Fault {
        None,
        Status500,  // an HTTP error with the envelope's failure code
        Garbage,    // a success status with a body that is no JSON
        Truncated,  // a success status with JSON cut short
        Closed,     // the connection closed half-way through the answer
        Hang,       // no answer for longer than the game waits
        Slow,       // the right answer, but only after a few seconds, as over a poor network
    };
    /// The name of a fault as scripts write it ("500", "garbage", "truncated", "closed", "hang",
    /// "slow", "none").
    static std::optional<Fault> ParseFault(std::string_view name);
    /// Seconds a hanging answer keeps the request waiting.
    static constexpr int kHangSeconds = 12;
    /// Seconds a slow answer takes: well within the game's wait, far longer than a frame.
    static constexpr int kSlowSeconds = 3;

    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// Listens on 127.0.0.1 at `port` (0: any free port). False with the reason in `error`.
    bool Start(const std::filesystem::path& dataDir, int port, std::string& error);
    void Stop();
    bool IsRunning() const;

    int GetPort() const { return _port; }
    /// "http://127.0.0.1:PORT".
    std::string GetUrl() const;

    /// The calendar of timed events; read at the next `Start`. Missing: the built-in one.
    void SetScheduleFile(std::filesystem::path file) { _scheduleFile = std::move(file); }
    /// Seconds since 1970 that the server takes for now; a test may fix it. Zero: the real clock.
    void SetClockForTests(std::int64_t now);

    /// From now on, requests to `endpoint` ("/v1/email", "/_/ping", ...) are answered so; an
    /// endpoint ending in "/" names every path below it ("/" every request).
    void SetFault(std::string endpoint, Fault fault);
    /// The latest requests, oldest first, as "METHOD /path" (at most `kKeptRequests`).
    std::vector<std::string> GetRecentRequests() const;
    static constexpr std::size_t kKeptRequests = 256;
    /// Signs the named account in from another device, as a second phone would: the game's own
    /// session for it answers code 3000 from then on. False when no account has that name.
    bool SignInElsewhere(const std::string& login);

    /// With no server named (`serverUrl` empty), starts this one on a free port and names it.
    bool StartUnlessNamed(std::string& serverUrl, const std::filesystem::path& dataDir, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _port = 0;
    std::filesystem::path _scheduleFile;
};

}  // namespace torv
