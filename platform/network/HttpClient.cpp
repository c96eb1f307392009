/*
 * Fetches http and https links with libcurl on a worker thread. A request goes from send() into a
 * queue; the worker's loop takes it out, opens an easy handle for it on the multi handle, drives
 * the transfer, restarts it when a redirect may be followed, and ends it by passing the response
 * to the deliver function. The queue, the limits and the stop flag are shared under one mutex,
 * while the open transfers belong to the worker thread alone. Other threads use the multi handle
 * only to wake the worker, apart from its setup before the thread starts and its cleanup after the
 * join.
 */
#include "platform/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>

#include "platform/base/Log.h"
#include "platform/scene/Director.h"

namespace platform {

namespace {

// What the write callback fills. It runs inside libcurl, so it must never
// throw: a reason is kept here instead and the transfer stopped.
struct BodySink {
    // Not owned: points at the response body of the Transfer that holds this sink.
    std::vector<std::uint8_t>* body = nullptr;
    std::size_t maxBytes = 0;
    // Null while all is well, otherwise a string literal, so setting it allocates nothing.
    const char* failure = nullptr;
};

// libcurl's write callback: any return value other than the bytes offered makes it abort the
// transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t n = size * count;
    // The body never grows past maxBytes, so the subtraction cannot wrap, while adding n to the
    // size could. With maxBytes 100 and 90 held, 10 more bytes are taken and 16 are refused.
    if (n > sink->maxBytes - sink->body->size()) {
        sink->failure = "the body is larger than allowed";
        return 0;
    }
    try {
        sink->body->insert(sink->body->end(), data, data + n);
    } catch (...) {
        sink->failure = "out of memory for the body";
        return 0;
    }
    return n;
}

// The parts of a link that decide where it goes.
struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

// The link's origin when it is an http or https link with a host.
std::optional<Origin> webOrigin(const std::string& url) {
    // The same parser family as the transfer itself judges the link, so the check and the fetch do
    // not read it differently.
    CURLU* parsed = curl_url();
    if (parsed == nullptr) {
        return std::nullopt;
    }
    std::optional<Origin> origin;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
        if (scheme && host && *host &&
            (std::string_view(scheme) == "http" || std::string_view(scheme) == "https")) {
            // Origin copies the three strings, which libcurl allocated and which are freed just
            // below.
            origin = Origin{scheme, host, port ? port : ""};
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}

// The longest the worker sleeps while nothing wakes it.
constexpr long kLongestWaitMs = 1000;

// Part milliseconds are cut off: 1.9 ms gives 1.
long millisecondsSince(std::chrono::steady_clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
}

// Other 3xx codes, such as 304, are not followed and reach the caller as plain answers.
bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Holds the process-wide client that getInstance() fills and destroyInstance() empties.
std::unique_ptr<HttpClient>& instance() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

}  // namespace

// One open request with everything libcurl keeps raw pointers to: the link's body text, the sink,
// the error buffer and the header list. It must therefore stay at one address until release(),
// which the unique_ptr in Worker::active ensures.
struct HttpClient::Transfer {
    HttpRequest request;
    HttpResponse response;
    BodySink sink;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    Origin origin;
    int redirects = 0;
    // When send() queued the request, not when the transfer started; redirects do not reset it.
    std::chrono::steady_clock::time_point asked;
    long totalMs = 0;

    // Zero or negative once the time is used up. Callers must check that before passing it to
    // libcurl, where a timeout of 0 means no limit.
    long leftMs() const { return totalMs - millisecondsSince(asked); }
};

// The worker thread's side: the transfers open on the multi handle, from
// their start through the redirect policy to their finish.
struct HttpClient::Worker {
    HttpClient& client;
    CURLM* multi;
    std::map<CURL*, std::unique_ptr<Transfer>> active;

    // Runs on the worker thread as run() returns, so the easy handles are gone before the client's
    // destructor cleans up the multi handle. No callback is made for them.
    ~Worker() {
        for (auto& [easy, transfer] : active) {
            release(easy, *transfer);
        }
    }

    // Takes from the client's queue what ran out of time waiting and, while
    // transfer slots are free, what starts now (the rest stays queued, so a
    // burst never opens more sockets than the cap); `waitMs` becomes how
    // long the worker may sleep before a waiting request runs out. False
    // once the client stops.
    bool takeRequests(std::vector<Pending>& starting, std::vector<Pending>& expired, long& waitMs) {
        std::lock_guard lock(client.mutex_);
        if (client.stopping_) {
            return false;
        }
        std::deque<Pending>& queue = client.queue_;
        const auto now = std::chrono::steady_clock::now();
        const auto deadline = [](const Pending& pending) {
            return pending.asked + std::chrono::milliseconds(pending.limits.totalMs);
        };
        // The whole queue is scanned, not just its front: each request carries its own limits, so
        // a later one may run out first.
        for (auto waiting = queue.begin(); waiting != queue.end();) {
            if (deadline(*waiting) <= now) {
                expired.push_back(std::move(*waiting));
                waiting = queue.erase(waiting);
            } else {
                ++waiting;
            }
        }
        // Requests chosen in this round count as well, since start() has not yet put them in
        // `active`. With 6 open and 5 waiting, 2 are taken and 3 stay.
        while (!queue.empty() && active.size() + starting.size() < kMaxTransfers) {
            starting.push_back(std::move(queue.front()));
            queue.pop_front();
        }
        waitMs = kLongestWaitMs;
        for (const Pending& pending : queue) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline(pending) - now);
            // Adding 1 makes up for the cut-off fraction, so the worker does not wake just before
            // the deadline: 9.5 ms left becomes 10. The upper bound is the shortest wait so far,
            // which leaves the minimum over the queue.
            waitMs = std::clamp(static_cast<long>(left.count()) + 1, 1L, waitMs);
        }
        return true;
    }

    // Turns a queued request into an open transfer, or fails it through the client before anything
    // is sent.
    void start(Pending pending) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(pending.request);
        transfer->asked = pending.asked;
        transfer->totalMs = pending.limits.totalMs;
        const std::optional<Origin> origin = webOrigin(transfer->request.url);
        if (!origin) {
            log::error("HttpClient: refused %s: not an http or https link",
                       log::printable(transfer->request.url).c_str());
            client.fail(transfer->request, "only http and https links are fetched");
            return;
        }
        // Measured again, because time has passed since takeRequests() looked at the deadline.
        const long leftMs = transfer->leftMs();
        if (leftMs <= 0) {
            client.fail(transfer->request, "timed out waiting for a free connection");
            return;
        }
        transfer->origin = *origin;
        transfer->sink = {&transfer->response.body, transfer->request.maxBodyBytes, nullptr};
        const Limits& limits = pending.limits;
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, transfer->request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for timeouts, which do not suit a program with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Redirects are followed here, not by libcurl, so that the caller's
        // headers never travel to another host.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
        // Only what waiting has left: a 30000 ms request that queued for 12000 ms gets 18000 ms
        // here.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, leftMs);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
        // Lets libcurl give up early when the announced length is already too large; collect()
        // still counts the bytes that arrive.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(transfer->request.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->sink);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        for (const std::string& line : transfer->request.headers) {
            transfer->headers = curl_slist_append(transfer->headers, line.c_str());
        }
        if (transfer->headers) {
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        }
        if (transfer->request.method == HttpRequest::Method::Post) {
            // libcurl does not copy this text; it reads it from the request kept in the Transfer.
            // The explicit size lets the body contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->request.body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE,
                             static_cast<long>(transfer->request.body.size()));
        }
        curl_multi_add_handle(multi, easy);
        // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to libcurl
        // above stay valid.
        active.emplace(easy, std::move(transfer));
    }

    // Moves every open transfer on, and finishes or redirects those that ended.
    void perform() {
        // The count of running transfers is not needed; ended ones are found through the message
        // queue.
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            Transfer& transfer = *active.at(easy);
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer.response.statusCode);
            // Read the result before followRedirect(), since removing the handle from the multi
            // handle invalidates the message.
            std::string error = failure(transfer, message->data.result);
            char* location = nullptr;
            if (error.empty() && isRedirect(transfer.response.statusCode) &&
                curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
                location != nullptr && followRedirect(easy, transfer, location, error)) {
                continue;
            }
            // Reached by failures, by final answers and by refused redirects, whose reason
            // followRedirect() has put in `error`. A redirect status without a target also ends
            // here, as a success with that status.
            finish(easy, error);
        }
    }

    // Why the transfer failed, or nothing when an answer arrived.
    static std::string failure(const Transfer& transfer, CURLcode result) {
        // Checked first: when collect() stops a transfer, libcurl itself reports only a general
        // write error.
        if (transfer.sink.failure) {
            return transfer.sink.failure;
        }
        if (result == CURLE_FILESIZE_EXCEEDED) {
            return "the body is larger than allowed";
        }
        if (result != CURLE_OK) {
            return transfer.error[0] ? transfer.error : curl_easy_strerror(result);
        }
        return {};
    }

    // The redirect policy: web links only, at most kMaxRedirects, within the
    // request's time; the caller's headers stay behind when the origin
    // changes. True when the transfer goes on at `location`, otherwise
    // `error` says why not.
    bool followRedirect(CURL* easy, Transfer& transfer, const std::string& location,
                        std::string& error) {
        // `location` is a copy made for this call. libcurl owns the original text and may free it
        // once the handle is changed.
        const std::optional<Origin> next = webOrigin(location);
        const long leftMs = transfer.leftMs();
        if (!next) {
            error = "a redirect led to a link that is not http or https";
            log::error("HttpClient: refused the redirect to %s", log::printable(location).c_str());
            return false;
        }
        // With a limit of 5, the fifth redirect is followed and the sixth fails.
        if (transfer.redirects >= kMaxRedirects) {
            error = "too many redirects";
            return false;
        }
        if (leftMs <= 0) {
            error = "timed out following redirects";
            return false;
        }
        ++transfer.redirects;
        // A finished handle must leave the multi handle and be added again to run once more; its
        // options are changed in between.
        curl_multi_remove_handle(multi, easy);
        if (!(*next == transfer.origin)) {
            // Detach the list before freeing it, as the handle still points to it. The headers
            // stay off for the rest of the chain, even if a later redirect returns to the first
            // origin. A change of scheme or port alone counts as a new origin.
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
            curl_slist_free_all(transfer.headers);
            transfer.headers = nullptr;
            transfer.origin = *next;
        }
        HttpResponse& response = transfer.response;
        // As browsers do: a 303, or a 301/302 after a POST, continues as a GET.
        if (response.statusCode == 303 ||
            (transfer.request.method == HttpRequest::Method::Post && response.statusCode <= 302)) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        // Drops the redirect's own page. The sink measures this same vector, so the size cap
        // starts afresh for the next answer.
        response.body.clear();
        response.statusCode = 0;
        transfer.error[0] = 0;
        curl_easy_setopt(easy, CURLOPT_URL, location.c_str());
        // The total time runs on across redirects: after 8000 ms of 30000, the next hop gets
        // 22000.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, leftMs);
        curl_multi_add_handle(multi, easy);
        return true;
    }

    // Closes the transfer and hands its response (or `error`) to the caller.
    void finish(CURL* easy, const std::string& error) {
        // Taken out of the map first, so ~Worker() cannot release it again; `node` keeps the
        // Transfer alive until this method returns.
        auto node = active.extract(easy);
        Transfer& transfer = *node.mapped();
        release(easy, transfer);
        HttpResponse& response = transfer.response;
        response.succeeded = error.empty();
        response.error = error;
        // A failed request never hands over a partial body.
        if (!response.succeeded) {
            response.body.clear();
        }
        client.deliver(transfer.request, std::move(response));
    }

    // The order matters: the handle leaves the multi handle before it is cleaned up, and the
    // header list is freed only after the handle that uses it is gone.
    void release(CURL* easy, Transfer& transfer) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    }
};

// Creates the client on first use, and again after destroyInstance(). The deliver function keeps a
// plain pointer to the Director, which must therefore outlive the client.
HttpClient* HttpClient::getInstance() {
    auto& client = instance();
    if (!client) {
        // Taken here, on the main thread: the worker must never make the Director.
        Director* director = Director::getInstance();
        client = std::make_unique<HttpClient>(
            [director](std::function<void()> task) { director->runOnMainThread(std::move(task)); });
    }
    return client.get();
}

// Blocks until the worker thread has ended, as the client's destructor joins it.
void HttpClient::destroyInstance() {
    instance().reset();
}

HttpClient::HttpClient(Deliver deliver) : deliver_(std::move(deliver)) {
    // A function-level static, so libcurl's global setup runs once per process however many
    // clients are made.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready) {
        log::error("HttpClient: libcurl does not start");
    }
    multi_ = curl_multi_init();
    auto* multi = static_cast<CURLM*>(multi_);
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(kMaxTransfers));
    // A further transfer to a busy host that needs its own connection waits inside libcurl, still
    // holding one of the kMaxTransfers slots.
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(kMaxHostConnections));
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, static_cast<long>(kMaxTransfers));
    // Started last, because run() uses the multi handle at once.
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Ends the worker's poll now rather than after up to kLongestWaitMs. The flag is set first, so
    // the woken worker sees it; requests still queued are dropped.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::send(HttpRequest request) {
    bool queued = false;
    bool firstRefusal = false;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() < static_cast<std::size_t>(kMaxPendingRequests)) {
            // The limits are copied here, so later setter calls leave this request alone.
            // `request` is moved from only in this branch and is still whole for the refusal
            // below.
            queue_.push_back(
                Pending{std::move(request), limits_, std::chrono::steady_clock::now()});
            queued = true;
            refusing_ = false;
        } else {
            // With the queue full, the first refusal is logged and those after it are silent until
            // a request is accepted again.
            firstRefusal = !refusing_;
            refusing_ = true;
        }
    }
    if (queued) {
        // Outside the lock, so the woken worker need not wait for it. curl_multi_wakeup may be
        // called from any thread, and a wake-up sent before the poll begins still ends that poll.
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
        return;
    }
    // Once per run of refusals: a flood of requests does not flood the log.
    if (firstRefusal) {
        log::error("HttpClient: refused %s: %d requests are already waiting",
                   log::printable(request.url).c_str(), kMaxPendingRequests);
    }
    fail(request, "too many requests are waiting");
}

// Consumes the request's callback and user data, so it may run once per request. Without a
// callback the response is dropped.
void HttpClient::deliver(HttpRequest& request, HttpResponse response) {
    response.tag = request.tag;
    response.userData = std::move(request.userData);
    auto callback = std::move(request.callback);
    if (callback) {
        // Shared, so copying the task does not copy the body. The task captures nothing of the
        // client and can run after the client is gone.
        auto shared = std::make_shared<HttpResponse>(std::move(response));
        deliver_([callback = std::move(callback), shared] { callback(*shared); });
    }
}

// Answers with no transfer result: status 0, an empty body and the reason. Called by the worker,
// and by send() for a refusal.
void HttpClient::fail(HttpRequest& request, std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    deliver(request, std::move(response));
}

void HttpClient::setTimeoutForConnect(int seconds) {
    if (seconds <= 0) {
        log::error("HttpClient: connect timeout %d s refused; it must be positive", seconds);
        return;
    }
    std::lock_guard lock(mutex_);
    limits_.connectMs = seconds * 1000L;
}

// Sets the limit for the whole request, from send() to the last byte, with queueing and redirects
// included, not for a single read.
void HttpClient::setTimeoutForRead(int seconds) {
    if (seconds <= 0) {
        log::error("HttpClient: read timeout %d s refused; it must be positive", seconds);
        return;
    }
    std::lock_guard lock(mutex_);
    limits_.totalMs = seconds * 1000L;
}

void HttpClient::setTimeouts(long connectMs, long totalMs) {
    if (connectMs <= 0 || totalMs <= 0) {
        log::error("HttpClient: timeouts %ld ms and %ld ms refused; both must be positive",
                   connectMs, totalMs);
        return;
    }
    // One lock for both values, so a request sent meanwhile gets either the old pair or the new
    // one.
    std::lock_guard lock(mutex_);
    limits_.connectMs = connectMs;
    limits_.totalMs = totalMs;
}

void HttpClient::setLowSpeedLimit(long bytesPerSecond, long seconds) {
    // Zero would switch libcurl's stall check off.
    if (bytesPerSecond <= 0 || seconds <= 0) {
        log::error("HttpClient: low-speed limit %ld B/s for %ld s refused; both must be positive",
                   bytesPerSecond, seconds);
        return;
    }
    std::lock_guard lock(mutex_);
    limits_.lowSpeedBytesPerSecond = bytesPerSecond;
    limits_.lowSpeedSeconds = seconds;
}

// The worker thread's loop. Each round fails what expired, starts what fits, moves the transfers
// on, then sleeps until there is socket activity, a wake-up or the end of waitMs.
void HttpClient::run() {
    Worker worker{*this, static_cast<CURLM*>(multi_), {}};
    std::vector<Pending> starting;
    std::vector<Pending> expired;
    long waitMs = kLongestWaitMs;
    while (worker.takeRequests(starting, expired, waitMs)) {
        for (Pending& pending : expired) {
            fail(pending.request, "timed out waiting for a free connection");
        }
        for (Pending& pending : starting) {
            worker.start(std::move(pending));
        }
        // Both lists are reused, and takeRequests() only appends; what is left in them here has
        // been moved from or answered.
        expired.clear();
        starting.clear();
        worker.perform();
        curl_multi_poll(worker.multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
    }
}

}  // namespace platform
