/*
 * Keeps one program-wide list of screens, pairing a name with the function that opens it. Screens
 * register through add; open looks a name up and runs its opener, so a name must be registered
 * before it is asked for.
 */
#include "app/Screens.h"

#include <utility>

#include "platform/base/Log.h"

namespace rokka {

namespace {

// Built on first use, so add also works from another file's static initialiser.
std::vector<std::pair<std::string, Screens::Opener>>& table() {
    static std::vector<std::pair<std::string, Screens::Opener>> screens;
    return screens;
}

}  // namespace

void Screens::add(std::string name, Opener opener) {
    // A name already listed gets the new opener in its old place, so names stays free of
    // duplicates.
    for (auto& [known, existing] : table()) {
        if (known == name) {
            existing = std::move(opener);
            return;
        }
    }
    table().emplace_back(std::move(name), std::move(opener));
}

std::vector<std::string> Screens::names() {
    std::vector<std::string> list;
    for (const auto& entry : table()) {
        list.push_back(entry.first);
    }
    return list;
}

bool Screens::has(const std::string& name) {
    for (const auto& entry : table()) {
        if (entry.first == name) {
            return true;
        }
    }
    return false;
}

bool Screens::open(const std::string& name) {
    // An opener must not add a new screen itself: growth of the vector would move the function
    // being run.
    for (const auto& [known, opener] : table()) {
        if (known == name) {
            if (opener()) {
                return true;
            }
            platform::log::error("screens: %s did not open", name.c_str());
            return false;
        }
    }
    platform::log::error("screens: no screen named %s", platform::log::printable(name).c_str());
    return false;
}

}  // namespace rokka
