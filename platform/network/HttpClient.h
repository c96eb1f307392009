#pragma once

#include <any>
#include <condition_variable>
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
    Method method = Method::Get;
    std::string url;
    // Whole header lines, "Name: value".
    std::vector<std::string> headers;
    std::string body;  // sent with Post
    std::string tag;
    std::any userData;
    std::function<void(const HttpResponse&)> callback;
};

struct HttpResponse {
    // True when an answer arrived (any status); false for a refused or failed
    // connection or a timeout, with the reason in `error`.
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
class HttpClient {
public:
    using Deliver = std::function<void(std::function<void()>)>;

    // The process-wide client, delivering through the Director; first called
    // on the main thread, and destroyed before the Director (the host does both).
    static HttpClient* getInstance();
    static void destroyInstance();

    // `deliver` hands a finished response's callback to the main thread.
    explicit HttpClient(Deliver deliver);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest request);
    // Seconds; apply to requests sent afterwards.
    void setTimeoutForConnect(int seconds);
    void setTimeoutForRead(int seconds);
    // Milliseconds, for finer limits (tests).
    void setTimeouts(long connectMs, long totalMs);

private:
    struct Transfer;
    void run();

    Deliver deliver_;
    std::mutex mutex_;
    std::deque<HttpRequest> queue_;
    bool stopping_ = false;
    long connectTimeoutMs_ = 10000;
    long totalTimeoutMs_ = 30000;
    void* multi_ = nullptr;
    std::thread worker_;
};

}  // namespace platform
