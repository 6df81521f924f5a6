/*
 * Turns game server requests into HttpRequestManager calls and returns the HttpRequestPtr each
 * call yields. Server endpoints take their address from Url(), which reads Domain() at the moment
 * of the call, so SetDomain affects later requests and not ones already built. The plain GET calls
 * and DeleteUser hand the whole HttpResponse to a Finish callback, while the typed calls name the
 * data class to read and use DataOf to strip the envelope. Archive transfers use the address the
 * caller passes in and skip Url(); the upload needs the UploadData that GetArchiveUploadProperties
 * obtains first.
 */
#include "save/net/request_helper.h"

#include <fmt/format.h>

#include "engine/app/app.h"
#include "engine/core/log.h"

namespace torv::save {

namespace {

const HttpHeaderTable kNoHeaders;

// Adapts a data callback to the envelope callback the manager expects. Status is not passed on,
// and an envelope without data arrives as std::nullopt, so callers have to test the optional
// before using it.
template <class T>
HttpRequestManager::OnSuccess<T> DataOf(RequestHelper::OnData<T> onSuccess) {
    return [onSuccess = std::move(onSuccess)](const ResponseData<T>& envelope) {
        // The lambda itself is never empty, even when the caller gave no callback, so the check
        // belongs here.
        if (onSuccess) onSuccess(envelope.Data);
    };
}

}  // namespace

std::string RequestHelper::Domain() {
    // The flag decides, not the text: after SetDomain("") the empty address wins over the
    // program's server option. Without a running App the address is empty too.
    std::string domain = _domainSet ? _domain : (App::Current() ? App::Current()->GetOptions().server : std::string());
    // With an empty domain Url("/v1/sync") is just "/v1/sync". Any other address then loses all
    // its trailing slashes, so "host//" becomes "host" and joins cleanly with paths that begin
    // with "/".
    if (domain == "none") return {};
    while (!domain.empty() && domain.back() == '/') domain.pop_back();
    return domain;
}

void RequestHelper::SetDomain(std::string domain) {
    _domain = std::move(domain);
    _domainSet = true;
}

std::string RequestHelper::Url(std::string_view path) {
    return Domain() + std::string(path);
}

HttpRequestPtr RequestHelper::GetServerTime(Finish finish) {
    return HttpRequestManager::Get(Url(PathServerTime), kNoHeaders, std::move(finish));
}

// The body is an empty string, and `finish` is passed on unwrapped, so the caller judges the
// result from the response itself.
HttpRequestPtr RequestHelper::DeleteUser(Finish finish) {
    return HttpRequestManager::Delete(Url(PathDeleteUser), kNoHeaders, "", std::move(finish));
}

HttpRequestPtr RequestHelper::GetEvent(Finish finish) {
    return HttpRequestManager::Get(Url(PathEvent), kNoHeaders, std::move(finish));
}

HttpRequestPtr RequestHelper::GetBattlePass(Finish finish) {
    return HttpRequestManager::Get(Url(PathBattlePass), kNoHeaders, std::move(finish));
}

HttpRequestPtr RequestHelper::GetAnnouncement(Finish finish) {
    return HttpRequestManager::Get(Url(PathAnnouncement), kNoHeaders, std::move(finish));
}

HttpRequestPtr RequestHelper::GetMails(std::int64_t lastActiveTime, Finish finish) {
    // The time goes into the query text, for example "last_active_time=0" for zero.
    return HttpRequestManager::Get(Url(PathGetMails), kNoHeaders, fmt::format("last_active_time={}", lastActiveTime),
                                   [finish = std::move(finish)](const HttpResponse& response) {
                                       // The answer is logged before `finish` runs, whatever its
                                       // result, and also when the caller gave no callback.
                                       Log::Warning("mail answer: {}", response.Text);
                                       if (finish) finish(response);
                                   });
}

HttpRequestPtr RequestHelper::PostLoginRequest(const LoginRequestData& body, const OnFailure& onFailure,
                                               OnHttpError onHttpError, OnData<LoginResponseData> onSuccess) {
    // `onFailure` fills both the network and the parse slot, so it is copied; moving it into one
    // slot could leave the other empty.
    return HttpRequestManager::Post<LoginResponseData>(Url(PathSignIn), kNoHeaders, ToJson(body), onFailure,
                                                       std::move(onHttpError), onFailure, DataOf(std::move(onSuccess)));
}

HttpRequestPtr RequestHelper::PostAnonymousLoginRequest(const OnFailure& onFailure,
                                                        OnData<LoginResponseData> onSuccess) {
    // There is no login data to send, so the body is empty. The HTTP error slot takes a status and
    // a text, which the small lambda drops so that the same `onFailure` can serve all three
    // failure slots.
    return HttpRequestManager::Post<LoginResponseData>(
        Url(PathSignInBuid), kNoHeaders, std::string(), onFailure,
        [onFailure](std::int64_t, const std::string&) {
            if (onFailure) onFailure();
        },
        onFailure, DataOf(std::move(onSuccess)));
}

HttpRequestPtr RequestHelper::GetUserData(OnFailure onNetwork, OnHttpError onHttp, OnFailure onParse,
                                          OnData<UserDataGet> onSuccess) {
    return HttpRequestManager::Get<UserDataGet>(Url(PathSyncUserData), kNoHeaders, std::move(onNetwork),
                                                std::move(onHttp), std::move(onParse), DataOf(std::move(onSuccess)));
}

HttpRequestPtr RequestHelper::PostUserData(const UserDataPost& summary, OnFailure onNetwork, OnHttpError onHttp,
                                           OnFailure onParse, OnData<UserDataGet> onSuccess) {
    return HttpRequestManager::Post<UserDataGet>(Url(PathSyncUserData), kNoHeaders, ToJson(summary),
                                                 std::move(onNetwork), std::move(onHttp), std::move(onParse),
                                                 DataOf(std::move(onSuccess)));
}

HttpRequestPtr RequestHelper::GetArchiveUploadProperties(std::string_view md5, OnFailure onNetwork, OnHttpError onHttp,
                                                         OnFailure onParse, OnData<UploadData> onSuccess) {
    // Only the hash is set here; the content type and extension keep their defaults,
    // "application/zip" and "zip".
    UploadRequestData body;
    body.MD5 = std::string(md5);
    return HttpRequestManager::Post<UploadData>(Url(PathUpload), kNoHeaders, ToJson(body), std::move(onNetwork),
                                                std::move(onHttp), std::move(onParse), DataOf(std::move(onSuccess)));
}

namespace {

/// The raw outcomes of an outside address, mapped one to one.
HttpRequestManager::Finish MapRaw(RequestHelper::OnFailure onNetwork, RequestHelper::OnHttpError onHttp,
                                  std::function<void(const std::string&)> onSuccess) {
    // The response text is passed on unparsed, so there is no parse failure to report. Each result
    // calls at most one callback, and an empty callback means that outcome is ignored.
    return [onNetwork = std::move(onNetwork), onHttp = std::move(onHttp),
            onSuccess = std::move(onSuccess)](const HttpResponse& response) {
        switch (response.Result) {
            case HttpResponse::Result::NetworkError:
                if (onNetwork) onNetwork();
                break;
            case HttpResponse::Result::HttpError:
                if (onHttp) onHttp(response.HttpCode, response.Text);
                break;
            case HttpResponse::Result::Success:
                if (onSuccess) onSuccess(response.Text);
                break;
        }
    };
}

}  // namespace

HttpRequestPtr RequestHelper::UploadArchive(std::string uploadUrl, std::string fileBytes, const UploadData& properties,
                                            OnFailure onNetwork, OnHttpError onHttp, std::function<void()> onSuccess) {
    // The signed fields are copied into the table type that PostForm takes.
    HttpHeaderTable fields(properties.Fields.begin(), properties.Fields.end());
    return HttpRequestManager::PostForm(
        std::move(uploadUrl), fields, "file", "file.dat", std::move(fileBytes), "application/octet-stream",
        MapRaw(std::move(onNetwork), std::move(onHttp), [onSuccess = std::move(onSuccess)](const std::string&) {
            // The body of a successful upload answer is dropped, as the caller only learns that it
            // succeeded.
            if (onSuccess) onSuccess();
        }));
}

HttpRequestPtr RequestHelper::DownloadArchive(std::string url, std::size_t mostBytes, OnFailure onNetwork,
                                              OnHttpError onHttp,
                                              std::function<void(const std::string& body)> onSuccess) {
    // The size limit is enforced by Download, not here; MapRaw only passes on the outcome it
    // reports.
    return HttpRequestManager::Download(std::move(url), kNoHeaders, mostBytes,
                                        MapRaw(std::move(onNetwork), std::move(onHttp), std::move(onSuccess)));
}

HttpRequestPtr RequestHelper::AuthUserPrecheck(std::string_view idToken, OnFailure onNetwork, OnHttpError onHttp,
                                               OnFailure onParse, OnData<LoginResponseData> onSuccess) {
    PrecheckRequestData body;
    body.IdToken = std::string(idToken);
    return HttpRequestManager::Post<LoginResponseData>(Url(PathPrecheck), kNoHeaders, ToJson(body),
                                                       std::move(onNetwork), std::move(onHttp), std::move(onParse),
                                                       DataOf(std::move(onSuccess)));
}

}  // namespace torv::save
