#include "ZUShaderWarmUp.h"

#include "ZUScale9SpriteWithHsv.h"
#include "platform/actions/Actions.h"

namespace zu {

namespace {

// Long enough for a few frames at any pace, short of the three still frames
// after which the renderer would keep the speck in its cached picture.
constexpr float kLifetime = 0.03f;

}  // namespace

platform::RefPtr<ShaderWarmUp> ShaderWarmUp::create(const std::string& frameName) {
    platform::RefPtr<ShaderWarmUp> node(new ShaderWarmUp());
    if (!node->initWithFrameName(frameName)) {
        return nullptr;
    }
    return node;
}

bool ShaderWarmUp::initWithFrameName(const std::string& frameName) {
    if (!init()) {
        return false;
    }
    auto speck = Scale9SpriteWithHsv::createWithSpriteFrameName(frameName);
    if (!speck) {
        return false;
    }
    // Grey is the look that needs the program; at opacity 0 it leaves every
    // pixel as it was.
    speck->setSaturation(0);
    speck->setOpacity(0);
    speck->setScale(0.05f);
    addChild(speck);
    return true;
}

void ShaderWarmUp::onEnter() {
    Node::onEnter();
    runAction(platform::Sequence::create(platform::DelayTime::create(kLifetime),
                                         platform::RemoveSelf::create()));
}

}  // namespace zu
