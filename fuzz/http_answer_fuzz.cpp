// Feeds HTTP answers to the client from a loopback server: an input is either an answer of its own,
// bytes as they go on the wire, or a body that the harness frames (a true length, none, chunks, a
// length too short, too long or past any size) and compresses (gzip, deflate in zlib's wrapping or
// without it), cut short at a place the input names, for a request whose bound the input names
// too. Every request must answer once; a body that comes is never longer than the bound and a
// network error keeps none; a whole answer past the bound is a network error, and one within it
// (on the wire too) arrives as it was sent.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/clock.h"
#include "engine/net/http.h"
#include "engine/scene/ref.h"

namespace {
using torv::HttpClient;
using torv::HttpRequest;
using torv::HttpResponse;

constexpr int kStatuses[] = {200, 200, 201, 204, 301, 404, 500};

/// One connection at a time: reads the request's head, sends the answer of the moment, closes.
class LoopbackServer {
public:
    LoopbackServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(_listener, 4) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/answer";
        std::thread([this] { Serve(); }).detach();
    }
    void SetAnswer(std::string answer) {
        const std::lock_guard lock(_mutex);
        _answer = std::move(answer);
    }
    std::string url;

private:
    void Serve() {
        for (;;) {
            const int c = ::accept(_listener, nullptr, nullptr);
            if (c < 0) continue;
            std::string head;
            char buffer[4096];
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
                const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, static_cast<std::size_t>(n));
            }
            std::string answer;
            {
                const std::lock_guard lock(_mutex);
                answer = _answer;
            }
            for (std::size_t at = 0; at < answer.size();) {
                const ssize_t n = ::send(c, answer.data() + at, answer.size() - at, MSG_NOSIGNAL);
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
            ::close(c);
        }
    }
    int _listener = -1;
    std::mutex _mutex;
    std::string _answer;
};

/// `plain` compressed: `kind` 1 gzip, 2 deflate in zlib's wrapping, 3 deflate alone.
std::string Compress(std::string_view plain, int kind, int level) {
    z_stream z{};
    const int bits = kind == 1 ? 15 + 16 : kind == 2 ? 15 : -15;
    if (deflateInit2(&z, level, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
    std::string out(deflateBound(&z, static_cast<uLong>(plain.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct Framed {
    std::string answer;
    std::string plain;     // the body as the client should see it
    std::size_t wire = 0;  // the body's bytes on the wire, chunks' framing and all
    bool whole = false;    // a status with a body, framed truly and not cut
};

/// Bytes 0..4 steer: framing, compression, status, repeats of the body and the cut; the rest is
/// the body.
Framed Frame(const std::uint8_t* data, std::size_t size) {
    Framed f;
    const std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
    const int framing = (data[0] >> 1) % 6;
    const int compression = (data[0] >> 4) % 4;
    const int status = kStatuses[data[1] % std::size(kStatuses)];
    // Up to 2^17 copies: a body of a few bytes grows past every bound, and compresses to little.
    const std::size_t copies = std::size_t{1} << (data[2] % 18);
    for (std::size_t i = 0; i < copies && f.plain.size() < (std::size_t{5} << 20); ++i) f.plain += rest;
    std::string body = compression ? Compress(f.plain, compression, data[2] >> 6) : f.plain;
    const bool cut = data[3] & 1 && !body.empty();
    if (cut) body.resize((std::size_t{data[3]} << 8 | data[4]) % body.size());

    std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n";
    if (compression) head += compression == 1 ? "Content-Encoding: gzip\r\n" : "Content-Encoding: deflate\r\n";
    switch (framing) {
        case 0:
            head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
            break;
        case 1:
            break;  // the body ends where the connection does
        case 2:
            head += "Content-Length: " + std::to_string(body.size() / 2) + "\r\n";
            break;
        case 3:
            head += "Content-Length: " + std::to_string(body.size() * 2 + 1) + "\r\n";
            break;
        case 4:
            head += "Content-Length: 99999999999999999999999\r\n";
            break;
        default: {
            head += "Transfer-Encoding: chunked\r\n";
            std::string chunked;
            const std::size_t step = std::size_t{1} + data[4] * 64;
            for (std::size_t at = 0; at < body.size(); at += step) {
                const std::size_t n = std::min(step, body.size() - at);
                char length[32];
                std::snprintf(length, sizeof length, "%zx\r\n", n);
                chunked += length;
                chunked.append(body, at, n);
                chunked += "\r\n";
            }
            if (!cut) chunked += "0\r\n\r\n";
            body = std::move(chunked);
        }
    }
    f.wire = body.size();
    f.answer = head + "\r\n" + body;
    // Deflate without its wrapping is taken on trust, not asserted.
    f.whole =
        !cut && (framing == 0 || framing == 1 || framing == 5) && compression != 3 && status != 204 && status != 301;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static LoopbackServer server;
    HttpClient::SetWaitForAnswers(true);
    const bool framed = size >= 5 && (data[0] & 1);
    Framed f;
    if (framed)
        f = Frame(data, size);
    else
        f.answer.assign(reinterpret_cast<const char*>(data), size);
    server.SetAnswer(f.answer);

    HttpRequest request = HttpRequest::Get(server.url);
    request.timeoutSeconds = 2;
    // From 16 bytes to 4 MB, so that the bodies land on each side of it.
    request.mostBodyBytes = size >= 5 ? std::size_t{16} << (data[1] >> 3) % 19 : HttpRequest::kDefaultMostBodyBytes;
    const std::size_t bound = request.mostBodyBytes;

    // A client of its own for each answer: no connection is kept from one to the next.
    HttpClient client;
    int answers = 0;
    HttpResponse got;
    client.Send(request, torv::Object::Forever(), [&](const HttpResponse& r) {
        ++answers;
        got = r;
    });
    for (int frame = 0; frame < 3 && answers == 0; ++frame) {
        torv::Clock::BeginFrame(torv::Clock::kFrameStep);
        client.Update();
    }
    if (answers != 1) std::abort();
    if (got.outcome == HttpResponse::Outcome::NetworkError && !got.body.empty()) std::abort();
    if (got.outcome != HttpResponse::Outcome::NetworkError && got.body.size() > bound) std::abort();
    if (framed && f.whole) {
        const bool came = got.outcome != HttpResponse::Outcome::NetworkError;
        if (f.plain.size() > bound && came) std::abort();
        if (f.plain.size() <= bound && f.wire <= bound && !came) std::abort();
        if (came && got.body != f.plain) std::abort();
    }
    return 0;
}
