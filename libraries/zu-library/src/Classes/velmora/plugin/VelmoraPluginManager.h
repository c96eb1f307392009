#pragma once

#include "platform/plugin/Plugin.h"

namespace velmora::plugin {

enum class AnalyticsPluginType : unsigned { Flurry = 0, Google = 1 };
enum class AdsPluginType : unsigned {
    AdColony = 0,
    Admob = 1,
    Chartboost = 2,
    Facebook = 3,
    Flurry = 4,
    Vungle = 5,
    Unity = 6,
};
enum class BaaSPluginType : unsigned { Baasbox = 0, Parse = 1 };
enum class DataPluginType : unsigned { GooglePlay = 0 };
enum class SocialPluginType : unsigned { Facebook = 0, GameCenter = 1, GooglePlay = 2 };
enum class UserPluginType : unsigned {
    Facebook = 0,
    GameCenter = 1,
    GooglePlay = 2,
    GooglePlus = 3
};
enum class SharePluginType : unsigned { Facebook = 0, GooglePlus = 1 };

// Plug-ins by kind: each kind's numbers stand for a plug-in name, which the
// platform's registry loads. A number without a name loads nothing.
class VelmoraPluginManager {
public:
    static VelmoraPluginManager* getInstance();
    static void end();

    // The plug-in's name, or null for a number the kind does not know.
    static const char* nameOf(AdsPluginType type);
    static const char* nameOf(AnalyticsPluginType type);
    static const char* nameOf(BaaSPluginType type);
    static const char* nameOf(DataPluginType type);
    static const char* nameOf(SocialPluginType type);
    static const char* nameOf(UserPluginType type);
    static const char* nameOf(SharePluginType type);

    // Null when the name is unknown or the platform has no such plug-in.
    platform::plugin::Plugin* loadAdsPlugin(AdsPluginType type);
    void unloadAdsPlugin(AdsPluginType type);
    platform::plugin::Plugin* loadAnalyticsPlugin(AnalyticsPluginType type);
    void unloadAnalyticsPlugin(AnalyticsPluginType type);
    platform::plugin::Plugin* loadBaaSPlugin(BaaSPluginType type);
    void unloadBaaSPlugin(BaaSPluginType type);
    platform::plugin::Plugin* loadDataPlugin(DataPluginType type);
    void unloadDataPlugin(DataPluginType type);
    platform::plugin::Plugin* loadSocialPlugin(SocialPluginType type);
    void unloadSocialPlugin(SocialPluginType type);
    platform::plugin::Plugin* loadUserPlugin(UserPluginType type);
    void unloadUserPlugin(UserPluginType type);
    platform::plugin::Plugin* loadSharePlugin(SharePluginType type);
    void unloadSharePlugin(SharePluginType type);

private:
    platform::plugin::Plugin* load(const char* name);
    void unload(const char* name);
};

}  // namespace velmora::plugin
