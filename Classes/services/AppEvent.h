#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace rokka {

// One campaign of the configuration server's answer: an event or a
// promotion of another application, with pictures downloaded into the
// writable folder. Everything in it came from outside: links reach the
// browser only through platform::isWebLink, and a picture's file is named
// after the digest of its link, never by the answer.
struct AppEvent {
    int id = 0;
    std::string link;
    std::string title;
    std::string content;
    float bonusAdd = 0;
    float bonusMultiplier = 1.0f;
    int eventType = 0;
    // The promoted application's id; empty when the answer names none.
    std::string bundleId;
    // Picture link -> whether its file is on disk, in link order.
    std::map<std::string, bool> images;

    // Marks the pictures whose files exist; true when every picture is on
    // disk (a campaign without pictures is ready at once).
    bool iSReadyForShow();
    // The file of the picture at that position in link order, or "" past
    // the end.
    std::string getImgPath(std::size_t index) const;

    // Where the picture of a link is kept: the writable folder, the MD5 of
    // the link, then ".png" when the link holds ".png" anywhere, else ".jpg".
    static std::string localImagePath(const std::string& url);
};

}  // namespace rokka
