/*
 * An HTTP server on the loopback address that answers the game's online endpoints: sign-in, sync,
 * save upload and download, events, mails and the A/B record. Start loads the accounts and the
 * schedule, opens the port and registers the handlers; from then on civetweb's worker threads call
 * Route, which notes the request, applies any fault set for its path and then runs the endpoint.
 * Endpoints take the time from Now, so a fixed clock governs both the data and the Date header.
 * State that changes while requests run sits behind a mutex or in an atomic here. Stop has to
 * finish before Impl goes away, since the handlers hold a plain pointer to it.
 */
#include "local_server.h"

#include <arpa/inet.h>
#include <civetweb.h>
#include <fmt/format.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server_accounts.h"
#include "server_schedule.h"

namespace torv {

using server::Json;

namespace {

// A string, because civetweb takes its options as text. A request held by a Slow or Hang fault
// occupies one of these threads for the whole wait.
constexpr const char* kThreads = "4";
constexpr std::string_view kJson = "application/json;charset=UTF-8";
constexpr const char* kCookie = "torv_session";
/// The largest body a request may carry: a JSON message, and a zipped save.
constexpr std::size_t kMostJsonBytes = 64 * 1024;
constexpr std::size_t kMostUploadBytes = 32 * 1024 * 1024;

/// Status codes of the envelope.
constexpr int kOk = 0;
constexpr int kSignInNeeded = 1001;
// Shared by refusals with the HTTP statuses 400, 401, 403, 404, 405 and 413, so the HTTP status is
// what tells them apart.
constexpr int kBadRequest = 1002;
constexpr int kSignedInElsewhere = 3000;

/// civetweb's library start is counted; one for every server that runs.
std::once_flag libraryStarted;

/// The present time as an HTTP "date" header gives it: "Tue, 29 Dec 2026 07:30:00 GMT".
std::string HttpDate(std::int64_t now) {
    const auto t = static_cast<std::time_t>(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // Header names of days and months must be English whatever the locale is; strftime would
    // follow the locale.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // tm_year counts from 1900, so 126 is printed as 2026.
    return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", kDays[utc.tm_wday], utc.tm_mday, kMonths[utc.tm_mon],
                       utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

}  // namespace

// The state the request threads share. Accounts, schedule and base are set by Start before a
// handler is registered, while faults, the request list and the clock may change as requests run.
struct LocalServer::Impl {
    mg_context* context = nullptr;
    std::filesystem::path dataDir;
    std::unique_ptr<server::ServerAccounts> accounts;
    server::ServerSchedule schedule;
    // 0 stands for the real clock, so the time 0 itself cannot be fixed.
    std::atomic<std::int64_t> fixedNow{0};
    // The server's own address, put in front of the upload and download paths that SignUpload
    // hands out.
    std::string base;
    mutable std::mutex faultsMutex;
    std::map<std::string, Fault, std::less<>> faults;
    mutable std::mutex requestsMutex;
    mutable std::deque<std::string> requests;

    // Keeps method and path without the query. The oldest entry drops out once there are more than
    // kKeptRequests.
    void Note(mg_connection* c) const {
        const mg_request_info* info = mg_get_request_info(c);
        if (!info) return;
        const std::lock_guard lock(requestsMutex);
        requests.push_back(fmt::format("{} {}", info->request_method ? info->request_method : "",
                                       info->local_uri ? info->local_uri : ""));
        if (requests.size() > kKeptRequests) requests.pop_front();
    }

    // An entry matches its exact path, or all paths under it when it ends in '/':
    // "/storage/files/" covers "/storage/files/ab", but "/v1/sync" does not cover "/v1/sync2". If
    // several match, the first in name order wins, so "/storage/" comes before "/storage/files/".
    Fault FaultOf(std::string_view uri) const {
        const std::lock_guard lock(faultsMutex);
        for (const auto& [endpoint, fault] : faults)
            if (uri == endpoint || (uri.starts_with(endpoint) && endpoint.ends_with('/'))) return fault;
        return Fault::None;
    }

    /// Answers badly as the fault says; false when the endpoint answers (a slow one, later).
    bool Misbehave(mg_connection* c) const {
        const mg_request_info* info = mg_get_request_info(c);
        switch (FaultOf(info && info->local_uri ? info->local_uri : "")) {
            case Fault::None:
                return false;
            case Fault::Slow:
                std::this_thread::sleep_for(std::chrono::seconds(kSlowSeconds));
                return false;
            case Fault::Status500:
                Answer(c, 500, R"({"status":{"message":"server fault","code":5000},"data":null})");
                return true;
            case Fault::Garbage:
                Answer(c, 200, "<html>no json here</html>");
                return true;
            // The JSON breaks off inside a string, but Content-Length fits the cut body: the
            // transfer succeeds and the parser is what fails.
            case Fault::Truncated:
                Answer(c, 200, R"({"status":{"message":"","code":0},"data":{"user":{"user_id":"5f)");
                return true;
            // The header promises 400 bytes and 10 follow, so the client sees the connection end
            // in the middle of the body.
            case Fault::Closed:
                mg_printf(c,
                          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n"
                          "Connection: close\r\n\r\n{\"status\":");
                return true;
            // Returns true without having written anything, so the endpoint does not run either.
            case Fault::Hang:
                std::this_thread::sleep_for(std::chrono::seconds(kHangSeconds));
                return true;
        }
        return false;
    }

    std::int64_t Now() const {
        const std::int64_t fixed = fixedNow.load();
        return fixed != 0 ? fixed : static_cast<std::int64_t>(std::time(nullptr));
    }

    // ---- answers ----

    void Answer(mg_connection* c, int status, std::string_view body, std::string_view extraHeaders = {}) const {
        // The date follows Now, so a client that reads the time from this header sees the fixed
        // clock as well.
        const std::string date = HttpDate(Now());
        // The views need not end in a null, so their lengths are passed along. Each extra header
        // must bring its own "\r\n", because "Connection:" follows directly after it.
        mg_printf(c,
                  "HTTP/1.1 %d %s\r\nDate: %s\r\nContent-Type: %.*s\r\nContent-Length: %zu\r\n%.*sConnection: "
                  "close\r\n\r\n",
                  status, status < 400 ? "OK" : "Error", date.c_str(), static_cast<int>(kJson.size()), kJson.data(),
                  body.size(), static_cast<int>(extraHeaders.size()), extraHeaders.data());
        mg_write(c, body.data(), body.size());
    }
    // Returns the HTTP status so that an endpoint can pass it straight to civetweb, where a value
    // other than 0 means the request was handled. A refusal looks like
    // {"status":{"message":"refused","code":1001},"data":null}.
    int Envelope(mg_connection* c, int status, int code, const Json& data, std::string_view extraHeaders = {}) const {
        const Json body = {{"status", {{"message", code == kOk ? "ok" : "refused"}, {"code", code}}}, {"data", data}};
        Answer(c, status, body.dump(), extraHeaders);
        return status;
    }
    int Refuse(mg_connection* c, int status, int code) const { return Envelope(c, status, code, nullptr); }

    // ---- requests ----

    static std::string Method(mg_connection* c) { return mg_get_request_info(c)->request_method; }
    // A missing header and an empty one both come back as "", so callers need just one test.
    static std::string Header(mg_connection* c, const char* name) {
        const char* value = mg_get_header(c, name);
        return value ? value : "";
    }
    /// The body, or nothing when it is longer than `most`.
    static std::optional<std::string> Body(mg_connection* c, std::size_t most) {
        const long long declared = mg_get_request_info(c)->content_length;
        // Refuses by the declared length before reading anything. A body without a declared length
        // has -1 here, passes, and is held to the limit by the check in the loop.
        if (declared > static_cast<long long>(most)) return std::nullopt;
        std::string body;
        char buffer[8192];
        // mg_read gives 0 at the end and a negative number on failure; both end the loop with what
        // has arrived so far.
        for (int n; (n = mg_read(c, buffer, sizeof buffer)) > 0;) {
            body.append(buffer, static_cast<std::size_t>(n));
            if (body.size() > most) return std::nullopt;
        }
        return body;
    }
    // Empty when there is no such cookie, and also when its value does not fit the buffer with its
    // closing null, that is, beyond 127 characters.
    static std::string SessionOf(mg_connection* c) {
        const char* cookies = mg_get_header(c, "Cookie");
        if (!cookies) return {};
        char value[128];
        return mg_get_cookie(cookies, kCookie, value, sizeof value) > 0 ? value : "";
    }
    // Ends in "\r\n", as Answer requires of extra headers.
    static std::string SetCookie(const std::string& session) {
        return fmt::format("Set-Cookie: {}={}; Path=/; HttpOnly\r\n", kCookie, session);
    }

    /// The signed-in user of a request, or the refusal already answered.
    std::optional<std::string> User(mg_connection* c, int& answered) const {
        // `answered` is set when no user is returned. The response has then been written, so the
        // caller must return that status and write nothing more.
        std::string userId;
        switch (accounts->Check(SessionOf(c), userId)) {
            case server::SessionState::Active:
                return userId;
            case server::SessionState::SignedInElsewhere:
                answered = Refuse(c, 401, kSignedInElsewhere);
                break;
            case server::SessionState::None:
                answered = Refuse(c, 401, kSignInNeeded);
                break;
        }
        return std::nullopt;
    }

    Json SyncAnswer(const Json& summary, mg_connection* c) const {
        if (summary.is_null()) return nullptr;
        // Works on a copy, so the stored summary does not gain the "version_range" added below.
        Json answer = summary;
        const std::string version = Header(c, "app-version");
        // The client's own version is the upper bound: "1.4.2" gives ["1.0.0", "1.4.2"]. Without
        // the header the upper bound is "0.0.0".
        answer["version_range"] = Json::array({"1.0.0", version.empty() ? "0.0.0" : version});
        return answer;
    }
    Json SignInAnswer(const server::ServerAccounts::SignIn& in, mg_connection* c) const {
        return {{"user", {{"user_id", in.userId}}}, {"user_data", SyncAnswer(in.summary, c)}, {"is_new", in.isNew}};
    }
    // Events and battle pass seasons share this shape and differ in the key of the list id,
    // "event_id" or "config_id", which the caller names.
    static Json EventJson(const server::ScheduledEvent& e, const char* idKey) {
        return {{"id", e.id},
                {idKey, e.listId},
                {"start_time", server::FormatTime(e.start)},
                {"end_time", server::FormatTime(e.end)},
                {"min_version", e.minVersion}};
    }

    // ---- endpoints ----

    int Ping(mg_connection* c) const { return Envelope(c, 200, kOk, {{"timestamp", Now()}}); }

    // No event at this time is a normal answer, code 0 with null data, not a refusal.
    int Event(mg_connection* c) const {
        const auto event = schedule.EventAt(Now());
        return Envelope(c, 200, kOk, event ? EventJson(*event, "event_id") : Json(nullptr));
    }
    int BattlePass(mg_connection* c) const {
        return Envelope(c, 200, kOk, EventJson(schedule.SeasonAt(Now()), "config_id"));
    }
    int Announcement(mg_connection* c) const {
        // An announcement is a file an operator puts into the server's folder.
        std::ifstream in(accounts->Folder() / "announcement.json");
        // The false makes the parser return a discarded value instead of throwing. A missing file,
        // broken JSON and JSON that is not an object all end as null data. The file is read at
        // each request, so a changed announcement shows without a restart.
        Json data = in ? Json::parse(in, nullptr, false) : Json(nullptr);
        if (data.is_discarded() || !data.is_object()) data = nullptr;
        return Envelope(c, 200, kOk, data);
    }
    int SignInDevice(mg_connection* c) const {
        if (Method(c) != "POST") return Refuse(c, 405, kBadRequest);
        // The body is read just to hold it to the limit; its content is not used, as the device id
        // comes from a header.
        if (!Body(c, kMostJsonBytes)) return Refuse(c, 413, kBadRequest);
        const std::string buid = Header(c, "buid");
        if (buid.empty() || buid.size() > 128) return Refuse(c, 400, kBadRequest);
        const auto in = accounts->SignInDevice(buid, Now());
        return Envelope(c, 200, kOk, SignInAnswer(in, c), SetCookie(in.session));
    }
    int SignIn(mg_connection* c) const {
        if (Method(c) != "POST") return Refuse(c, 405, kBadRequest);
        const auto body = Body(c, kMostJsonBytes);
        if (!body) return Refuse(c, 413, kBadRequest);
        const Json request = Json::parse(*body, nullptr, false);
        // Text that did not parse is no object either, so this one test covers both cases. The
        // order matters: the key may be looked up only once the value is known to be an object.
        if (!request.is_object() || !request.contains("id_token") || !request["id_token"].is_string())
            return Refuse(c, 400, kBadRequest);
        // The desktop's sign-in stand-in issues "test-account:<name>" for its test accounts.
        const std::string token = request["id_token"];
        constexpr std::string_view kPrefix = "test-account:";
        // The prefix has 13 characters, which leaves 1 to 115 for the name. "test-account:a" signs
        // in the login "a"; the bare prefix is refused.
        if (!token.starts_with(kPrefix) || token.size() == kPrefix.size() || token.size() > 128)
            return Refuse(c, 401, kBadRequest);
        // The session the request came with goes along, as an empty string when it sent none.
        const auto in = accounts->SignInLogin(token.substr(kPrefix.size()), SessionOf(c), Now());
        return Envelope(c, 200, kOk, SignInAnswer(in, c), SetCookie(in.session));
    }
    // A POST stores the summary first; any other method just reads. Both are answered with the
    // summary as the accounts hold it afterwards.
    int Sync(mg_connection* c) const {
        int answered = 0;
        const auto user = User(c, answered);
        if (!user) return answered;
        if (Method(c) == "POST") {
            const auto body = Body(c, kMostJsonBytes);
            if (!body) return Refuse(c, 413, kBadRequest);
            Json summary = Json::parse(*body, nullptr, false);
            if (!summary.is_object()) return Refuse(c, 400, kBadRequest);
            accounts->SetSummary(*user, std::move(summary));
        }
        return Envelope(c, 200, kOk, SyncAnswer(accounts->Summary(*user), c));
    }
    // First step of storing a save: it registers the announced md5 and hands out a ticket, the
    // address to post the file to and the address to fetch it from later. Upload takes the ticket
    // and Download serves the file id.
    int SignUpload(mg_connection* c) const {
        int answered = 0;
        const auto user = User(c, answered);
        if (!user) return answered;
        const auto body = Body(c, kMostJsonBytes);
        if (!body) return Refuse(c, 413, kBadRequest);
        const Json request = Json::parse(*body, nullptr, false);
        if (!request.is_object() || !request.contains("md5") || !request["md5"].is_string())
            return Refuse(c, 400, kBadRequest);
        std::string fileId;
        const std::string ticket = accounts->NewUpload(*user, request["md5"], fileId);
        return Envelope(c, 200, kOk,
                        {{"url", base + "/storage/upload"},
                         {"fields", {{"ticket", ticket}}},
                         {"cdn_url", base + "/storage/files/" + fileId}});
    }
    // Second step: the form must carry the ticket from SignUpload and the file under the names
    // "ticket" and "file". The ticket says which upload this is, so no user is looked up here.
    // CompleteUpload decides whether the file is accepted; on failure the client gets 403 without
    // the reason in `error`.
    int Upload(mg_connection* c) const {
        if (Method(c) != "POST") return Refuse(c, 405, kBadRequest);
        const auto body = Body(c, kMostUploadBytes);
        if (!body) return Refuse(c, 413, kBadRequest);
        const auto parts = ParseForm(Header(c, "Content-Type"), *body);
        const auto ticket = parts.find("ticket");
        const auto file = parts.find("file");
        if (ticket == parts.end() || file == parts.end()) return Refuse(c, 400, kBadRequest);
        std::string error;
        if (!accounts->CompleteUpload(ticket->second, file->second, error)) return Refuse(c, 403, kBadRequest);
        return Envelope(c, 200, kOk, nullptr);
    }
    int Download(mg_connection* c) const {
        int answered = 0;
        const auto user = User(c, answered);
        if (!user) return answered;
        const std::string uri = mg_get_request_info(c)->local_uri;
        constexpr std::string_view kPrefix = "/storage/files/";
        // The rest of the path is the file id: "/storage/files/ab12" gives "ab12". The min keeps
        // substr from throwing if the path is shorter than the prefix.
        const auto path = accounts->FileOf(*user, uri.substr(std::min(uri.size(), kPrefix.size())));
        if (!path) return Refuse(c, 404, kBadRequest);
        // Opened before any header goes out, so that a file that cannot be read is still answered
        // with 404.
        std::ifstream in(*path, std::ios::binary);
        if (!in) return Refuse(c, 404, kBadRequest);
        // Read whole, because the header needs the length before the first byte is sent.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string date = HttpDate(Now());
        mg_printf(c,
                  "HTTP/1.1 200 OK\r\nDate: %s\r\nContent-Type: application/zip\r\nContent-Length: %zu\r\n"
                  "Connection: close\r\n\r\n",
                  date.c_str(), bytes.size());
        mg_write(c, bytes.data(), bytes.size());
        return 200;
    }
    /// The A/B service: the schedule's record when it is newer than the one the client holds.
    int ABTestConfig(mg_connection* c) const {
        // Stays 0 when the query has no versionCode or one that is not a number, so such a client
        // gets any record with a version above 0.
        std::int64_t held = 0;
        if (const char* query = mg_get_request_info(c)->query_string) {
            char value[32];
            if (mg_get_var(query, std::strlen(query), "versionCode", value, sizeof value) > 0)
                std::from_chars(value, value + std::strlen(value), held);
        }
        Json record =
            schedule.abTestConfig.empty() ? Json(nullptr) : Json::parse(schedule.abTestConfig, nullptr, false);
        // With record version 5, a client that holds 4 gets the record and one that holds 5 gets
        // null. A record without a versionCode counts as 0.
        if (!record.is_object() || record.value("versionCode", 0) <= held) record = nullptr;
        return Envelope(c, 200, kOk, record);
    }
    int Mails(mg_connection* c) const {
        int answered = 0;
        const auto user = User(c, answered);
        if (!user) return answered;
        // Without a readable "last_active_time" the cursor stays 0.
        std::int64_t cursor = 0;
        if (const char* query = mg_get_request_info(c)->query_string) {
            char value[32];
            if (mg_get_var(query, std::strlen(query), "last_active_time", value, sizeof value) > 0)
                std::from_chars(value, value + std::strlen(value), cursor);
        }
        // Starts as an empty array, so a user without new mail gets [] and not null.
        Json mails = Json::array();
        for (const auto& mail : accounts->MailsAfter(*user, cursor)) mails.push_back(server::ToJson(mail));
        return Envelope(c, 200, kOk, mails);
    }

    // Turns an endpoint method into the plain function civetweb calls; `data` is the Impl pointer
    // given at registration. Each endpoint gets its own instance of this function.
    template <int (Impl::*Endpoint)(mg_connection*) const>
    static int Route(mg_connection* c, void* data) {
        const auto* impl = static_cast<const Impl*>(data);
        // Noted ahead of the fault, so requests that were answered badly also appear in the list.
        impl->Note(c);
        // 1 tells civetweb that the request is dealt with, even when nothing was written.
        if (impl->Misbehave(c)) return 1;
        return (impl->*Endpoint)(c);
    }

    /// The text fields and files of a multipart form, by name.
    static std::map<std::string, std::string> ParseForm(const std::string& contentType, const std::string& body) {
        std::map<std::string, std::string> parts;
        const auto at = contentType.find("boundary=");
        if (at == std::string::npos) return parts;
        // "boundary=" has 9 characters. A header ending in boundary="x1" gives x1 once the quotes
        // are off, and the parts are then split at "--x1".
        std::string boundary = contentType.substr(at + 9);
        if (const auto semicolon = boundary.find(';'); semicolon != std::string::npos) boundary.resize(semicolon);
        if (boundary.size() >= 2 && boundary.front() == '"') boundary = boundary.substr(1, boundary.size() - 2);
        const std::string delimiter = "--" + boundary;
        std::size_t pos = body.find(delimiter);
        while (pos != std::string::npos) {
            pos += delimiter.size();
            // Two more dashes after the delimiter mark the end of the form.
            if (body.compare(pos, 2, "--") == 0) break;
            const auto headersEnd = body.find("\r\n\r\n", pos);
            if (headersEnd == std::string::npos) break;
            const std::string headers = body.substr(pos, headersEnd - pos);
            // The line break before the next delimiter belongs to the delimiter, so searching for
            // both together keeps it out of the content. A part with no delimiter after it is
            // dropped.
            const auto next = body.find("\r\n" + delimiter, headersEnd + 4);
            if (next == std::string::npos) break;
            const auto nameAt = headers.find("name=\"");
            // A part without a name is passed over. If a name occurs twice, the later part
            // replaces the earlier one.
            if (nameAt != std::string::npos) {
                const auto nameEnd = headers.find('"', nameAt + 6);
                if (nameEnd != std::string::npos)
                    parts[headers.substr(nameAt + 6, nameEnd - nameAt - 6)] =
                        body.substr(headersEnd + 4, next - headersEnd - 4);
            }
            // Steps over the "\r\n" so that `pos` is on the delimiter again, as the top of the
            // loop expects.
            pos = next + 2;
        }
        return parts;
    }
};

LocalServer::LocalServer() : _impl(std::make_unique<Impl>()) {}

LocalServer::~LocalServer() {
    Stop();
}

// "none" is a valid name and gives Fault::None, which is not the same as the empty result for an
// unknown name.
std::optional<LocalServer::Fault> LocalServer::ParseFault(std::string_view name) {
    static constexpr std::pair<std::string_view, Fault> kNames[] = {
        {"none", Fault::None},       {"500", Fault::Status500},
        {"garbage", Fault::Garbage}, {"truncated", Fault::Truncated},
        {"closed", Fault::Closed},   {"hang", Fault::Hang},
        {"slow", Fault::Slow}};
    for (const auto& [text, fault] : kNames)
        if (text == name) return fault;
    return std::nullopt;
}

// Setting None removes the entry, so the map holds active faults alone. A change applies to
// requests that look up their fault after it.
void LocalServer::SetFault(std::string endpoint, Fault fault) {
    const std::lock_guard lock(_impl->faultsMutex);
    if (fault == Fault::None)
        _impl->faults.erase(endpoint);
    else
        _impl->faults[std::move(endpoint)] = fault;
}

// Returns a copy, oldest first, so the caller can read it while requests go on.
std::vector<std::string> LocalServer::GetRecentRequests() const {
    const std::lock_guard lock(_impl->requestsMutex);
    return {_impl->requests.begin(), _impl->requests.end()};
}

// False as long as no Start has created the accounts.
bool LocalServer::SignInElsewhere(const std::string& login) {
    return _impl->accounts && _impl->accounts->SignInElsewhere(login);
}

void LocalServer::SetClockForTests(std::int64_t now) {
    _impl->fixedNow.store(now);
}

// Port 0 lets the system pick a free port, which is read back below. On failure `error` says why
// and no server is left running.
bool LocalServer::Start(const std::filesystem::path& dataDir, int port, std::string& error) {
    // An earlier run must be over before the accounts are replaced, because its handlers still use
    // them.
    Stop();
    _impl->dataDir = dataDir;
    _impl->accounts = std::make_unique<server::ServerAccounts>(dataDir / "server");
    if (!_impl->accounts->Load(error)) return false;
    // Clears the events of an earlier run, which would otherwise remain when no schedule file is
    // set.
    _impl->schedule = {};
    if (!_scheduleFile.empty() && !_impl->schedule.Read(_scheduleFile, error)) return false;

    std::call_once(libraryStarted, [] { mg_init_library(0); });
    const std::string listen = fmt::format("127.0.0.1:{}", port);
    // Names and values in turn, closed by a null. `listen` has to live until mg_start has
    // returned.
    const char* options[] = {"listening_ports", listen.c_str(), "num_threads", kThreads, nullptr};
    _impl->context = mg_start(nullptr, nullptr, options);
    if (!_impl->context) {
        error = fmt::format("the local server cannot listen on {}", listen);
        return false;
    }
    mg_server_port ports[1];
    if (mg_get_server_ports(_impl->context, 1, ports) < 1) {
        Stop();
        error = "the local server has no port";
        return false;
    }
    _port = ports[0].port;
    // Set before the first handler is registered, so SignUpload cannot hand out an address without
    // its host.
    _impl->base = GetUrl();
    auto* impl = _impl.get();
    // The '$' ties a pattern to the end of the path, so "/v1/signin$" does not catch
    // "/v1/signin/buid". "/storage/files/" goes without it because the file id follows.
    mg_set_request_handler(_impl->context, "/_/ping$", Impl::Route<&Impl::Ping>, impl);
    mg_set_request_handler(_impl->context, "/v1/event$", Impl::Route<&Impl::Event>, impl);
    mg_set_request_handler(_impl->context, "/v1/battlepass$", Impl::Route<&Impl::BattlePass>, impl);
    mg_set_request_handler(_impl->context, "/v1/notification$", Impl::Route<&Impl::Announcement>, impl);
    mg_set_request_handler(_impl->context, "/v1/email$", Impl::Route<&Impl::Mails>, impl);
    mg_set_request_handler(_impl->context, "/v1/sync$", Impl::Route<&Impl::Sync>, impl);
    mg_set_request_handler(_impl->context, "/v1/sign_upload$", Impl::Route<&Impl::SignUpload>, impl);
    mg_set_request_handler(_impl->context, "/v1/signin$", Impl::Route<&Impl::SignIn>, impl);
    mg_set_request_handler(_impl->context, "/v1/signin/buid$", Impl::Route<&Impl::SignInDevice>, impl);
    mg_set_request_handler(_impl->context, "/storage/upload$", Impl::Route<&Impl::Upload>, impl);
    mg_set_request_handler(_impl->context, "/storage/files/", Impl::Route<&Impl::Download>, impl);
    mg_set_request_handler(_impl->context, "/gridova/v4.9/abtest/getConfig$", Impl::Route<&Impl::ABTestConfig>, impl);
    return true;
}

namespace {

/// Connects to the server's own port and lets go at once. Its accept loop looks for a stop only
/// between waits of two seconds; a caller wakes it.
void Knock(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A failed knock is simply dropped, since Stop keeps knocking until it is through.
    if (fd < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
}

}  // namespace

void LocalServer::Stop() {
    // Takes the context out first, so IsRunning is false from here on and a second Stop finds
    // nothing to do.
    if (mg_context* context = std::exchange(_impl->context, nullptr)) {
        // Knocks until the stop is through, so that quitting the game does not wait on the loop.
        std::atomic<bool> stopped{false};
        // Copies the port but refers to `stopped`, so the thread must be joined before this block
        // ends. When Start fails before the port is known, it is 0 and no knocks are sent.
        std::thread knocker([port = _port, &stopped] {
            while (port > 0 && !stopped.load()) {
                Knock(port);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        // Returns once civetweb's threads have ended, so no handler uses Impl afterwards. A
        // request sleeping in a Slow or Hang fault holds this up.
        mg_stop(context);
        stopped = true;
        knocker.join();
    }
    _port = 0;
}

bool LocalServer::IsRunning() const {
    return _impl->context != nullptr;
}

// An address that is already given is kept and no server is started. Otherwise one starts on a
// free port and its address is written back; if that fails, `serverUrl` stays empty.
bool LocalServer::StartUnlessNamed(std::string& serverUrl, const std::filesystem::path& dataDir, std::string& error) {
    if (!serverUrl.empty()) return true;
    if (!Start(dataDir, 0, error)) return false;
    serverUrl = GetUrl();
    return true;
}

std::string LocalServer::GetUrl() const {
    return fmt::format("http://127.0.0.1:{}", _port);
}

}  // namespace torv
