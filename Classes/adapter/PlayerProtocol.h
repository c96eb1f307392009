#pragma once

#include <memory>

#include "components/PlayerProfile.h"

namespace rokka {

// Who sits in a seat: the seat keeps its own copy of the profile.
class PlayerProtocol {
public:
    virtual ~PlayerProtocol() = default;

    virtual void setProfile(const PlayerProfile& profile) {
        profile_ = std::make_unique<PlayerProfile>(profile);
    }
    // None until a profile is set.
    const PlayerProfile* getProfile() const { return profile_.get(); }

private:
    std::unique_ptr<PlayerProfile> profile_;
};

}  // namespace rokka
