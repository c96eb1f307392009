#pragma once

#include <string>

namespace rokka {

// The game's build and device facts. The device texts come from the
// platform's "com/zub/AppActivity" facts on every call (nothing is cached);
// on a platform without them each is the empty text.
class Config {
public:
    static Config& getInstance();

    std::string getBundleId() const;
    std::string getBuildCode() const;
    std::string getUDID() const;
    std::string getDeviceName() const;

private:
    Config() = default;
};

}  // namespace rokka
