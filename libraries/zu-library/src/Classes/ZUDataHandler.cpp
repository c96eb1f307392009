#include "ZUDataHandler.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "ZUAssert.h"

namespace zu {

namespace {

constexpr const char* kSource = "libraries/zu-library/src/Classes/ZUDataHandler";

// Priorities ascending; inside one priority no order is promised. Emptied
// groups stay: the registry is small and lives for the process.
class Registry {
public:
    // Never destroyed, so handlers that outlive static destruction still
    // unregister safely.
    static Registry& get() {
        static Registry* const registry = new Registry;
        return *registry;
    }

    void insertHandler(DataHandler* handler) {
        const DepthGuard guard(registrationDepth_);
        if (dispatchDepth_ > 0) {
            ZU_LOG_ASSERTION(kSource);
        }
        if (!handlers_[handler->getPriority()].insert(handler).second) {
            ZU_LOG_ASSERTION(kSource);
        }
    }

    void eraseHandler(DataHandler* handler) {
        const DepthGuard guard(registrationDepth_);
        if (dispatchDepth_ > 0) {
            ZU_LOG_ASSERTION(kSource);
        }
        const auto group = handlers_.find(handler->getPriority());
        if (group != handlers_.end()) {
            group->second.erase(handler);
        }
    }

    void set0(unsigned id, const std::string& key, const std::string& value) {
        if (registrationDepth_ > 0) {
            ZU_LOG_ASSERTION(kSource);
        }
        dispatch([&](DataHandler& handler) {
            if (handler.getSaveCallback()) {
                handler.getSaveCallback()(id, key, value);
            }
            return false;
        });
    }

    bool get0(unsigned id, const std::string& key, std::string& value) {
        if (registrationDepth_ > 0) {
            ZU_LOG_ASSERTION(kSource);
        }
        return dispatch([&](DataHandler& handler) {
            return handler.getLoadCallback() && handler.getLoadCallback()(id, key, value);
        });
    }

    void remove0(unsigned id, const std::string& key) {
        if (registrationDepth_ > 0) {
            ZU_LOG_ASSERTION(kSource);
        }
        dispatch([&](DataHandler& handler) {
            if (handler.getRemoveCallback()) {
                handler.getRemoveCallback()(id, key);
            }
            return false;
        });
    }

private:
    struct DepthGuard {
        explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
        ~DepthGuard() { --depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        int& depth_;
    };

    // Never reads through the pointer: the handler may already be destroyed.
    bool isRegistered(const DataHandler* handler) const {
        for (const auto& [priority, group] : handlers_) {
            if (group.contains(const_cast<DataHandler*>(handler))) {
                return true;
            }
        }
        return false;
    }

    // Calls `visit` on each handler in order until it returns true. The walk
    // runs over a snapshot so that a callback that (wrongly) registers or
    // destroys a handler cannot invalidate it; a handler gone from the registry
    // meanwhile is skipped rather than called.
    template <class Visit>
    bool dispatch(Visit&& visit) {
        const DepthGuard guard(dispatchDepth_);
        std::vector<DataHandler*> order;
        for (const auto& [priority, group] : handlers_) {
            order.insert(order.end(), group.begin(), group.end());
        }
        for (DataHandler* handler : order) {
            if (isRegistered(handler) && visit(*handler)) {
                return true;
            }
        }
        return false;
    }

    std::map<int, std::unordered_set<DataHandler*>> handlers_;
    int dispatchDepth_ = 0;
    int registrationDepth_ = 0;
};

}  // namespace

DataHandler::DataHandler(int priority) : priority_(priority) {
    Registry::get().insertHandler(this);
}

DataHandler::~DataHandler() {
    Registry::get().eraseHandler(this);
}

void DataHandler::setPriority(int priority) {
    Registry::get().eraseHandler(this);
    priority_ = priority;
    Registry::get().insertHandler(this);
}

DataHandler& DataHandler::setCallback(SaveCallback callback) {
    save_ = std::move(callback);
    return *this;
}

DataHandler& DataHandler::setCallback(LoadCallback callback) {
    load_ = std::move(callback);
    return *this;
}

DataHandler& DataHandler::setCallback(RemoveCallback callback) {
    remove_ = std::move(callback);
    return *this;
}

namespace detail {

void set0(unsigned id, const std::string& key, const std::string& value) {
    Registry::get().set0(id, key, value);
}

bool get0(unsigned id, const std::string& key, std::string& value) {
    return Registry::get().get0(id, key, value);
}

void remove0(unsigned id, const std::string& key) {
    Registry::get().remove0(id, key);
}

}  // namespace detail

}  // namespace zu
