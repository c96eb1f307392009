#pragma once

#include <string>

namespace platform::plugin {
class Plugin;
}

namespace rokka {

// The plug-in of that name, loaded on first use and kept for the process;
// null, without an error, when the platform offers none.
platform::plugin::Plugin* findPlatformPlugin(const std::string& name);

}  // namespace rokka
