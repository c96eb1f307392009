/*
 * Keeps two tables by name, factories and loaded plug-ins with a load count. The first load runs
 * the factory, later ones share the instance, and each needs its own unload; the pointers handed
 * out are not owning and end with the instance.
 */
#include "platform/plugin/PluginRegistry.h"

#include "platform/base/Log.h"

namespace platform::plugin {

PluginRegistry& PluginRegistry::getInstance() {
    static PluginRegistry registry;
    return registry;
}

void PluginRegistry::registerFactory(const std::string& name, Factory factory) {
    // Replaces an earlier factory of that name; an instance already loaded stays as it is.
    factories_[name] = std::move(factory);
}

bool PluginRegistry::hasFactory(const std::string& name) const {
    return factories_.count(name) != 0;
}

Plugin* PluginRegistry::load(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        ++it->second.loads;
        return it->second.plugin.get();
    }
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        log::error("no plug-in named %s", name.c_str());
        return nullptr;
    }
    std::unique_ptr<Plugin> plugin = factory->second();
    // A failed creation is not recorded, so the next load runs the factory again.
    if (!plugin) {
        log::error("plug-in %s could not be created", name.c_str());
        return nullptr;
    }
    Plugin* raw = plugin.get();
    loaded_[name] = Loaded{std::move(plugin), 1};
    return raw;
}

void PluginRegistry::unload(const std::string& name) {
    const auto it = loaded_.find(name);
    if (it == loaded_.end()) {
        return;
    }
    // After two loads the first unload lowers the count to 1 and keeps the plug-in; the second
    // destroys it.
    if (--it->second.loads == 0) {
        loaded_.erase(it);
    }
}

Plugin* PluginRegistry::find(const std::string& name) const {
    const auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.plugin.get();
}

void PluginRegistry::clear() {
    // Ignores the load counts, so pointers from load or find are dead afterwards.
    loaded_.clear();
    factories_.clear();
}

}  // namespace platform::plugin
