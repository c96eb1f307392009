/*
 * Makes each picture file into a texture once and hands out the same one afterwards. Textures from
 * files are stored under their resolved path, those made from an image under the caller's key as
 * given, and lookups try both forms. Returned pointers are borrowed from the cache.
 */
#include "platform/sprites/TextureCache.h"

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace platform {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

std::string TextureCache::keyFor(const std::string& filename) const {
    const std::string full = FileSystem::getInstance()->fullPathForFilename(filename);
    // An unresolved name serves as its own key, so a texture stored under a made-up key is found
    // by addImage before any file is read.
    return full.empty() ? filename : full;
}

GlTexture* TextureCache::addImage(const std::string& filename) {
    const std::string key = keyFor(filename);
    if (const auto found = textures_.find(key); found != textures_.end()) {
        return found->second.get();
    }
    const auto image = Image::load(key);
    // Failures are not remembered: the next call for the same name tries the file again.
    if (!image) {
        return nullptr;
    }
    RefPtr<GlTexture> texture = GlTexture::create(*image);
    if (!texture) {
        log::error("TextureCache: cannot make a texture of %s", filename.c_str());
        return nullptr;
    }
    textures_[key] = texture;
    return texture.get();
}

GlTexture* TextureCache::addImage(const Image& image, const std::string& key) {
    RefPtr<GlTexture> texture = GlTexture::create(image);
    if (!texture) {
        return nullptr;
    }
    // Replacing changes only the cache's entry; whoever holds a reference to the earlier texture
    // goes on drawing that one.
    textures_[key] = texture;
    return texture.get();
}

GlTexture* TextureCache::getTextureForKey(const std::string& filenameOrKey) const {
    if (const auto found = textures_.find(filenameOrKey); found != textures_.end()) {
        return found->second.get();
    }
    const auto found = textures_.find(keyFor(filenameOrKey));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& filenameOrKey) {
    // The name as given goes first, as in getTextureForKey; the resolved path is tried only when
    // nothing was erased.
    if (textures_.erase(filenameOrKey) == 0) {
        textures_.erase(keyFor(filenameOrKey));
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace platform
