// The configuration server's answer as it arrives: nothing in it may crash
// the game, and whatever it leaves in the configuration reads back safely.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "services/Config.h"
#include "services/JSONUtils.h"

namespace {

// Picture files are only looked up, never written: an empty folder of the
// run's own keeps every campaign with pictures not ready.
std::string makeFolder() {
    char pattern[] = "/tmp/rokka-fuzz-config-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    return pattern;
}

const std::string& writableFolder() {
    static const std::string folder = makeFolder();
    // Registered once the folder's name exists, so it runs before the name
    // is destroyed.
    static const bool removedAtExit =
        std::atexit([] { std::filesystem::remove_all(writableFolder()); }) == 0;
    (void)removedAtExit;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::log::setLevel(platform::log::Level::Silent);
    platform::FileSystem::getInstance()->setWritablePath(writableFolder());
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)rokka::JSONUtils::gI()->valueFromString(text);

    rokka::Config& config = rokka::Config::getInstance();
    config.reset();
    config.onUpdate(text);
    const rokka::AppVersion version = config.getAppVersion();
    for (const auto* campaigns : {&version.events, &version.promotions}) {
        for (const auto& [id, campaign] : *campaigns) {
            if (id != campaign.id) {
                std::abort();
            }
            const std::string path = campaign.getImgPath(0);
            if (campaign.images.empty() != path.empty()) {
                std::abort();
            }
        }
    }
    (void)config.isAppEventReady(0);
    (void)config.isAppPromoteReady(0);
    return 0;
}
