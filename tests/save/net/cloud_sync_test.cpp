// The cloud copy of the save against the local game server over loopback: an upload and its
// restore in a second data folder, the version range, and downloads that must leave the device's
// archive alone.
#include <civetweb.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/game_state.h"
#include "core/host/login_process.h"
#include "core/host/user_time_stamp.h"
#include "core/input/routine_proxy.h"
#include "core/util/zip_helper.h"
#include "design_data/constants/configure.h"
#include "engine/net/http.h"
#include "engine/task/task.h"
#include "local_server.h"
#include "player/player_fixture.h"
#include "save/net/request_helper.h"
#include "save/records/player_info.h"
#include "save/records/version_info.h"
#include "save/sync/sync_archive_manager.h"
#include "sdk/analytics/game_analytics.h"
#include "sdk/device/game_buid_manager.h"
#include "sdk/login/firebase_login_manager.h"
#include "support/engine_test.h"

namespace torv::save {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so a waiting loop may compare before the
// file exists.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Serves `bytes` at /file, for downloads of zips the server never made.
class FileServer {
public:
    FileServer() {
        // Port 0 lets the system choose a free one, which is read back below for the address. Only
        // loopback is listened on.
        const char* options[] = {"listening_ports", "127.0.0.1:0", "num_threads", "1", nullptr};
        _context = mg_start(nullptr, nullptr, options);
        mg_set_request_handler(_context, "/file", Serve, nullptr);
        mg_server_port ports[1];
        mg_get_server_ports(_context, 1, ports);
        url = fmt::format("http://127.0.0.1:{}/file", ports[0].port);
    }
    ~FileServer() { mg_stop(_context); }
    // Static because the handler is registered without a pointer to its server. The handler runs
    // on the server's own thread, so tests change the bytes between downloads, not during one.
    static inline std::string bytes;
    std::string url;

private:
    static int Serve(mg_connection* c, void*) {
        // The length is sent from the real size, so the body may hold any bytes, zeros included.
        mg_printf(c, "HTTP/1.1 200 OK\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n", bytes.size());
        mg_write(c, bytes.data(), bytes.size());
        // A non-zero result tells civetweb that the request has been answered.
        return 200;
    }
    mg_context* _context = nullptr;
};

class CloudSyncTest : public test::PlayerTest {
protected:
    void SetUp() override {
        // The base comes first: it prepares _dir, from which the server's folder is named, and the
        // player the tests work on.
        test::PlayerTest::SetUp();
        ASSERT_EQ(design_data::Configure::ID::Load(std::array{design_data::Configure::ID::DefaultsFile()}), "");
        // A sibling of the data folder and not a child, so that a test can swap or empty the data
        // folder while the server's files stay.
        _serverDir = _dir.parent_path() / (_dir.filename().string() + "-server");
        std::string error;
        ASSERT_TRUE(_server.Start(_serverDir, 0, error)) << error;
        // The address is known only once the server has started, as its port too is left to the
        // system.
        RequestHelper::SetDomain(_server.GetUrl());
        // Cookies, login and sync state are static and outlive a test. Without these resets a test
        // could begin signed in by the one before it.
        HttpRequestManager::ClearCookies();
        sdk::FirebaseLoginManager::ResetForTests(sdk::MakeDefaultFirebaseLoginImpl());
        core::LoginProcess::ResetForTests();
        SyncArchiveManager::ResetForTests();
        SyncArchiveManager::Startup();
    }
    void TearDown() override {
        // The sync and the login are reset while the server still runs, and the server stops
        // before its folder is deleted.
        SyncArchiveManager::ResetForTests();
        core::LoginProcess::ResetForTests();
        sdk::FirebaseLoginManager::ResetForTests();
        RequestHelper::SetDomain({});
        _server.Stop();
        fs::remove_all(_serverDir);
        test::PlayerTest::TearDown();
    }
    /// Runs frames until `done` holds or ten seconds of wall time pass.
    template <class F>
    static void RunUntil(F done) {
        // The limit is real time, as the server answers in real time. Running out of it isn't
        // reported here: each caller has to check its own result afterwards.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            test::RunFrame();
            // Requests move on only when the client is updated, so waiting without this call would
            // never see an answer.
            HttpClient::UpdateAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// Signs the device in to the account passively, as the start does.
    void SignInAccount(const std::string& name) {
        // The account name is part of the token, so two sign-ins with one name reach the same
        // account. The restore in a second folder and the sign-in elsewhere rely on that.
        sdk::FirebaseLoginUser user{name, name, std::nullopt, "test-account:" + name};
        bool finished = false, ok = false;
        core::LoginProcess::ProcessThirdAnonymousLogin(user, [&](bool success) {
            finished = true;
            ok = success;
        });
        RunUntil([&] { return finished; });
        // In a helper, ASSERT leaves just the helper. The test goes on, so what follows a failed
        // sign-in may fail as well.
        ASSERT_TRUE(ok);
    }
    /// Runs an upload to its end and gives its result.
    static std::optional<UploadResult> UploadNow() {
        // Stays empty when the time runs out, which compares unequal to every UploadResult.
        std::optional<UploadResult> result;
        SyncArchiveManager::Upload(false, {}, [&](UploadResult r, const auto&) { result = r; });
        RunUntil([&] { return result.has_value(); });
        return result;
    }
    /// A new player on device `buid` signs in by the device and uploads a copy that has played
    /// 500 s; gives the archive uploaded.
    std::string NewDeviceUploads(const std::string& buid) {
        // The header goes with the requests that follow and is what the server knows the device
        // by.
        HttpRequestManager::AddSupperHeader("buid", buid);
        std::optional<core::BuidAnonymousLoginResult> result;
        core::LoginProcess::ProcessBuidAnonymousLogin(true, [&](auto r, const auto&) { result = r; });
        RunUntil([&] { return result.has_value(); });
        EXPECT_EQ(result, core::BuidAnonymousLoginResult::NewUser);
        EXPECT_EQ(core::LoginProcess::CurrentLoginStatus(), core::LoginStatus::Buid);
        // Set between the sign-in and the upload, so that the server's copy carries the 500 s the
        // later comparisons depend on.
        player::PlayerManager::GetInfo().GameTime = 500;
        EXPECT_EQ(UploadNow(), UploadResult::Success);
        // The upload has saved the player first, so the local file now holds the bytes that were
        // sent.
        return ReadAll(_dir / "arc.ld");
    }

    fs::path _serverDir;
    LocalServer _server;
};

TEST(CloudSyncVersions, TheRangeTakesItsUpperEndAndNeedsTwoEntries) {
    const std::vector<std::string> range{"1.5.0", "1.7.0"};
    // The four outcomes: 1.4.9 lies below the range, 1.7.0 is its upper end and still inside,
    // 1.7.1 lies above, and a single entry is no range whatever the version.
    EXPECT_EQ(SyncArchiveManager::CheckVersionRange(range, "1.4.9"), VersionCheckResult::OutRangeLeft);
    EXPECT_EQ(SyncArchiveManager::CheckVersionRange(range, "1.7.0"), VersionCheckResult::InRange);
    EXPECT_EQ(SyncArchiveManager::CheckVersionRange(range, "1.7.1"), VersionCheckResult::OutRangeRight);
    EXPECT_EQ(SyncArchiveManager::CheckVersionRange(std::vector<std::string>{"1.5.0"}, "9.9.9"),
              VersionCheckResult::InvalidRange);
}

TEST_F(CloudSyncTest, AnUploadIsRestoredInASecondDataFolderOfTheSameAccount) {
    // Begins with the value the test doesn't expect, so a callback that never comes makes the
    // check fail. No frame runs in between: the refusal has to arrive before Upload returns.
    UploadResult refused = UploadResult::Success;
    SyncArchiveManager::Upload(false, {}, [&](UploadResult r, const auto&) { refused = r; });
    EXPECT_EQ(refused, UploadResult::FailLoginRequired);
    EXPECT_FALSE(player::PlayerManager::GetVersionInfo().NeedCheckAnonymousServerArchive) << "cleared all the same";

    // Synced a moment ago, so that the sign-in starts no upload of its own.
    player::PlayerManager::GetVersionInfo().UpdateArchiveSyncTimeStamp(core::UserTimeStamp::currentTimeSeconds());
    SignInAccount("ada");
    player::PlayerManager::GetVersionInfo().UpdateArchiveVersion("1.9.0");
    std::optional<UploadResult> result;
    std::optional<UserDataPost> summary;
    SyncArchiveManager::Upload(false, {}, [&](UploadResult r, const std::optional<UserDataPost>& s) {
        result = r;
        summary = s;
    });
    UploadResult second = UploadResult::Success;
    // No frame has run since the first upload began, so that one is still under way. The second is
    // turned down at once and must not disturb the first, whose result is awaited below.
    SyncArchiveManager::Upload(false, {}, [&](UploadResult r, const auto&) { second = r; });
    EXPECT_EQ(second, UploadResult::FailLastRequestInProgress);
    RunUntil([&] { return result.has_value(); });
    ASSERT_EQ(result, UploadResult::Success);
    ASSERT_TRUE(summary && summary->GameDataPath);
    EXPECT_GT(player::PlayerManager::GetVersionInfo().LastArchiveSyncTimeStamp, 0);

    // The stored zip opens with the archive password, by our reader and by the system's unzip.
    fs::path stored;
    // One upload has been made, so the folder holds one file and the loop ends with its path.
    for (const auto& entry : fs::directory_iterator(_serverDir / "server" / "files")) stored = entry.path();
    ASSERT_FALSE(stored.empty());
    std::string error;
    ASSERT_TRUE(core::ZipHelper::ExtractEntry(stored.string(), "arc.ld", design_data::Configure::ID::ArchivePassword,
                                              (_dir / "check.ld").string(), 1 << 26, error))
        << error;
    EXPECT_EQ(ReadAll(_dir / "check.ld"), ReadAll(_dir / "arc.ld"));
    // The second opinion is asked for only where the tool is installed; elsewhere our own reader
    // has to do.
    if (fs::exists("/usr/bin/unzip")) {
        const std::string command =
            fmt::format("/usr/bin/unzip -qq -P {} -p '{}' arc.ld > '{}'", design_data::Configure::ID::ArchivePassword,
                        stored.string(), (_dir / "unzipped.ld").string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(ReadAll(_dir / "unzipped.ld"), ReadAll(_dir / "arc.ld"));
    }
    // Kept in memory, because _dir is about to point to another folder.
    const std::string uploaded = ReadAll(_dir / "arc.ld");

    // A second data folder: a new player there, the same account, the server's copy restores it.
    player::PlayerManager::Shutdown(false);
    const fs::path first = _dir;
    _dir = first.parent_path() / (first.filename().string() + "-second");
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    // The archive folder must be changed before Start, or the new player would load the first
    // folder's save.
    ArchiveSystem::UseFolder(_dir);
    Start();
    // Without cookies and login state this process looks like another device; what links it to the
    // upload is the account name alone.
    HttpRequestManager::ClearCookies();
    core::LoginProcess::ResetForTests();
    SignInAccount("ada");
    std::optional<DownloadResult> downloaded;
    SyncArchiveManager::DownloadCurrentLoginUser(false, {}, [&](DownloadResult r) { downloaded = r; });
    RunUntil([&] { return downloaded.has_value(); });
    EXPECT_EQ(downloaded, DownloadResult::Success);
    // Identical bytes, so the restore put the server's file in place and nothing saved over it
    // afterwards.
    EXPECT_EQ(ReadAll(_dir / "arc.ld"), uploaded);
    // Back to the first folder with a running player, the state in which TearDown expects to find
    // things. The second folder goes while _dir still names it.
    player::PlayerManager::Shutdown(false);
    ArchiveSystem::UseFolder(first);
    fs::remove_all(_dir);
    _dir = first;
    Start();
}

// The upload's steps, as the server sees them: it reads the server's summary, has the storage
// address signed, posts the zip there as a form, and posts the new summary, in that order.
TEST_F(CloudSyncTest, AnUploadReadsTheSummarySignsPostsTheFormAndPostsTheSummary) {
    // As above, a recent sync time keeps the sign-in from uploading by itself, which would put
    // further requests into the list compared below.
    player::PlayerManager::GetVersionInfo().UpdateArchiveSyncTimeStamp(core::UserTimeStamp::currentTimeSeconds());
    SignInAccount("ada");
    // Earlier requests, the sign-in's among them, are left out by remembering how many there were
    // and comparing those after that point.
    const std::size_t before = _server.GetRecentRequests().size();
    std::optional<UploadResult> result;
    std::optional<UserDataPost> summary;
    SyncArchiveManager::Upload(false, {}, [&](UploadResult r, const std::optional<UserDataPost>& s) {
        result = r;
        summary = s;
    });
    RunUntil([&] { return result.has_value(); });
    ASSERT_EQ(result, UploadResult::Success);
    const auto all = _server.GetRecentRequests();
    const std::vector<std::string> upload(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    // The whole list is compared, so an extra, repeated or reordered request fails too. The
    // summary has to come last: it names the stored file, which must exist by then.
    EXPECT_EQ(upload, (std::vector<std::string>{"GET /v1/sync", "POST /v1/sign_upload", "POST /storage/upload",
                                                "POST /v1/sync"}));
    // The summary posted last names the file that the form stored.
    ASSERT_TRUE(summary && summary->GameDataPath);
    EXPECT_TRUE(summary->GameDataPath->starts_with(_server.GetUrl() + "/storage/files/")) << *summary->GameDataPath;
}

TEST_F(CloudSyncTest, TheDeviceSignInTakesTheServersCopyWhenItHasPlayedLonger) {
    using core::BuidAnonymousLoginResult;
    const std::string copy = NewDeviceUploads("device-7");
    // The helper's checks don't stop this test, so it is stopped here if one of them failed.
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(player::PlayerManager::GetVersionInfo().ArchiveServerUserId.size(), 24u);

    // Equal play times keep the device's copy.
    std::optional<BuidAnonymousLoginResult> result;
    // The device has played 500 s and so has the server's copy. On a tie nothing is downloaded,
    // and progress on the device is never replaced by an equal copy.
    core::LoginProcess::ProcessBuidAnonymousLogin(true, [&](BuidAnonymousLoginResult r, const auto&) { result = r; });
    RunUntil([&] { return result.has_value(); });
    EXPECT_EQ(result, BuidAnonymousLoginResult::ClientArcGreaterThanServer);

    // The device starts over with an empty folder: the server's copy has played longer.
    player::PlayerManager::GetInfo().GameTime = 0;
    // RunUntil would return at once if the earlier result were still there.
    result.reset();
    int events = 0;
    struct Counter final : Object {
        int* n;
        // The pointer is set before registering, since the handler writes through it. The
        // destructor unregisters, or later events would reach an object that is gone.
        explicit Counter(int* count) : n(count) { core::EventManager::Register(this, &Counter::On); }
        ~Counter() override { core::EventManager::UnRegister(this, &Counter::On); }
        void On(const core::BuidAnonymousLoginEvent& e) {
            // The sign-in's event is sent for other results too; only the successful download is
            // counted.
            if (e.Result == core::BuidAnonymousLoginResult::DownloadServerArcSuccess) ++*n;
        }
    } counter(&events);
    // With the old file gone, the content compared at the end can't be a leftover.
    fs::remove(_dir / "arc.ld");
    core::LoginProcess::ProcessBuidAnonymousLogin(true, [&](BuidAnonymousLoginResult r, const auto&) { result = r; });
    RunUntil([&] { return result.has_value(); });
    EXPECT_EQ(result, BuidAnonymousLoginResult::DownloadServerArcSuccess);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(ReadAll(_dir / "arc.ld"), copy);
}

TEST_F(CloudSyncTest, TheStartsDownloadSwitchesSavingOffBeforeAnyLaterFrame) {
    // The server holds a copy that has played longer than a new player on this device.
    const std::string copy = NewDeviceUploads("device-9");
    ASSERT_FALSE(HasFailure());
    player::PlayerManager::Shutdown(false);
    // The main file, its backup and the level file all have to go: the backup alone would be
    // enough to load the old progress.
    for (const char* file : {"arc.ld", "arc.ld.last", "arcLevel.ld"}) fs::remove(_dir / file);

    // The start's player-data state: a new player who asks the server for its copy.
    sdk::GameAnalytics::Init({});
    sdk::GameBuidManager::ResetForTests();
    // The same id as at the upload, so that the server recognises the device and has a copy to
    // offer.
    sdk::GameBuidManager::OnGenerate("device-9");
    core::GameStateManager::Startup();
    core::GameStateManager::ChangeToState(core::GameStateType::PlayerData);
    // One tick lets the state do its first work: the player is created as a new one and marked to
    // ask the server.
    core::GameStateManager::Tick(0.016f);
    ASSERT_TRUE(player::PlayerManager::IsInited());
    ASSERT_TRUE(player::PlayerManager::GetVersionInfo().NeedCheckAnonymousServerArchive);
    // Between the download's end and the state's next tick, a save would write the new player
    // over the copy just taken from the server.
    bool downloaded = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // RunUntil won't do here. The file has to be looked at after the client's update, which may
    // finish the download, and before the state's tick, which would react to it.
    while (!downloaded && std::chrono::steady_clock::now() < until) {
        test::RunFrame();
        HttpClient::UpdateAll();
        downloaded = ReadAll(_dir / "arc.ld") == copy;
        if (downloaded) {
            EXPECT_TRUE(player::PlayerManager::ArchiveSys()->IsSkipArchive());
            // The save is really tried, not just the flag read: if it went through, the new
            // player's records would now replace the copy.
            EXPECT_FALSE(player::PlayerManager::ArchiveSys()->InnerDoSave());
        }
        // Runs once more after the download was seen, so the check after the loop also covers what
        // the state does on its next tick.
        core::GameStateManager::Tick(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(downloaded);
    // Compared inside EXPECT_TRUE, which keeps two binary archives out of the failure message.
    EXPECT_TRUE(ReadAll(_dir / "arc.ld") == copy) << "the server's copy was written over";
    // The state machine is stopped before TearDown takes away the player and the server it works
    // with.
    core::GameStateManager::Shutdown();
    sdk::GameBuidManager::ResetForTests();
}

TEST_F(CloudSyncTest, ABadDownloadLeavesTheArchiveAsItWas) {
    player::PlayerManager::ArchiveSys()->SaveArchiveForceSync();
    const std::string before = ReadAll(_dir / "arc.ld");
    // ReadAll gives an empty string for a missing file, so without this check the comparisons
    // below could pass with no archive at all.
    ASSERT_FALSE(before.empty());
    const std::string password = design_data::Configure::ID::ArchivePassword;
    auto zipOf = [&](std::vector<std::pair<std::string, std::string>> entries, std::string_view pass) {
        std::ostringstream out;
        core::ZipOutputStream zip(out, pass, 5);
        for (auto& [name, bytes] : entries) zip.AddBytes(name, bytes, std::time(nullptr));
        // A zip's directory stands at its end, so the bytes are complete only after Finish.
        zip.Finish();
        return out.str();
    };
    // A sound archive of a newer game.
    PlayerInfo newer;
    // Nothing but the version is wrong with this archive. It shows that a readable save is refused
    // too when it comes from a later game.
    newer.Version.ArchiveVersion = "9.0.0";
    ASSERT_TRUE(ArchiveSystem::WriteArchiveFile(_dir / "newer.ld", newer));
    const std::string newerBytes = ReadAll(_dir / "newer.ld");
    fs::remove(_dir / "newer.ld");

    struct Case {
        const char* what;
        std::string zip;
    };
    // The cases fail at successive stages: opening the zip, finding the entry, reading the
    // archive, decrypting it and comparing versions. Two of them wrap the device's own valid save,
    // so the name or the password is what must stop them.
    const Case cases[] = {
        {"no zip at all", "this is not a zip"},
        {"no arc.ld", zipOf({{"other.ld", before}}, password)},
        {"a damaged arc.ld and a path out of the folder",
         zipOf({{"arc.ld", "garbage"}, {"../evil.txt", "x"}}, password)},
        {"the wrong password", zipOf({{"arc.ld", before}}, "zzzz")},
        {"a newer game's save", zipOf({{"arc.ld", newerBytes}}, password)},
    };
    FileServer files;
    for (const auto& c : cases) {
        FileServer::bytes = c.zip;
        std::optional<DownloadResult> result;
        SyncArchiveManager::Download(false, files.url, {}, [&](DownloadResult r) { result = r; });
        RunUntil([&] { return result.has_value(); });
        EXPECT_EQ(result, DownloadResult::FailFileOperateError) << c.what;
        EXPECT_EQ(ReadAll(_dir / "arc.ld"), before) << c.what;
        // The "../" entry has two places it could end up in, the parent folder or, with its path
        // stripped, the data folder. It must be in neither.
        EXPECT_FALSE(fs::exists(_dir.parent_path() / "evil.txt")) << c.what;
        EXPECT_FALSE(fs::exists(_dir / "evil.txt")) << c.what;
        EXPECT_FALSE(fs::exists(_dir / "other.ld")) << c.what;
    }
}

TEST_F(CloudSyncTest, ADownloadTakesAZipUpToTheZipBoundAndNoMore) {
    player::PlayerManager::ArchiveSys()->SaveArchiveForceSync();
    const std::string before = ReadAll(_dir / "arc.ld");
    constexpr auto kBound = static_cast<std::size_t>(SyncArchiveManager::kMostZipBytes);
    struct Case {
        std::size_t bytes;
        DownloadResult result;
    };
    // Longer than any message, yet within the bound: it reaches the zip check, which refuses it.
    const Case cases[] = {{HttpRequest::kDefaultMostBodyBytes + 1, DownloadResult::FailFileOperateError},
                          {kBound + 1, DownloadResult::FailNetError}};
    FileServer files;
    for (const auto& c : cases) {
        // The file of the round before would otherwise answer the check for existence below.
        fs::remove(SyncArchiveManager::ArchiveDownloadPath());
        FileServer::bytes.assign(c.bytes, 'z');
        std::optional<DownloadResult> result;
        SyncArchiveManager::Download(false, files.url, {}, [&](DownloadResult r) { result = r; });
        RunUntil([&] { return result.has_value(); });
        EXPECT_EQ(result, c.result) << c.bytes;
        // A transfer broken off leaves no partial file, while one that finished leaves its file
        // even though the zip check refused it.
        EXPECT_EQ(fs::exists(SyncArchiveManager::ArchiveDownloadPath()), c.result != DownloadResult::FailNetError)
            << c.bytes;
        EXPECT_EQ(ReadAll(_dir / "arc.ld"), before) << c.bytes;
    }
    // Assigning a new string gives back the large buffer, which a static would otherwise hold
    // until the process ends.
    FileServer::bytes = std::string();
}

TEST_F(CloudSyncTest, TheServersSignInConflictSignsThePlayerOut) {
    SignInAccount("ada");
    ASSERT_EQ(core::LoginProcess::CurrentLoginStatus(), core::LoginStatus::Auth);
    // Both events are sent by hand and carry status 401, so it is the code in the body, 3000 and
    // not 1011, that ends the login.
    core::EventManager::Send(core::HttpRequestHttpErrorEvent{401, R"({"status":{"code":1011},"data":null})"});
    EXPECT_EQ(core::LoginProcess::CurrentLoginStatus(), core::LoginStatus::Auth) << "not the sync's code";
    core::EventManager::Send(core::HttpRequestHttpErrorEvent{401, R"({"status":{"code":3000},"data":null})"});
    EXPECT_EQ(core::LoginProcess::CurrentLoginStatus(), core::LoginStatus::None);
}

// Over the wire: the same account signed in on another device ends this device's session, and its
// next request answers 401 with code 3000, which signs the player out.
TEST_F(CloudSyncTest, ASignInElsewhereSignsThePlayerOutAtItsNextRequest) {
    player::PlayerManager::GetVersionInfo().UpdateArchiveSyncTimeStamp(core::UserTimeStamp::currentTimeSeconds());
    SignInAccount("ada");
    ASSERT_EQ(core::LoginProcess::CurrentLoginStatus(), core::LoginStatus::Auth);

    // A client apart from the game's own, so the tablet's sign-in doesn't touch the session this
    // device holds.
    torv::HttpClient tablet;
    auto send = [&](torv::HttpRequest request) {
        torv::HttpResponse got;
        auto handle = tablet.Send(std::move(request), Object::Forever(), [&](const torv::HttpResponse& r) { got = r; });
        RunUntil([&] { return handle.IsDone(); });
        return got;
    };
    // The tablet first signs in as a device and then to the account, using the token that
    // SignInAccount builds for "ada".
    auto device = torv::HttpRequest::Post(_server.GetUrl() + "/v1/signin/buid", "", "application/json");
    device.Header("buid", "tablet");
    ASSERT_EQ(send(std::move(device)).status, 200);
    ASSERT_EQ(
        send(torv::HttpRequest::Post(_server.GetUrl() + "/v1/signin",
                                     R"({"login_type":"firebase","id_token":"test-account:ada"})", "application/json"))
            .status,
        200);

    // The server can't reach the device by itself, so the lost session shows at this request.
    // Which failure the upload reports is left open; what matters is that the login is gone
    // afterwards.
    EXPECT_NE(UploadNow(), UploadResult::Success);
    EXPECT_EQ(core::LoginProcess::CurrentLoginStatus(), core::LoginStatus::None);
}

}  // namespace
}  // namespace torv::save
