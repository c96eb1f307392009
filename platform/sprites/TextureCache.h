#pragma once

#include <string>
#include <unordered_map>

#include "platform/gl/GlTexture.h"

namespace platform {

// Textures of picture files, loaded once and shared, keyed by full path.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of a picture found through the file layer; null (logged)
    // when the file is missing or does not decode.
    GlTexture* addImage(const std::string& filename);
    // Adds (or replaces) a texture made from an image under a key of ours.
    GlTexture* addImage(const Image& image, const std::string& key);
    GlTexture* getTextureForKey(const std::string& filenameOrKey) const;
    void removeTextureForKey(const std::string& filenameOrKey);
    void removeAllTextures();

private:
    std::string keyFor(const std::string& filename) const;

    std::unordered_map<std::string, RefPtr<GlTexture>> textures_;
};

}  // namespace platform
