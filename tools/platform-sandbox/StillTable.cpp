/*
 * Builds the scene of a waiting card table from picture files and sprite-sheet frames. The sheets
 * are loaded first, because the avatars, cards and arrow are looked up by frame name. Pictures go
 * through one local helper that positions them and adds them to their parent; it passes a null
 * picture straight back, so the rest of the table is still built.
 */
#include "StillTable.h"

#include <array>
#include <string>

#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/scene/Director.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/text/Label.h"

using namespace platform;

RefPtr<Scene> stillTableScene(const std::string& resources, bool arrowMoves) {
    const std::string pictures = resources + "Resources-main/iphonehd/";
    const std::string font = resources + "Resources-gen/fonts/DejaVuSans-Bold.ttf";
    SpriteFrameCache& frames = *SpriteFrameCache::getInstance();
    for (const char* sheet : {"pack-0.plist", "pack-1.plist", "pack-2.plist"}) {
        if (!frames.addSpriteFramesWithFile(pictures + sheet)) {
            log::error("still table: no sheet %s", sheet);
        }
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    RefPtr<Scene> scene = Scene::create();
    // Hands the sprite back so that the caller can go on to scale, turn or animate it; callers
    // that do so test for null first.
    auto place = [&](RefPtr<Sprite> sprite, Vec2 at, Node* parent) {
        if (!sprite) {
            return sprite;
        }
        sprite->setPosition(at);
        parent->addChild(sprite);
        return sprite;
    };

    // The background covers the window whatever its shape; the felt sits in the middle.
    if (RefPtr<Sprite> background = Sprite::create(pictures + "background-1.jpg")) {
        const Size size = background->getContentSize();
        // The larger ratio covers both sides: a 1000 x 500 picture in a 480 x 320 window has
        // ratios 0.48 and 0.64, and 0.64 gives 640 x 320, with the excess width outside the
        // window.
        background->setScale(std::max(visible.width / size.width, visible.height / size.height));
        place(background, {visible.width / 2, visible.height / 2}, scene);
    }
    place(Sprite::create(pictures + "game-table.png"), {visible.width / 2, visible.height / 2 + 8},
          scene);

    // Seats round the table, the player's own at the bottom.
    const float cx = visible.width / 2, cy = visible.height / 2;
    // At 480 x 320 the seats run from (70, 70) up the left side, across the top and down to (410,
    // 70). The bottom pair keeps its height of 70 in any window, while the other four follow the
    // centre.
    const std::array<Vec2, 6> seats{Vec2{cx - 170, 70},       Vec2{cx - 205, cy + 20},
                                    Vec2{cx - 110, cy + 100}, Vec2{cx + 110, cy + 100},
                                    Vec2{cx + 205, cy + 20},  Vec2{cx + 170, 70}};
    const std::array<const char*, 6> names{"Bạn", "Hùng", "Lan", "Minh", "Thảo", "Dũng"};
    for (std::size_t i = 0; i < seats.size(); ++i) {
        RefPtr<Sprite> avatar =
            place(Sprite::createWithSpriteFrameName("avatar-" + std::to_string(i + 1) + ".png"),
                  seats[i], scene);
        if (avatar) {
            avatar->setScale(0.6f);
        }
        RefPtr<Label> name = Label::create(names[i], font, 10);
        name->enableOutline({0, 0, 0, 255}, 1);
        name->setPosition(seats[i] + Vec2{0, -30});
        scene->addChild(name);
        RefPtr<Label> chips = Label::create("12.500", font, 9);
        chips->setTextColor({255, 220, 90, 255});
        chips->setPosition(seats[i] + Vec2{0, -41});
        scene->addChild(chips);
    }

    // The player's hand, face down for the others.
    for (int i = 0; i < 6; ++i) {
        // Six cards 20 points apart run from cx - 50 to cx + 50, and their angles go from -12 to
        // 13 degrees in steps of 5.
        RefPtr<Sprite> card = place(Sprite::createWithSpriteFrameName("card-back-1.png"),
                                    {cx - 50 + i * 20.0f, 60}, scene);
        if (card) {
            card->setScale(0.55f);
            card->setRotation(-12 + i * 5.0f);
        }
    }

    // The only thing that moves: the arrow over the seat to move.
    if (RefPtr<Sprite> arrow = place(Sprite::createWithSpriteFrameName("indicator-arrow.png"),
                                     seats[2] + Vec2{0, 34}, scene);
        arrow && arrowMoves) {
        // The two moves cancel out, so the arrow is back at its start after each one-second round
        // and does not drift.
        arrow->runAction(RepeatForever::create(Sequence::create(
            EaseAction::create(MoveBy::create(0.5f, {0, 8}), EaseCurve::SineInOut),
            EaseAction::create(MoveBy::create(0.5f, {0, -8}), EaseCurve::SineInOut))));
    }
    return scene;
}
