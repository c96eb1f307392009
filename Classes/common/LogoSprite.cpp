/*
 * Builds a light that sweeps across the logo picture, visible only where strokes read from a
 * property list let it through. The layout loader hands over the picture and, optionally, the
 * stencil name through the two assign callbacks; the first onEnter then builds the sweep from
 * both. Stroke lists are kept per file name, so building the sweep again after a cleanup reads
 * nothing from disk.
 */
#include "common/LogoSprite.h"

#include <map>
#include <optional>

#include "ZUBinding.h"
#include "common/GameLoaders.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"
#include "platform/files/FileSystem.h"
#include "platform/nodes/DrawNode.h"

namespace rokka {

namespace {

std::vector<LogoSprite::Stroke> readStrokes(const std::string& name) {
    std::vector<LogoSprite::Stroke> strokes;
    // A name the file layer does not accept as confined is never opened and ends up on the same
    // path as an unreadable file.
    const auto file = platform::FileSystem::isConfinedName(name)
                          ? platform::readPropertyListFile(name)
                          : std::nullopt;
    if (!file || !file->isMap()) {
        platform::log::error("LogoSprite: %s does not read; the logo shows no light",
                             platform::log::printable(name).c_str());
        return strokes;
    }
    auto it = file->asMap().find("strokes");
    if (it == file->asMap().end() || !it->second.isArray()) {
        platform::log::error("LogoSprite: %s has no strokes",
                             platform::log::printable(name).c_str());
        return strokes;
    }
    for (const auto& entry : it->second.asArray()) {
        // An entry that is not an array of exactly three values is skipped without a log line, and
        // the rest still count. The order inside an entry is x0, x1, y.
        if (!entry.isArray() || entry.asArray().size() != 3) {
            continue;
        }
        const auto& v = entry.asArray();
        strokes.push_back({static_cast<int>(v[0].asInt()), static_cast<int>(v[1].asInt()),
                           static_cast<int>(v[2].asInt())});
    }
    return strokes;
}

}  // namespace

platform::RefPtr<LogoSprite> LogoSprite::create() {
    return platform::createInitialized<LogoSprite>();
}

platform::RefPtr<LogoSprite> LogoSprite::openNode(const std::string& layout) {
    return openLayout<LogoSprite>(layout);
}

const std::vector<LogoSprite::Stroke>& LogoSprite::getStencilStrokes(const std::string& file) {
    static std::map<std::string, std::vector<Stroke>> stencils;
    auto it = stencils.find(file);
    if (it == stencils.end()) {
        // A failed read is stored too, as an empty list, so it is logged once per name and not
        // tried again. Map elements do not move when others are added, so the returned reference
        // stays valid.
        it = stencils.emplace(file, readStrokes(file)).first;
    }
    return it->second;
}

bool LogoSprite::onAssignCustomProperty(platform::Ref* target, const std::string& name,
                                        const platform::Value& value) {
    if (target != this || name != "stencil" || !value.isString()) {
        return false;
    }
    stencilFile_ = value.asString();
    return true;
}

bool LogoSprite::onAssignMember(platform::Ref* target, const std::string& name,
                                platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, background_);
    return false;
}

void LogoSprite::onEnter() {
    Widget::onEnter();
    // A node can enter again without a cleanup between; the check keeps it from getting a second
    // sweep. If addSweep gave up, clipper_ is still null and the next entry tries again.
    if (clipper_ == nullptr) {
        addSweep();
    }
}

void LogoSprite::cleanup() {
    Widget::cleanup();
    // The sweep's action is gone; the next entry builds it again.
    if (clipper_ != nullptr) {
        // The light is a child of the clipper and leaves the tree with it. Both members are plain
        // pointers, so they are reset to null below.
        clipper_->removeFromParent();
    }
    clipper_ = nullptr;
    light_ = nullptr;
}

void LogoSprite::addSweep() {
    if (background_ == nullptr) {
        return;
    }
    const auto& strokes = getStencilStrokes(stencilFile_);
    if (strokes.empty()) {
        return;
    }
    const platform::Size size = background_->getContentSize();
    const float w = size.width;
    const float h = size.height;

    auto stencil = platform::DrawNode::create();
    const platform::Color4F green{0, 1, 0, 1};
    for (const Stroke& s : strokes) {
        // Stroke y counts down from the top while node y grows upwards, hence the flip: with h =
        // 200, a stroke at y = 250 lands at 200 * (1 - 0.25) = 150.
        const float y = h * (1.0f - s.y / 1000.0f);
        stencil->drawLine({w * s.x0 / 1000.0f, y}, {w * s.x1 / 1000.0f, y}, 2, green);
    }
    auto clipper = platform::ClippingNode::create(stencil);
    clipper->setContentSize(size);

    auto light = platform::Sprite::createWithSpriteFrameName("light.png");
    light->setScale(2);
    light->setBlendMode(platform::BlendMode::Additive);
    light->setRotation(90);
    light->setOpacity(226);
    light->setFlippedX(true);
    // The light starts two widths right of the origin and ends two widths left of it. For w = 300
    // it goes from 600 to -600, which is 1200 units in 4 seconds. Place then returns it to the
    // start, since MoveTo has a fixed target and another pass from the end point would not move.
    const platform::Vec2 start{2 * w, h / 2};
    light->setPosition(start);
    clipper->addChild(light);
    light->runAction(platform::Decoration::create(
        platform::Sequence::create(platform::MoveTo::create(kSweepSeconds, {-2 * w, h / 2}),
                                   platform::DelayTime::create(kRestSeconds),
                                   platform::Place::create(start)),
        platform::Decoration::kMotionFramesPerSecond));

    background_->addChild(clipper);
    clipper_ = clipper;
    light_ = light;
}

}  // namespace rokka
