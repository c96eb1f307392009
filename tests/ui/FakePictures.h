#pragma once

#include <string>

#include "platform/render/Texture.h"
#include "platform/sprites/SpriteFrame.h"
#include "platform/sprites/SpriteFrameCache.h"

// Pictures without a GL context: frames over a texture that only has a size,
// registered in the sprite-frame cache under a name.
class FakeTexture : public platform::Texture {
public:
    FakeTexture(int w, int h) : w_(w), h_(h) {}
    int getPixelsWide() const override { return w_; }
    int getPixelsHigh() const override { return h_; }

private:
    int w_, h_;
};

inline void addFakeFrame(const std::string& name, int w, int h) {
    auto texture = platform::makeRef<FakeTexture>(w, h);
    platform::SpriteFrameCache::getInstance()->addSpriteFrame(
        platform::SpriteFrame::create(texture), name);
}
