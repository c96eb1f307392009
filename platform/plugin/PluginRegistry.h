#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/plugin/Plugin.h"

namespace platform::plugin {

// Plug-ins by name. A host registers a factory per name; game code loads a
// plug-in by name (one shared instance, counted) and unloads it when done.
// Main thread only.
class PluginRegistry {
public:
    using Factory = std::function<std::unique_ptr<Plugin>()>;

    static PluginRegistry& getInstance();

    void registerFactory(const std::string& name, Factory factory);
    bool hasFactory(const std::string& name) const;

    // The loaded plug-in, created on the first load; null (logged) for a name
    // nobody registered.
    Plugin* load(const std::string& name);
    // Destroys the plug-in when its last load is undone.
    void unload(const std::string& name);
    // The loaded instance, or null.
    Plugin* find(const std::string& name) const;

    // Drops every plug-in and factory (tests and shutdown).
    void clear();

private:
    struct Loaded {
        std::unique_ptr<Plugin> plugin;
        unsigned loads = 0;
    };
    std::map<std::string, Factory> factories_;
    std::map<std::string, Loaded> loaded_;
};

}  // namespace platform::plugin
