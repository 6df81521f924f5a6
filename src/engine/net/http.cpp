/*
 * Runs HTTP transfers on curl's multi interface: bytes move while an update is inside `Collect`,
 * on the thread that called it. `Send` turns a request into a shared state with a curl handle and
 * puts it in `running`; curl's callbacks fill the response in that state; `Collect` moves ended
 * transfers to `finished`, and `Deliver` runs their callbacks once the frame count has passed the
 * frame of sending. Refused and aborted requests also go through `finished`, so their callbacks
 * never run inside `Send` or `Abort`. Nothing here locks a client's lists, so a client, its
 * handles and its updates belong on one thread.
 */
#include "engine/net/http.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <exception>
#include <mutex>

#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"

namespace torv {

namespace {

constexpr long kMostRedirects = 5;
// The first status that counts as an error: 399 is still a success, 400 is an `HttpError`.
constexpr long kErrorStatus = 400;
// Set for the first address and for redirects alike, so an answer cannot send curl on to a file or
// another protocol.
constexpr const char* kProtocols = "http,https";
// The longest single wait for network activity; curl returns sooner when a socket has something to
// do.
constexpr int kPollMilliseconds = 50;

// Shared by all clients; read in each `Collect`.
bool waitForAnswers = false;

// The size test comes first because `std::equal` reads as many characters of `b` as `a` has. The
// casts matter: `tolower` is undefined for a negative `char`.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Must run before any other curl call, which is why the client's constructor starts with it; later
// clients find it done.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.body = std::move(body);
    r.Header("Content-Type", std::move(contentType));
    return r;
}

// Replaces the value of the first match and keeps that entry's place and spelling of the name, so
// headers set only through here hold no duplicates.
HttpRequest& HttpRequest::Header(std::string_view name, std::string value) {
    for (auto& [n, v] : headers)
        if (SameName(n, name)) {
            v = std::move(value);
            return *this;
        }
    headers.emplace_back(std::string(name), std::move(value));
    return *this;
}

// The view points into this response and dies with it. A missing header and one with an empty
// value look the same.
std::string_view HttpResponse::GetHeader(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (SameName(n, name)) return v;
    return {};
}

// Everything one request needs until its answer. curl holds raw pointers to this object, its error
// buffer and the request's body, so it must stay at one address and outlive the transfer; the
// shared pointer in `running` sees to that.
struct HttpRequestHandle::State {
    HttpClient::Impl* client = nullptr;  // cleared when the client goes first
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    HttpRequest request;
    HttpResponse response;
    HttpClient::Callback done;
    std::shared_ptr<Lifeline> owner;
    std::int64_t sentFrame = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    double received = 0, expected = 0;
    bool answered = false;  // the callback ran or was dropped
    /// Why the answer was cut off on our side (too long, no memory left), a text that lives for
    /// ever; null while it comes.
    const char* refusal = nullptr;

    // A body of exactly the bound still passes.
    bool Exceeds(std::uint64_t bytes) const { return bytes > request.mostBodyBytes; }

    ~State() { Release(); }
    // Can run twice, as each pointer is nulled when freed. The easy handle goes first because it
    // still refers to the header list and the form. A handle that was added to the multi handle
    // must be removed from it before this.
    void Release() {
        if (easy) curl_easy_cleanup(std::exchange(easy, nullptr));
        if (headerList) curl_slist_free_all(std::exchange(headerList, nullptr));
        if (mime) curl_mime_free(std::exchange(mime, nullptr));
    }
};

// A request sits in `running` while curl has its handle and in `finished` from its end to its
// callback, never in both.
struct HttpClient::Impl {
    using State = HttpRequestHandle::State;

    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    std::vector<std::shared_ptr<State>> running;
    std::vector<std::shared_ptr<State>> finished;  // waiting for their callback

    // Live clients, for `UpdateAll`. The constructor of a client touches this list, so it is
    // complete before a static client is and is destroyed after it.
    static std::vector<Impl*>& All() {
        static std::vector<Impl*> all;
        return all;
    }

    void Finish(const std::shared_ptr<State>& state) {
        if (state->easy) curl_multi_remove_handle(multi, state->easy);
        state->Release();
        std::erase(running, state);
        finished.push_back(state);
    }

    // Does nothing for a request that has already ended or was refused, so a late abort leaves its
    // result alone. The reset drops whatever part of the answer had come.
    void Abort(const std::shared_ptr<State>& state) {
        if (std::find(running.begin(), running.end(), state) == running.end()) return;
        state->response = HttpResponse{};
        state->response.outcome = HttpResponse::Outcome::Aborted;
        state->response.error = "aborted";
        Finish(state);
    }

    // Moves transfers on, sorts out the ended ones, then drops those without an owner. An ended
    // transfer is already out of `running` by then, so `Deliver` has to check the owner again.
    void Collect() {
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        // Every transfer has a time-out, so this wait ends.
        while (waitForAnswers && stillRunning > 0) {
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
            curl_multi_perform(multi, &stillRunning);
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            State* raw = nullptr;
            // `Send` stored the state's raw pointer in the handle; the search through `running`
            // turns it back into the shared pointer.
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            auto it = std::find_if(running.begin(), running.end(), [&](const auto& s) { return s.get() == raw; });
            if (it == running.end()) continue;
            // A copy: `Finish` takes the request out of the list this points into.
            const auto state = *it;  // NOLINT(performance-unnecessary-copy-initialization)
            HttpResponse& response = state->response;
            if (message->data.result == CURLE_OK) {
                curl_easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &response.status);
                response.outcome =
                    response.status >= kErrorStatus ? HttpResponse::Outcome::HttpError : HttpResponse::Outcome::Success;
            } else {
                response.outcome = HttpResponse::Outcome::NetworkError;
                response.status = 0;
                response.body = std::string();  // what came of a refused answer goes now
                // Our own reason comes first, since curl would only report that a callback stopped
                // the transfer. Then the detailed text in the buffer, then curl's general one.
                response.error = state->refusal          ? state->refusal
                                 : state->errorBuffer[0] ? state->errorBuffer
                                                         : curl_easy_strerror(message->data.result);
            }
            // Comes last: removing the handle makes `message` invalid.
            Finish(state);
        }
        // Requests whose owner is gone stop now and never answer.
        for (size_t i = running.size(); i-- > 0;) {
            const auto state = running[i];
            // Walking backwards, an erase shifts only entries already visited.
            if (state->owner && state->owner->object) continue;
            curl_multi_remove_handle(multi, state->easy);
            state->Release();
            state->answered = true;
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // A request sent on frame 7 that ends in the same frame's update stays in `finished` and is
    // answered on frame 8 at the earliest.
    void Deliver() {
        const auto frame = Clock::FrameCount();
        // Due requests leave `finished` before the first callback runs, because a callback may
        // call `Send`, and a refused request is pushed onto `finished` at once.
        std::vector<std::shared_ptr<State>> due;
        for (size_t i = 0; i < finished.size();) {
            if (finished[i]->sentFrame < frame) {
                due.push_back(std::move(finished[i]));
                finished.erase(finished.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        for (const auto& state : due) {
            state->answered = true;
            // Checked right before each call, as an earlier callback in this loop may have
            // destroyed the owner.
            if (!state->owner || !state->owner->object || !state->done) continue;
            // Moved out so that what the callback captured is freed after the call, even while a
            // handle keeps the state alive.
            const auto done = std::move(state->done);
            Faults::Guard("http answer", [&] { done(state->response); });
        }
    }
};

namespace {

constexpr const char* kTooLong = "the answer is longer than this request takes";
constexpr const char* kNoMemory = "no memory is left for the answer";

// curl's callbacks stop the transfer by returning anything but what they were given, 0 here; no
// exception may leave them, as they return through curl.

bool AnnouncesMore(std::string_view length, const HttpRequestHandle::State& state) {
    std::uint64_t announced = 0;
    const auto [_, ec] = std::from_chars(length.data(), length.data() + length.size(), announced);
    // With a bound of 4194304, "5000000" is refused here. So is a number too large for 64 bits.
    // Text that is no number passes, and the bytes are counted as they come.
    return ec == std::errc::result_out_of_range || (ec == std::errc() && state.Exceeds(announced));
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) noexcept {
    auto* state = static_cast<HttpRequestHandle::State*>(user);
    const size_t n = size * count;
    // The test runs before the append, so the stored body never passes the bound: with 4194000
    // bytes held and a bound of 4194304, a piece of 1000 is refused whole.
    std::string& body = state->response.body;
    // What curl hands over is already decompressed, a few kilobytes at a time.
    if (state->Exceeds(std::uint64_t{body.size()} + n)) {
        state->refusal = kTooLong;
        return 0;
    }
    try {
        body.append(data, n);
    } catch (const std::exception&) {
        state->refusal = kNoMemory;
        return 0;
    }
    return n;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user) noexcept {
    auto* state = static_cast<HttpRequestHandle::State*>(user);
    // curl calls this once per header line, status lines and the blank last line included; the
    // latter has no colon and is skipped.
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    try {
        if (line.starts_with("HTTP/")) {
            state->response.headers.clear();  // a new answer after a redirect
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            auto value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            std::string name = Lower(line.substr(0, colon));
            // A body announced longer than the bound is never read (a HEAD answer announces one it
            // does not send).
            if (name == "content-length" && state->request.method != "HEAD" && AnnouncesMore(value, *state)) {
                state->refusal = kTooLong;
                return 0;
            }
            state->response.headers.emplace_back(std::move(name), std::string(value));
        }
    } catch (const std::exception&) {
        state->refusal = kNoMemory;
        return 0;
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) noexcept {
    auto* state = static_cast<HttpRequestHandle::State*>(user);
    // `total` is 0 while the length is unknown, which `GetProgress` reports as 0.
    state->expected = static_cast<double>(total);
    state->received = static_cast<double>(now);
    // The bytes on the wire, before decompression: a stream that decompresses to little still ends.
    if (now > 0 && state->Exceeds(static_cast<std::uint64_t>(now))) {
        state->refusal = kTooLong;
        return 1;
    }
    return 0;
}

}  // namespace

// A handle that refers to no request counts as done, so waiting on it ends.
bool HttpRequestHandle::IsDone() const {
    return !_state || _state->answered;
}

void HttpRequestHandle::Abort() {
    // `client` is null once the client is destroyed; aborting is then a no-op.
    if (_state && _state->client) _state->client->Abort(_state);
}

float HttpRequestHandle::GetProgress() const {
    if (!_state) return 0;
    if (_state->answered) return 1;
    return _state->expected > 0 ? static_cast<float>(_state->received / _state->expected) : 0;
}

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
    InitCurlOnce();
    _impl->multi = curl_multi_init();
    _impl->share = curl_share_init();
    // The cookie jar lives in the share, which each request of this client attaches to; that
    // carries cookies from one request to the next. No lock functions are set, so the share must
    // not be used from two threads.
    curl_share_setopt(_impl->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    Impl::All().push_back(_impl.get());
}

HttpClient::~HttpClient() {
    // Handles are taken off the multi handle and freed first, then the multi handle, then the
    // share, which curl will not free while a handle still uses it.
    std::erase(Impl::All(), _impl.get());
    for (const auto& state : _impl->running) {
        curl_multi_remove_handle(_impl->multi, state->easy);
        state->Release();
        state->answered = true;
        state->client = nullptr;
        // The answer will never come; what the callback holds goes now.
        state->done = nullptr;
    }
    for (const auto& state : _impl->finished) {
        state->client = nullptr;
        state->done = nullptr;
    }
    curl_multi_cleanup(_impl->multi);
    curl_share_cleanup(_impl->share);
}

HttpClient& HttpClient::Default() {
    static HttpClient client;
    return client;
}

HttpRequestHandle HttpClient::Send(HttpRequest request, const std::shared_ptr<Lifeline>& owner, Callback done) {
    auto state = std::make_shared<HttpRequestHandle::State>();
    state->client = _impl.get();
    state->owner = owner ? owner : Object::Forever();
    state->done = std::move(done);
    state->sentFrame = Clock::FrameCount();
    state->request = std::move(request);
    // The request already sits in the state, so pointers into `r` stay good for the whole
    // transfer.
    const HttpRequest& r = state->request;

    // Queues a failed answer without making a curl handle. `Deliver` reports it on a later frame,
    // like any other.
    auto refuse = [&](std::string why) {
        state->response.outcome = HttpResponse::Outcome::NetworkError;
        state->response.error = std::move(why);
        _impl->finished.push_back(state);
        return HttpRequestHandle(state);
    };
    // A line break in the method or a header would smuggle in headers of its own.
    if (HasLineBreak(r.method) || HasLineBreak(r.url)) return refuse("a line break in the method or address");
    for (const auto& [name, value] : r.headers)
        if (HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
            return refuse(fmt::format("the header \"{}\" is malformed", name));

    CURL* easy = state->easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_PRIVATE, state.get());
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // At least 1 ms, because curl takes 0 as no time-out and the waiting loop in `Collect` relies
    // on one; 2.5 seconds become 2500.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.001, r.timeoutSeconds) * 1000));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_SHARE, _impl->share);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // cookies on, kept in memory
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, state.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, state.get());

    // The last header of a name wins; an empty value is sent as an empty header, not removed.
    for (size_t i = 0; i < r.headers.size(); ++i) {
        const auto& [name, value] = r.headers[i];
        // Matters when `headers` was filled directly: of "Accept: a" and "accept: b" only the
        // second is sent.
        const bool replaced = std::any_of(r.headers.begin() + static_cast<std::ptrdiff_t>(i) + 1, r.headers.end(),
                                          [&](const auto& later) { return SameName(later.first, name); });
        if (replaced) continue;
        std::string line = name;
        line += value.empty() ? ";" : ": ";
        line += value;
        state->headerList = curl_slist_append(state->headerList, line.c_str());
    }
    if (state->headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state->headerList);

    // A form wins over `body`. In this branch and the last, curl prepares a POST and
    // `CURLOPT_CUSTOMREQUEST` changes just the method's name.
    if (!r.form.empty()) {
        state->mime = curl_mime_init(easy);
        for (const auto& part : r.form) {
            curl_mimepart* p = curl_mime_addpart(state->mime);
            curl_mime_name(p, part.name.c_str());
            curl_mime_data(p, part.data.data(), part.data.size());
            if (!part.fileName.empty()) curl_mime_filename(p, part.fileName.c_str());
            if (!part.contentType.empty()) curl_mime_type(p, part.contentType.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, state->mime);
        if (r.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    } else if (r.method == "GET" && r.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // curl keeps this pointer and does not copy the body. The size is given apart, so zero
        // bytes in the body are sent too. A GET with a body also ends up here.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        if (r.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }

    // Only registers the transfer; it starts with the next `Collect`.
    curl_multi_add_handle(_impl->multi, easy);
    _impl->running.push_back(state);
    return HttpRequestHandle(state);
}

void HttpClient::ClearCookies() {
    // A short-lived handle that never sends anything: attached to the share, it can empty the jar
    // that the other requests use.
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_SHARE, _impl->share);
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
    curl_easy_cleanup(easy);
}

int HttpClient::CountRunning() const {
    return static_cast<int>(_impl->running.size());
}

void HttpClient::Update() {
    _impl->Collect();
    _impl->Deliver();
}

void HttpClient::SetWaitForAnswers(bool wait) {
    waitForAnswers = wait;
}

void HttpClient::UpdateAll() {
    // By index, without a copy, so that a frame allocates nothing; a client made by a callback
    // starts with the next frame's update.
    auto& all = Impl::All();
    // `count` leaves out clients made during the loop; the second test stops in time when a
    // callback destroyed one and the list shrank.
    for (size_t i = 0, count = all.size(); i < count && i < all.size(); ++i) {
        all[i]->Collect();
        all[i]->Deliver();
    }
}

}  // namespace torv
