/*
 * Checks that a link is a web link and hands it to the desktop's opener as a separate process. A
 * link goes through isWebLink before spawnDetached starts anything, and a background thread
 * collects the child's exit.
 */
#include "platform/system/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/base/Log.h"

extern char** environ;

namespace platform {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // Only the text's ASCII letters are lowered, whatever the locale, so the prefix
               // must be given in lower case.
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

}  // namespace

bool isWebLink(std::string_view url) {
    const bool controls = std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a byte from 0x80 up would be negative and count as a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (controls) {
        return false;
    }
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // A bracketed IPv6 address has colons of its own, so it is cut after the bracket: "[::1]:80"
    // gives "[::1]". Without a closing bracket npos + 1 wraps to 0, and the empty host is refused.
    const std::string_view host = authority.starts_with('[')
                                      ? authority.substr(0, authority.find(']') + 1)
                                      : authority.substr(0, authority.find(':'));
    return !host.empty();
}

bool spawnDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) {
        log::error("spawnDetached: no program");
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message below uses the result and not
    // errno.
    const int result = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        log::error("spawnDetached: cannot start %s: %s", log::printable(arguments[0]).c_str(),
                   std::strerror(result));
        return false;
    }
    // An exited child stays a zombie until it is waited for. The exit status is dropped, so true
    // means started, not succeeded.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool openUrl(const std::string& url) {
    if (!isWebLink(url)) {
        log::error("openUrl: refused \"%s\": not an http or https link with a host",
                   log::printable(url).c_str());
        return false;
    }
    return spawnDetached({"xdg-open", url});
}

}  // namespace platform
