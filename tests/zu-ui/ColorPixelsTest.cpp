/*
 * Draws sprites through the colour and blur programs and compares pixels read back from the
 * finished frame. A test builds its scene with the fixture's helpers, calls frame() to render it
 * into an image and samples that with at(), so property changes must come before the frame() that
 * is to show them. Programs are kept in shared singletons, zu::ShaderManager and ProgramCache,
 * which outlast a single sprite.
 */
#include <gtest/gtest.h>

#include "../platform-render/GlTestContext.h"
#include "ZUScale9SpriteWithHsv.h"
#include "ZUShaderManager.h"
#include "ZUShaderUtils.h"
#include "ZUShaderWarmUp.h"
#include "platform/gl/GlTexture.h"
#include "platform/nodes/LayerColor.h"
#include "platform/sprites/Sprite.h"

using namespace platform;

namespace {

class ColorPixelsTest : public GlTest {
protected:
    // The manager is a singleton, so programs left in it would carry over into the next test; the
    // warm-up test, for one, expects the grey look's program not to be added yet.
    void TearDown() override {
        zu::ShaderManager::getInstance()->removeAll();
        GlTest::TearDown();
    }
    // A picture of one straight (not premultiplied) colour.
    static RefPtr<SpriteFrame> picture(Image::Pixel colour, int w = 16, int h = 16) {
        Image image(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                image.set(x, y, colour);
            }
        }
        return SpriteFrame::create(GlTexture::create(image));
    }
    // Sprites are scaled up so that a sample point is far from any edge.
    template <class T>
    T* place(const RefPtr<T>& node, float x, float y) {
        node->setPosition(x, y);
        node->setScale(4);
        scene_->addChild(node);
        return node.get();
    }
    void background(Color3B colour) {
        auto layer = LayerColor::create(Color4B(colour, 255), Size{480, 320});
        scene_->addChild(layer, -10);
    }
    RefPtr<zu::Scale9SpriteWithHsv> hsvSprite(Image::Pixel colour) {
        return zu::Scale9SpriteWithHsv::createWithSpriteFrame(picture(colour));
    }
};

TEST_F(ColorPixelsTest, IdentityMatrixLeavesPixelsUnchanged) {
    background({100, 100, 100});
    const Image::Pixel colours[] = {{200, 100, 50, 255}, {200, 100, 50, 128}, {30, 220, 90, 40}};
    float x = 60;
    for (const auto& colour : colours) {
        // Two rows of the same pictures: the default program at y = 80, the HSV program with its
        // initial matrix at y = 240. The alphas 255, 128 and 40 bring blending with the grey layer
        // into the comparison.
        auto plain = place(Sprite::createWithSpriteFrame(picture(colour)), x, 80);
        (void)plain;
        auto matrix = Sprite::createWithSpriteFrame(picture(colour));
        matrix->setProgramState(zu::createHsvProgramState());
        ASSERT_NE(matrix->getProgramState(), nullptr);
        place(matrix, x, 240);
        x += 120;
    }
    const Image image = frame();
    for (float sx : {60.0f, 180.0f, 300.0f}) {
        const auto expected = at(image, sx, 80);
        EXPECT_TRUE(near(at(image, sx, 240), expected, 2)) << sx;
    }
}

TEST_F(ColorPixelsTest, SaturationZeroGivesTheLuminanceGrey) {
    auto sprite = place(hsvSprite({200, 100, 50, 255}), 240, 160);
    sprite->setSaturation(0);
    const Image image = frame();
    // 0.3086 x 200 + 0.6094 x 100 + 0.082 x 50
    EXPECT_TRUE(near(at(image, 240, 160), {127, 127, 127, 255}));
}

TEST_F(ColorPixelsTest, TransparentPixelsStayTransparentSoEdgesShowNoHalo) {
    background({0, 0, 255});
    auto clear = place(hsvSprite({0, 0, 0, 0}), 120, 160);
    auto half = place(hsvSprite({200, 100, 50, 128}), 360, 160);
    // Brightness and contrast alone would lift the clear sprite's black to 0.8 x 0.3 + 0.1 = 0.34;
    // multiplying by alpha 0 afterwards is what leaves the blue background untouched.
    for (auto* sprite : {clear, half}) {
        sprite->setBrightness(0.3f);
        sprite->setContrast(0.8f);
    }
    const Image image = frame();
    EXPECT_TRUE(near(at(image, 120, 160), {0, 0, 255, 255}));
    // Straight colour through the matrix, then times alpha 128, over blue.
    auto channel = [](float v) { return std::clamp(0.8f * (v / 255 + 0.3f) + 0.1f, 0.0f, 1.0f); };
    const float a = 128 / 255.0f;
    // The channels come to 0.967, 0.654 and 0.497. Times 128 that is 124 for red and 84 for green;
    // blue adds the 127 that shows through from the layer, 63.6 + 127 = 191.
    const Image::Pixel expected{
        static_cast<std::uint8_t>(std::lround(channel(200) * a * 255)),
        static_cast<std::uint8_t>(std::lround(channel(100) * a * 255)),
        static_cast<std::uint8_t>(std::lround(channel(50) * a * 255 + (1 - a) * 255)), 255};
    EXPECT_TRUE(near(at(image, 360, 160), expected, 3));
}

TEST_F(ColorPixelsTest, NeutralSpritesBatchWithTheDefaultProgram) {
    auto sprite = place(hsvSprite({200, 100, 50, 255}), 240, 160);
    frame();
    // At neutral values the sprite carries no program state, so it can share a batch with sprites
    // using the default program; a changed saturation has switched it to its HSV state after the
    // next frame.
    EXPECT_EQ(sprite->getProgramState(), nullptr);
    sprite->setSaturation(0.5f);
    frame();
    EXPECT_EQ(sprite->getProgramState(), sprite->getHsvProgramState());
    sprite->setGLProgramState(nullptr);  // refused: the look depends on its own
    EXPECT_EQ(sprite->getProgramState(), sprite->getHsvProgramState());
}

TEST_F(ColorPixelsTest, AColourChangeDrawsAgainAndAStillSpriteLeavesFramesUnchanged) {
    auto sprite = place(hsvSprite({200, 100, 50, 255}), 240, 160);
    sprite->setSaturation(0);
    ASSERT_TRUE(near(at(frame(), 240, 160), {127, 127, 127, 255}));
    // Nothing changed since the previous frame, so the renderer skips this one. The setters below
    // must register as a change, or the old grey would stay on screen.
    frame();
    EXPECT_TRUE(renderer_->getLastFrameStats().skipped);
    sprite->setSaturation(1);
    sprite->setHue(180);
    const Image turned = frame();
    EXPECT_FALSE(renderer_->getLastFrameStats().skipped);
    EXPECT_FALSE(near(at(turned, 240, 160), {127, 127, 127, 255}, 20));
}

TEST_F(ColorPixelsTest, ProgramsDrawAgainAfterTheRendererIsRecreated) {
    auto sprite = place(hsvSprite({200, 100, 50, 255}), 240, 160);
    sprite->setSaturation(0);
    ASSERT_TRUE(near(at(frame(), 240, 160), {127, 127, 127, 255}));

    renderer_->handleContextRecreated();
    EXPECT_TRUE(near(at(frame(), 240, 160), {127, 127, 127, 255}));

    // A cache that lost the program: the shader puts it back and the sprite
    // leaves its stale state behind.
    ProgramCache::getInstance()->removeAll();
    // The cache has to be emptied before this call, since the recreation handling is what must put
    // the program back; the check below runs before another frame is drawn.
    renderer_->handleContextRecreated();
    EXPECT_TRUE(ProgramCache::getInstance()->hasProgram(zu::kHsvProgramName));
    EXPECT_TRUE(near(at(frame(), 240, 160), {127, 127, 127, 255}));
}

TEST_F(ColorPixelsTest, BlurProgramsCompileOncePerParametersAndSpreadAnEdge) {
    GlProgram* horizontal = zu::createHorizontalBlurProgram(32, 4, true, 2.0f);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(zu::createHorizontalBlurProgram(32, 4, true, 2.0f), horizontal);
    EXPECT_NE(zu::createVerticalBlurProgram(32, 4, true, 2.0f), nullptr);
    EXPECT_NE(zu::createHorizontalBlurProgram(32, 3, false, 2.0f), nullptr);

    // White on the left half, black on the right.
    Image image(32, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t v = x < 16 ? 255 : 0;
            image.set(x, y, {v, v, v, 255});
        }
    }
    auto frameOfImage = SpriteFrame::create(GlTexture::create(image));
    auto sharp = Sprite::createWithSpriteFrame(frameOfImage);
    auto blurred = Sprite::createWithSpriteFrame(frameOfImage);
    blurred->setProgramState(GlProgramState::create(horizontal));
    for (auto* s : {sharp.get(), blurred.get()}) {
        s->setScale(4);
    }
    sharp->setPosition(240, 100);
    blurred->setPosition(240, 220);
    scene_->addChild(sharp);
    scene_->addChild(blurred);
    const Image shot = frame();
    // The middle of the second texel left of the edge, and one ten texels away.
    const float texel = sharp->getContentSize().width * 4 / 32;
    // A texel's width on screen is the content width times the scale of 4, divided by 32. The edge
    // lies between texels 15 and 16, at the sprite's centre x = 240, so 1.5 texels to the left is
    // the middle of texel 14.
    const float nearEdge = 240 - 1.5f * texel;
    const float farFromEdge = 240 - 10 * texel;
    EXPECT_GT(at(shot, nearEdge, 100).r, 250);
    // With radius 4, texel 14 reaches texels 10 to 18, so a few black ones darken it while white
    // still outweighs them. Ten texels out, the reach ends before the edge and the sample stays
    // white.
    EXPECT_LT(at(shot, nearEdge, 220).r, 245);
    EXPECT_GT(at(shot, nearEdge, 220).r, 150);
    EXPECT_GT(at(shot, farFromEdge, 220).r, 250);
}

}  // namespace

// The warm-up draws the grey look's program on its first frame without
// changing a pixel, and leaves the stage by itself.
TEST_F(ColorPixelsTest, AWarmUpReadiesTheGreyProgramUnseenAndLeaves) {
    background({100, 140, 60});
    SpriteFrameCache::getInstance()->addSpriteFrame(picture({250, 20, 20, 255}, 64, 64).get(),
                                                    "warm-up-test.png");
    const Image before = frame();
    auto warmUp = zu::ShaderWarmUp::create("warm-up-test.png");
    ASSERT_NE(warmUp, nullptr);
    warmUp->setPosition(240, 160);
    // Scaled this far, the red sprite would cover the stretch sampled from x = 200 to 280, so a
    // visible draw would change those pixels.
    warmUp->setScale(40);
    scene_->addChild(warmUp);
    EXPECT_FALSE(zu::ShaderManager::getInstance()->isAdded(zu::kHsvProgramName));
    const Image during = frame(0.001f);
    EXPECT_TRUE(zu::ShaderManager::getInstance()->isAdded(zu::kHsvProgramName));
    ASSERT_EQ(during.getWidth(), before.getWidth());
    for (float x = 200; x <= 280; x += 10) {
        EXPECT_TRUE(near(at(during, x, 160), at(before, x, 160))) << x;
    }
    // Gives the node at most ten frames to remove itself. The RefPtr keeps it alive after that, so
    // getParent() can still be asked.
    for (int i = 0; i < 10 && warmUp->getParent() != nullptr; ++i) {
        frame(1 / 60.0f);
    }
    EXPECT_EQ(warmUp->getParent(), nullptr);
}
