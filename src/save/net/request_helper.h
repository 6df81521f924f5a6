#pragma once
/// The game server's HTTP API in one table: its address, the path of every endpoint, and one call
/// per request that builds the url and body, sends it and hands the answer to the caller.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "save/net/http_request_manager.h"
#include "save/net/server_messages.h"

namespace torv::save {

class RequestHelper {
public:
    static constexpr std::string_view PathServerTime = "/_/ping";
    static constexpr std::string_view PathEvent = "/v1/event";
    static constexpr std::string_view PathBattlePass = "/v1/battlepass";
    static constexpr std::string_view PathAnnouncement = "/v1/notification";
    static constexpr std::string_view PathGetMails = "/v1/email";
    static constexpr std::string_view PathSyncUserData = "/v1/sync";
    static constexpr std::string_view PathUpload = "/v1/sign_upload";
    static constexpr std::string_view PathSignIn = "/v1/signin";
    static constexpr std::string_view PathSignInBuid = "/v1/signin/buid";
    static constexpr std::string_view PathPrecheck = "/v1/firebase/precheck";
    static constexpr std::string_view PathDeleteUser = "/v1/user/self";

    using Finish = HttpRequestManager::Finish;
    using OnFailure = std::function<void()>;
    using OnHttpError = HttpRequestManager::OnHttpError;
    template <class T>
    using OnData = std::function<void(const std::optional<T>& data)>;

    /// The server's base address, scheme and host without a trailing "/": the running program's
    /// `--server`, or the one set here; empty when there is no server ("none").
    static std::string Domain();
    static void SetDomain(std::string domain);
    /// `Domain()` followed by the path.
    static std::string Url(std::string_view path);

    static HttpRequestPtr GetServerTime(Finish finish);
    static HttpRequestPtr GetEvent(Finish finish);
    static HttpRequestPtr GetBattlePass(Finish finish);
    static HttpRequestPtr GetAnnouncement(Finish finish);
    static HttpRequestPtr GetMails(std::int64_t lastActiveTime, Finish finish);

    /// Network and parse errors reach `onFailure`; an HTTP error reaches `onHttpError` when given.
    static HttpRequestPtr PostLoginRequest(const LoginRequestData& body, const OnFailure& onFailure,
                                           OnHttpError onHttpError, OnData<LoginResponseData> onSuccess);
    /// Every failure reaches `onFailure` once.
    static HttpRequestPtr PostAnonymousLoginRequest(const OnFailure& onFailure, OnData<LoginResponseData> onSuccess);
    static HttpRequestPtr GetUserData(OnFailure onNetwork, OnHttpError onHttp, OnFailure onParse,
                                      OnData<UserDataGet> onSuccess);
    static HttpRequestPtr PostUserData(const UserDataPost& summary, OnFailure onNetwork, OnHttpError onHttp,
                                       OnFailure onParse, OnData<UserDataGet> onSuccess);
    static HttpRequestPtr GetArchiveUploadProperties(std::string_view md5, OnFailure onNetwork, OnHttpError onHttp,
                                                     OnFailure onParse, OnData<UploadData> onSuccess);
    /// Posts the zip as the form file "file.dat" after the server's fields, to the address unchanged.
    static HttpRequestPtr UploadArchive(std::string uploadUrl, std::string fileBytes, const UploadData& properties,
                                        OnFailure onNetwork, OnHttpError onHttp, std::function<void()> onSuccess);
    /// A zip of more than `mostBytes` bytes is a network error.
    static HttpRequestPtr DownloadArchive(std::string url, std::size_t mostBytes, OnFailure onNetwork,
                                          OnHttpError onHttp, std::function<void(const std::string& body)> onSuccess);
    /// Defined for the account pre-check, which this version never sends.
    static HttpRequestPtr AuthUserPrecheck(std::string_view idToken, OnFailure onNetwork, OnHttpError onHttp,
                                           OnFailure onParse, OnData<LoginResponseData> onSuccess);
    /// Asks the server to delete the player's data; `finish` always runs once, with a failure
    /// result when nothing was deleted (no server, no answer, or a refusal).
    static HttpRequestPtr DeleteUser(Finish finish);

private:
    static inline std::string _domain;
    static inline bool _domainSet = false;
};

}  // namespace torv::save
