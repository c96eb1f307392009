/*
 * Flies one sprite from a world point to another along a curved path and brings up a splat at the
 * end. setType picks the pair of frames; action converts the points to the parent's space, resets
 * the sprites and starts the flight, the splat and the removal side by side, all timed from the
 * same duration. The node should be under its parent before action runs, or the points are not
 * converted. Both sprites come from the layout and are checked for null before use.
 */
#include "interfaces/game-scene/nodes/ThrowItem.h"

#include "ZUBinding.h"
#include "interfaces/game-scene/TableLoaders.h"
#include "platform/actions/Actions.h"
#include "platform/base/Random.h"
#include "platform/scene/Director.h"

namespace rokka {

namespace {

struct ItemFrames {
    const char* item;
    const char* broken;
};
constexpr ItemFrames kFrames[] = {{"tomato.png", "tomato_smash.png"},
                                  {"egg.png", "egg_smash.png"},
                                  {"boom.png", "boom_smash.png"},
                                  {"shit.png", "shit_smash.png"}};

platform::Vec2 randomBend() {
    return {platform::random<float>(-ThrowItem::kBendRange, ThrowItem::kBendRange),
            platform::random<float>(-ThrowItem::kBendRange, ThrowItem::kBendRange)};
}

}  // namespace

platform::RefPtr<ThrowItem> ThrowItem::create() {
    return platform::createInitialized<ThrowItem>();
}

platform::RefPtr<ThrowItem> ThrowItem::openNode(const std::string& layoutPath) {
    return openTableLayout<ThrowItem>(layoutPath);
}

void ThrowItem::setType(ThrowItemType type) {
    // An index past the table returns early and leaves type and frames as they were; a negative
    // value becomes huge in the unsigned cast and is caught too.
    const auto index = static_cast<std::size_t>(type);
    if (index >= std::size(kFrames)) {
        return;
    }
    type_ = type;
    if (item_ != nullptr) {
        item_->setSpriteFrame(kFrames[index].item);
    }
    if (itemBroken_ != nullptr) {
        itemBroken_->setSpriteFrame(kFrames[index].broken);
    }
}

void ThrowItem::action(platform::Vec2 from, platform::Vec2 to, float duration,
                       std::optional<platform::Vec2> approach) {
    platform::Node* parent = getParent();
    // A node's position is relative to its parent, so the world points must be converted first.
    const platform::Vec2 start = parent != nullptr ? parent->convertToNodeSpace(from) : from;
    const platform::Vec2 end = parent != nullptr ? parent->convertToNodeSpace(to) : to;
    setPosition(start);
    setScale(1);
    setRotation(0);
    if (item_ != nullptr) {
        item_->setVisible(true);
    }
    if (itemBroken_ != nullptr) {
        itemBroken_->setVisible(false);
    }

    // As absolute points the bends would lean every arc toward the parent's
    // corner, over the player's buttons; offsets from the start alone would
    // drop the item onto the names above the avatars.
    const platform::Size window = platform::Director::getInstance()->getVisibleSize();
    const platform::Vec2 windowMiddle{window.width / 2, window.height * kBendHeight};
    const platform::Vec2 middle =
        parent != nullptr ? parent->convertToNodeSpace(windowMiddle) : windowMiddle;
    // A given approach is kept exactly: the gap it threads is narrow.
    platform::Vec2 last = end + (middle - end) * kBendPull + randomBend();
    if (approach) {
        last = parent != nullptr ? parent->convertToNodeSpace(*approach) : *approach;
    }
    // With start at (100, 100) and middle at (500, 360), the first control point is (300, 230),
    // then moved by up to 8 on each axis.
    const platform::BezierConfig arc{start + (middle - start) * kBendPull + randomBend(), last,
                                     end};
    // The three actions run together. A flight of 1 s grows to double size for 0.6 s and shrinks
    // back for 0.4 s, so the item lands at its normal size.
    runAction(platform::Spawn::create(
                  platform::BezierTo::create(duration, arc),
                  platform::RotateBy::create(duration, 360.0f),
                  platform::Sequence::create(platform::ScaleTo::create(0.6f * duration, 2.0f),
                                             platform::ScaleTo::create(0.4f * duration, 1.0f)))
                  .get());
    // Both sprites wait out the flight, then sink 10 points and fade over 1.5 s. The broken one
    // needs Show as well, since it was hidden at the start.
    auto splat = [duration](bool show) {
        auto fall = platform::Spawn::create(platform::MoveBy::create(1.5f, {0, -10}),
                                            platform::FadeTo::create(1.5f, 0));
        if (show) {
            return platform::Sequence::create(platform::DelayTime::create(duration),
                                              platform::Show::create(), fall);
        }
        return platform::Sequence::create(platform::DelayTime::create(duration), fall);
    };
    if (itemBroken_ != nullptr) {
        itemBroken_->runAction(splat(true).get());
    }
    if (item_ != nullptr) {
        item_->runAction(splat(false).get());
    }
    // The 1.5 must match the splat's fade, or the fade is cut short: a 1 s throw is removed after
    // 2.5 s.
    runAction(platform::Sequence::create(platform::DelayTime::create(duration + 1.5f),
                                         platform::RemoveSelf::create())
                  .get());
}

bool ThrowItem::onAssignMember(platform::Ref* target, const std::string& name,
                               platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, item_);
    ZU_ASSIGN_MEMBER(name, node, itemBroken_);
    return false;
}

void ThrowItem::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    if (itemBroken_ != nullptr) {
        itemBroken_->setVisible(false);
    }
}

}  // namespace rokka
