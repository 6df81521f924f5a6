// The local game server's endpoints over real HTTP: sign-ins by cookie, the kick of an older
// session, cloud-save upload and download for their owner only, mail after a cursor, and the
// calendar of timed events.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/net/http.h"
#include "local_server.h"
#include "server_accounts.h"
#include "server_schedule.h"
#include "support/engine_test.h"

namespace torv {
namespace {

using nlohmann::json;

// Each test of this fixture gets its own server on a folder with a random name, so accounts, mails
// and uploads do not carry over.
class LocalServerEndpointsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _dir = std::filesystem::temp_directory_path() / ("torv_server_test_" + server::ServerAccounts::RandomHex(8));
        std::string error;
        // Port 0 lets the system pick a free one, so the address is known from GetUrl only after
        // the start.
        ASSERT_TRUE(_server.Start(_dir, 0, error)) << error;
    }
    void TearDown() override {
        _server.Stop();
        std::filesystem::remove_all(_dir);
        EngineTest::TearDown();
    }

    /// Sends and waits for the answer.
    static HttpResponse Send(HttpClient& client, HttpRequest request) {
        HttpResponse got;
        auto handle = client.Send(std::move(request), Object::Forever(), [&](const HttpResponse& r) { got = r; });
        // Real time, not the game clock, because the answer comes from a real server over HTTP.
        // When ten seconds pass without one, the empty response is returned and a caller that
        // checks the status fails.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!handle.IsDone() && std::chrono::steady_clock::now() < until) {
            test::RunFrame();
            // Answers are delivered while the client is updated, so the loop has to keep pumping
            // it; the short sleep leaves the server time to work.
            HttpClient::UpdateAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return got;
    }
    HttpResponse Get(HttpClient& client, std::string_view path) {
        return Send(client, HttpRequest::Get(_server.GetUrl() + std::string(path)));
    }
    HttpResponse Post(HttpClient& client, std::string_view path, const json& body) {
        return Send(client, HttpRequest::Post(_server.GetUrl() + std::string(path), body.dump(), "application/json"));
    }
    // Parsing throws when the body is not JSON, and a missing data member reads as null.
    static json Data(const HttpResponse& r) { return json::parse(r.body)["data"]; }
    static int Code(const HttpResponse& r) { return json::parse(r.body)["status"]["code"]; }

    // The device names itself in the buid header and the body stays empty. The session comes back
    // as a cookie that the client keeps, so one HttpClient stands for one device.
    HttpResponse SignInDevice(HttpClient& client, std::string buid) {
        auto request = HttpRequest::Post(_server.GetUrl() + "/v1/signin/buid", "", "application/json");
        request.Header("buid", std::move(buid));
        return Send(client, std::move(request));
    }
    // The local server takes a token of this form as the account named after the colon; the forged
    // token in the first test shows the refusal of another form.
    HttpResponse SignInAccount(HttpClient& client, std::string name) {
        return Post(client, "/v1/signin", {{"login_type", "firebase"}, {"id_token", "test-account:" + name}});
    }

    std::filesystem::path _dir;
    LocalServer _server;
};

TEST_F(LocalServerEndpointsTest, ADeviceSignsInByCookieAndFindsOneWelcomeMail) {
    HttpClient device;
    EXPECT_EQ(Get(device, "/v1/sync").status, 401) << "no session yet";
    EXPECT_EQ(Code(Get(device, "/v1/sync")), 1001);

    const auto first = SignInDevice(device, "device-1");
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_TRUE(Data(first)["is_new"]);
    EXPECT_TRUE(Data(first)["user_data"].is_null());
    const std::string userId = Data(first)["user"]["user_id"];
    EXPECT_EQ(userId.size(), 24u);

    const auto mails = Data(Get(device, "/v1/email?last_active_time=0"));
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["id"].get<std::string>().size(), 24u);
    EXPECT_FALSE(mails[0]["common_items"].empty());
    const std::int64_t start = mails[0]["start_time"];
    // The cursor is exclusive: asking from the mail's own start time no longer returns it.
    EXPECT_TRUE(Data(Get(device, fmt::format("/v1/email?last_active_time={}", start))).empty()) << "only newer ones";

    // A restart of the server keeps the account; the same device is no new player.
    _server.Stop();
    std::string error;
    // The same folder, which is where the account comes back from; the port may be new, and the
    // helpers ask GetUrl for each request.
    ASSERT_TRUE(_server.Start(_dir, 0, error)) << error;
    HttpClient again;
    const auto second = SignInDevice(again, "device-1");
    EXPECT_FALSE(Data(second)["is_new"]);
    EXPECT_EQ(Data(second)["user"]["user_id"], userId);
    EXPECT_EQ(Data(Get(again, "/v1/email?last_active_time=0")).size(), 1u) << "the welcome is sent once";

    EXPECT_EQ(SignInDevice(again, "").status, 400) << "a device sign-in names its device";
    EXPECT_EQ(Post(again, "/v1/signin", {{"id_token", "forged"}}).status, 401) << "only the stand-in's tokens";
}

TEST_F(LocalServerEndpointsTest, ASaveTravelsToTheSameAccountElsewhereAndAnOlderSessionIsSignedOut) {
    HttpClient phone, tablet, stranger;
    ASSERT_EQ(SignInDevice(phone, "phone").status, 200);
    ASSERT_EQ(SignInAccount(phone, "ada").status, 200);

    const std::string zip = "PK-not-really-a-zip";
    const auto ticket = Post(phone, "/v1/sign_upload", {{"md5", server::Md5Hex(zip)}, {"ext", "zip"}});
    ASSERT_EQ(ticket.status, 200) << ticket.body;
    const json upload = Data(ticket);
    HttpRequest form;
    form.method = "POST";
    form.url = upload["url"];
    // The ticket's fields go back unchanged as form parts, with the file added last.
    for (const auto& [name, value] : upload["fields"].items()) form.form.push_back({name, value, {}, {}});
    form.form.push_back({"file", zip, "file.dat", "application/octet-stream"});
    ASSERT_EQ(Send(phone, form).status, 200);
    EXPECT_EQ(Send(phone, form).status, 403) << "a ticket is used once";

    // Sync ties the uploaded file to the account by the address from the ticket; the tablet gets
    // it below as user_data.
    const auto synced = Post(phone, "/v1/sync",
                             {{"device_info", "phone"},
                              {"sprite_count", 40},
                              {"game_data", upload["cdn_url"]},
                              {"game_data_version", "1.9.0"}});
    ASSERT_EQ(synced.status, 200) << synced.body;
    EXPECT_EQ(Data(synced)["sprite_count"], 40);
    EXPECT_EQ(Data(synced)["version_range"].size(), 2u);

    // The same account on a second device is offered the save and may fetch it.
    ASSERT_EQ(SignInDevice(tablet, "tablet").status, 200);
    const auto signIn = SignInAccount(tablet, "ada");
    EXPECT_FALSE(Data(signIn)["is_new"]);
    ASSERT_FALSE(Data(signIn)["user_data"].is_null());
    const std::string cdn = Data(signIn)["user_data"]["game_data"];
    const auto download = Send(tablet, HttpRequest::Get(cdn));
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.body, zip);

    // The phone's session ended with the tablet's sign-in.
    const auto kicked = Get(phone, "/v1/sync");
    EXPECT_EQ(kicked.status, 401);
    // A session ended by another sign-in has its own code, 3000, while a request with no session
    // got 1001 in the first test; the HTTP status is 401 in both.
    EXPECT_EQ(Code(kicked), 3000);

    // Nobody else gets the file, and no request names a path of the server's.
    ASSERT_EQ(SignInDevice(stranger, "stranger").status, 200);
    // 404 rather than 403, so the answer does not tell that the file exists.
    EXPECT_EQ(Send(stranger, HttpRequest::Get(cdn)).status, 404);
    EXPECT_EQ(Get(tablet, "/storage/files/..%2Faccounts.json").status, 404);
    EXPECT_EQ(Get(tablet, "/storage/files/../accounts.json").status, 404);
}

TEST_F(LocalServerEndpointsTest, UploadsMustMatchTheirDigestAndStayWithinTheLimit) {
    HttpClient phone;
    ASSERT_EQ(SignInDevice(phone, "phone").status, 200);
    const json upload = Data(Post(phone, "/v1/sign_upload", {{"md5", server::Md5Hex("one")}}));
    HttpRequest form;
    form.method = "POST";
    form.url = upload["url"];
    for (const auto& [name, value] : upload["fields"].items()) form.form.push_back({name, value, {}, {}});
    form.form.push_back({"file", "another", "file.dat", "application/octet-stream"});
    EXPECT_EQ(Send(phone, form).status, 403);

    const std::string huge(70 * 1024, 'x');
    // 70 * 1024 = 71,680 bytes is over the limit for this request, and the size decides the answer
    // although the body is not JSON either.
    EXPECT_EQ(Send(phone, HttpRequest::Post(_server.GetUrl() + "/v1/sync", huge, "application/json")).status, 413);
    // Valid JSON is not enough: an array is refused where the sync above sent an object.
    EXPECT_EQ(Post(phone, "/v1/sync", json::array({1, 2})).status, 400);
}

TEST(ServerScheduleTest, TheActivityAndTheBoardGameTakeTurnsWithTheirNotices) {
    server::ServerSchedule s;  // 96 h activity named 48 h ahead; 12 h gap; 72 h board game named 12 h ahead
    constexpr std::int64_t h = 3600;
    const std::int64_t cycle = s.CycleSeconds();
    EXPECT_GE(cycle - s.activityHours * h, 72 * h) << "72 h from one activity's end to the next start";
    struct Case {
        std::int64_t at;  // hours from the epoch
        const char* id;
    };
    // Activity 0 runs from hour 0 to 96. The board game starts at 96 + 12 = 108 and is named 12 h
    // before, at 96, the hour the activity ends. Its 72 h run to 180, so 179 is its last hour.
    // Hour -49 lies one hour before activity 0 is named and still belongs to the cycle before,
    // hence the index -1.
    const Case cases[] = {
        {-49, "board--1"},  {-48, "activity-0"}, {0, "activity-0"},
        {95, "activity-0"}, {96, "board-0"},     {107, "board-0"},
        {108, "board-0"},   {179, "board-0"},    {cycle / h - 48, "activity-1"},
    };
    for (const auto& c : cases) {
        const auto event = s.EventAt(s.epoch + c.at * h);
        // No event counts as an empty id, so a hole in the timetable at one of these hours fails
        // here too.
        EXPECT_EQ(event ? event->id : "", c.id) << c.at << " h";
    }
    const auto board = s.EventAt(s.epoch + 100 * h);
    ASSERT_TRUE(board);
    // At hour 100 the board game is named but not yet running; start already gives hour 108.
    EXPECT_EQ(board->start, s.epoch + 108 * h);
    EXPECT_EQ(board->listId, 2);
    EXPECT_EQ(server::FormatTime(s.epoch), "2026-12-29 00:00:00");

    const auto season = s.SeasonAt(s.epoch + 30LL * 24 * h);
    EXPECT_EQ(season.id, "season-1");
    // The start may equal the time asked for, the end may not.
    EXPECT_LE(season.start, s.epoch + 30LL * 24 * h);
    EXPECT_GT(season.end, s.epoch + 30LL * 24 * h);
}

}  // namespace
}  // namespace torv
