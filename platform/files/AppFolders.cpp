/*
 * Finds the folder a program reads from and prepares the one it writes to. The read-only folder
 * comes from an environment variable or from a climb that starts at the running executable; the
 * data folder comes from the user's environment. Failures are logged and reach the caller as "".
 * Preparing the data folder creates it before the migration runs, since the migration moves
 * entries into it.
 */
#include "platform/files/AppFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// An empty path would come out as "/", so callers rule that out before they get here.
std::string withSlash(const fs::path& path) {
    std::string text = path.string();
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

// A path that cannot be examined counts as no folder; a symlink to a folder counts as one.
bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The XDG base folder for data: $XDG_DATA_HOME when it is absolute (the
// XDG rules ignore relative values), else ~/.local/share.
fs::path dataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return dataHome;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return fs::path(home) / ".local/share";
    }
    return {};
}

}  // namespace

std::string executableFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) {
        return "";
    }
    return withSlash(exe.parent_path());
}

std::string findResourceFolder(const std::string& application, const char* overrideVariable) {
    if (overrideVariable != nullptr) {
        // A variable set to nothing is treated like an unset one. One that names no folder ends
        // the search with "", so a mistyped override does not silently pick up other files.
        if (const char* value = std::getenv(overrideVariable); value != nullptr && *value) {
            if (isFolder(value)) {
                return withSlash(fs::absolute(value));
            }
            log::error("%s names no folder: %s", overrideVariable, value);
            return "";
        }
    }
    const std::string start = executableFolder();
    if (start.empty()) {
        log::error("cannot find the program's own folder");
        return "";
    }
    // bin/ of an install is one level below the prefix; a program of a build
    // tree may sit a few folders deep (build/tools/sim/).
    fs::path folder = fs::path(start).parent_path();
    // The first step only strips the trailing slash: from "/opt/x/bin/" the candidates lie under
    // /opt/x/bin, /opt/x, /opt and /, in that order.
    for (int level = 0; level < 4 && !folder.empty(); ++level) {
        const fs::path candidate = folder / "share" / application;
        if (isFolder(candidate)) {
            return withSlash(candidate);
        }
        // The root is its own parent, so climbing on would test the same candidate again.
        if (folder == folder.root_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    log::error("no share/%s/ beside %s: install the program (make install) or set %s",
               application.c_str(), start.c_str(), overrideVariable ? overrideVariable : "it");
    return "";
}

void moveUpDoubledFolder(const std::string& dataFolder, const std::string& application) {
    const fs::path doubled = fs::path(dataFolder) / application;
    if (!isFolder(doubled)) {
        return;
    }
    std::error_code error;
    for (fs::directory_iterator it(doubled, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = fs::path(dataFolder) / it->path().filename();
        // The link itself is examined, so even a dangling symlink at the target counts as taken
        // and is not replaced by the rename.
        if (fs::exists(fs::symlink_status(target, error))) {
            log::warning("data folder: %s exists, so the older %s stays where it is",
                         target.c_str(), it->path().c_str());
            continue;
        }
        std::error_code moved;
        fs::rename(it->path(), target, moved);
        if (moved) {
            log::error("data folder: cannot move %s to %s: %s", it->path().c_str(), target.c_str(),
                       moved.message().c_str());
        } else {
            log::info("data folder: moved %s up to %s", it->path().c_str(), target.c_str());
        }
    }
    if (error) {
        log::error("data folder: cannot read %s: %s", doubled.c_str(), error.message().c_str());
        return;
    }
    // Only an emptied folder goes; anything left is the player's and stays.
    if (fs::is_empty(doubled, error) && !error) {
        // This removes an empty folder only, so a file that turns up after the check is not lost.
        fs::remove(doubled, error);
    }
}

std::string prepareDataFolder(const std::string& application) {
    const fs::path base = dataHome();
    if (base.empty()) {
        log::error("data folder: neither XDG_DATA_HOME nor HOME is set; nothing will be kept");
        return "";
    }
    const fs::path folder = base / application;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        log::error("data folder: cannot create %s: %s", folder.c_str(), error.message().c_str());
        return "";
    }
    // A failed migration is only logged; the folder is usable either way and is still returned.
    moveUpDoubledFolder(withSlash(folder), application);
    return withSlash(folder);
}

}  // namespace platform
