/*
 * Keeps the players' accounts, mails, sessions and uploaded saves, with one mutex over them all.
 * Signing in ends in Open, which hands out a session and makes it the account's current one; Check
 * later tells that session from a replaced one. A save travels through NewUpload, CompleteUpload
 * and SetSummary in that order, after which FileOf finds it. Accounts go to a JSON file and
 * uploads to a folder beside it, while sessions, tickets and upload owners live in memory only.
 * Find, Create, Open and Save take no lock themselves and count on the calling method holding it.
 */
#include "server_accounts.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace torv::server {

namespace {

constexpr const char* kAccountsFile = "accounts.json";
constexpr const char* kFilesFolder = "files";

// The keys here must match those MailFromJson reads, or mails lose fields on the next Load. ToJson
// hands out the same form, so a renamed key changes both the stored file and what callers get.
Json MailToJson(const ServerMail& mail) {
    Json items = Json::array();
    for (const auto& [id, count] : mail.items) items.push_back({{"item_id", id}, {"count", count}});
    return {{"id", mail.id},
            {"sender", mail.sender},
            {"i18n_title", mail.title},
            {"i18n_content", mail.content},
            {"type", mail.type},
            {"active_time", mail.activeTime},
            {"min_version", mail.minVersion},
            {"start_time", mail.startTime},
            {"end_time", mail.endTime},
            {"common_items", items}};
}

// A missing key falls back to a default instead of failing. A mail without "start_time" gets 0,
// for instance, so MailsAfter passes it over for any cursor of 0 or more.
ServerMail MailFromJson(const Json& j) {
    ServerMail mail;
    mail.id = j.value("id", "");
    mail.sender = j.value("sender", "");
    mail.title = j.value("i18n_title", Json::object());
    mail.content = j.value("i18n_content", Json::object());
    mail.type = j.value("type", "PRIVATE");
    mail.activeTime = j.value("active_time", std::int64_t{0});
    mail.minVersion = j.value("min_version", "");
    mail.startTime = j.value("start_time", std::int64_t{0});
    mail.endTime = j.value("end_time", std::int64_t{0});
    for (const auto& item : j.value("common_items", Json::array()))
        mail.items.emplace_back(item.value("item_id", 0), item.value("count", 0));
    return mail;
}

/// The welcome every new player finds in the mailbox.
ServerMail WelcomeMail(std::int64_t now) {
    ServerMail mail;
    mail.id = ServerAccounts::RandomHex(24);
    mail.sender = "Torv";
    mail.title = {{"en", "Welcome to Torv!"}, {"fr", "Bienvenue sur Torv !"}};
    mail.content = {{"en",
                     "The island has waited for you. Here is a little something to start with: merge, "
                     "heal the land and wake the creatures."},
                    {"fr",
                     "L'île vous attendait. Voici un petit cadeau pour commencer : fusionnez, soignez la "
                     "terre et réveillez les créatures."}};
    mail.activeTime = now;
    mail.startTime = now;
    // Thirty days in seconds, 2592000; the LL suffix has the product worked out in a 64-bit type.
    mail.endTime = now + 30LL * 24 * 3600;
    mail.minVersion = "1.0.0";
    mail.items = {{1910002, 1}, {1910102, 2}};
    return mail;
}

}  // namespace

// Matches the form RandomHex(32) produces. Accepted ids are joined to a folder path as file names,
// and this rule leaves no room for a slash or a dot. Capital hex digits are refused.
bool IsFileId(std::string_view text) {
    return text.size() == 32 &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    // Two digits for each byte, zero-padded: 10 becomes "0a". The letters are lower case, and
    // CompleteUpload compares the text exactly, so the announced digest must be written the same
    // way.
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// Draws eight digits at a time and cuts the surplus: 24 takes three draws, 20 also three with four
// digits dropped. The random device is shared, hence a mutex of its own, which works whether or
// not the caller holds the accounts' lock.
std::string ServerAccounts::RandomHex(int digits) {
    static std::mutex mutex;
    static std::random_device device;
    std::lock_guard lock(mutex);
    std::string out;
    while (static_cast<int>(out.size()) < digits) out += fmt::format("{:08x}", device());
    out.resize(static_cast<std::size_t>(digits));
    return out;
}

ServerAccounts::ServerAccounts(std::filesystem::path folder) : _folder(std::move(folder)) {}

bool ServerAccounts::Load(std::string& error) {
    std::lock_guard lock(_mutex);
    _accounts.clear();
    std::ifstream in(_folder / kAccountsFile);
    // No file counts as an empty set of accounts, as on a first start, and not as an error.
    if (!in) return true;
    // With exceptions switched off, broken JSON comes back as a discarded value. The list has been
    // cleared by then, so a false result leaves no accounts in memory.
    const Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        error = fmt::format("{} is unreadable", (_folder / kAccountsFile).string());
        return false;
    }
    for (const auto& a : root) {
        ServerAccount account;
        account.userId = a.value("user_id", "");
        account.buid = a.value("buid", "");
        account.login = a.value("login", "");
        account.summary = a.value("summary", Json());
        account.fileId = a.value("file_id", "");
        for (const auto& m : a.value("mails", Json::array())) account.mails.push_back(MailFromJson(m));
        // An entry without a user id is dropped, since sessions and lookups go by that id.
        if (!account.userId.empty()) _accounts.push_back(std::move(account));
    }
    return true;
}

// Writes the whole list each time, with the lock held by the caller. The text goes to a ".new"
// file that is then renamed over the real one, so the previous accounts stay in place while
// writing goes on.
void ServerAccounts::Save() const {
    Json root = Json::array();
    for (const auto& a : _accounts) {
        Json mails = Json::array();
        for (const auto& m : a.mails) mails.push_back(MailToJson(m));
        root.push_back({{"user_id", a.userId},
                        {"buid", a.buid},
                        {"login", a.login},
                        {"summary", a.summary},
                        {"file_id", a.fileId},
                        {"mails", mails}});
    }
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    const auto temporary = _folder / (std::string(kAccountsFile) + ".new");
    {
        // The inner block closes the stream before the rename; a write error seen here returns
        // early and leaves the old file as it was.
        std::ofstream out(temporary, std::ios::trunc);
        out << root.dump(1);
        if (!out) return;
    }
    std::filesystem::rename(temporary, _folder / kAccountsFile, ec);
}

// The pointer leads into _accounts itself, so it is to be used only while the lock is held.
ServerAccount* ServerAccounts::Find(const std::string& userId) {
    const auto it = std::ranges::find(_accounts, userId, &ServerAccount::userId);
    return it == _accounts.end() ? nullptr : &*it;
}
const ServerAccount* ServerAccounts::Find(const std::string& userId) const {
    const auto it = std::ranges::find(_accounts, userId, &ServerAccount::userId);
    return it == _accounts.end() ? nullptr : &*it;
}

// Adds the account in memory only; the Open that follows in both callers saves it. A device
// account has an empty login, and one made for a name has an empty buid.
ServerAccount& ServerAccounts::Create(const std::string& buid, const std::string& login, std::int64_t now) {
    ServerAccount account;
    account.userId = RandomHex(24);
    account.buid = buid;
    account.login = login;
    account.mails.push_back(WelcomeMail(now));
    _accounts.push_back(std::move(account));
    return _accounts.back();
}

ServerAccounts::SignIn ServerAccounts::Open(ServerAccount& account, bool isNew) {
    SignIn result;
    result.session = RandomHex(32);
    result.userId = account.userId;
    result.isNew = isNew;
    // The summary is withheld as null until the account has a stored file to go with it.
    result.summary = account.fileId.empty() ? Json() : account.summary;
    _sessions[result.session] = account.userId;
    // Replacing the current session is what signs out the other device. The older session stays in
    // _sessions, so Check can answer SignedInElsewhere for it instead of None.
    _currentSession[account.userId] = result.session;
    Save();
    return result;
}

ServerAccounts::SignIn ServerAccounts::SignInDevice(const std::string& buid, std::int64_t now) {
    std::lock_guard lock(_mutex);
    // Only unnamed accounts match. Once SignInLogin has given a device's account a name, the same
    // buid gets a fresh account here.
    const auto it = std::ranges::find_if(_accounts, [&](const auto& a) { return a.buid == buid && a.login.empty(); });
    if (it != _accounts.end()) return Open(*it, false);
    return Open(Create(buid, {}, now), true);
}

ServerAccounts::SignIn ServerAccounts::SignInLogin(const std::string& login, const std::string& currentSession,
                                                   std::int64_t now) {
    std::lock_guard lock(_mutex);
    const auto it = std::ranges::find(_accounts, login, &ServerAccount::login);
    // An existing name wins over the device's present account, which stays separate and unchanged.
    if (it != _accounts.end()) return Open(*it, false);
    // A device account without a name takes this one and keeps its save.
    if (const auto session = _sessions.find(currentSession); session != _sessions.end())
        if (ServerAccount* device = Find(session->second); device && device->login.empty()) {
            // Set before Open, whose Save then writes the new name to disk.
            device->login = login;
            return Open(*device, false);
        }
    return Open(Create({}, login, now), true);
}

bool ServerAccounts::SignInElsewhere(const std::string& login) {
    std::lock_guard lock(_mutex);
    const auto it = std::ranges::find(_accounts, login, &ServerAccount::login);
    // Device accounts all have an empty login, so an empty name would otherwise match one of them.
    if (login.empty() || it == _accounts.end()) return false;
    Open(*it, false);
    return true;
}

// userId is filled in for a replaced session too, and left untouched when the session is unknown.
SessionState ServerAccounts::Check(const std::string& session, std::string& userId) const {
    std::lock_guard lock(_mutex);
    const auto it = _sessions.find(session);
    if (it == _sessions.end()) return SessionState::None;
    userId = it->second;
    const auto current = _currentSession.find(userId);
    return current != _currentSession.end() && current->second == session ? SessionState::Active
                                                                          : SessionState::SignedInElsewhere;
}

Json ServerAccounts::Summary(const std::string& userId) const {
    std::lock_guard lock(_mutex);
    const ServerAccount* account = Find(userId);
    return account ? account->summary : Json();
}

void ServerAccounts::SetSummary(const std::string& userId, Json summary) {
    std::lock_guard lock(_mutex);
    if (ServerAccount* account = Find(userId)) {
        // The summary names the file the game uploaded; only a file of this account is kept.
        std::string fileId;
        if (summary.contains("game_data") && summary["game_data"].is_string()) {
            const std::string url = summary["game_data"];
            const auto slash = url.find_last_of('/');
            // Keeps what follows the last slash: "a/b/c" gives "c", and a text without a slash is
            // taken whole.
            fileId = slash == std::string::npos ? url : url.substr(slash + 1);
        }
        const auto owner = _owners.find(fileId);
        // An id counts if it is already the account's file, which still holds after a restart when
        // _owners is empty, or if this user uploaded it. Otherwise the summary is still replaced,
        // but fileId stays on the earlier file.
        const bool ownFile =
            IsFileId(fileId) && (account->fileId == fileId || (owner != _owners.end() && owner->second == userId));
        account->summary = std::move(summary);
        if (ownFile) account->fileId = fileId;
        Save();
    }
}

// Reserves a file id and ties it to the user and the announced digest. The user owns nothing under
// that id until CompleteUpload succeeds.
std::string ServerAccounts::NewUpload(const std::string& userId, const std::string& md5, std::string& fileId) {
    std::lock_guard lock(_mutex);
    const std::string ticket = RandomHex(32);
    fileId = RandomHex(32);
    _tickets[ticket] = Ticket{userId, md5, fileId};
    return ticket;
}

bool ServerAccounts::CompleteUpload(const std::string& ticket, const std::string& bytes, std::string& error) {
    std::lock_guard lock(_mutex);
    const auto it = _tickets.find(ticket);
    if (it == _tickets.end()) {
        error = "unknown upload";
        return false;
    }
    // Copied first, because erasing ends the life of the entry. A ticket works once: after a wrong
    // digest a new NewUpload is needed.
    const Ticket t = it->second;
    _tickets.erase(it);
    if (Md5Hex(bytes) != t.md5) {
        error = "the file's digest differs from the one announced";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(_folder / kFilesFolder, ec);
    std::ofstream out(_folder / kFilesFolder / t.fileId, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "the file cannot be stored";
        return false;
    }
    // Uploaded files belong to the uploader; the summary that follows makes one current.
    _owners[t.fileId] = t.userId;
    return true;
}

std::optional<std::filesystem::path> ServerAccounts::FileOf(const std::string& userId,
                                                            const std::string& fileId) const {
    std::lock_guard lock(_mutex);
    const ServerAccount* account = Find(userId);
    if (!account || !IsFileId(fileId)) return std::nullopt;
    const bool current = account->fileId == fileId;
    const auto owner = _owners.find(fileId);
    // Without being current, a file is given only to its uploader. The returned path is not
    // checked for existence.
    if (!current && (owner == _owners.end() || owner->second != userId)) return std::nullopt;
    return _folder / kFilesFolder / fileId;
}

// Strictly later than the cursor: with 100, a mail starting at 100 is left out and one at 101 is
// included. Copies are returned, so callers can use them after the lock is released.
std::vector<ServerMail> ServerAccounts::MailsAfter(const std::string& userId, std::int64_t cursor) const {
    std::lock_guard lock(_mutex);
    std::vector<ServerMail> mails;
    if (const ServerAccount* account = Find(userId))
        for (const auto& mail : account->mails)
            if (mail.startTime > cursor) mails.push_back(mail);
    return mails;
}

Json ToJson(const ServerMail& mail) {
    return MailToJson(mail);
}

}  // namespace torv::server
