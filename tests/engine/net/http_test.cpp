/*
 * Runs HttpClient against a real web server inside the test process and checks outcomes, limits,
 * cookies and the frame on which an answer is delivered. A test sends a request and then pumps
 * frames: HttpClient::UpdateAll hands finished answers to their callbacks, and the engine frame
 * after it moves the clock on. Fetch wraps that into one call that reads as if it were blocking,
 * while tests about timing, aborts and owners drive the frames themselves. The server and its
 * compressed pages are made once for the suite and shared, but the client belongs to the single
 * test, so cookies do not leak between tests.
 */
#include "engine/net/http.h"

#include <civetweb.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <unistd.h>
#include <zlib.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv {
namespace {

/// A server on a loopback port with a handful of pages:
///   /echo     the method, the headers the test cares about and the body, as lines
///   /login    sets a cookie;  /whoami  answers the Cookie header
///   /missing  answers 404;    /slow, /pause  answer after two seconds, after 0.2 s
///   /long/... answers longer than a request takes, in the ways of `LongAnswers`
class TestServer {
public:
    TestServer() {
        mg_init_library(MG_FEATURES_SSL);  // one start for both servers: TLS cannot be added later
        // Port 0 lets the system choose a free port, which is read back below to form the base
        // address. Several worker threads keep a page that sleeps from holding up the other
        // requests.
        const char* options[] = {"listening_ports", "127.0.0.1:0", "num_threads", "4", nullptr};
        _context = mg_start(nullptr, nullptr, options);
        mg_set_request_handler(_context, "/echo", Echo, nullptr);
        mg_set_request_handler(_context, "/login", Login, nullptr);
        mg_set_request_handler(_context, "/whoami", WhoAmI, nullptr);
        mg_set_request_handler(_context, "/missing", Missing, nullptr);
        mg_set_request_handler(_context, "/slow", Slow, nullptr);
        mg_set_request_handler(_context, "/pause", Pause, nullptr);
        mg_set_request_handler(_context, "/long/", Long, nullptr);
        mg_server_port ports[1];
        mg_get_server_ports(_context, 1, ports);
        _base = fmt::format("http://127.0.0.1:{}", ports[0].port);
    }
    // mg_stop waits for the worker threads to end, so no handler is still running when the library
    // is closed.
    ~TestServer() {
        mg_stop(_context);
        mg_exit_library();
    }
    std::string Url(std::string_view path) const { return _base + std::string(path); }

    /// The bytes of a body that /long/ pages put on the wire before the client hung up.
    static inline std::atomic<std::size_t> sent = 0;
    /// What /long/gzip and /long/deflate send: `kBombBytes` zeros, compressed.
    static constexpr std::size_t kBombBytes = std::size_t{256} << 20;
    // Filled once before the first request; the server's threads only read them after that.
    static inline std::string gzipBomb, deflateBomb;

private:
    // Extra headers have to bring their own line ends, since the "\r\n" in the format closes the
    // header block. They are printed with an explicit length because a string_view need not end in
    // a zero.
    static void Answer(mg_connection* c, int status, std::string_view extraHeaders, std::string_view body) {
        mg_printf(c, "HTTP/1.1 %d X\r\nContent-Length: %zu\r\nConnection: close\r\n%.*s\r\n", status, body.size(),
                  static_cast<int>(extraHeaders.size()), extraHeaders.data());
        mg_write(c, body.data(), body.size());
    }
    // A missing header becomes "-", so the echo keeps its number of lines and an absent cookie can
    // be told from an empty one.
    static std::string Header(mg_connection* c, const char* name) {
        const char* v = mg_get_header(c, name);
        return v ? v : "-";
    }
    static int Echo(mg_connection* c, void*) {
        std::string body;
        char buffer[4096];
        // A body can arrive in several pieces, so this reads until mg_read reports the end with 0
        // or an error with a negative number.
        for (int n; (n = mg_read(c, buffer, sizeof buffer)) > 0;) body.append(buffer, static_cast<size_t>(n));
        const auto* info = mg_get_request_info(c);
        Answer(
            c, 200, "X-Reply: yes\r\n",
            fmt::format("{}\n{}\n{}\n{}", info->request_method, Header(c, "X-Token"), Header(c, "Content-Type"), body));
        return 200;
    }
    static int Login(mg_connection* c, void*) {
        Answer(c, 200, "Set-Cookie: player=ada; Path=/\r\n", "signed in");
        return 200;
    }
    static int WhoAmI(mg_connection* c, void*) {
        Answer(c, 200, "", Header(c, "Cookie"));
        return 200;
    }
    static int Missing(mg_connection* c, void*) {
        Answer(c, 404, "", "no such page");
        return 404;
    }
    static int Slow(mg_connection* c, void*) {
        // Longer than the 0.3 s time-out in one test, and long enough for another to abort the
        // request while it is under way.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        Answer(c, 200, "", "late");
        return 200;
    }

    static int Pause(mg_connection* c, void*) {
        // Makes this page finish well after /echo even when it was asked first, which the test of
        // waiting for answers depends on.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Answer(c, 200, "", "after a pause");
        return 200;
    }

    /// Sends from `body` until `total` bytes went or the client is gone; answers how many went.
    static std::size_t Stream(mg_connection* c, std::string_view body, std::size_t total) {
        // Sends the same piece again and again and shortens the last one to fit. A result below
        // the total means that a write failed, which is how a client that hung up is noticed.
        std::size_t done = 0;
        while (done < total) {
            const std::size_t n = std::min(body.size(), total - done);
            if (mg_write(c, body.data(), n) <= 0) break;
            done += n;
            // Counted here on a server thread while tests read it on theirs, which is why the
            // counter is atomic.
            sent += n;
        }
        return done;
    }
    static int Long(mg_connection* c, void*) {
        // One handler serves the whole group. The six characters of "/long/" are skipped, so
        // "/long/gzip" leaves "gzip".
        const std::string_view page = mg_get_request_info(c)->local_uri + 6;
        const std::string zeros(64 * 1024, '\0');
        if (page == "exact") {
            // Exactly as long as a request takes by default.
            mg_printf(c, "HTTP/1.1 200 X\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n",
                      HttpRequest::kDefaultMostBodyBytes);
            Stream(c, zeros, HttpRequest::kDefaultMostBodyBytes);
        } else if (page == "announced") {
            // A gibibyte announced; what follows is a start of it.
            mg_printf(c, "HTTP/1.1 200 X\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n", std::size_t{1} << 30);
            Stream(c, zeros, std::size_t{1} << 20);
        } else if (page == "streamed") {
            // No length at all, and a gibibyte in chunks unless the client hangs up first.
            mg_printf(c, "HTTP/1.1 200 X\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
            // 2^30 / 65536 makes 16384 chunks. A chunk is its size in hex, "10000" here, then the
            // data and a line end; a short write stops the loop.
            for (std::size_t i = 0; i < (std::size_t{1} << 30) / zeros.size(); ++i) {
                mg_printf(c, "%zx\r\n", zeros.size());
                if (Stream(c, zeros, zeros.size()) < zeros.size()) break;
                mg_printf(c, "\r\n");
            }
        } else {
            // The length announced is that of the compressed bytes, so nothing in the headers
            // tells how large the body becomes once unpacked.
            const std::string& bomb = page == "gzip" ? gzipBomb : deflateBomb;
            mg_printf(c, "HTTP/1.1 200 X\r\nContent-Encoding: %s\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n",
                      page == "gzip" ? "gzip" : "deflate", bomb.size());
            Stream(c, bomb, bomb.size());
        }
        return 200;
    }

    mg_context* _context = nullptr;
    std::string _base;
};

/// `bytes` zeros compressed: as gzip, or in zlib's wrapping, which is HTTP's "deflate".
std::string CompressedZeros(std::size_t bytes, bool gzip) {
    // The zeroed struct leaves the allocator fields null, which makes zlib use its own.
    z_stream z{};
    // Window bits of 15 give the zlib wrapping; adding 16 asks for a gzip header and trailer
    // instead.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    // One block of 1 MiB is fed over and over, so the input never exists in memory at full size:
    // 256 MiB takes 256 rounds. The round that brings the rest to 0 asks for the finish.
    for (std::size_t left = bytes;;) {
        const std::size_t n = std::min(left, zeros.size());
        left -= n;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = static_cast<uInt>(n);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            result = deflate(&z, flush);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
        // Reported only after Z_FINISH once the output is complete, so this is the loop's one way
        // out, also for an input of 0 bytes.
        if (result == Z_STREAM_END) break;
    }
    deflateEnd(&z);
    return out;
}

/// The process's resident memory in bytes.
std::size_t ResidentBytes() {
    // Linux lists the figure in units of 1024 bytes in this file. Where the file or the entry is
    // missing the answer is 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

class HttpTest : public test::EngineTest {
protected:
    static void SetUpTestSuite() {
        server = new TestServer();
        // Compressing 256 MiB twice takes time, so it is done once for the suite and not inside a
        // test that measures how long an answer takes.
        TestServer::gzipBomb = CompressedZeros(TestServer::kBombBytes, true);
        TestServer::deflateBomb = CompressedZeros(TestServer::kBombBytes, false);
    }
    static void TearDownTestSuite() { delete server; }

    /// Runs frames until the request has answered, for at most a few real seconds.
    void Await(const HttpRequestHandle& request) {
        // Measured on the real clock, because the server runs in real time whatever the engine's
        // clock does. The limit keeps a lost answer from hanging the suite.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!request.IsDone() && std::chrono::steady_clock::now() < until) Frame();
    }
    void Frame() {
        // Answers are delivered before the engine frame runs. The short sleep gives the network
        // threads time instead of spinning through frames.
        HttpClient::UpdateAll();
        test::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // If no answer comes within the limit of Await, the response returned is a default one, and
    // the caller's expectations on it fail.
    HttpResponse Fetch(HttpRequest request) {
        HttpResponse got;
        Await(client.Send(std::move(request), Object::Forever(), [&](const HttpResponse& r) { got = r; }));
        return got;
    }

    static inline TestServer* server = nullptr;
    HttpClient client;
};

TEST_F(HttpTest, PostCarriesHeadersAndBodyAndTheAnswerComesOnALaterFrame) {
    auto request = HttpRequest::Post(server->Url("/echo"), R"({"a":1})", "application/json");
    // Header names are compared without regard to case, so the second call replaces the first and
    // the echo shows "second" alone.
    request.Header("X-Token", "first").Header("x-token", "second");
    std::optional<HttpResponse> got;
    const auto sentFrame = Clock::FrameCount();
    std::int64_t answeredFrame = -1;
    auto handle = client.Send(request, Object::Forever(), [&](const HttpResponse& r) {
        got = r;
        answeredFrame = Clock::FrameCount();
    });
    // The frame counter has not moved since Send, so even an answer that is already there has to
    // wait.
    HttpClient::UpdateAll();
    EXPECT_FALSE(got) << "never inside the frame that sent it";
    Await(handle);
    ASSERT_TRUE(got);
    EXPECT_GT(answeredFrame, sentFrame);
    EXPECT_EQ(got->outcome, HttpResponse::Outcome::Success);
    EXPECT_EQ(got->status, 200);
    // The lines are the method, X-Token, Content-Type and the body, in the order in which the echo
    // page writes them.
    EXPECT_EQ(got->body, "POST\nsecond\napplication/json\n{\"a\":1}");
    EXPECT_EQ(got->GetHeader("X-REPLY"), "yes");
    EXPECT_EQ(handle.GetProgress(), 1);
}

TEST_F(HttpTest, OutcomesOfErrorsRefusalsAndTimeOuts) {
    const auto missing = Fetch(HttpRequest::Get(server->Url("/missing")));
    // The server did answer, so the status and the body are kept; a network error, as below, has
    // status 0.
    EXPECT_EQ(missing.outcome, HttpResponse::Outcome::HttpError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such page");

    // Nothing is expected to listen on port 1 of this machine, so the connection is refused at
    // once.
    const auto refused = Fetch(HttpRequest::Get("http://127.0.0.1:1/"));
    EXPECT_EQ(refused.outcome, HttpResponse::Outcome::NetworkError);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());

    auto slow = HttpRequest::Get(server->Url("/slow"));
    slow.timeoutSeconds = 0.3;
    const auto late = Fetch(slow);
    EXPECT_EQ(late.outcome, HttpResponse::Outcome::NetworkError);
    EXPECT_TRUE(late.body.empty());

    // Schemes other than the web's are turned down, and a local path cannot be read by way of a
    // request.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x"})
        EXPECT_EQ(Fetch(HttpRequest::Get(url)).outcome, HttpResponse::Outcome::NetworkError) << url;
}

TEST_F(HttpTest, AnAnswerLongerThanTheRequestTakesIsANetworkErrorThatHoldsLittleMemory) {
    constexpr std::size_t kBound = HttpRequest::kDefaultMostBodyBytes;
    // The compressed pages must fit the bound as sent. Otherwise they would be refused for their
    // size on the wire and the unpacked size would go untested.
    ASSERT_LT(TestServer::gzipBomb.size(), kBound) << "the bombs are small on the wire";
    // The bound itself is still allowed: a body of exactly that many bytes arrives whole.
    const auto exact = Fetch(HttpRequest::Get(server->Url("/long/exact")));
    EXPECT_EQ(exact.outcome, HttpResponse::Outcome::Success) << exact.error;
    EXPECT_EQ(exact.body.size(), kBound);

    for (const char* page : {"announced", "streamed", "gzip", "deflate"}) {
        TestServer::sent = 0;
        // Taken before each page, so the check after it looks at growth. Eight times the bound
        // leaves room for buffers but not for a body unpacked to 256 MiB or a gibibyte held in
        // memory.
        const std::size_t before = ResidentBytes();
        const auto started = std::chrono::steady_clock::now();
        const auto got = Fetch(HttpRequest::Get(server->Url(fmt::format("/long/{}", page))));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << page;
        EXPECT_EQ(got.outcome, HttpResponse::Outcome::NetworkError) << page;
        // The server sent 200 for these pages, but an answer that was cut off reports no status
        // and no partial body.
        EXPECT_EQ(got.status, 0) << page;
        EXPECT_TRUE(got.body.empty()) << page;
        EXPECT_NE(got.error.find("longer"), std::string::npos) << page << ": " << got.error;
        EXPECT_LT(ResidentBytes(), before + 8 * kBound) << page;
    }
    EXPECT_LT(TestServer::sent, std::size_t{64} << 20) << "the stream ends soon after the bound";

    // A request that takes more than the default gets it.
    auto larger = HttpRequest::Get(server->Url("/long/gzip"));
    // The bound applies to the unpacked bytes: set to exactly 256 MiB, it lets through the same
    // page that was refused above.
    larger.mostBodyBytes = TestServer::kBombBytes;
    const auto whole = Fetch(larger);
    EXPECT_EQ(whole.outcome, HttpResponse::Outcome::Success) << whole.error;
    EXPECT_EQ(whole.body.size(), TestServer::kBombBytes);
}

TEST_F(HttpTest, AHeaderWithALineBreakIsRefusedUnsent) {
    auto request = HttpRequest::Get(server->Url("/echo"));
    // Written out as it stands, the value would end its line and begin a second header. The
    // request is refused instead, and the error names the header at fault.
    request.Header("X-Token", "a\r\nX-Admin: yes");
    const auto got = Fetch(request);
    EXPECT_EQ(got.outcome, HttpResponse::Outcome::NetworkError);
    EXPECT_NE(got.error.find("X-Token"), std::string::npos) << got.error;
}

TEST_F(HttpTest, MultipartFormsArriveAsParts) {
    HttpRequest request;
    request.method = "POST";
    request.url = server->Url("/echo");
    // The fields are name, content, file name and content type. The second content holds a zero
    // byte, so its length is given; without it the string would stop after "PK".
    request.form = {{"kind", "save", "", ""}, {"file", std::string("PK\0\1", 4), "arc.zip", "application/zip"}};
    const auto got = Fetch(request);
    ASSERT_EQ(got.outcome, HttpResponse::Outcome::Success) << got.error;
    EXPECT_NE(got.body.find("multipart/form-data; boundary="), std::string::npos);
    // An empty file name makes a plain field: the blank line follows the name directly, with no
    // file name or type between them.
    EXPECT_NE(got.body.find("name=\"kind\"\r\n\r\nsave"), std::string::npos);
    EXPECT_NE(got.body.find("filename=\"arc.zip\"\r\nContent-Type: application/zip\r\n\r\nPK"), std::string::npos);
}

TEST_F(HttpTest, CookiesStayInTheirClientUntilCleared) {
    Fetch(HttpRequest::Get(server->Url("/login")));
    // The cookie set by the login page comes back with the next request of the same client.
    EXPECT_EQ(Fetch(HttpRequest::Get(server->Url("/whoami"))).body, "player=ada");

    HttpClient other;
    HttpResponse fromOther;
    Await(other.Send(HttpRequest::Get(server->Url("/whoami")), Object::Forever(),
                     [&](const HttpResponse& r) { fromOther = r; }));
    // Cookies belong to one client object. A second client sends none, which the page answers with
    // "-".
    EXPECT_EQ(fromOther.body, "-");

    client.ClearCookies();
    EXPECT_EQ(Fetch(HttpRequest::Get(server->Url("/whoami"))).body, "-");
}

TEST_F(HttpTest, AnAbortAnswersAbortedAndAGoneOwnerNeverHears) {
    std::optional<HttpResponse> aborted;
    auto handle = client.Send(HttpRequest::Get(server->Url("/slow")), Object::Forever(),
                              [&](const HttpResponse& r) { aborted = r; });
    // One frame lets the request get under way, so the abort meets it while the server is still
    // sleeping.
    Frame();
    handle.Abort();
    Await(handle);
    ASSERT_TRUE(aborted);
    // An abort is still an answer: the callback runs, with an outcome of its own.
    EXPECT_EQ(aborted->outcome, HttpResponse::Outcome::Aborted);

    bool heard = false;
    auto owner = Node::Create("screen");
    auto dropped = client.Send(HttpRequest::Get(server->Url("/echo")), owner->GetLifeline(),
                               [&](const HttpResponse&) { heard = true; });
    // The request is bound to the node's lifeline. Once the node is gone the request still comes
    // to its end, but the callback is not called.
    owner->Destroy();
    Await(dropped);
    // Gives a late callback ten more frames to show itself before the check that none came.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(dropped.IsDone());
    EXPECT_FALSE(heard);
    EXPECT_EQ(client.CountRunning(), 0);
}

TEST_F(HttpTest, WaitingForAnswersPutsEachOnTheNextFrameWhateverTheNetwork) {
    HttpClient::SetWaitForAnswers(true);
    std::vector<std::int64_t> answered;
    const auto sent = Clock::FrameCount();
    // The slow page is asked first and the quick one second. Without waiting, the two answers
    // would come on frames that depend on the network; with it both come on the frame after the
    // sending one.
    for (const char* path : {"/pause", "/echo"})
        client.Send(HttpRequest::Get(server->Url(path)), Object::Forever(),
                    [&](const HttpResponse&) { answered.push_back(Clock::FrameCount()); });
    HttpClient::UpdateAll();  // the frame that sent them: all arrive, none is answered yet
    test::RunFrame();
    HttpClient::UpdateAll();
    // The setting is static and shared by all clients, so it is put back before the result is
    // checked.
    HttpClient::SetWaitForAnswers(false);
    EXPECT_EQ(answered, (std::vector<std::int64_t>{sent + 1, sent + 1}));
}

/// Writes a fresh self-signed certificate and its key for 127.0.0.1 into one PEM file.
bool WriteSelfSignedPem(const std::filesystem::path& path) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid for one hour from now, which is more than the test needs.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // This name belongs to the certificate and is edited in place, so it is not freed separately.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Naming the subject as its own issuer is what makes the certificate self-signed.
    X509_set_issuer_name(cert, name);
    // The signature covers the fields set above, so signing has to come last.
    X509_sign(cert, key, EVP_sha256());
    FILE* file = std::fopen(path.c_str(), "w");
    // The key and the certificate go into one file because the server is given a single path for
    // both. A failed open or write makes the result false.
    const bool ok =
        file && PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) && PEM_write_X509(file, cert);
    if (file) std::fclose(file);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST_F(HttpTest, ACertificateThatNoAuthoritySignedIsRefused) {
    // The process id keeps test runs that go on at the same time from writing to one file.
    const auto pem = std::filesystem::temp_directory_path() / fmt::format("torv-http-test-{}.pem", ::getpid());
    ASSERT_TRUE(WriteSelfSignedPem(pem));
    const std::string certificate = pem.string();
    // The "s" after the port asks for TLS on it, and 0 again lets the system choose the number.
    const char* options[] = {"listening_ports", "127.0.0.1:0s", "ssl_certificate", certificate.c_str(), nullptr};
    mg_context* tls = mg_start(nullptr, nullptr, options);
    ASSERT_NE(tls, nullptr);
    // This page would answer 200 to a client that went ahead, so a network error shows that the
    // request ended before that.
    mg_set_request_handler(
        tls, "/",
        [](mg_connection* c, void*) {
            mg_printf(c, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            return 200;
        },
        nullptr);
    mg_server_port port[1];
    mg_get_server_ports(tls, 1, port);

    const auto got = Fetch(HttpRequest::Get(fmt::format("https://127.0.0.1:{}/", port[0].port)));
    EXPECT_EQ(got.outcome, HttpResponse::Outcome::NetworkError);
    EXPECT_NE(got.error.find("certificate"), std::string::npos) << got.error;
    // The server is stopped before the file it was started with is removed.
    mg_stop(tls);
    std::filesystem::remove(pem);
}

}  // namespace
}  // namespace torv
