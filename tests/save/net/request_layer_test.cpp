// The game's request layer and endpoint table against a small loopback server, and the server clock.
#include <civetweb.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/server_time_manager.h"
#include "core/host/user_time_stamp.h"
#include "engine/net/http.h"
#include "save/net/request_helper.h"
#include "support/engine_test.h"

namespace torv::save {
namespace {

/// Pages: /ok/<body> answers 200 with the body after "/ok/", /status/<n> answers n, /echo answers
/// the request line, its query, the headers asked about and the body, one per line, /slow sends
/// half of its body, waits, then the other half.
class PageServer {
public:
    // Port 0 lets the system pick a free port, so the address is known only once mg_start has run;
    // mg_get_server_ports then reads back the chosen port for _base. The handlers are static and
    // get a null user pointer, so what a page needs beyond the request has to be static too, as
    // pingDate is.
    PageServer() {
        mg_init_library(0);
        // Names and values alternate, and the list must end with a null pointer. With two worker
        // threads, one page can pause without holding up a second request.
        const char* options[] = {"listening_ports", "127.0.0.1:0", "num_threads", "2", nullptr};
        _context = mg_start(nullptr, nullptr, options);
        mg_set_request_handler(_context, "/ok/", Ok, nullptr);
        mg_set_request_handler(_context, "/status/", Status, nullptr);
        mg_set_request_handler(_context, "/echo", Echo, nullptr);
        mg_set_request_handler(_context, "/_/ping", Ping, nullptr);
        mg_set_request_handler(_context, "/slow", Slow, nullptr);
        mg_server_port ports[1];
        mg_get_server_ports(_context, 1, ports);
        _base = fmt::format("http://127.0.0.1:{}", ports[0].port);
    }
    // mg_stop returns only after the server's threads have ended, so no handler is still running
    // afterwards.
    ~PageServer() { mg_stop(_context); }
    const std::string& Base() const { return _base; }

    // Ten seconds after the epoch, which makes the clock test's expected time stamp simply 10.
    static inline std::string pingDate = "Thu, 01 Jan 1970 00:00:10 GMT";

private:
    // `extra` holds whole header lines, each with its own CRLF; the CRLF after it in the format is
    // the blank line that ends the headers. The body goes out through mg_write by length, so a
    // percent sign in it is not taken for a format.
    static void Answer(mg_connection* c, int status, std::string_view body, std::string_view extra = {}) {
        mg_printf(c, "HTTP/1.1 %d X\r\nContent-Length: %zu\r\nConnection: close\r\n%.*s\r\n", status, body.size(),
                  static_cast<int>(extra.size()), extra.data());
        mg_write(c, body.data(), body.size());
    }
    static int Ok(mg_connection* c, void*) {
        const std::string uri = mg_get_request_info(c)->local_uri;
        char decoded[1024];
        // Skips the four characters of "/ok/". The final 0 turns off form decoding, so a plus sign
        // stays a plus sign. Decoded text has to fit in 1023 characters and its closing zero.
        mg_url_decode(uri.c_str() + 4, static_cast<int>(uri.size()) - 4, decoded, sizeof decoded, 0);
        Answer(c, 200, decoded);
        return 200;
    }
    static int Status(mg_connection* c, void*) {
        const std::string uri = mg_get_request_info(c)->local_uri;
        // The number starts after the eight characters of "/status/"; stoi throws if no digits
        // follow. A query is not part of local_uri, so "/status/503?x" still answers 503.
        const int status = std::stoi(uri.substr(8));
        // The body is a well-formed envelope on purpose: a caller that reports an HTTP error here
        // does so because of the status, not because the body was unreadable.
        Answer(c, status, R"({"status":{"message":"no","code":3000},"data":null})");
        return status;
    }
    static int Echo(mg_connection* c, void*) {
        std::string body;
        char buffer[4096];
        // mg_read gives the bytes read, 0 at the end and a negative number on failure, so both of
        // the latter end the loop.
        for (int n; (n = mg_read(c, buffer, sizeof buffer)) > 0;) body.append(buffer, static_cast<size_t>(n));
        const auto* info = mg_get_request_info(c);
        auto header = [&](const char* name) {
            const char* v = mg_get_header(c, name);
            return std::string(v ? v : "-");
        };
        // A missing query or header is written as "-", which keeps every value on a line of its
        // own. Tests can therefore search for "\nvalue\n" and match a whole line.
        Answer(c, 200,
               fmt::format("{} {}\n{}\n{}\n{}\n{}", info->request_method, info->local_uri,
                           info->query_string ? info->query_string : "-", header("app-version"), header("Content-Type"),
                           body));
        return 200;
    }
    static int Slow(mg_connection* c, void*) {
        // The announced length covers both halves, 131072 bytes, so after the first 65536 a client
        // can work out a fraction of 0.5. The pause keeps it there long enough for a few updates
        // to see it.
        const std::string half(64 * 1024, 'x');
        mg_printf(c, "HTTP/1.1 200 X\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n", 2 * half.size());
        mg_write(c, half.data(), half.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        mg_write(c, half.data(), half.size());
        return 200;
    }
    static int Ping(mg_connection* c, void*) {
        Answer(c, 200, "{}", fmt::format("Date: {}\r\n", pingDate));
        return 200;
    }

    mg_context* _context = nullptr;
    std::string _base;
};

// The suite shares one server, while the request manager, the domain and the server clock are
// static state that would leak from test to test. SetUp therefore resets the manager and points
// the domain at the server, and TearDown clears the domain and the clock.
class RequestLayerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HttpRequestManager::ResetForTests();
        RequestHelper::SetDomain(_server->Base());
    }
    void TearDown() override {
        RequestHelper::SetDomain({});
        core::ServerTimeManager::ResetForTests();
        EngineTest::TearDown();
    }
    /// Runs frames until the request has answered.
    static void Await(const HttpRequestPtr& request) {
        // The deadline turns a request that never finishes into a failure after ten seconds
        // instead of a hang. It uses real time, because the answer comes from real sockets.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->IsDone() && std::chrono::steady_clock::now() < until) {
            test::RunFrame();
            HttpClient::UpdateAll();
            // Leaves the server's threads time to work instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion leaves only this function; the calling test goes on, so its own checks
        // still run after a timeout.
        ASSERT_TRUE(request->IsDone());
    }

    // Runs before the first SetUp, which already needs the server's address.
    static void SetUpTestSuite() { _server = new PageServer; }
    static void TearDownTestSuite() { delete std::exchange(_server, nullptr); }

    static inline PageServer* _server = nullptr;
};

/// "/ok/" pages carry their answer in the path, percent-encoded.
std::string Escaped(std::string_view path) {
    std::string out;
    // The characters are read as unsigned because isalnum is undefined for negative values, and so
    // that a byte above 127 formats as two hex digits. For example, '{' becomes "%7B" and a space
    // "%20".
    for (const unsigned char ch : path) {
        // The slash stays as it is, so the escaped path still begins with "/ok/" and reaches its
        // handler.
        if (std::isalnum(ch) || ch == '/' || ch == '_' || ch == '-' || ch == '.')
            out += static_cast<char>(ch);
        else
            out += fmt::format("%{:02X}", ch);
    }
    return out;
}

// A global, since the listener is a plain function and can capture nothing. Registering by address
// also lets the test unregister exactly the same listener.
int httpEvents = 0;
void CountHttpError(const core::HttpRequestHttpErrorEvent& e) {
    ++httpEvents;
    EXPECT_EQ(e.HttpErrorCode, 500);
}

/// Which of the four typed outcomes ran, and the envelope's parts on success.
struct Outcome {
    // Stays "none" if no callback ran, so a request that ends without reporting anything fails the
    // comparison.
    std::string which = "none";
    std::int64_t code = 0;
    int statusCode = -1;
    bool hasData = false;
};

TEST_F(RequestLayerTest, TypedAnswersSplitIntoTheirFourOutcomes) {
    // The last two fields are compared for the success cases only; elsewhere they are
    // placeholders.
    struct Case {
        std::string path;
        std::string which;
        int statusCode;
        bool hasData;
    };
    // Success means the envelope could be read, not that the server agreed: status 3000 with null
    // data still counts and hands its code to the caller. The array [1,2] is valid JSON but no
    // envelope, so it ends as a parse failure just like plain text.
    const Case cases[] = {
        {"/ok/"
         R"({"status":{"message":"signed in elsewhere","code":3000},"data":null})",
         "success", 3000, false},
        {"/ok/"
         R"({"status":{"code":0},"data":{"device_info":"d1","sprite_count":12}})",
         "success", 0, true},
        {"/ok/this is no json", "parse", -1, false},
        {"/ok/[1,2]", "parse", -1, false},
        {"/status/500", "http", -1, false},
    };
    // Zeroed here rather than relied on, so that running the test again in the same process does
    // not add to the old count.
    httpEvents = 0;
    core::EventManager::Register(&CountHttpError);
    for (const auto& c : cases) {
        Outcome got;
        // The four callbacks stand in the order network, HTTP, parse, success. They write to `got`
        // by reference, so the request has to be awaited before this round of the loop ends.
        auto request = HttpRequestManager::Get<UserDataGet>(
            _server->Base() + Escaped(c.path), {}, [&] { got.which = "network"; },
            [&](std::int64_t code, const std::string&) {
                got.which = "http";
                got.code = code;
            },
            [&] { got.which = "parse"; },
            [&](const ResponseData<UserDataGet>& envelope) {
                got.which = "success";
                got.statusCode = envelope.Status.Code;
                got.hasData = envelope.Data.has_value();
                // The key sprite_count is read into DragonPower; 12 is the number in the second
                // case. The first case has null data and skips this check.
                if (envelope.Data) EXPECT_EQ(envelope.Data->DragonPower, 12);
            });
        Await(request);
        EXPECT_EQ(got.which, c.which) << c.path;
        if (c.which == "success") {
            EXPECT_EQ(got.statusCode, c.statusCode) << c.path;
            EXPECT_EQ(got.hasData, c.hasData) << c.path;
        }
    }
    EXPECT_EQ(httpEvents, 1) << "only an HTTP error status raises the event";
    core::EventManager::UnRegister(&CountHttpError);

    // Nothing listens on port 1: a network error, with no event.
    Outcome refused;
    auto request = HttpRequestManager::Get<EmptyData>(
        "http://127.0.0.1:1/", {}, [&] { refused.which = "network"; }, nullptr, nullptr, nullptr);
    Await(request);
    EXPECT_EQ(refused.which, "network");
}

TEST_F(RequestLayerTest, CommonHeadersGoWithEveryRequestAndACallsOwnReplacesThemForThatCall) {
    std::string first, second;
    // Both requests are started before either is awaited. If the first call's own header were
    // written into the shared set, the second would show 0.0.1 instead of the app's version.
    auto a = HttpRequestManager::Post(_server->Base() + "/echo", {{"app-version", "0.0.1"}}, "{}",
                                      [&](const HttpResponse& r) { first = r.Text; });
    auto b = HttpRequestManager::Get(_server->Base() + "/echo", {}, [&](const HttpResponse& r) { second = r.Text; });
    Await(a);
    Await(b);
    EXPECT_NE(first.find("\n0.0.1\n"), std::string::npos) << first;
    EXPECT_NE(second.find(fmt::format("\n{}\n", core::kAppVersion)), std::string::npos) << second;
    // The second call is a GET without a body, so the content type it shows can only come from the
    // common headers.
    EXPECT_NE(second.find("application/json;charset=UTF-8"), std::string::npos) << second;
}

TEST_F(RequestLayerTest, AProgressListenerFollowsTheAnswerAsItArrives) {
    std::vector<float> seen;
    auto request = HttpRequestManager::Get(_server->Base() + "/slow", {}, [](const HttpResponse&) {});
    // Set before Await drives the first update, so the listener is in place when the first half is
    // seen.
    request->SetProgressListener([&](float fraction) { seen.push_back(fraction); });
    Await(request);
    ASSERT_FALSE(seen.empty());
    // One value strictly between 0 and 1 is enough; how many arrive depends on timing, so the test
    // counts none of them.
    EXPECT_TRUE(std::ranges::any_of(seen, [](float f) { return f > 0 && f < 1; })) << "nothing while half was in";
    // Repeated values are allowed, as two updates may see the same number of bytes; only a step
    // backwards fails.
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    EXPECT_EQ(seen.back(), 1.f);
}

TEST_F(RequestLayerTest, EndpointsBuildTheirUrlsQueriesAndForms) {
    RequestHelper::SetDomain(_server->Base() + "/");  // a trailing slash is dropped
    EXPECT_EQ(RequestHelper::Url(RequestHelper::PathSyncUserData), _server->Base() + "/v1/sync");
    // The word "none" stands for having no server and gives an empty domain. The echo requests
    // that follow use the server's address directly and are not affected.
    RequestHelper::SetDomain("none");
    EXPECT_EQ(RequestHelper::Domain(), "") << "no server named";

    // The mail query, against the echo page.
    std::string mails;
    // The query is passed without its question mark; the echo page shows it as its second line.
    auto mailRequest = HttpRequestManager::Get(_server->Base() + "/echo", {}, "last_active_time=0",
                                               [&](const HttpResponse& r) { mails = r.Text; });
    Await(mailRequest);
    EXPECT_NE(mails.find("\nlast_active_time=0\n"), std::string::npos) << mails;

    // The upload form: the server's fields in order, then the file; its own content type.
    UploadData properties;
    properties.Fields = {{"a", "1"}, {"b", "2"}};
    bool uploaded = false;
    std::string echoed;
    auto upload = HttpRequestManager::PostForm(_server->Base() + "/echo", {{"a", "1"}, {"b", "2"}}, "file", "file.dat",
                                               "ZIPBYTES", "application/octet-stream",
                                               [&](const HttpResponse& r) { echoed = r.Text; });
    Await(upload);
    // Positions in the echoed body stand for the order of the parts: a, then b, then the file.
    const auto posA = echoed.find("name=\"a\"");
    const auto posB = echoed.find("name=\"b\"");
    const auto posFile = echoed.find("name=\"file\"; filename=\"file.dat\"");
    ASSERT_NE(posA, std::string::npos) << echoed;
    EXPECT_LT(posA, posB);
    EXPECT_LT(posB, posFile);
    // The form's type has to take the place of the common JSON one, because without the boundary a
    // server could not split the parts.
    EXPECT_NE(echoed.find("multipart/form-data; boundary="), std::string::npos) << echoed;
    EXPECT_NE(echoed.find("ZIPBYTES"), std::string::npos);

    // The domain was emptied above, so it is set again before going through RequestHelper.
    RequestHelper::SetDomain(_server->Base());
    auto through = RequestHelper::UploadArchive(_server->Base() + "/echo", "Z", properties, nullptr, nullptr,
                                                [&] { uploaded = true; });
    Await(through);
    EXPECT_TRUE(uploaded);
}

TEST_F(RequestLayerTest, AnonymousSignInReportsEveryFailureOnce) {
    int failures = 0;
    bool succeeded = false;
    // The question mark pushes whatever endpoint path is appended into the query, so the server
    // sees "/status/503" and answers 503 whichever path the sign-in uses.
    RequestHelper::SetDomain(_server->Base() + "/status/503?");
    // The failures are counted rather than flagged, so a failure reported through two routes shows
    // up as 2.
    auto request =
        RequestHelper::PostAnonymousLoginRequest([&] { ++failures; }, [&](const auto&) { succeeded = true; });
    Await(request);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(succeeded);
}

TEST_F(RequestLayerTest, TheServerClockTakesTheDateHeaderAndCountsOnInRealTime) {
    using core::ServerTimeManager;
    EXPECT_FALSE(ServerTimeManager::IsRequestSuccess());
    ServerTimeManager::StartRequest(0);
    // At most 600 rounds, and it stops as soon as the clock has its answer, so no further frame
    // adds to the time before the first check.
    for (int i = 0; i < 600 && !ServerTimeManager::IsRequestSuccess(); ++i) {
        test::RunFrame();
        HttpClient::UpdateAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ServerTimeManager::IsRequestSuccess());
    // The Ping page sends pingDate, 00:00:10 on the first day of 1970, which is 10 seconds.
    EXPECT_EQ(ServerTimeManager::TimeStamp(), 10);
    test::RunFrame(2.9);
    // 10 and 2.9 make 12.9, and the stamp is cut to whole seconds, not rounded: 12 rather than 13.
    EXPECT_EQ(ServerTimeManager::TimeStamp(), 12);
}

TEST_F(RequestLayerTest, TheServerClockGivesUpAfterSixFailedRequests) {
    using core::ServerTimeManager;
    RequestHelper::SetDomain("http://127.0.0.1:1");
    // Six requests, ten seconds apart, each refused at once.
    ServerTimeManager::StartRequest(0);
    // 4800 frames are 80 seconds at sixty frames a second, more than the 50 between the first and
    // the sixth request.
    for (int frame = 0; frame < 60 * 80; ++frame) {
        test::RunFrame();
        HttpClient::UpdateAll();
    }
    EXPECT_FALSE(ServerTimeManager::IsRequestSuccess());
    // Every attempt is used up: a further start neither asks nor changes the clock.
    RequestHelper::SetDomain(_server->Base());
    // The domain now names a server that does answer, so if the clock stays unset, the used-up
    // attempts are the reason and not the network.
    ServerTimeManager::StartRequest(0);
    // These rounds sleep, unlike the loop above, so that a request sent by mistake would have time
    // to be answered and be noticed.
    for (int i = 0; i < 120; ++i) {
        test::RunFrame();
        HttpClient::UpdateAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(ServerTimeManager::IsRequestSuccess());
}

TEST(DateTexts, ParseToUnixSeconds) {
    using core::UserTimeStamp;
    struct Case {
        const char* text;
        std::int64_t seconds;
    };
    // A text without a zone is read as UTC, and a date alone means midnight. An offset is
    // subtracted: 08:30 at +01:00 is 07:30 UTC, the same 1798529400. Fractions of a second are
    // dropped. Impossible dates give 0, such as 29 February in 2023, which is no leap year, or a
    // month 13.
    const Case cases[] = {
        {"1970-01-01 00:00:10", 10},
        {"2026-12-29T07:30:00Z", 1798529400},
        {"2026-12-29T08:30:00+01:00", 1798529400},
        {"2026-12-29T07:30:00.250Z", 1798529400},
        {"Tue, 29 Dec 2026 07:30:00 GMT", 1798529400},
        {"2024-02-29", 1709164800},
        {"2023-02-29", 0},
        {"", 0},
        {"soon", 0},
        {"2026-13-01", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(UserTimeStamp::DateStringToTimeStampSeconds(c.text), c.seconds) << c.text;
    // Starts at a value no case yields, so the 10 at the end has to come from the parser.
    std::int64_t seconds = -5;
    // This parser takes only the form used in HTTP headers, while DateStringToTimeStampSeconds
    // above accepts both that and the ISO form.
    EXPECT_FALSE(UserTimeStamp::TryParseRfc1123("2026-12-29T07:30:00Z", seconds));
    EXPECT_TRUE(UserTimeStamp::TryParseRfc1123("Thu, 01 Jan 1970 00:00:10 GMT", seconds));
    EXPECT_EQ(seconds, 10);
}

TEST(ServerMessages, SchedulesParseTheirTimesOnceAndBodiesWriteAbsentTextsAsNull) {
    ResponseData<EventData> envelope;
    // The key "extra" matches no field and must not make the parse fail.
    ASSERT_TRUE(ParseJson(R"({"status":{"code":0},"data":{"id":"e1","event_id":3,"start_time":"1970-01-01 00:01:00",
        "end_time":"","min_version":"1.8.0","extra":true}})",
                          envelope));
    ASSERT_TRUE(envelope.Data);
    EXPECT_EQ(*envelope.Data->ID, "e1");
    EXPECT_EQ(envelope.Data->EventListId, 3);
    // This first call parses the text and keeps the result, which is why changing the string two
    // checks later has no effect.
    EXPECT_EQ(envelope.Data->StartTime(), 60);
    EXPECT_EQ(envelope.Data->EndTime(), 0);
    envelope.Data->StartTimeString = "2000-01-01";
    EXPECT_EQ(envelope.Data->StartTime(), 60) << "kept from the first use";

    ResponseData<LoginResponseData> login;
    // An envelope without a status still parses, and a null user_data leaves its optional empty
    // rather than holding a default record.
    ASSERT_TRUE(ParseJson(R"({"data":{"user":{"user_id":"u7"},"user_data":null,"is_new":true}})", login));
    EXPECT_EQ(*login.Data->User->UserId, "u7");
    EXPECT_FALSE(login.Data->UserData.has_value());
    EXPECT_TRUE(login.Data->IsNew);

    UserDataPost summary;
    summary.DeviceInfo = "d";
    // Compared as text, so the order of the keys counts too. Numbers never set are written as 0,
    // while texts never set are written as null instead of being left out.
    EXPECT_EQ(ToJson(summary),
              R"({"device_info":"d","game_time":0,"sprite_count":0,"star_count":0,"gem_count":0,"coin_count":0,)"
              R"("wood_count":0,"game_data":null,"game_data_platform":null,"game_data_version":null})");
    LoginRequestData body;
    body.Token = "t";
    // Only the token was set; the login type and is_passive come from the defaults of the record.
    EXPECT_EQ(ToJson(body), R"({"login_type":"firebase","id_token":"t","is_passive":false})");
}

TEST(ServerMessages, ANumberPastWhatItsFieldHoldsKeepsTheDefault) {
    // Fractions are cut toward zero, so 7.9 gives 7 and -2.5 gives -2. A number outside the int
    // range leaves the default 0 instead of wrapping: 4294967299 would otherwise turn into 3. The
    // lowest int is written as a subtraction because 2147483648 by itself does not fit an int.
    const struct {
        std::string_view number;
        int eventId;
    } cases[] = {{"7.9", 7},
                 {"-2.5", -2},
                 {"1.8e78", 0},
                 {"-3e10", 0},
                 {"2147483647.0", 2147483647},
                 {"4294967299", 0},
                 {"-2147483649", 0},
                 {"18446744073709551615", 0},
                 {"-2147483648", -2147483647 - 1}};
    for (const auto& c : cases) {
        ResponseData<EventData> envelope;
        // Doubled braces are literal braces to fmt, so the first case becomes
        // {"data":{"event_id":7.9}}.
        ASSERT_TRUE(ParseJson(fmt::format(R"({{"data":{{"event_id":{}}}}})", c.number), envelope)) << c.number;
        EXPECT_EQ(envelope.Data->EventListId, c.eventId) << c.number;
    }
}

}  // namespace
}  // namespace torv::save
