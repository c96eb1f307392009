#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "HttpTest.h"
#include "LoopbackServer.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// A loopback server with a few fixed answers.
class TestServer {
public:
    TestServer()
        : server_([this](httplib::Server& routes) {
              routes.Get("/hello",
                         [](const httplib::Request& request, httplib::Response& response) {
                             response.set_content("hello " + request.get_header_value("X-Rokka"),
                                                  "text/plain");
                         });
              // Answers after ten seconds, far beyond any timeout the tests set;
              // the server's end cuts the wait short so nothing hangs on it.
              routes.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
                  std::unique_lock lock(mutex_);
                  stopped_.wait_for(lock, 10s, [this] { return stopping_; });
                  response.set_content("late", "text/plain");
              });
          }) {}
    ~TestServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
    }
    std::string url(const std::string& path) const { return server_.url(path); }

private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    LoopbackServer server_;  // last: it stops once a slow answer is cut short
};

class HttpClientTest : public HttpTest {
protected:
    // Sends one GET and runs frames until its callback ran.
    std::optional<HttpResponse> fetch(const std::string& url,
                                      std::vector<std::string> headers = {}) {
        std::optional<HttpResponse> result;
        HttpRequest request;
        request.url = url;
        request.headers = std::move(headers);
        request.tag = "tag-" + url;
        request.userData = 42;
        request.callback = [&](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread_);
            result = response;
        };
        client_->send(std::move(request));
        runFramesUntil([&] { return result.has_value(); }, 20s);
        return result;
    }

    std::thread::id mainThread_ = std::this_thread::get_id();
    TestServer server_;
};

}  // namespace

TEST_F(HttpClientTest, AnswersCarryStatusBodyTagAndUserData) {
    const auto ok = fetch(server_.url("/hello"), {"X-Rokka: 1"});
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(ok->succeeded);
    EXPECT_EQ(ok->statusCode, 200);
    EXPECT_EQ(ok->bodyText(), "hello 1");
    EXPECT_EQ(ok->tag, "tag-" + server_.url("/hello"));
    EXPECT_EQ(std::any_cast<int>(ok->userData), 42);

    // A 404 is an answer: succeeded, with its status.
    const auto missing = fetch(server_.url("/nothing-here"));
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->succeeded);
    EXPECT_EQ(missing->statusCode, 404);
}

TEST_F(HttpClientTest, RefusedConnectionsAndTimeoutsFail) {
    // A port nobody listens on: bind one, then let it go.
    int freePort = 0;
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        freePort = ntohs(address.sin_port);
        close(fd);
    }
    const auto refused = fetch("http://127.0.0.1:" + std::to_string(freePort) + "/");
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->succeeded);
    EXPECT_FALSE(refused->error.empty());

    // The total timeout cuts off a server that would answer after ten seconds.
    client_->setTimeouts(1000, 300);
    const auto started = std::chrono::steady_clock::now();
    const auto slow = fetch(server_.url("/slow"));
    ASSERT_TRUE(slow.has_value());
    EXPECT_FALSE(slow->succeeded);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(HttpClientTest, CallbacksWaitForTheMainThreadsNextFrame) {
    // A client that tells when it hands a finished answer to the main thread.
    std::atomic<bool> handedOver{false};
    HttpClient client([&handedOver](std::function<void()> task) {
        Director::getInstance()->runOnMainThread(std::move(task));
        handedOver = true;
    });
    std::atomic<bool> called{false};
    HttpRequest request;
    request.url = server_.url("/hello");
    request.callback = [&](const HttpResponse&) { called = true; };
    client.send(std::move(request));
    // The answer is in, but nothing is called back between frames.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!handedOver && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(handedOver);
    EXPECT_FALSE(called);
    director_->mainLoop(1.0f / 60);
    EXPECT_TRUE(called);
}
