#include "services/PlatformPlugins.h"

#include "platform/plugin/PluginRegistry.h"

namespace rokka {

platform::plugin::Plugin* findPlatformPlugin(const std::string& name) {
    auto& registry = platform::plugin::PluginRegistry::getInstance();
    // Looked up on every call, so a registry reset (tests, shutdown) never
    // leaves a stale pointer behind.
    if (auto* loaded = registry.find(name)) {
        return loaded;
    }
    return registry.hasFactory(name) ? registry.load(name) : nullptr;
}

}  // namespace rokka
