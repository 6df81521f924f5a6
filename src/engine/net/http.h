#pragma once
/// HTTP requests that run beside the game and answer on a later frame, on the main thread.
/// Each client keeps its own cookie jar; certificates are checked; only http and https are spoken.
///
///   _request = client.Send(HttpRequest::Get(url), GetLifeline(), [this](const HttpResponse& r) { ... });
///
/// A request whose owner is gone is dropped: the transfer stops and the callback never runs.
/// An answer longer than its request's bound ends the request as a network error, however it
/// comes: by its announced length, by the bytes on the wire or by what they decompress to.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

namespace torv {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// One part of a multipart form: a plain value, or a file with a name and a type.
struct HttpFormPart {
    std::string name;
    std::string data;
    std::string fileName;     // empty for a plain value
    std::string contentType;  // empty for the default
};

struct HttpRequest {
    static constexpr double kDefaultTimeout = 10;
    /// Room for any JSON answer of a server; a download names a bound of its own.
    static constexpr std::size_t kDefaultMostBodyBytes = std::size_t{4} << 20;

    std::string method = "GET";
    std::string url;
    /// Sent in order; a later header of the same name replaces an earlier one.
    HttpHeaders headers;
    std::string body;
    /// When not empty, the body is this multipart form instead.
    std::vector<HttpFormPart> form;
    double timeoutSeconds = kDefaultTimeout;
    /// The most bytes of the answer's body, before and after decompression.
    std::size_t mostBodyBytes = kDefaultMostBodyBytes;

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
    /// Sets or replaces a header (names compare without case).
    HttpRequest& Header(std::string_view name, std::string value);
};

struct HttpResponse {
    enum class Outcome {
        Success,       // an answer with a status below 400
        HttpError,     // an answer with an error status
        NetworkError,  // no answer: refused, unresolved, timed out, bad certificate, too long
        Aborted,
    };
    Outcome outcome = Outcome::NetworkError;
    long status = 0;  // 0 without an answer
    std::string body;
    HttpHeaders headers;  // as received, names in lower case
    std::string error;    // why there was no answer

    bool IsSuccess() const { return outcome == Outcome::Success; }
    /// The first header of that name (any case), or empty.
    std::string_view GetHeader(std::string_view name) const;
};

/// A request on its way. Copies refer to the same request.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    bool IsValid() const { return static_cast<bool>(_state); }
    /// True once the callback ran, or would have run for an owner that is gone.
    bool IsDone() const;
    /// Stops the transfer; the callback still runs, with `Aborted`, on a later frame.
    void Abort();
    /// Received bytes over expected ones, 0..1 (0 while unknown).
    float GetProgress() const;

    struct State;  // the transfer, kept out of this header

private:
    friend class HttpClient;
    explicit HttpRequestHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The game's client, whose cookies keep the player signed in.
    static HttpClient& Default();

    HttpRequestHandle Send(HttpRequest request, const std::shared_ptr<Lifeline>& owner, Callback done);
    /// Forgets every cookie of this client.
    void ClearCookies();
    int CountRunning() const;

    /// Moves the transfers on and answers the finished ones that were sent on an earlier frame.
    void Update();
    /// Updates every client; the application calls it once a frame.
    static void UpdateAll();
    /// On the virtual clock each update waits until every request in flight has ended, so that an
    /// answer comes on the frame after its request however fast the network is, and runs replay.
    static void SetWaitForAnswers(bool wait);

    struct Impl;  // curl's handles, kept out of this header

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace torv
