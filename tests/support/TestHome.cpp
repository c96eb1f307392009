// Linked into every GoogleTest suite: before any test runs, HOME and the XDG
// data, configuration and cache folders point into a fresh temporary folder,
// removed at exit, so no test ever reads or writes the player's own files.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string gHome;

void removeHome() {
    std::error_code ignored;
    std::filesystem::remove_all(gHome, ignored);
}

const bool kHomeSet = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/rokka-test-home-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("rokka tests: cannot make a temporary home folder");
        std::abort();
    }
    gHome = pattern;
    setenv("HOME", gHome.c_str(), 1);
    setenv("XDG_DATA_HOME", (gHome + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (gHome + "/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (gHome + "/.cache").c_str(), 1);
    std::atexit(removeHome);
    return true;
}();

}  // namespace
