#include "ZUScale9SpriteWithHsv.h"

#include "ZUShaderManager.h"
#include "ZUShaderUtils.h"
#include "platform/base/Log.h"
#include "platform/gl/GlRenderer.h"

namespace zu {

using platform::RefPtr;

RefPtr<Scale9SpriteWithHsv> Scale9SpriteWithHsv::create() {
    return platform::createInitialized<Scale9SpriteWithHsv>();
}

RefPtr<Scale9SpriteWithHsv> Scale9SpriteWithHsv::create(const std::string& file) {
    auto sprite = create();
    sprite->setTexture(file);
    return sprite;
}

RefPtr<Scale9SpriteWithHsv> Scale9SpriteWithHsv::create(const std::string& file,
                                                        const platform::Rect& capInsets) {
    auto sprite = create(file);
    sprite->setCapInsets(capInsets);
    return sprite;
}

RefPtr<Scale9SpriteWithHsv> Scale9SpriteWithHsv::createWithSpriteFrame(
    platform::SpriteFrame* frame) {
    auto sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

RefPtr<Scale9SpriteWithHsv> Scale9SpriteWithHsv::createWithSpriteFrameName(
    const std::string& name) {
    auto sprite = create();
    sprite->setSpriteFrame(name);
    return sprite;
}

void Scale9SpriteWithHsv::setGLProgramState(platform::ProgramState* state) {
    if (state == nullptr || state != hsvState_.get()) {
        platform::log::error("Scale9SpriteWithHsv: only its own colour program state is taken");
        return;
    }
    setProgramState(state);
}

void Scale9SpriteWithHsv::draw(platform::Renderer& renderer, const platform::Affine& transform) {
    // Programs exist only on the GL renderer; elsewhere (the recording
    // renderer of tests) the sprite draws as a plain nine-slice sprite.
    const bool gl = dynamic_cast<platform::GlRenderer*>(&renderer) != nullptr;
    if (isIdentity() || !gl) {
        setProgramState(nullptr);
        return Scale9Sprite::draw(renderer, transform);
    }
    updateMatrix();
    // A state made before the cache lost its program would draw with a stale one.
    auto* manager = ShaderManager::getInstance();
    const bool stale = hsvState_ && manager->getProgram(kHsvProgramName) != hsvState_->getProgram();
    if ((!hsvState_ && !hsvFailed_) || stale) {
        hsvState_ = createHsvProgramState();
        hsvFailed_ = !hsvState_;
    }
    if (!hsvState_) {
        setProgramState(nullptr);
        return Scale9Sprite::draw(renderer, transform);
    }
    // A value rather than a callback: the renderer sees when it changes, and
    // an unchanged sprite leaves its frames unchanged.
    hsvState_->setUniformMat4("u_hsv", getHsvMatrix().m);
    setProgramState(hsvState_);
    Scale9Sprite::draw(renderer, transform);
}

}  // namespace zu
