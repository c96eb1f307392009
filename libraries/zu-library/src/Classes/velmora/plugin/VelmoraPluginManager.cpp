/*
 * Turns a plug-in kind and number into a registry name, then loads or unloads the plug-in of that
 * name through the platform's registry. Each public load or unload call goes through the nameOf
 * overload for its enum type, and a number outside the table becomes null, which both private
 * helpers stop before it reaches the registry. The manager has no fields of its own, so which
 * plug-ins are loaded is known only to the registry.
 */
#include "velmora/plugin/VelmoraPluginManager.h"

#include <array>
#include <memory>

#include "platform/base/Log.h"
#include "platform/plugin/PluginRegistry.h"

namespace velmora::plugin {

namespace {

// Returns the owning pointer by reference, so that getInstance can fill it and end can empty the
// same one.
std::unique_ptr<VelmoraPluginManager>& instance() {
    static std::unique_ptr<VelmoraPluginManager> manager;
    return manager;
}

// The enums are unsigned, so one upper bound check is enough: with the seven ads names, 6 gives
// "AdsUnity" and 7 gives null.
template <std::size_t N, class Type>
const char* lookUp(const std::array<const char*, N>& names, Type type) {
    const auto index = static_cast<std::size_t>(type);
    return index < N ? names[index] : nullptr;
}

}  // namespace

VelmoraPluginManager* VelmoraPluginManager::getInstance() {
    if (!instance()) {
        instance() = std::make_unique<VelmoraPluginManager>();
    }
    return instance().get();
}

// Pointers from getInstance dangle after this, and the next getInstance call builds a new manager.
// Loaded plug-ins are not unloaded here.
void VelmoraPluginManager::end() {
    instance().reset();
}

const char* VelmoraPluginManager::nameOf(AdsPluginType type) {
    // Position is the enum value, so a new enumerator needs its name at the same index.
    static constexpr std::array<const char*, 7> names = {
        "AdsColony", "AdsAdmob",  "AdsChartboost", "AdsFacebook",
        "AdsFlurry", "AdsVungle", "AdsUnity"};
    return lookUp(names, type);
}

const char* VelmoraPluginManager::nameOf(AnalyticsPluginType type) {
    static constexpr std::array<const char*, 2> names = {"AnalyticsFlurry", "AnalyticsGoogle"};
    return lookUp(names, type);
}

const char* VelmoraPluginManager::nameOf(BaaSPluginType type) {
    static constexpr std::array<const char*, 2> names = {"BaaSBaasbox", "BaaSParse"};
    return lookUp(names, type);
}

const char* VelmoraPluginManager::nameOf(DataPluginType type) {
    static constexpr std::array<const char*, 1> names = {"DataGooglePlay"};
    return lookUp(names, type);
}

const char* VelmoraPluginManager::nameOf(SocialPluginType type) {
    static constexpr std::array<const char*, 3> names = {"SocialFacebook", "SocialGameCenter",
                                                         "SocialGooglePlay"};
    return lookUp(names, type);
}

const char* VelmoraPluginManager::nameOf(UserPluginType type) {
    static constexpr std::array<const char*, 4> names = {"UserFacebook", "UserGameCenter",
                                                         "UserGooglePlay", "UserGooglePlus"};
    return lookUp(names, type);
}

const char* VelmoraPluginManager::nameOf(SharePluginType type) {
    static constexpr std::array<const char*, 2> names = {"ShareFacebook", "ShareGooglePlus"};
    return lookUp(names, type);
}

platform::plugin::Plugin* VelmoraPluginManager::load(const char* name) {
    // Must come before the registry calls and the %s below, which need a real string.
    if (name == nullptr) {
        platform::log::error("plug-in manager: no plug-in of that number");
        return nullptr;
    }
    auto& registry = platform::plugin::PluginRegistry::getInstance();
    // A plug-in the platform does not offer (house ads turned off) is no error.
    if (!registry.hasFactory(name)) {
        platform::log::info("plug-in manager: %s is not available", name);
        return nullptr;
    }
    return registry.load(name);
}

// Unlike load, this ignores a null name or one the registry does not find without logging.
void VelmoraPluginManager::unload(const char* name) {
    auto& registry = platform::plugin::PluginRegistry::getInstance();
    if (name != nullptr && registry.find(name) != nullptr) {
        registry.unload(name);
    }
}

// Kind is pasted into the method names and the enum type, and that parameter type picks the nameOf
// overload. A new kind therefore also needs its enum, its nameOf and both declarations in the
// header.
#define VELMORA_KIND(Kind)                                                                      \
    platform::plugin::Plugin* VelmoraPluginManager::load##Kind##Plugin(Kind##PluginType type) { \
        return load(nameOf(type));                                                              \
    }                                                                                           \
    void VelmoraPluginManager::unload##Kind##Plugin(Kind##PluginType type) {                    \
        unload(nameOf(type));                                                                   \
    }

VELMORA_KIND(Ads)
VELMORA_KIND(Analytics)
VELMORA_KIND(BaaS)
VELMORA_KIND(Data)
VELMORA_KIND(Social)
VELMORA_KIND(User)
VELMORA_KIND(Share)

#undef VELMORA_KIND

}  // namespace velmora::plugin
