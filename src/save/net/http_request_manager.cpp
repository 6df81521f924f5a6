/*
 * Builds HTTP requests, sends them through the engine's client and turns each answer into one
 * result for the caller. The public calls create a request, copy the shared common headers onto
 * it, add their own headers, body or form, and hand it to one sending step that sorts the outcome
 * and runs the caller's callback. The common headers live in one process-wide table that is filled
 * on first use and must be filled before anything is added to it. A second, canned request type
 * answers without any network.
 */
#include "save/net/http_request_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "core/input/routine_proxy.h"
#include "design_data/constants/configure.h"
#include "engine/net/http.h"
#include "engine/task/task.h"
#include "sdk/device/android_native.h"

namespace torv::save {

namespace {

// Header names match whatever their letter case, so "Content-Type" equals "content-type"; names of
// different length never match.
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// A replaced header keeps its place and the spelling it was first added with: setting "APP" over
// an existing "app" changes only the value. A new name goes to the end.
void SetOrReplace(HttpHeaderTable& table, std::string_view name, std::string value) {
    const auto it = std::ranges::find_if(table, [&](const auto& header) { return SameName(header.first, name); });
    if (it != table.end())
        it->second = std::move(value);
    else
        table.emplace_back(std::string(name), std::move(value));
}

/// A request over the engine's HTTP client; it keeps itself alive until its answer is in.
class HttpRequestImplEngine final : public HttpRequestAbstract,
                                    public std::enable_shared_from_this<HttpRequestImplEngine> {
public:
    void SetUrl(std::string url) override { _request.url = std::move(url); }
    void SetMethod(std::string method) override { _request.method = std::move(method); }
    void SetHeader(std::string_view name, std::string value) override { _request.Header(name, std::move(value)); }
    void SetHeaders(const HttpHeaderTable& headers) override {
        for (const auto& [name, value] : headers) SetHeader(name, value);
    }
    void SetTimeout(int seconds) override { _request.timeoutSeconds = seconds; }
    void SetRequestData(std::string bytes) override { _request.body = std::move(bytes); }
    void SetForm(std::vector<HttpFormPart> form) { _request.form = std::move(form); }
    void SetMostBytes(std::size_t bytes) { _request.mostBodyBytes = bytes; }

    void Send(Finish finish) override {
        // Stored before the client is called, so it is in place whenever the answer comes.
        _finish = std::move(finish);
        // The callback holds a shared pointer to the request, so a caller may drop the returned
        // pointer and still get its answer.
        _handle = HttpClient::Default().Send(_request, Object::Forever(),
                                             [self = shared_from_this()](const torv::HttpResponse& response) {
                                                 self->_response = response;
                                                 // Set before any callback runs, so a listener or
                                                 // finish that asks IsDone gets true and the progress
                                                 // watch stops at its next look.
                                                 self->_done = true;
                                                 // Status 0 means no server answer came, so a failed
                                                 // connection never reports full progress.
                                                 if (self->_progress && response.status != 0) self->_progress(1.f);
                                                 // The callback is moved out before it is called: it
                                                 // can run only once, and whatever it captured is
                                                 // released when it returns.
                                                 if (auto finish = std::exchange(self->_finish, {})) finish();
                                             });
        // Starts the watch for a listener that was set before the request had a handle.
        WatchProgress();
    }
    void Abort() override {
        // Does nothing before Send or after the answer.
        if (_handle.IsValid() && !_done) _handle.Abort();
    }
    bool IsDone() const override { return _done; }
    const std::string& GetText() const override { return _response.body; }
    const std::string& GetBytes() const override { return _response.body; }
    // An aborted request counts as a network error too, so callers of the manager see both as the
    // same result.
    bool IsNetworkError() const override {
        return _response.outcome == torv::HttpResponse::Outcome::NetworkError ||
               _response.outcome == torv::HttpResponse::Outcome::Aborted;
    }
    bool IsHttpError() const override { return _response.outcome == torv::HttpResponse::Outcome::HttpError; }
    std::string GetErrorMessage() const override { return _response.error; }
    std::int64_t GetResponseCode() const override { return _response.status; }
    /// May come before or after `Send`: the fraction is reported on every frame it changes until
    /// the answer, and 1 when an answer came.
    void SetProgressListener(std::function<void(float)> listener) override {
        _progress = std::move(listener);
        WatchProgress();
    }
    float GetProgress() const { return _handle.IsValid() ? _handle.GetProgress() : 0.f; }
    HttpHeaderTable GetResponseHeaders() const override { return _response.headers; }

private:
    void WatchProgress() {
        // The flag is exchanged last, so it is set only when a watch really starts. A listener set
        // before Send stops at the missing handle and leaves the flag false, which lets the call
        // in Send start the routine; a later listener then finds it true and no second routine
        // runs.
        if (!_progress || !_handle.IsValid() || _done || std::exchange(_watching, true)) return;
        core::RoutineProxy::Instance().StartRoutine(ReportProgress(weak_from_this()));
    }
    /// Holds the request only between frames' looks, so that a dropped request ends the watch.
    static Task<> ReportProgress(std::weak_ptr<HttpRequestImplEngine> weak) {
        float reported = 0;
        while (true) {
            {
                // The inner block ends before the wait, which releases this shared pointer; held
                // across frames, it would keep the request alive by itself.
                const auto self = weak.lock();
                if (!self || self->_done || !self->_progress) co_return;
                const float now = self->GetProgress();
                // Only changes below 1 are reported, as the answer's callback sends the final 1.
                // Looks of 0, 0.4, 0.4 and 1 call the listener once, with 0.4.
                if (now != reported && now < 1.f) self->_progress(reported = now);
            }
            co_await NextFrame{};
        }
    }

    std::function<void(float)> _progress;
    bool _watching = false;
    torv::HttpRequest _request;
    // The engine's response type; the unqualified name in this namespace is the manager's own,
    // simpler result.
    torv::HttpResponse _response;
    HttpRequestHandle _handle;
    Finish _finish;
    bool _done = false;
};

/// A canned answer after a wait of game time, for tests.
class HttpRequestImplFake final : public HttpRequestAbstract, public std::enable_shared_from_this<HttpRequestImplFake> {
public:
    HttpRequestImplFake(float duration, std::string text) : _duration(duration), _text(std::move(text)) {}

    void SetUrl(std::string url) override { _url = std::move(url); }
    void SetMethod(std::string method) override { _method = std::move(method); }
    void SetHeader(std::string_view name, std::string value) override {
        SetOrReplace(_headers, name, std::move(value));
    }
    void SetHeaders(const HttpHeaderTable& headers) override {
        for (const auto& [name, value] : headers) SetHeader(name, value);
    }
    void SetTimeout(int seconds) override { _timeout = seconds; }
    void SetRequestData(std::string bytes) override { _body = std::move(bytes); }
    void Send(Finish finish) override {
        // The shared pointer in the lambda keeps the canned request alive through the wait, as the
        // engine's kind does for itself.
        auto done = [self = shared_from_this(), finish = std::move(finish)] {
            self->_done = true;
            if (finish) finish();
        };
        if (_duration <= 0)
            done();
        else
            core::RoutineProxy::Instance().WaitForSeconds(_duration, std::move(done));
    }
    // The wait is not cancelled: finish still runs and the answer is still 200.
    void Abort() override {}
    bool IsDone() const override { return _done; }
    const std::string& GetText() const override { return _text; }
    const std::string& GetBytes() const override { return _text; }
    bool IsNetworkError() const override { return false; }
    bool IsHttpError() const override { return false; }
    std::string GetErrorMessage() const override { return {}; }
    std::int64_t GetResponseCode() const override { return 200; }
    void SetProgressListener(std::function<void(float)>) override {}
    HttpHeaderTable GetResponseHeaders() const override { return {}; }

private:
    float _duration;
    std::string _text;
    std::string _url, _method, _body;
    HttpHeaderTable _headers;
    int _timeout = HttpRequestManager::Timeout;
    bool _done = false;
};

// The one table behind every request, built on first use, so it does not depend on the start-up
// order of other static objects.
HttpHeaderTable& Headers() {
    static HttpHeaderTable headers;
    return headers;
}

void EnsureCommonHeaders() {
    auto& headers = Headers();
    // An empty table is the sign that the defaults are still to be added. They are therefore read
    // once, and a country that changes later is not picked up by itself.
    if (!headers.empty()) return;
    const std::string& package = design_data::Configure::ID::PackageID;
    const std::string version(core::kAppVersion);
    const std::string platform(design_data::Configure::Platform);
    headers.emplace_back("app", package);
    headers.emplace_back("app-version", version);
    headers.emplace_back("country", sdk::LocalUtil::GetCountry("us"));
    headers.emplace_back("platform", platform);
    headers.emplace_back("user-agent", fmt::format("{}/{} {}/{}", platform,
                                                   sdk::AndroidNative::Helper::GetAndroidCode(), package, version));
    headers.emplace_back("Content-Type", "application/json;charset=UTF-8");
}

}  // namespace

std::string HttpRequestAbstract::GetResponseHeader(std::string_view name) const {
    // The headers come back by value; the loop keeps that temporary alive until it ends, and the
    // returned string is a copy.
    for (const auto& [key, value] : GetResponseHeaders())
        if (SameName(key, name)) return value;
    return {};
}

std::shared_ptr<HttpRequestAbstract> MakeFakeHttpRequest(float duration, std::string text) {
    return std::make_shared<HttpRequestImplFake>(duration, std::move(text));
}

namespace {

// Returns the concrete type because the form and the size limit are not part of the abstract
// interface. The common headers are made ready here but not copied on, since a form must leave one
// of them out.
std::shared_ptr<HttpRequestImplEngine> NewRequest(std::string url, std::string method) {
    EnsureCommonHeaders();
    auto request = std::make_shared<HttpRequestImplEngine>();
    request->SetMethod(std::move(method));
    request->SetUrl(std::move(url));
    request->SetTimeout(HttpRequestManager::Timeout);
    return request;
}

HttpRequestPtr SendAndReport(const std::shared_ptr<HttpRequestImplEngine>& request, HttpRequestManager::Finish finish) {
    // The request stores this callback, so a shared pointer here would make the request own itself
    // until an answer came.
    std::weak_ptr<HttpRequestImplEngine> weak = request;
    request->Send([weak, finish = std::move(finish)] {
        const auto self = weak.lock();
        if (!self) return;
        HttpResponse response;
        if (self->IsNetworkError()) {
            // The code stays 0 and the text empty; only the other two results carry what the
            // server sent.
            response.Result = HttpResponse::Result::NetworkError;
        } else if (self->IsHttpError()) {
            response.Result = HttpResponse::Result::HttpError;
            response.HttpCode = self->GetResponseCode();
            response.Text = self->GetText();
        } else {
            response.Result = HttpResponse::Result::Success;
            response.HttpCode = self->GetResponseCode();
            response.Text = self->GetText();
        }
        if (finish) finish(response);
        // The event follows the caller's own callback and is sent even when that callback is
        // empty. Network errors send none.
        if (response.Result == HttpResponse::Result::HttpError)
            core::EventManager::Send(core::HttpRequestHttpErrorEvent{response.HttpCode, response.Text});
    });
    return request;
}

}  // namespace

HttpRequestPtr HttpRequestManager::Request(std::string url, std::string method, const HttpHeaderTable* headers,
                                           const std::string* body, Finish finish) {
    auto request = NewRequest(std::move(url), std::move(method));
    // Common headers go on first and the caller's after them.
    request->SetHeaders(Headers());
    if (headers) request->SetHeaders(*headers);
    if (body) request->SetRequestData(*body);
    return SendAndReport(request, std::move(finish));
}

// The fields use the header table type but become text parts of the body, not request headers.
HttpRequestPtr HttpRequestManager::PostForm(std::string url, const HttpHeaderTable& fields, std::string fileField,
                                            std::string fileName, std::string fileBytes, std::string contentType,
                                            Finish finish) {
    auto request = NewRequest(std::move(url), "POST");
    for (const auto& [name, value] : Headers())
        if (!SameName(name, "Content-Type")) request->SetHeader(name, value);
    std::vector<HttpFormPart> form;
    // Text parts leave the file name and content type empty; only the file part below fills them.
    for (const auto& [name, value] : fields) form.push_back({name, value, {}, {}});
    form.push_back({std::move(fileField), std::move(fileBytes), std::move(fileName), std::move(contentType)});
    request->SetForm(std::move(form));
    return SendAndReport(request, std::move(finish));
}

HttpRequestPtr HttpRequestManager::Get(std::string url, const HttpHeaderTable& headers, Finish finish) {
    return Request(std::move(url), "GET", &headers, nullptr, std::move(finish));
}

HttpRequestPtr HttpRequestManager::Get(std::string url, const HttpHeaderTable& headers, std::string_view query,
                                       Finish finish) {
    // The query is appended as it stands, so it must already be encoded and the address must not
    // yet have a "?": "a/b" with "x=1" gives "a/b?x=1".
    return Get(fmt::format("{}?{}", url, query), headers, std::move(finish));
}

HttpRequestPtr HttpRequestManager::Post(std::string url, const HttpHeaderTable& headers, const std::string& body,
                                        Finish finish) {
    return Request(std::move(url), "POST", &headers, &body, std::move(finish));
}

HttpRequestPtr HttpRequestManager::Delete(std::string url, const HttpHeaderTable& headers, const std::string& body,
                                          Finish finish) {
    return Request(std::move(url), "DELETE", &headers, &body, std::move(finish));
}

HttpRequestPtr HttpRequestManager::Download(std::string url, const HttpHeaderTable& headers, std::size_t mostBytes,
                                            Finish finish) {
    // Built here rather than through Request because the size limit must be set before sending.
    auto request = NewRequest(std::move(url), "GET");
    request->SetHeaders(Headers());
    request->SetHeaders(headers);
    request->SetMostBytes(mostBytes);
    return SendAndReport(request, std::move(finish));
}

void HttpRequestManager::AddSupperHeader(std::string_view name, std::string value) {
    // The defaults must come first: a lone added header would make the table non-empty and keep
    // them from ever being filled in.
    EnsureCommonHeaders();
    SetOrReplace(Headers(), name, std::move(value));
}

// This is the live table, not a copy, so later additions show through the reference and may
// invalidate iterators into it.
const HttpHeaderTable& HttpRequestManager::SupperHeaders() {
    EnsureCommonHeaders();
    return Headers();
}

void HttpRequestManager::ClearCookies() {
    // Acts on the same shared client that sends the requests, so it affects all of them.
    HttpClient::Default().ClearCookies();
}

void HttpRequestManager::ResetForTests() {
    // Emptying the table is enough, as the next request or header call fills in the defaults
    // again.
    Headers().clear();
}

}  // namespace torv::save
