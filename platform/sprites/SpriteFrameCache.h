#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sprites/SpriteFrame.h"

namespace platform {

// Frames by name, filled from sprite-sheet descriptions
// (docs/sprite-sheet-format.md). A later sheet's frame replaces an earlier
// frame of the same name.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads a sheet description and its texture (named in it, next to the
    // description). False (logged) when either is missing or malformed;
    // frames with bad numbers are skipped one by one.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    bool isSheetLoaded(const std::string& plistFile) const;

    struct NamedFrame {
        std::string name;
        RefPtr<SpriteFrame> frame;
    };
    // Reads a sheet as addSpriteFramesWithFile does but leaves the cache
    // alone, for sets of frames that take turns under the same names. Nullopt
    // (logged) when the description or its texture is unusable; malformed
    // frames are skipped (logged).
    static std::optional<std::vector<NamedFrame>> readSpriteFramesWithFile(
        const std::string& plistFile);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when there is no frame of that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> sheets_;
};

}  // namespace platform
