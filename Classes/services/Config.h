#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/data/Value.h"
#include "services/AppVersion.h"

namespace rokka {

// The game's build facts and what the configuration server last answered.
// Main thread only: the answer arrives there (WebService) and every reader
// runs there.
//
// The answer is outside input; onUpdate() takes only fields of the expected
// kind. An answer that is no object, has no "Code" or a "Code" that is no
// whole number changes nothing. A missing or mistyped member reads as its
// default (empty, false, 0; logged), and one of "Info" leaves the app version
// as it was; a campaign that is no object or has no whole-number "ID" is left
// out. Nothing in an answer can end the game but status -2 itself.
class Config {
public:
    static Config& getInstance();

    // Build settings: the partner code and the game's own version label.
    std::string getPartner() const;
    std::string getVersionCode() const;

    // The server's status (0 until an answer sets it; -1 asks the game to
    // show the message and link, -2 to close), message and link.
    int getApiStatusCode() const { return apiStatusCode_; }
    const std::string& getApiMessage() const { return apiMessage_; }
    const std::string& getApiUrl() const { return apiUrl_; }
    // A copy: the campaigns' readiness is asked through the two below.
    AppVersion getAppVersion() const { return appVersion_; }
    // False for an id the answer did not list; otherwise whether all its
    // pictures are on disk (their files are looked up again).
    bool isAppEventReady(int id);
    bool isAppPromoteReady(int id);

    // Applies an answer of the configuration server (see the class comment).
    void onUpdate(const std::string& response);

    platform::Size getDesignResolution() const { return {480, 320}; }
    // The screen-size class of this build: 2, the doubled pictures.
    int getScreenSize() const { return 2; }
    // The picture package: 2, 1 or 0 (start-up maps it to folders and scale).
    int getResourcesPackage() const;
    // The package rule: class 3 gives 2 and class 2 gives 1; class 0 follows
    // the smaller of the frame's width and height ratios to the design
    // resolution (2 from 3.0, 1 from 1.5, else 0); any other class gives 0.
    static int resourcesPackageFor(int screenSizeClass, platform::Size frame,
                                   platform::Size design);
    bool isDebugModeEnabled() const { return false; }

    // Device facts from the platform's "com/zub/AppActivity", asked on every
    // call; empty on a platform without them.
    std::string getBundleId() const;
    std::string getBuildCode() const;
    std::string getUDID() const;
    std::string getDeviceName() const;

    // Back to the state before any answer (tests).
    void reset();

private:
    Config() = default;
    void readInfo(const platform::ValueMap& info);

    int apiStatusCode_ = 0;
    std::string apiMessage_;
    std::string apiUrl_;
    AppVersion appVersion_;
};

}  // namespace rokka
