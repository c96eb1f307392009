/*
 * Checks the decorative sprites by adding them to the running scene and comparing positions,
 * angles and scales with values worked out from the elapsed seconds or the window size. State is
 * read between calls of advance(), so the times within one test add up and cannot be changed
 * singly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DialogsTest.h"
#include "ZUDataHandler.h"
#include "common/BackgroundSprite.h"
#include "common/Circle.h"
#include "common/GameLoaders.h"
#include "common/LogoSprite.h"
#include "common/WaitingSprite.h"
#include "components/DataItems.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"

using namespace platform;
using namespace rokka;

namespace {

using DecorationsTest = DialogsTest;

TEST_F(DecorationsTest, TheLogoSweepsALightThroughItsStencil) {
    EXPECT_EQ(LogoSprite::getStencilStrokes().size(), 508u);
    auto logo = LogoSprite::openNode("common/LogoROKKA");
    ASSERT_TRUE(logo);
    ASSERT_TRUE(logo->getBackground());
    EXPECT_FALSE(logo->getLight()) << "the sweep starts on stage";
    logo->setPosition(240, 160);
    scene_->addChild(logo);
    // Has to come after addChild(): the light is null until the logo is on the running scene.
    Sprite* light = logo->getLight();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->getParent(), logo->getClipper());
    EXPECT_EQ(logo->getClipper()->getParent(), logo->getBackground());
    EXPECT_FLOAT_EQ(light->getScale(), 2);
    EXPECT_FLOAT_EQ(light->getRotation(), 90);
    EXPECT_EQ(light->getOpacity(), 226);
    EXPECT_TRUE(light->isFlippedX());
    EXPECT_EQ(light->getBlendFunc(), blendFuncFor(BlendMode::Additive));

    const float w = logo->getBackground()->getContentSize().width;
    const float h = logo->getBackground()->getContentSize().height;
    EXPECT_FLOAT_EQ(light->getPositionX(), 2 * w);
    EXPECT_FLOAT_EQ(light->getPositionY(), h / 2);
    // The light runs from 2w to -2w in 4 s, so after 2 s it is at 2w - 4w / 2 = 0. At 4.5 s it
    // rests at the end, and at 6.1 s a new sweep has covered less than a quarter of the way.
    advance(2.0f);
    EXPECT_NEAR(light->getPositionX(), 0, w * 0.05f) << "halfway through the 4 s sweep";
    advance(2.5f);
    EXPECT_FLOAT_EQ(light->getPositionX(), -2 * w) << "resting";
    advance(1.6f);
    EXPECT_LT(light->getPositionX(), 2 * w) << "the next sweep has begun from the start";
    EXPECT_GT(light->getPositionX(), w);
}

TEST_F(DecorationsTest, TheRingsOfTheCircleStartOneSecondApart) {
    auto circle = openLayout<Circle>("common/Circle");
    ASSERT_TRUE(circle);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(circle->getRing(i)) << i;
    }
    scene_->addChild(circle);
    // Ring i sets off i seconds in: at 0.5 s only ring 0 turns, at 1.5 s ring 1 has joined it, and
    // ring 2 still waits.
    advance(0.5f);
    EXPECT_NE(circle->getRing(0)->getRotation(), 0);
    EXPECT_EQ(circle->getRing(1)->getRotation(), 0);
    EXPECT_EQ(circle->getRing(2)->getRotation(), 0);
    advance(1.0f);
    EXPECT_NE(circle->getRing(1)->getRotation(), 0);
    EXPECT_EQ(circle->getRing(2)->getRotation(), 0);
    // One turn and its pause later, the first ring is back where it began.
    advance(1.7f);
    // The remainder folds whole turns away on both sides, so 359.5 counts as -0.5 and 720.4 as
    // 0.4.
    EXPECT_NEAR(std::remainder(circle->getRing(0)->getRotation(), 360.0f), 0, 1.0f)
        << circle->getRing(0)->getRotation();
}

TEST_F(DecorationsTest, TheWaitingSpriteTurnsOnceEveryPointSixSeconds) {
    auto waiting = WaitingSprite::openNode();
    ASSERT_TRUE(waiting);
    scene_->addChild(waiting);
    advance(0.3f);
    // A turn in 0.6 s is 600 degrees a second, or 10 in each 1/60 s frame, so the tolerance of 6
    // does not let one frame too many pass.
    EXPECT_NEAR(waiting->getWaitingRun()->getRotation(), 180, 6);
}

TEST_F(DecorationsTest, TheBackgroundFollowsTheChoiceAndCoversOrFillsTheWindow) {
    zu::set<data::BackgroundStyle>(1);
    auto cover = BackgroundSprite::create(1);
    auto stretch = BackgroundSprite::create(0);
    EXPECT_EQ(cover->getMode(), BackgroundSprite::Mode::Cover);
    EXPECT_EQ(stretch->getMode(), BackgroundSprite::Mode::Stretch);
    scene_->addChild(cover);
    scene_->addChild(stretch);
    auto* textures = TextureCache::getInstance();
    EXPECT_EQ(cover->getTexture(), textures->addImage("background-1.jpg"));
    const Size window = director_->getVisibleSize();
    const Size picture = cover->getContentSize();
    // The larger ratio covers: a 400 by 400 picture in a 480 by 320 window gives 1.2 and 0.8, and
    // 1.2 is used for both axes.
    const float coverScale = std::max(window.width / picture.width, window.height / picture.height);
    EXPECT_FLOAT_EQ(cover->getScaleX(), coverScale);
    EXPECT_FLOAT_EQ(cover->getScaleY(), coverScale);
    EXPECT_FLOAT_EQ(stretch->getScaleX(), window.width / picture.width);
    EXPECT_FLOAT_EQ(stretch->getScaleY(), window.height / picture.height);

    zu::set<data::BackgroundStyle>(2);
    EXPECT_EQ(cover->getTexture(), textures->addImage("background-2.jpg"));
    // A choice without a picture falls back to the first background.
    zu::set<data::BackgroundStyle>(9);
    // The stored choice stays 9; only the picture falls back.
    EXPECT_EQ(zu::get<data::BackgroundStyle>(), 9u);
    EXPECT_EQ(cover->getTexture(), textures->addImage("background-0.jpg"));
}

}  // namespace
