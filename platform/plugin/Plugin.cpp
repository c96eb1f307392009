/*
 * Looks methods up by name, runs them and checks the type of what they return, and passes reports
 * on to a listener. The typed calls all go through callAs, which logs a missing method or a wrong
 * type and answers a default value. The method table has no lock, so methods are best added before
 * calls begin; the listener has its own mutex because reports may come from another thread.
 */
#include "platform/plugin/Plugin.h"

#include <type_traits>

#include "platform/base/Log.h"

namespace platform::plugin {

bool Plugin::hasMethod(const std::string& method) const {
    return methods_.count(method) != 0;
}

// Adding a name again replaces the earlier method.
void Plugin::addMethod(std::string name, Method method) {
    methods_[std::move(name)] = std::move(method);
}

template <class T>
T Plugin::callAs(const std::string& method, const PluginParams& params, const char* type) {
    const auto it = methods_.find(method);
    if (it == methods_.end()) {
        log::error("plug-in %s has no method %s", name_.c_str(), method.c_str());
        return T{};
    }
    const PluginResult result = it->second(params);
    if constexpr (std::is_same_v<T, std::monostate>) {
        return {};
    } else {
        // The type must match exactly, with no conversion: callFloat on a method that returns the
        // int 3 logs an error and gives 0. A plain call accepts whatever comes back and ignores
        // it.
        if (const T* value = std::get_if<T>(&result)) {
            return *value;
        }
        log::error("plug-in %s: %s does not return %s", name_.c_str(), method.c_str(), type);
        return T{};
    }
}

void Plugin::call(const std::string& method, const PluginParams& params) {
    callAs<std::monostate>(method, params, "nothing");
}

bool Plugin::callBool(const std::string& method, const PluginParams& params) {
    return callAs<bool>(method, params, "a bool");
}

int Plugin::callInt(const std::string& method, const PluginParams& params) {
    return callAs<int>(method, params, "an int");
}

float Plugin::callFloat(const std::string& method, const PluginParams& params) {
    return callAs<float>(method, params, "a float");
}

std::string Plugin::callText(const std::string& method, const PluginParams& params) {
    return callAs<std::string>(method, params, "a text");
}

void Plugin::setResultListener(ResultListener listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

void Plugin::reportResult(int code, const std::string& message) {
    ResultListener listener;
    {
        std::lock_guard lock(listenerMutex_);
        // Copied under the lock and called outside it, so a listener may replace itself without
        // deadlock. A report already under way can therefore still reach the old listener after
        // setResultListener returns.
        listener = listener_;
    }
    if (listener) {
        listener(code, message);
    }
}

}  // namespace platform::plugin
