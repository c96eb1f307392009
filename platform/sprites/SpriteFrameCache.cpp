#include "platform/sprites/SpriteFrameCache.h"

#include <plist/plist.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/sprites/TextureCache.h"

namespace platform {

namespace {

using PlistPtr = std::unique_ptr<void, void (*)(plist_t)>;

std::optional<std::int64_t> integerOf(plist_t dict, const char* key) {
    plist_t node = plist_dict_get_item(dict, key);
    if (node == nullptr)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
        case PLIST_UINT: {
            std::uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return static_cast<std::int64_t>(v);
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return static_cast<std::int64_t>(v);
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> stringOf(plist_t dict, const char* key) {
    plist_t node = plist_dict_get_item(dict, key);
    if (node == nullptr || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string text = value ? value : "";
    free(value);
    return text;
}

bool boolOf(plist_t dict, const char* key) {
    plist_t node = plist_dict_get_item(dict, key);
    if (node == nullptr || plist_get_node_type(node) != PLIST_BOOLEAN)
        return false;
    std::uint8_t v = 0;
    plist_get_bool_val(node, &v);
    return v != 0;
}

// The frame's numbers, or nullopt when one is missing or out of the texture.
std::optional<SpriteFrame::Layout> layoutOf(plist_t frame, int textureWidth, int textureHeight) {
    if (plist_get_node_type(frame) != PLIST_DICT)
        return std::nullopt;
    const auto x = integerOf(frame, "x"), y = integerOf(frame, "y");
    const auto w = integerOf(frame, "w"), h = integerOf(frame, "h");
    if (!x || !y || !w || !h || *x < 0 || *y < 0 || *w <= 0 || *h <= 0)
        return std::nullopt;
    SpriteFrame::Layout layout;
    layout.x = static_cast<int>(*x);
    layout.y = static_cast<int>(*y);
    layout.width = static_cast<int>(*w);
    layout.height = static_cast<int>(*h);
    layout.rotated = boolOf(frame, "rotated");
    layout.trimX = static_cast<int>(integerOf(frame, "trimX").value_or(0));
    layout.trimY = static_cast<int>(integerOf(frame, "trimY").value_or(0));
    layout.sourceWidth = static_cast<int>(integerOf(frame, "sourceW").value_or(*w));
    layout.sourceHeight = static_cast<int>(integerOf(frame, "sourceH").value_or(*h));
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

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    FileSystem& files = *FileSystem::getInstance();
    const std::string fullPath = files.fullPathForFilename(plistFile);
    const auto text = fullPath.empty() ? std::nullopt : files.readBytes(fullPath);
    if (!text) {
        log::error("SpriteFrameCache: cannot read %s", plistFile.c_str());
        return false;
    }
    plist_t rootNode = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(text->data()),
                      static_cast<std::uint32_t>(text->size()), &rootNode);
    PlistPtr root(rootNode, plist_free);
    if (rootNode == nullptr || plist_get_node_type(rootNode) != PLIST_DICT) {
        log::error("SpriteFrameCache: %s is not a property-list dictionary", plistFile.c_str());
        return false;
    }
    const auto textureName = stringOf(rootNode, "texture");
    plist_t frames = plist_dict_get_item(rootNode, "frames");
    if (!textureName || textureName->empty() || frames == nullptr ||
        plist_get_node_type(frames) != PLIST_DICT) {
        log::error("SpriteFrameCache: %s lacks its texture or frames", plistFile.c_str());
        return false;
    }
    const std::string folder = fullPath.substr(0, fullPath.find_last_of('/') + 1);
    GlTexture* texture = TextureCache::getInstance()->addImage(folder + *textureName);
    if (texture == nullptr) {
        log::error("SpriteFrameCache: %s: texture %s does not load", plistFile.c_str(),
                   textureName->c_str());
        return false;
    }

    plist_dict_iter it = nullptr;
    plist_dict_new_iter(frames, &it);
    while (true) {
        char* key = nullptr;
        plist_t frame = nullptr;
        plist_dict_next_item(frames, it, &key, &frame);
        if (key == nullptr)
            break;
        const std::string name = key;
        free(key);
        const auto layout = layoutOf(frame, texture->getPixelsWide(), texture->getPixelsHigh());
        if (!layout) {
            log::error("SpriteFrameCache: %s: frame %s is malformed", plistFile.c_str(),
                       name.c_str());
            continue;
        }
        frames_[name] = SpriteFrame::create(texture, *layout);
    }
    free(it);
    sheets_.insert(fullPath);
    return true;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plistFile) const {
    return sheets_.count(FileSystem::getInstance()->fullPathForFilename(plistFile)) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr)
        return;
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace platform
