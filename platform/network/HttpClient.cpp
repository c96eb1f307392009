#include "platform/network/HttpClient.h"

#include <curl/curl.h>

#include <map>

#include "platform/base/Log.h"
#include "platform/scene/Director.h"

namespace platform {

struct HttpClient::Transfer {
    HttpRequest request;
    HttpResponse response;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

std::unique_ptr<HttpClient>& instance() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::vector<std::uint8_t>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    auto& client = instance();
    if (!client) {
        // Taken here, on the main thread: the worker must never make the Director.
        Director* director = Director::getInstance();
        client = std::make_unique<HttpClient>([director](std::function<void()> task) {
            director->runOnMainThread(std::move(task));
        });
    }
    return client.get();
}

void HttpClient::destroyInstance() {
    instance().reset();
}

HttpClient::HttpClient(Deliver deliver) : deliver_(std::move(deliver)) {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready)
        log::error("HttpClient: libcurl does not start");
    multi_ = curl_multi_init();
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
    std::lock_guard lock(mutex_);
    connectTimeoutMs_ = seconds * 1000L;
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard lock(mutex_);
    totalTimeoutMs_ = seconds * 1000L;
}

void HttpClient::setTimeouts(long connectMs, long totalMs) {
    std::lock_guard lock(mutex_);
    connectTimeoutMs_ = connectMs;
    totalTimeoutMs_ = totalMs;
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    while (true) {
        std::deque<HttpRequest> incoming;
        long connectMs = 0, totalMs = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            incoming.swap(queue_);
            connectMs = connectTimeoutMs_;
            totalMs = totalTimeoutMs_;
        }
        for (HttpRequest& request : incoming) {
            auto transfer = std::make_unique<Transfer>();
            transfer->request = std::move(request);
            transfer->response.tag = transfer->request.tag;
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, transfer->request.url.c_str());
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->response.body);
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
            for (const std::string& line : transfer->request.headers) {
                transfer->headers = curl_slist_append(transfer->headers, line.c_str());
            }
            if (transfer->headers)
                curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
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
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto node = active.extract(easy);
            curl_multi_remove_handle(multi, easy);
            std::unique_ptr<Transfer> transfer = std::move(node.mapped());
            HttpResponse& response = transfer->response;
            response.succeeded = result == CURLE_OK;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
            if (!response.succeeded) {
                response.error = transfer->error[0] ? transfer->error : curl_easy_strerror(result);
            }
            curl_easy_cleanup(easy);
            curl_slist_free_all(transfer->headers);
            transfer->headers = nullptr;
            response.userData = std::move(transfer->request.userData);
            auto callback = std::move(transfer->request.callback);
            if (callback) {
                auto shared = std::make_shared<HttpResponse>(std::move(response));
                deliver_([callback = std::move(callback), shared] { callback(*shared); });
            }
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
    }
}

}  // namespace platform
