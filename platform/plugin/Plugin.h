#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/plugin/PluginValue.h"

namespace platform::plugin {

// A service reached by name with methods called by name, the way the game
// talks to ads, analytics and the operating system. A method the plug-in
// does not have is logged and answers the default of the asked type
// (false, 0, 0.0f, ""), so a missing service never stops the game.
class Plugin {
public:
    using Method = std::function<PluginResult(const PluginParams&)>;
    // Reports from the plug-in: a result code and a message. Plug-ins may
    // call it from any thread; receivers hand the work to the main thread.
    using ResultListener = std::function<void(int code, const std::string& message)>;

    explicit Plugin(std::string name) : name_(std::move(name)) {}
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;
    virtual ~Plugin() = default;

    const std::string& getName() const { return name_; }
    bool hasMethod(const std::string& method) const;

    void call(const std::string& method, const PluginParams& params = {});
    bool callBool(const std::string& method, const PluginParams& params = {});
    int callInt(const std::string& method, const PluginParams& params = {});
    float callFloat(const std::string& method, const PluginParams& params = {});
    std::string callText(const std::string& method, const PluginParams& params = {});

    void setResultListener(ResultListener listener);

protected:
    void addMethod(std::string name, Method method);
    // Safe from any thread; drops the report when nobody listens.
    void reportResult(int code, const std::string& message);

private:
    template <class T>
    T callAs(const std::string& method, const PluginParams& params, const char* type);

    std::string name_;
    std::map<std::string, Method> methods_;
    std::mutex listenerMutex_;
    ResultListener listener_;
};

}  // namespace platform::plugin
