#pragma once

#include <any>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

struct HttpResponse;

struct HttpRequest {
    enum class Method { Get, Post };
    // Four megabytes: more than any answer or image the game asks for.
    static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{4} << 20;

    Method method = Method::Get;
    // Only http and https links are fetched, and only they are followed on a redirect.
    std::string url;
    // Whole header lines, "Name: value"; sent to the link's own origin only,
    // never to another host a redirect leads to.
    std::vector<std::string> headers;
    std::string body;  // sent with Post
    std::string tag;
    std::any userData;
    std::function<void(const HttpResponse&)> callback;
    // The longest body accepted, counted after any decoding (a small gzip
    // body may unpack to gigabytes); a longer one fails the request.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

struct HttpResponse {
    // True when an answer arrived (any status); false for a refused or failed
    // connection, a timeout or a request refused before it was sent, with the
    // reason in `error`.
    bool succeeded = false;
    long statusCode = 0;
    std::vector<std::uint8_t> body;
    std::string error;
    std::string tag;
    std::any userData;

    std::string bodyText() const { return {body.begin(), body.end()}; }
};

// HTTP on libcurl's multi interface, on one worker thread: send() returns at
// once and the callback runs later on the main thread (by default through the
// Director's main-thread task queue, at the start of a frame), so no frame
// waits for the network. Destroying the client abandons what is in flight
// without calling back.
//
// Outside servers are not trusted: bodies are capped, a transfer that stalls
// fails after the low-speed time, and at most kMaxTransfers requests are open
// at once (kMaxHostConnections to one host); the rest wait in order, at most
// kMaxPendingRequests of them: a request past that fails at once. A
// request's total time counts from send(), so waiting for a free transfer
// spends it too, and one that runs out while waiting fails unsent.
class HttpClient {
public:
    using Deliver = std::function<void(std::function<void()>)>;

    static constexpr int kMaxTransfers = 8;
    static constexpr int kMaxHostConnections = 4;
    static constexpr int kMaxRedirects = 5;
    static constexpr int kMaxPendingRequests = 64;

    // The process-wide client, delivering through the Director; first called
    // on the main thread, and destroyed before the Director (the host does both).
    static HttpClient* getInstance();
    static void destroyInstance();

    // `deliver` hands a finished response's callback to the main thread.
    explicit HttpClient(Deliver deliver);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The callback always runs, on the main thread, never inside send().
    void send(HttpRequest request);
    // Seconds; apply to requests sent afterwards. A value <= 0 (which would
    // mean "wait for ever") is refused and logged, the old one kept.
    void setTimeoutForConnect(int seconds);
    void setTimeoutForRead(int seconds);
    // Milliseconds, for finer limits (tests); refused unless both are > 0.
    void setTimeouts(long connectMs, long totalMs);
    // A transfer slower than `bytesPerSecond` for `seconds` in a row fails;
    // refused unless both are > 0.
    void setLowSpeedLimit(long bytesPerSecond, long seconds);

private:
    struct Limits {
        long connectMs = 10000;
        long totalMs = 30000;
        long lowSpeedBytesPerSecond = 16;
        long lowSpeedSeconds = 10;
    };
    // A request as it was asked for: the limits of that moment and when.
    struct Pending {
        HttpRequest request;
        Limits limits;
        std::chrono::steady_clock::time_point asked;
    };
    struct Transfer;
    struct Worker;
    void run();
    // Hands `response` to the request's callback on the main thread.
    void deliver(HttpRequest& request, HttpResponse response);
    void fail(HttpRequest& request, std::string error);

    Deliver deliver_;
    std::mutex mutex_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    bool refusing_ = false;  // the last request sent was refused
    Limits limits_;
    void* multi_ = nullptr;
    std::thread worker_;
};

}  // namespace platform
