#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HttpTest.h"
#include "platform/base/Log.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// A loopback server that answers with raw bytes, so a test can play a hostile
// server: bodies without end, bombs, stalls, redirects anywhere. Each
// connection runs the handler on its own thread with the request's head.
class RawServer {
public:
    using Handler = std::function<void(RawServer&, int fd, const std::string& head)>;

    explicit RawServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        listen(listener_, 512);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~RawServer() {
        stopping_ = true;
        acceptor_.join();
        close(listener_);
        // Joined without the lock: a connection still reading its head takes
        // it to record the head.
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(mutex_);
            connections.swap(connections_);
        }
        for (std::thread& t : connections) {
            t.join();
        }
    }

    // The host can be spelled another way, such as "localhost", to reach the same machine under a
    // name the client must treat as a different host.
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "http://" + host + ":" + std::to_string(port_) + path;
    }
    bool stopping() const { return stopping_; }
    int mostOpenAtOnce() const { return mostOpen_; }
    int connectionsSeen() const { return seen_; }
    // Returns a copy made under the lock, because connection threads may still be adding heads.
    std::vector<std::string> heads() const {
        std::lock_guard lock(mutex_);
        return heads_;
    }

    // False once the client has gone away.
    static bool sendAll(int fd, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Waits up to `time` (or until the server stops) without answering.
    void stall(std::chrono::milliseconds time) const {
        const auto until = std::chrono::steady_clock::now() + time;
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(10ms);
        }
    }

private:
    void acceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                continue;
            }
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, fd] { serve(fd); });
        }
    }
    void serve(int fd) {
        const int open = ++open_;
        ++seen_;
        int most = mostOpen_;
        while (open > most && !mostOpen_.compare_exchange_weak(most, open)) {
        }
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && !stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) {
                continue;
            }
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            head.append(buffer, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard lock(mutex_);
            heads_.push_back(head);
        }
        handler_(*this, fd, head);
        // Counted open until the client lets go of its end.
        shutdown(fd, SHUT_WR);
        for (int i = 0; i < 100 && !stopping_; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 10) > 0 && recv(fd, buffer, sizeof buffer, 0) <= 0) {
                break;
            }
        }
        --open_;
        close(fd);
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> open_{0}, mostOpen_{0}, seen_{0};
    // Guards connections_ and heads_; mutable so that the const heads() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<std::string> heads_;
    std::thread acceptor_;
};

// "/path" of the request line "GET /path HTTP/1.1".
std::string requestPath(const std::string& head) {
    // For "GET /loop HTTP/1.1" the first space is at 3, so the path starts at 4 and runs 5
    // characters to the space at 9. A head with no space comes back whole, since npos + 1 wraps to
    // 0.
    const std::size_t start = head.find(' ') + 1;
    return head.substr(start, head.find(' ', start) - start);
}

// Ends without the blank line, so that users can add more headers before closing the head
// themselves.
const std::string kOk = "HTTP/1.1 200 OK\r\nConnection: close\r\n";

std::string answer(const std::string& body) {
    return kOk + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string redirectTo(const std::string& location, int status = 302) {
    return "HTTP/1.1 " + std::to_string(status) + " Moved\r\nLocation: " + location +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// `bytes` zero bytes as one gzip stream: a few hundred kilobytes on the wire.
std::string gzipOfZeros(std::size_t bytes) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> zeros(1 << 20, 0);
    std::vector<unsigned char> out(1 << 16);
    std::string packed;
    std::size_t left = bytes;
    int flush = Z_NO_FLUSH;
    do {
        if (z.avail_in == 0 && flush == Z_NO_FLUSH) {
            const std::size_t chunk = std::min(left, zeros.size());
            z.next_in = zeros.data();
            z.avail_in = static_cast<uInt>(chunk);
            left -= chunk;
            if (left == 0) {
                flush = Z_FINISH;
            }
        }
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        const int result = deflate(&z, flush);
        packed.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        if (result == Z_STREAM_END) {
            break;
        }
    } while (true);
    deflateEnd(&z);
    return packed;
}

class HostileServerTest : public HttpTest {
protected:
    void SetUp() override {
        // Logging is silenced around the base fixture's setup and teardown too, as these tests
        // provoke failures on purpose.
        log::setLevel(log::Level::Silent);
        HttpTest::SetUp();
    }
    void TearDown() override {
        HttpTest::TearDown();
        log::setLevel(log::Level::Info);
    }

    // Sends the requests and runs frames until every callback ran or `limit` passed.
    std::vector<std::optional<HttpResponse>> fetchAll(std::vector<HttpRequest> requests,
                                                      std::chrono::seconds limit = 5s) {
        // Sized before sending, so each callback can write to its own slot: results keep the order
        // of the requests, whatever order the answers come in. A slot still empty on return means
        // that its callback had not run within the limit.
        std::vector<std::optional<HttpResponse>> results(requests.size());
        std::size_t answered = 0;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            requests[i].callback = [&results, &answered, i](const HttpResponse& response) {
                results[i] = response;
                ++answered;
            };
            client_->send(std::move(requests[i]));
        }
        runFramesUntil([&] { return answered == results.size(); }, limit);
        return results;
    }
    std::optional<HttpResponse> fetch(HttpRequest request, std::chrono::seconds limit = 5s) {
        std::vector<HttpRequest> one;
        // Moved in with push_back, because a braced list would copy the request.
        one.push_back(std::move(request));
        return fetchAll(std::move(one), limit).front();
    }
    std::optional<HttpResponse> fetch(const std::string& url, std::chrono::seconds limit = 5s) {
        HttpRequest request;
        request.url = url;
        return fetch(std::move(request), limit);
    }
};

}  // namespace

TEST_F(HostileServerTest, BodiesAreCappedHoweverTheyArrive) {
    const std::string bomb = gzipOfZeros(std::size_t{256} << 20);
    RawServer server([&bomb](RawServer& self, int fd, const std::string& head) {
        const std::string chunk(64 << 10, 'x');
        const std::string path = requestPath(head);
        if (path == "/endless") {
            if (!RawServer::sendAll(fd, kOk + "\r\n")) {
                return;
            }
            while (!self.stopping() && RawServer::sendAll(fd, chunk)) {
            }
        } else if (path == "/declared") {
            // Claims a gigabyte up front; an early refusal reads none of it.
            if (!RawServer::sendAll(fd, kOk + "Content-Length: 1073741824\r\n\r\n")) {
                return;
            }
            while (!self.stopping() && RawServer::sendAll(fd, chunk)) {
            }
        } else if (path == "/bomb") {
            RawServer::sendAll(fd, kOk + "Transfer-Encoding: gzip\r\n\r\n" + bomb);
        } else {
            RawServer::sendAll(fd, answer(std::string(100000, 'y')));
        }
    });

    struct Case {
        const char* path;
        std::size_t cap;  // 0: the default
        bool succeeds;
    };
    const Case cases[] = {
        {"/endless", 0, false},   {"/endless", 1 << 20, false}, {"/declared", 0, false},
        {"/bomb", 0, false},      {"/bomb", 1 << 20, false},    {"/small", 0, true},
        {"/small", 100000, true}, {"/small", 99999, false},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = server.url(c.path);
        if (c.cap) {
            request.maxBodyBytes = c.cap;
        }
        const auto started = std::chrono::steady_clock::now();
        const auto response = fetch(std::move(request), 30s);
        ASSERT_TRUE(response.has_value()) << c.path << " never answered";
        EXPECT_EQ(response->succeeded, c.succeeds) << c.path << " cap " << c.cap;
        EXPECT_LE(response->body.size(), c.cap ? c.cap : HttpRequest::kDefaultMaxBodyBytes);
        if (!c.succeeds) {
            EXPECT_NE(response->error.find("larger than allowed"), std::string::npos)
                << c.path << ": " << response->error;
        }
        // Stopped at the cap, not after reading what the server would send.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << c.path;
    }
}

TEST_F(HostileServerTest, OnlyWebLinksAreFetchedOrFollowed) {
    RawServer other([](RawServer&, int fd, const std::string&) {
        RawServer::sendAll(fd, answer("elsewhere"));
    });
    RawServer server([&other](RawServer&, int fd, const std::string& head) {
        const std::string path = requestPath(head);
        if (path == "/to-ftp") {
            RawServer::sendAll(fd, redirectTo("ftp://127.0.0.1/secret"));
        } else if (path == "/to-file") {
            RawServer::sendAll(fd, redirectTo("file:///etc/passwd"));
        } else if (path == "/to-here") {
            // A relative location, to be resolved against the server that sent it.
            RawServer::sendAll(fd, redirectTo("/landed", 307));
        } else if (path == "/to-other") {
            // Differs from the first server in both port and host name, though both listen on
            // loopback.
            RawServer::sendAll(fd, redirectTo(other.url("/landed", "localhost")));
        } else if (path == "/loop") {
            RawServer::sendAll(fd, redirectTo("/loop"));
        } else {
            RawServer::sendAll(fd, answer("landed"));
        }
    });

    struct Case {
        std::string url;
        bool succeeds;
        const char* body;
    };
    // The first five links must fail without a server being asked. The others start at the local
    // server and depend on where its redirect leads.
    const Case cases[] = {
        {"file:///etc/passwd", false, ""},        {"ftp://127.0.0.1/", false, ""},
        {"gopher://127.0.0.1/", false, ""},       {"127.0.0.1/no-scheme", false, ""},
        {"http:///no-host", false, ""},           {server.url("/to-ftp"), false, ""},
        {server.url("/to-file"), false, ""},      {server.url("/loop"), false, ""},
        {server.url("/to-here"), true, "landed"}, {server.url("/to-other"), true, "elsewhere"},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.headers = {"X-Rokka-Secret: 42"};
        const auto response = fetch(std::move(request));
        ASSERT_TRUE(response.has_value()) << c.url;
        EXPECT_EQ(response->succeeded, c.succeeds) << c.url << ": " << response->error;
        EXPECT_EQ(response->bodyText(), c.body) << c.url;
    }

    // The caller's header went to its own host on every hop, never to the other host.
    for (const std::string& head : server.heads()) {
        EXPECT_NE(head.find("X-Rokka-Secret: 42"), std::string::npos) << head;
    }
    // A single request reached the second server, so looking at its first head covers all it was
    // sent.
    ASSERT_EQ(other.heads().size(), 1u);
    EXPECT_EQ(other.heads()[0].find("X-Rokka-Secret"), std::string::npos) << other.heads()[0];
    // The loop stopped after the allowed redirects.
    const auto heads = server.heads();
    // The first request is not a redirect, hence one more than the number of redirects followed.
    EXPECT_EQ(std::count_if(heads.begin(), heads.end(),
                            [](const std::string& h) { return requestPath(h) == "/loop"; }),
              HttpClient::kMaxRedirects + 1);
}

TEST_F(HostileServerTest, StalledServersAndBadTimeoutsDoNotHoldRequests) {
    RawServer server([](RawServer& self, int fd, const std::string& head) {
        if (requestPath(head) == "/trickle") {
            // The head arrives, then the body stops.
            RawServer::sendAll(fd, kOk + "Content-Length: 1000\r\n\r\nabc");
        }
        // For "/silent" nothing at all is sent before this wait, while "/trickle" has by now had 3
        // of its promised 1000 bytes.
        self.stall(60s);
    });
    // Waits are cut off in about a second against a stall of a minute, and
    // the checks allow a loaded machine many times that.
    client_->setTimeouts(1000, 30000);
    // Gives up after 1 s below 100 bytes per second. The total timeout of 30 s lies beyond the 15
    // s checked below, so it is this limit that has to end the wait.
    client_->setLowSpeedLimit(100, 1);
    // Both refused: they would mean waiting for ever.
    client_->setTimeouts(1000, 0);
    client_->setTimeoutForRead(0);
    client_->setTimeoutForConnect(-1);
    client_->setLowSpeedLimit(0, 0);
    for (const char* path : {"/silent", "/trickle"}) {
        const auto started = std::chrono::steady_clock::now();
        const auto response = fetch(server.url(path), 45s);
        ASSERT_TRUE(response.has_value()) << path;
        EXPECT_FALSE(response->succeeded) << path;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 15s) << path;
    }

    // A short total timeout still holds after the refused settings; the
    // low-speed limit, lengthened past the stall, cannot end the wait instead.
    client_->setLowSpeedLimit(100, 120);
    // 300 ms in total. The zero read timeout on the next line must be refused and leave this in
    // force, or the request would wait out the stall.
    client_->setTimeouts(1000, 300);
    client_->setTimeoutForRead(0);
    const auto started = std::chrono::steady_clock::now();
    const auto response = fetch(server.url("/silent"), 45s);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
}

TEST_F(HostileServerTest, ABurstOfRequestsOpensABoundedNumberOfConnections) {
    RawServer server([](RawServer& self, int fd, const std::string&) {
        self.stall(20ms);
        RawServer::sendAll(fd, answer("ok"));
    });
    // As many as may wait, whatever the worker has taken yet.
    std::vector<HttpRequest> requests(HttpClient::kMaxPendingRequests);
    for (HttpRequest& request : requests) {
        request.url = server.url("/");
    }
    // 64 answers of 20 ms, four at a time: about 0.3 s, with room for a loaded machine.
    const auto results = fetchAll(std::move(requests), 40s);
    const auto answered = std::count_if(results.begin(), results.end(), [](const auto& r) {
        return r.has_value() && r->succeeded && r->bodyText() == "ok";
    });
    EXPECT_EQ(answered, HttpClient::kMaxPendingRequests);
    // libcurl may open a host's next connection a moment before it lets go of
    // the last one, so the bound seen is the client's transfer cap.
    EXPECT_LE(server.mostOpenAtOnce(), HttpClient::kMaxTransfers);
    EXPECT_GE(server.mostOpenAtOnce(), 1);
}

// A flood of requests to a server that never answers: a bounded number wait,
// and every request past them fails at once with a clear error; the first
// ones sent are those kept.
TEST_F(HostileServerTest, RequestsPastTheWaitingBoundAreRefusedAtOnce) {
    RawServer server([](RawServer& self, int, const std::string&) { self.stall(60s); });
    constexpr int kSent = 2000;
    std::vector<std::optional<HttpResponse>> results(kSent);
    int answered = 0;
    for (int i = 0; i < kSent; ++i) {
        HttpRequest request;
        request.url = server.url("/");
        request.callback = [&results, &answered, i](const HttpResponse& response) {
            results[i] = response;
            ++answered;
        };
        client_->send(std::move(request));
    }
    const int mostKept = HttpClient::kMaxPendingRequests + HttpClient::kMaxTransfers;
    runFramesUntil([&] { return answered >= kSent - mostKept; }, 20s);
    const auto refused = std::count_if(results.begin(), results.end(), [](const auto& r) {
        return r.has_value() && !r->succeeded && r->error == "too many requests are waiting";
    });
    EXPECT_EQ(refused, answered);
    EXPECT_GE(refused, kSent - mostKept);
    EXPECT_LE(refused, kSent - HttpClient::kMaxPendingRequests);
    for (int i = 0; i < HttpClient::kMaxPendingRequests; ++i) {
        EXPECT_FALSE(results[i].has_value()) << "request " << i;
    }
}

// A request's total time counts from when it was asked for: the requests
// waiting for a free connection to a server that never answers spend theirs
// waiting, and all have failed about when the first ones did, not one
// timeout after another, four at a time.
TEST_F(HostileServerTest, TimeSpentWaitingCountsAgainstTheRequest) {
    RawServer server([](RawServer& self, int, const std::string&) { self.stall(60s); });
    client_->setTimeouts(1000, 1000);
    std::vector<HttpRequest> requests(HttpClient::kMaxPendingRequests);
    for (HttpRequest& request : requests) {
        request.url = server.url("/");
    }
    const auto sent = std::chrono::steady_clock::now();
    const auto results = fetchAll(std::move(requests), 40s);
    const auto took = std::chrono::steady_clock::now() - sent;
    for (const auto& result : results) {
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->succeeded);
    }
    // One second each; in turn, four at a time, the last would fail after sixteen.
    EXPECT_LT(took, 5s);
}
