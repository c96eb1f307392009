#pragma once

#include <string>

namespace platform::plugin {
class Plugin;
}

namespace rokka {

// What only the platform knows or does: the screen density, the installed
// version, other applications, closing the game. Asks the "Platform"
// plug-in; with no plug-in every answer is the safe default (scale 1, empty
// texts, false). Main thread only.
class PlatformAgent {
public:
    static PlatformAgent& getInstance();

    // Device pixels per density-independent pixel; 1 when the platform
    // answers nothing usable.
    float getDipScale();
    std::string getVersionCode();
    std::string getVersionName();
    bool isAppInstalled(const std::string& package);
    bool openApplication(const std::string& package);
    // Asks the platform to finish the game, then ends the frame loop, which
    // stops the game even when the platform ignores the request.
    void exitApplication();

private:
    PlatformAgent() = default;
    platform::plugin::Plugin* plugin();
};

}  // namespace rokka
