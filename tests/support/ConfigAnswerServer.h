#pragma once

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "LoopbackServer.h"
#include "services/WebService.h"

// The game's configuration server on loopback: the verify path answers the
// text it is given and keeps every request it got; `addRoutes` adds the rest
// (the campaigns' pictures) behind it.
class ConfigAnswerServer {
public:
    explicit ConfigAnswerServer(std::string answer,
                                const std::function<void(httplib::Server&)>& addRoutes = {})
        : answer_(std::move(answer)), server_([&](httplib::Server& routes) {
              routes.Get(rokka::WebService::kVerifyPath,
                         [this](const httplib::Request& request, httplib::Response& response) {
                             std::lock_guard lock(mutex_);
                             verifies_.push_back(request);
                             response.set_content(answer_, "application/json");
                         });
              if (addRoutes) {
                  addRoutes(routes);
              }
          }) {}

    std::string base() const { return server_.base(); }
    std::string url(const std::string& path) const { return server_.url(path); }
    void setAnswer(std::string answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    std::vector<httplib::Request> verifies() const {
        std::lock_guard lock(mutex_);
        return verifies_;
    }

private:
    mutable std::mutex mutex_;
    std::string answer_;
    std::vector<httplib::Request> verifies_;
    LoopbackServer server_;  // last: it stops before what its routes use goes
};
