/*
 * Reads sprite-sheet descriptions into named frames and keeps them for lookup. A sheet passes
 * through the file layer, the property-list parser and TextureCache; then each frame's numbers are
 * checked against the texture's size before a frame is made. Reading changes nothing in this
 * cache, so a sheet that fails leaves the stored frames as they were. Loaded sheets are remembered
 * by full path, separately from the frames.
 */
#include "platform/sprites/SpriteFrameCache.h"

#include <cstdint>
#include <optional>

#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"
#include "platform/files/FileSystem.h"
#include "platform/sprites/TextureCache.h"

namespace platform {

namespace {

// Absent and non-numeric both come back as nullopt, so an optional field that holds text falls
// back to its default just as a missing one does.
std::optional<std::int64_t> integerOf(const Value& dict, const char* key) {
    const Value* v = dict.find(key);
    if (v == nullptr || !v->isNumber()) {
        return std::nullopt;
    }
    return v->asInt();
}

// The frame's numbers, or nullopt when one is missing or out of the texture.
std::optional<SpriteFrame::Layout> layoutOf(const Value& frame, int textureWidth,
                                            int textureHeight) {
    if (!frame.isMap()) {
        return std::nullopt;
    }
    const auto x = integerOf(frame, "x"), y = integerOf(frame, "y");
    const auto w = integerOf(frame, "w"), h = integerOf(frame, "h");
    if (!x || !y || !w || !h || *x < 0 || *y < 0 || *w <= 0 || *h <= 0) {
        return std::nullopt;
    }
    SpriteFrame::Layout layout;
    layout.x = static_cast<int>(*x);
    layout.y = static_cast<int>(*y);
    layout.width = static_cast<int>(*w);
    layout.height = static_cast<int>(*h);
    layout.rotated = frame["rotated"].asBool();
    layout.trimX = static_cast<int>(integerOf(frame, "trimX").value_or(0));
    layout.trimY = static_cast<int>(integerOf(frame, "trimY").value_or(0));
    // Without a source size the frame counts as untrimmed. A trimX of 5 with width 30 and no
    // sourceW then fails the trim check below, since 35 exceeds 30.
    layout.sourceWidth = static_cast<int>(integerOf(frame, "sourceW").value_or(*w));
    layout.sourceHeight = static_cast<int>(integerOf(frame, "sourceH").value_or(*h));
    // A turned picture covers its height across and its width down: an upright 30 by 40 picture
    // takes 40 by 30 pixels of the sheet.
    const int coveredW = layout.rotated ? layout.height : layout.width;
    const int coveredH = layout.rotated ? layout.width : layout.height;
    if (layout.x + coveredW > textureWidth || layout.y + coveredH > textureHeight) {
        return std::nullopt;
    }
    if (layout.trimX < 0 || layout.trimY < 0 || layout.trimX + layout.width > layout.sourceWidth ||
        layout.trimY + layout.height > layout.sourceHeight) {
        return std::nullopt;
    }
    return layout;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

std::optional<std::vector<SpriteFrameCache::NamedFrame>> SpriteFrameCache::readSpriteFramesWithFile(
    const std::string& plistFile) {
    FileSystem& files = *FileSystem::getInstance();
    const std::string fullPath = files.fullPathForFilename(plistFile);
    const auto bytes = fullPath.empty() ? std::nullopt : files.readBytes(fullPath);
    if (!bytes) {
        log::error("SpriteFrameCache: cannot read %s", plistFile.c_str());
        return std::nullopt;
    }
    const auto root = parsePropertyList(*bytes);
    if (!root || !root->isMap()) {
        log::error("SpriteFrameCache: %s is not a property-list dictionary", plistFile.c_str());
        return std::nullopt;
    }
    const std::string textureName = (*root)["texture"].asString();
    const Value& frames = (*root)["frames"];
    if (textureName.empty() || !frames.isMap()) {
        log::error("SpriteFrameCache: %s lacks its texture or frames", plistFile.c_str());
        return std::nullopt;
    }
    // The texture lies beside its sheet: a name leading elsewhere is refused.
    const std::string folder = fullPath.substr(0, fullPath.find_last_of('/') + 1);
    // A full path without a slash gives an empty folder, because npos + 1 wraps to 0, so "." takes
    // its place. An empty result here skips the load and ends in the error below.
    const std::string texturePath =
        files.confinedPathIn(folder.empty() ? "." : folder, textureName);
    GlTexture* texture =
        texturePath.empty() ? nullptr : TextureCache::getInstance()->addImage(texturePath);
    if (texture == nullptr) {
        log::error("SpriteFrameCache: %s: texture %s does not load", plistFile.c_str(),
                   textureName.c_str());
        return std::nullopt;
    }
    std::vector<NamedFrame> result;
    for (const auto& [name, frame] : frames.asMap()) {
        const auto layout = layoutOf(frame, texture->getPixelsWide(), texture->getPixelsHigh());
        if (!layout) {
            log::error("SpriteFrameCache: %s: frame %s is malformed", plistFile.c_str(),
                       name.c_str());
            continue;
        }
        // The frame takes its own reference to the texture, so it keeps working after the texture
        // is removed from TextureCache.
        result.push_back({name, SpriteFrame::create(texture, *layout)});
    }
    return result;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    auto frames = readSpriteFramesWithFile(plistFile);
    if (!frames) {
        return false;
    }
    // A sheet whose frames were all skipped still gets here, with an empty list, and counts as
    // loaded.
    for (NamedFrame& f : *frames) {
        frames_[f.name] = std::move(f.frame);
    }
    // The resolved path is stored, so isSheetLoaded also matches another spelling that resolves to
    // the same file.
    sheets_.insert(FileSystem::getInstance()->fullPathForFilename(plistFile));
    return true;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plistFile) const {
    return sheets_.count(FileSystem::getInstance()->fullPathForFilename(plistFile)) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        return;
    }
    frames_[name] = frame;
}

// The pointer is borrowed: the cache drops its reference when the name is replaced or removed, so
// a caller that keeps the frame longer needs a RefPtr of its own.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The sheet's entry stays, so isSheetLoaded still answers true after single frames are gone;
    // removeAll forgets both.
    frames_.erase(name);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace platform
