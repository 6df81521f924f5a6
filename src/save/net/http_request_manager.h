#pragma once
/// Every HTTP request of the game goes through `HttpRequestManager`: it adds the headers that name
/// the app and the player, a 10-second time-out, sends on the frame loop and reports one
/// `HttpResponse`. The typed forms read the game server's envelope and split the outcome into
/// network error, HTTP error, parse error and success. An answer longer than its request takes (a
/// few megabytes, or the bound a download names) is a network error.
///
///   HttpRequestManager::Get<EventData>(url, {}, onNetwork, onHttp, onParse, [](const ResponseData<EventData>& r) {});
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "save/net/response_data.h"

namespace torv::save {

using HttpHeaderTable = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    enum class Result : int { NetworkError = 0, HttpError = 1, Success = 2 };

    Result Result = Result::NetworkError;
    std::int64_t HttpCode = 0;
    std::string Text;

    /// Reads `Text` as JSON into `out`; false on any failure.
    template <class T>
    bool TryParse(T& out) const {
        return ParseJson(Text, out);
    }
};

/// One request on its way; the manager builds the engine's kind, tests may build the canned one.
class HttpRequestAbstract {
public:
    using Finish = std::function<void()>;
    virtual ~HttpRequestAbstract() = default;

    virtual void SetUrl(std::string url) = 0;
    virtual void SetMethod(std::string method) = 0;
    virtual void SetHeader(std::string_view name, std::string value) = 0;
    virtual void SetHeaders(const HttpHeaderTable& headers) = 0;
    virtual void SetTimeout(int seconds) = 0;
    virtual void SetRequestData(std::string bytes) = 0;
    /// Sends once; `finish` runs exactly once, on a later frame.
    virtual void Send(Finish finish) = 0;
    virtual void Abort() = 0;
    virtual bool IsDone() const = 0;
    virtual const std::string& GetText() const = 0;
    virtual const std::string& GetBytes() const = 0;
    virtual bool IsNetworkError() const = 0;
    virtual bool IsHttpError() const = 0;
    virtual std::string GetErrorMessage() const = 0;
    virtual std::int64_t GetResponseCode() const = 0;
    virtual void SetProgressListener(std::function<void(float)> listener) = 0;
    virtual HttpHeaderTable GetResponseHeaders() const = 0;
    /// The first response header of that name (any case), or empty.
    std::string GetResponseHeader(std::string_view name) const;
};

using HttpRequestPtr = std::shared_ptr<HttpRequestAbstract>;

/// A canned request: waits `duration` seconds of game time, then answers 200 with `text`.
std::shared_ptr<HttpRequestAbstract> MakeFakeHttpRequest(float duration, std::string text);

class HttpRequestManager {
public:
    static constexpr int Timeout = 10;

    using Finish = std::function<void(const HttpResponse&)>;
    using OnNetworkError = std::function<void()>;
    using OnHttpError = std::function<void(std::int64_t code, const std::string& text)>;
    using OnParseError = std::function<void()>;
    template <class T>
    using OnSuccess = std::function<void(const ResponseData<T>&)>;

    static HttpRequestPtr Request(std::string url, std::string method, const HttpHeaderTable* headers,
                                  const std::string* body, Finish finish);
    static HttpRequestPtr Get(std::string url, const HttpHeaderTable& headers, Finish finish);
    static HttpRequestPtr Get(std::string url, const HttpHeaderTable& headers, std::string_view query, Finish finish);
    static HttpRequestPtr Post(std::string url, const HttpHeaderTable& headers, const std::string& body, Finish finish);
    static HttpRequestPtr Delete(std::string url, const HttpHeaderTable& headers, const std::string& body,
                                 Finish finish);
    /// A GET whose answer may have up to `mostBytes` bytes, for files rather than messages.
    static HttpRequestPtr Download(std::string url, const HttpHeaderTable& headers, std::size_t mostBytes,
                                   Finish finish);
    /// A multipart form: text fields in order, then one file; the form's own content type replaces the
    /// common one.
    static HttpRequestPtr PostForm(std::string url, const HttpHeaderTable& fields, std::string fileField,
                                   std::string fileName, std::string fileBytes, std::string contentType, Finish finish);

    template <class T>
    static HttpRequestPtr Get(std::string url, const HttpHeaderTable& headers, OnNetworkError onNetwork,
                              OnHttpError onHttp, OnParseError onParse, OnSuccess<T> onSuccess) {
        return WrappedRequest<T>(std::move(url), "GET", headers, nullptr, std::move(onNetwork), std::move(onHttp),
                                 std::move(onParse), std::move(onSuccess));
    }
    template <class T>
    static HttpRequestPtr Post(std::string url, const HttpHeaderTable& headers, const std::string& body,
                               OnNetworkError onNetwork, OnHttpError onHttp, OnParseError onParse,
                               OnSuccess<T> onSuccess) {
        return WrappedRequest<T>(std::move(url), "POST", headers, &body, std::move(onNetwork), std::move(onHttp),
                                 std::move(onParse), std::move(onSuccess));
    }
    template <class T>
    static HttpRequestPtr Put(std::string url, const HttpHeaderTable& headers, std::string body,
                              OnNetworkError onNetwork, OnHttpError onHttp, OnParseError onParse,
                              OnSuccess<T> onSuccess) {
        return WrappedRequest<T>(std::move(url), "PUT", headers, &body, std::move(onNetwork), std::move(onHttp),
                                 std::move(onParse), std::move(onSuccess));
    }

    /// Sets or replaces one common header for every later request.
    static void AddSupperHeader(std::string_view name, std::string value);
    static const HttpHeaderTable& SupperHeaders();
    /// Ends the player's sign-in with the server.
    static void ClearCookies();
    /// Back to the headers of a new process: for tests.
    static void ResetForTests();

private:
    template <class T>
    static HttpRequestPtr WrappedRequest(std::string url, std::string method, const HttpHeaderTable& headers,
                                         const std::string* body, OnNetworkError onNetwork, OnHttpError onHttp,
                                         OnParseError onParse, OnSuccess<T> onSuccess) {
        return Request(std::move(url), std::move(method), &headers, body,
                       [onNetwork = std::move(onNetwork), onHttp = std::move(onHttp), onParse = std::move(onParse),
                        onSuccess = std::move(onSuccess)](const HttpResponse& response) {
                           switch (response.Result) {
                               case HttpResponse::Result::NetworkError:
                                   if (onNetwork) onNetwork();
                                   return;
                               case HttpResponse::Result::HttpError:
                                   if (onHttp) onHttp(response.HttpCode, response.Text);
                                   return;
                               case HttpResponse::Result::Success:
                                   break;
                           }
                           ResponseData<T> envelope;
                           if (!response.TryParse(envelope)) {
                               if (onParse) onParse();
                               return;
                           }
                           if (onSuccess) onSuccess(envelope);
                       });
    }
};

}  // namespace torv::save
