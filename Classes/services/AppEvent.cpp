/*
 * Tells whether a campaign's pictures are on disk and where each one belongs, both through the
 * same path built from the link's digest.
 */
#include "services/AppEvent.h"

#include <iterator>

#include "ZUDigest.h"
#include "platform/files/FileSystem.h"

namespace rokka {

bool AppEvent::iSReadyForShow() {
    auto* files = platform::FileSystem::getInstance();
    bool ready = true;
    // There is no early exit on a missing picture, so each flag is brought up to date; one already
    // true is not looked up again.
    for (auto& [url, downloaded] : images) {
        if (!downloaded) {
            downloaded = files->exists(localImagePath(url));
        }
        ready = ready && downloaded;
    }
    return ready;
}

std::string AppEvent::getImgPath(std::size_t index) const {
    if (index >= images.size()) {
        return {};
    }
    return localImagePath(std::next(images.begin(), static_cast<std::ptrdiff_t>(index))->first);
}

std::string AppEvent::localImagePath(const std::string& url) {
    const char* extension = url.find(".png") != std::string::npos ? ".png" : ".jpg";
    return platform::FileSystem::getInstance()->getWritablePath() + zu::generateMd5(url) +
           extension;
}

}  // namespace rokka
