#include "platform/system/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/base/Log.h"

extern char** environ;

namespace platform {

bool spawnDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) {
        log::error("spawnDetached: no program");
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        log::error("spawnDetached: cannot start %s: %s", arguments[0].c_str(),
                   std::strerror(result));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool openUrl(const std::string& url) {
    if (url.empty()) {
        log::error("openUrl: empty link");
        return false;
    }
    return spawnDetached({"xdg-open", url});
}

}  // namespace platform
