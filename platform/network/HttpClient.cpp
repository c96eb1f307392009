#include "platform/network/HttpClient.h"

#include <curl/curl.h>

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
    std::vector<std::uint8_t>* body = nullptr;
    std::size_t maxBytes = 0;
    const char* failure = nullptr;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t n = size * count;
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
            origin = Origin{scheme, host, port ? port : ""};
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::unique_ptr<HttpClient>& instance() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

}  // namespace

struct HttpClient::Transfer {
    HttpRequest request;
    HttpResponse response;
    BodySink sink;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    Origin origin;
    int redirects = 0;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    long totalMs = 0;
};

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

void HttpClient::destroyInstance() {
    instance().reset();
}

HttpClient::HttpClient(Deliver deliver) : deliver_(std::move(deliver)) {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready) {
        log::error("HttpClient: libcurl does not start");
    }
    multi_ = curl_multi_init();
    auto* multi = static_cast<CURLM*>(multi_);
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(kMaxTransfers));
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(kMaxHostConnections));
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, static_cast<long>(kMaxTransfers));
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::send(HttpRequest request) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(request));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::setTimeoutForConnect(int seconds) {
    if (seconds <= 0) {
        log::error("HttpClient: connect timeout %d s refused; it must be positive", seconds);
        return;
    }
    std::lock_guard lock(mutex_);
    connectTimeoutMs_ = seconds * 1000L;
}

void HttpClient::setTimeoutForRead(int seconds) {
    if (seconds <= 0) {
        log::error("HttpClient: read timeout %d s refused; it must be positive", seconds);
        return;
    }
    std::lock_guard lock(mutex_);
    totalTimeoutMs_ = seconds * 1000L;
}

void HttpClient::setTimeouts(long connectMs, long totalMs) {
    if (connectMs <= 0 || totalMs <= 0) {
        log::error("HttpClient: timeouts %ld ms and %ld ms refused; both must be positive",
                   connectMs, totalMs);
        return;
    }
    std::lock_guard lock(mutex_);
    connectTimeoutMs_ = connectMs;
    totalTimeoutMs_ = totalMs;
}

void HttpClient::setLowSpeedLimit(long bytesPerSecond, long seconds) {
    if (bytesPerSecond <= 0 || seconds <= 0) {
        log::error("HttpClient: low-speed limit %ld B/s for %ld s refused; both must be positive",
                   bytesPerSecond, seconds);
        return;
    }
    std::lock_guard lock(mutex_);
    lowSpeedBytesPerSecond_ = bytesPerSecond;
    lowSpeedSeconds_ = seconds;
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> active;

    auto finish = [this](Transfer& transfer, const std::string& error) {
        HttpResponse& response = transfer.response;
        response.succeeded = error.empty();
        response.error = error;
        if (!response.succeeded) {
            response.body.clear();
        }
        response.tag = transfer.request.tag;
        response.userData = std::move(transfer.request.userData);
        auto callback = std::move(transfer.request.callback);
        if (callback) {
            auto shared = std::make_shared<HttpResponse>(std::move(response));
            deliver_([callback = std::move(callback), shared] { callback(*shared); });
        }
    };
    auto release = [multi](CURL* easy, Transfer& transfer) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    };

    while (true) {
        std::deque<HttpRequest> incoming;
        long connectMs = 0, totalMs = 0, lowSpeed = 0, lowSpeedSeconds = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
            // Waiting requests stay queued until a transfer slot is free, so
            // a burst of requests never opens more sockets than the cap.
            while (!queue_.empty() && active.size() + incoming.size() < kMaxTransfers) {
                incoming.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
            connectMs = connectTimeoutMs_;
            totalMs = totalTimeoutMs_;
            lowSpeed = lowSpeedBytesPerSecond_;
            lowSpeedSeconds = lowSpeedSeconds_;
        }
        for (HttpRequest& request : incoming) {
            auto transfer = std::make_unique<Transfer>();
            transfer->request = std::move(request);
            transfer->totalMs = totalMs;
            const std::optional<Origin> origin = webOrigin(transfer->request.url);
            if (!origin) {
                log::error("HttpClient: refused %s: not an http or https link",
                           log::printable(transfer->request.url).c_str());
                finish(*transfer, "only http and https links are fetched");
                continue;
            }
            transfer->origin = *origin;
            transfer->sink = {&transfer->response.body, transfer->request.maxBodyBytes, nullptr};
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, transfer->request.url.c_str());
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            // Redirects are followed here, not by libcurl, so that the
            // caller's headers never travel to another host.
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, lowSpeed);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, lowSpeedSeconds);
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
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->request.body.c_str());
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE,
                                 static_cast<long>(transfer->request.body.size()));
            }
            curl_multi_add_handle(multi, easy);
            active.emplace(easy, std::move(transfer));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            Transfer& transfer = *active.at(easy);
            HttpResponse& response = transfer.response;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);

            std::string error;
            if (transfer.sink.failure) {
                error = transfer.sink.failure;
            } else if (result == CURLE_FILESIZE_EXCEEDED) {
                error = "the body is larger than allowed";
            } else if (result != CURLE_OK) {
                error = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
            } else if (char* location = nullptr;
                       isRedirect(response.statusCode) &&
                       curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
                       location != nullptr) {
                const std::optional<Origin> next = webOrigin(location);
                const auto spentMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - transfer.started)
                                         .count();
                if (!next) {
                    error = "a redirect led to a link that is not http or https";
                    log::error("HttpClient: refused the redirect to %s",
                               log::printable(location).c_str());
                } else if (transfer.redirects >= kMaxRedirects) {
                    error = "too many redirects";
                } else if (spentMs >= transfer.totalMs) {
                    error = "timed out following redirects";
                } else {
                    ++transfer.redirects;
                    curl_multi_remove_handle(multi, easy);
                    if (!(*next == transfer.origin)) {
                        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
                        curl_slist_free_all(transfer.headers);
                        transfer.headers = nullptr;
                        transfer.origin = *next;
                    }
                    // As browsers do: a 303, or a 301/302 after a POST, continues as a GET.
                    if (response.statusCode == 303 ||
                        (transfer.request.method == HttpRequest::Method::Post &&
                         response.statusCode <= 302)) {
                        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                    }
                    const std::string target = location;
                    response.body.clear();
                    response.statusCode = 0;
                    transfer.error[0] = 0;
                    curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
                    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                                     static_cast<long>(transfer.totalMs - spentMs));
                    curl_multi_add_handle(multi, easy);
                    continue;
                }
            }
            auto node = active.extract(easy);
            release(easy, transfer);
            finish(transfer, error);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, transfer] : active) {
        release(easy, *transfer);
    }
}

}  // namespace platform
