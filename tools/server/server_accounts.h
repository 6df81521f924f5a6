#pragma once
/// The local server's players: accounts found by device or by sign-in, their sessions (one
/// cookie each; a newer sign-in of the same account ends the older session), their cloud-save
/// summaries and files, and their mail. Kept in `server/accounts.json` of the data folder; the
/// save files lie beside it under names the server makes up.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace torv::server {

using Json = nlohmann::ordered_json;

struct ServerMail {
    std::string id;  // 24 hex digits
    std::string sender;
    Json title, content;  // language code -> text
    std::string type = "PRIVATE";
    std::int64_t activeTime = 0, startTime = 0, endTime = 0;
    std::string minVersion;
    std::vector<std::pair<int, int>> items;  // element id, count
};

struct ServerAccount {
    std::string userId;  // 24 hex digits
    std::string buid;    // the device it was made on
    std::string login;   // the signed-in account's name; empty for a device account
    Json summary;        // the last cloud-save summary, or null
    std::string fileId;  // the stored save, or empty
    std::vector<ServerMail> mails;
};

enum class SessionState { None, Active, SignedInElsewhere };

class ServerAccounts {
public:
    explicit ServerAccounts(std::filesystem::path folder);

    /// Loads the accounts; a missing file is an empty server. False with the reason otherwise.
    bool Load(std::string& error);

    struct SignIn {
        std::string session;
        std::string userId;
        bool isNew = false;
        Json summary;  // null without a cloud save
    };
    /// The device's own account, made on first sight.
    SignIn SignInDevice(const std::string& buid, std::int64_t now);
    /// The named account; a device account that has none takes the name and keeps its save.
    SignIn SignInLogin(const std::string& login, const std::string& currentSession, std::int64_t now);
    /// A sign-in to the named account from another device: its current session is ended. False
    /// when no account has that name.
    bool SignInElsewhere(const std::string& login);

    /// Who holds a session cookie.
    SessionState Check(const std::string& session, std::string& userId) const;

    Json Summary(const std::string& userId) const;
    void SetSummary(const std::string& userId, Json summary);
    /// A new upload ticket for the user; the file id it will be stored under.
    std::string NewUpload(const std::string& userId, const std::string& md5, std::string& fileId);
    /// Stores the bytes of a ticket; false when the ticket is unknown, used or the digest differs.
    bool CompleteUpload(const std::string& ticket, const std::string& bytes, std::string& error);
    /// The save file of `fileId` when it is the user's.
    std::optional<std::filesystem::path> FileOf(const std::string& userId, const std::string& fileId) const;
    /// The mails whose start lies after the cursor.
    std::vector<ServerMail> MailsAfter(const std::string& userId, std::int64_t cursor) const;

    const std::filesystem::path& Folder() const { return _folder; }
    static std::string RandomHex(int digits);

private:
    ServerAccount* Find(const std::string& userId);
    const ServerAccount* Find(const std::string& userId) const;
    SignIn Open(ServerAccount& account, bool isNew);
    ServerAccount& Create(const std::string& buid, const std::string& login, std::int64_t now);
    void Save() const;

    std::filesystem::path _folder;
    mutable std::mutex _mutex;
    std::vector<ServerAccount> _accounts;
    std::map<std::string, std::string> _sessions;        // cookie -> user id
    std::map<std::string, std::string> _currentSession;  // user id -> its newest cookie
    struct Ticket {
        std::string userId, md5, fileId;
    };
    std::map<std::string, Ticket> _tickets;
    std::map<std::string, std::string> _owners;  // file id -> user id, for files of this run
};

/// A mail as the game reads it.
Json ToJson(const ServerMail& mail);

/// A name the server gave a stored file: 32 lower-case hex digits, never a path.
bool IsFileId(std::string_view text);

/// The MD5 digest of bytes as 32 lower-case hex digits.
std::string Md5Hex(const std::string& bytes);

}  // namespace torv::server
