#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

// A test's HTTP server on a loopback port of its own, listening from the end
// of construction to the start of destruction. Its routes are all added by
// `addRoutes` before it listens: they may not change while it runs. An owner
// whose routes use its own members declares this server after them, so that
// it stops before they go.
class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& addRoutes) {
        addRoutes(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the listening loop has started is lost and the join
        // below would wait forever: hand the server out only once it runs.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};
