// The configuration server's answer as it arrives: nothing in it may crash
// the game, and whatever it leaves in the configuration reads back safely.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "services/Config.h"
#include "services/JSONUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::log::setLevel(platform::log::Level::Silent);
    // Picture files are only looked up, never written; a folder that does
    // not exist keeps every campaign not ready.
    platform::FileSystem::getInstance()->setWritablePath("/nonexistent-rokka-fuzz/");
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)rokka::JSONUtils::gI()->valueFromString(text);

    rokka::Config& config = rokka::Config::getInstance();
    config.reset();
    config.onUpdate(text);
    const rokka::AppVersion version = config.getAppVersion();
    for (const auto* campaigns : {&version.events, &version.promotions}) {
        for (const auto& [id, campaign] : *campaigns) {
            if (id != campaign.id)
                std::abort();
            const std::string path = campaign.getImgPath(0);
            if (campaign.images.empty() != path.empty())
                std::abort();
        }
    }
    (void)config.isAppEventReady(0);
    (void)config.isAppPromoteReady(0);
    return 0;
}
