#pragma once

#include <map>
#include <string>

#include "services/AppEvent.h"

namespace rokka {

// The configuration server's word on the game: its latest version, whether
// the installed one must update, where to, and the campaigns by id.
struct AppVersion {
    std::string versionCode;
    bool mustUpdate = false;
    std::string updateUrl;
    std::map<int, AppEvent> events;
    std::map<int, AppEvent> promotions;
};

}  // namespace rokka
