#pragma once

#include <functional>
#include <string>

namespace rokka {

// What the game does once the configuration server has answered
// (WebService::kConfigDoneEvent). The launch scene and the home scene both
// listen, so an answer that arrives while either is on screen is handled;
// each answer is handled once, even while both listen during the fade.
//
// Status -1 shows the server's notice (its message and link); -2 closes the
// game (PlatformAgent::exitApplication); any other non-zero status shows the
// update notice when the server names a version other than the game's. Then
// every picture still missing of a campaign that is not ready is fetched
// (events first, then promotions) into its own file.
class ConfigurationCheck {
public:
    struct Notice {
        std::string url;
        // The server's text; empty keeps the dialog's own.
        std::string message;
        bool mustUpdate = false;
    };
    using NoticeOpener = std::function<void(const Notice&)>;

    static void run();
    // Where notices go: a NotifyDialog on top unless replaced (tests); an
    // empty opener restores the dialog.
    static void setNoticeOpener(NoticeOpener opener);
};

}  // namespace rokka
