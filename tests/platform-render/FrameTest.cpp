// Frames that draw only what changed: unchanged frames are skipped, changes
// anywhere draw again, partial redraws match full ones, opaque pictures
// without blending and scissor clips give the pixels of the general paths.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GlTestContext.h"
#include "platform/actions/Actions.h"
#include "platform/gl/GlProgramState.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/nodes/DrawNode.h"
#include "platform/nodes/LayerColor.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/Label.h"

using namespace platform;

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Exact equality, with no tolerance. The sizes are compared first because memcmp reads width *
// height * 4 bytes from both pictures and would run past the end of a smaller one.
bool samePixels(const Image& a, const Image& b) {
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() &&
           std::memcmp(a.data(), b.data(),
                       static_cast<std::size_t>(a.getWidth()) * a.getHeight() * 4) == 0;
}

// A picture with every alpha at `alpha`: a gradient, so filtering shows.
Image gradient(int w, int h, std::uint8_t alpha) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.set(x, y,
                      {static_cast<std::uint8_t>(x * 255 / (w - 1)),
                       static_cast<std::uint8_t>(y * 255 / (h - 1)), 90, alpha});
        }
    }
    return image;
}

// The rectangle is in the parent's coordinates: its origin becomes the layer's position and its
// size the content size.
RefPtr<LayerColor> box(Color4B color, Rect rect) {
    RefPtr<LayerColor> layer = LayerColor::create(color, rect.size);
    layer->setPosition(rect.origin);
    return layer;
}

// A node drawing from a member it changes itself, telling no one.
class CustomDraw : public Node {
public:
    // Written directly by the test, without a setter that could mark the node as changed. The new
    // value shows up nowhere but in the vertices draw() hands over.
    std::uint8_t green = 0;
    // Transforms two opposite corners and spans an upright quad between them, which suits a node
    // that is not rotated. The two triangles share the edge between vertices 1 and 2.
    void draw(Renderer& renderer, const Affine& transform) override {
        const Color4B c(0, green, 0, 255);
        const Vec2 a = transform.apply(Vec2{0, 0}), b = transform.apply(Vec2{30, 30});
        const Vertex quad[4] = {
            {{a.x, a.y}, c, {}}, {{b.x, a.y}, c, {}}, {{a.x, b.y}, c, {}}, {{b.x, b.y}, c, {}}};
        const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        renderer.drawTriangles(
            TriangleBatch{nullptr, nullptr, BlendFunc::kPremultiplied, quad, indices});
    }
};

// A program that paints its uniform "u_tint".
RefPtr<GlProgramState> tintState() {
    // A null program is passed on as a null state, so callers assert on the result before they set
    // uniforms.
    RefPtr<GlProgram> program = tintProgram();
    return program ? GlProgramState::create(program) : nullptr;
}

}  // namespace

class FrameTest : public GlTest {
protected:
    // Describes the latest frame, so a test has to read a value before it draws the next one for
    // comparison.
    GlRenderer::FrameStats stats() const { return renderer_->getLastFrameStats(); }
};

TEST_F(FrameTest, AnUnchangedSceneKeepsItsPictureAndDrawsNothing) {
    // The scene mixes a plain layer, a translucent sprite, a text and a layer with its own
    // program, so that a draw of any of these kinds wrongly taken for changed would end the
    // skipping.
    scene_->addChild(box({30, 90, 60, 255}, {0, 0, 480, 320}));
    RefPtr<GlTexture> texture = GlTexture::create(gradient(32, 32, 200));
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);
    RefPtr<Label> label = Label::create("Thiếp", kFont, 20);
    label->setPosition(200, 200);
    scene_->addChild(label);
    RefPtr<GlProgramState> tint = tintState();
    ASSERT_NE(tint, nullptr);
    RefPtr<LayerColor> tinted = box({255, 255, 255, 255}, {300, 40, 30, 30});
    tinted->setProgramState(tint);
    scene_->addChild(tinted);
    // Callbacks that run every frame but change nothing on screen: setting
    // a uniform to the value it has is no change.
    int ticks = 0;
    scene_->schedule(
        [&](float) {
            ++ticks;
            tint->setUniformVec4("u_tint", 1, 0.5f, 0, 1);
        },
        0, "tick");

    // The first frame has no earlier picture to keep, so it must draw. Its tick also gives the
    // uniform its first value, and the ticks that follow repeat it.
    const Image first = frame(1 / 60.0f);
    EXPECT_FALSE(stats().skipped);
    EXPECT_GT(stats().drawCalls, 0);
    for (int i = 0; i < 3; ++i) {
        const Image again = frame(1 / 60.0f);
        EXPECT_TRUE(stats().skipped);
        EXPECT_EQ(stats().drawCalls, 0);
        // A skipped frame must still leave the right picture to be read back, not just report that
        // it drew nothing.
        EXPECT_TRUE(samePixels(first, again));
    }
    // One tick from the first frame and three from the loop: skipping the drawing must not skip
    // the scheduled callbacks.
    EXPECT_GE(ticks, 4);
}

TEST_F(FrameTest, EveryKindOfChangeDrawsTheFrameAgain) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool picture;  // the picture differs afterwards
    };
    RefPtr<LayerColor> square = box({200, 0, 0, 255}, {20, 20, 40, 40});
    RefPtr<LayerColor> above = box({0, 0, 200, 255}, {40, 40, 40, 40});
    RefPtr<Label> label = Label::create("chip", kFont, 18);
    label->setPosition(300, 60);
    RefPtr<DrawNode> shapes = DrawNode::create();
    shapes->setPosition(200, 200);
    RefPtr<CustomDraw> custom = createInitialized<CustomDraw>();
    custom->setPosition(400, 200);

    RefPtr<GlProgramState> tint = tintState();
    ASSERT_NE(tint, nullptr);
    tint->setUniformVec4("u_tint", 1, 1, 0, 1);
    RefPtr<LayerColor> tinted = box({255, 255, 255, 255}, {100, 250, 30, 30});
    tinted->setProgramState(tint);
    for (Node* n : {static_cast<Node*>(square.get()), static_cast<Node*>(above.get()),
                    static_cast<Node*>(label.get()), static_cast<Node*>(shapes.get()),
                    static_cast<Node*>(custom.get()), static_cast<Node*>(tinted.get())}) {
        scene_->addChild(n);
    }

    RefPtr<Node> overlay = box({255, 255, 255, 128}, {0, 300, 480, 20});
    const Case cases[] = {
        {"position", [&] { square->setPosition(22, 20); }, true},
        {"rotation", [&] { square->setRotation(10); }, true},
        {"scale", [&] { square->setScale(1.2f); }, true},
        {"colour",
         [&] {
             square->setColor({0, 200, 0});
         },
         true},
        {"opacity", [&] { square->setOpacity(100); }, true},
        {"z-order", [&] { square->setLocalZOrder(5); }, true},
        {"content size",
         [&] {
             above->setContentSize({50, 40});
         },
         true},
        {"visibility", [&] { above->setVisible(false); }, true},
        {"label text", [&] { label->setString("cược"); }, true},
        {"label colour",
         [&] {
             label->setTextColor({255, 0, 0, 255});
         },
         true},
        {"draw node content",
         [&] {
             shapes->drawDot({0, 0}, 10, {1, 1, 1, 1});
         },
         true},
        {"custom draw", [&] { custom->green = 200; }, true},
        {"uniform value", [&] { tint->setUniformVec4("u_tint", 0, 1, 1, 1); }, true},
        {"child added",
         [&] {
             scene_->addChild(box({255, 255, 0, 255}, {420, 20, 20, 20}));
         },
         true},
        {"child removed", [&] { shapes->removeFromParent(); }, true},
        {"action",
         [&] {
             square->runAction(MoveBy::create(1, {100, 0}));
         },
         true},
        {"overlay", [&] { director_->setOverlay(overlay); }, true},
        {"scene",
         [&] {
             RefPtr<Scene> other = Scene::create();
             other->addChild(box({90, 90, 90, 255}, {0, 0, 100, 100}));
             director_->replaceScene(other);
         },
         true},
        {"window resized",
         [&] {
             renderer_->setFramebufferSize(800, 640);
             director_->setFrameSize({800, 640});
         },
         true},
        {"window exposed", [&] { renderer_->invalidate(); }, false},
    };
    Image before = frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Actions move on while they run: settled once a frame is skipped.
        for (int i = 0; i < 30 && !stats().skipped; ++i) {
            before = frame(0.1f);
        }
        ASSERT_TRUE(stats().skipped);
        c.change();
        const Image after = frame(0.1f);
        EXPECT_FALSE(stats().skipped);
        EXPECT_EQ(c.picture, !samePixels(before, after));
    }
}

TEST_F(FrameTest, ALoopingActionDrawsEveryFrameOnlyWhereItMoves) {
    // A partial redraw leaves the rest of the buffer alone, so it depends on the previous frame's
    // pixels still being there.
    renderer_->setFramebufferKeepsContent(true);
    scene_->addChild(box({30, 90, 60, 255}, {0, 0, 480, 320}));
    RefPtr<GlTexture> texture = GlTexture::create(gradient(40, 40, 255));
    RefPtr<Sprite> still = Sprite::createWithTexture(texture);
    still->setPosition(300, 160);
    scene_->addChild(still);
    RefPtr<LayerColor> arrow = box({250, 200, 40, 255}, {100, 100, 20, 30});
    // The arrow climbs 16 points a second, about 0.27 points per frame of 1/60 s. The first 0.05 s
    // and the 25 frames come to about 0.47 s, so the loop ends before the turn at 0.5 s and the
    // arrow moves in each frame.
    arrow->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {0, 8}), MoveBy::create(0.5f, {0, -8}))));
    scene_->addChild(arrow);
    frame(0.05f);
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        const Image partial = frame(1 / 60.0f);
        EXPECT_FALSE(stats().skipped);
        // Kept in a variable because the full redraw below replaces the statistics. The arrow
        // covers 40 x 60 = 2400 pixels, and the limit of 5400 leaves room for its old and new
        // place and some margin.
        const Rect redrawn = stats().redrawn;
        EXPECT_GT(redrawn.size.width, 0);
        // Round the arrow only: 20 x 30 points at 2 pixels per point, plus its travel.
        EXPECT_LT(redrawn.size.width * redrawn.size.height, 60.0f * 90.0f);
        // The same pixels as drawing the whole frame.
        renderer_->invalidate();
        // A time step of zero leaves the arrow where the partial frame showed it, so any
        // difference comes from the way of drawing.
        const Image whole = frame(0);
        // An empty rectangle stands for a frame that was not limited to a part of the window.
        EXPECT_EQ(stats().redrawn.size.width, 0);
        ASSERT_TRUE(samePixels(partial, whole));
    }
}

TEST_F(FrameTest, PartialRedrawsMatchFullOnesWhenDrawsComeAndGo) {
    renderer_->setFramebufferKeepsContent(true);
    scene_->addChild(box({20, 20, 60, 255}, {0, 0, 480, 320}));
    // Translucent on purpose: a sprite drawn again over its own old pixels, without the background
    // restored beneath it, would come out denser than in a full redraw.
    RefPtr<GlTexture> texture = GlTexture::create(gradient(24, 24, 160));
    std::vector<RefPtr<Sprite>> sprites;
    for (int i = 0; i < 6; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(texture);
        s->setPosition(40.0f + i * 60, 150);
        scene_->addChild(s);
        // Holding a reference here lets the steps reach a sprite by its index, whatever the scene
        // does with it.
        sprites.push_back(s);
    }
    // The green box reaches 20 points past the 60 x 60 clip on every side, so a partial redraw
    // that lost the clip would show.
    RefPtr<ClippingNode> clip = ClippingNode::create(box({255, 255, 255, 255}, {0, 0, 60, 60}));
    clip->setPosition(200, 220);
    clip->addChild(box({0, 200, 0, 255}, {-20, -20, 100, 100}));
    scene_->addChild(clip);
    // Fills the buffer once, giving the first step a complete picture to build on.
    frame();
    // Each step works on the scene the previous ones left. The first moves a sprite by fractions
    // of a point, so its edges need not fall on pixel borders and the redrawn area has to cover
    // the pixels they touch in part.
    const std::function<void()> steps[] = {
        [&] { sprites[2]->setPosition(170.3f, 140.6f); },
        [&] { sprites[4]->removeFromParent(); },
        [&] {
            RefPtr<Sprite> s = Sprite::createWithTexture(texture);
            s->setPosition(250, 80);
            scene_->addChild(s);
        },
        [&] { sprites[0]->setOpacity(90); },
        [&] { sprites[1]->setRotation(33); },
        // Two changes far apart: two boxes, not one over the whole width.
        [&] {
            // These sprites stand at x = 40 and x = 340, 300 points apart, and each moves by 10
            // points. One box around both would take in the four places between them.
            sprites[0]->setPositionY(160);
            sprites[5]->setPositionY(140);
        },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        const Image partial = frame();
        EXPECT_GT(stats().redrawn.size.width, 0);
        if (i + 1 == std::size(steps)) {
            EXPECT_EQ(stats().redrawnBoxes, 2);
        }
        // Forces a full frame of the same scene for comparison, which is also the buffer content
        // the next step starts from.
        renderer_->invalidate();
        ASSERT_TRUE(samePixels(partial, frame()));
    }
}

// One draw holding several pieces far apart (a drawing node's shapes): when
// one piece changes, only its old and new place are drawn again.
TEST_F(FrameTest, OnePieceOfADrawChangingIsDrawnAgainAlone) {
    renderer_->setFramebufferKeepsContent(true);
    scene_->addChild(box({20, 20, 60, 255}, {0, 0, 480, 320}));
    RefPtr<DrawNode> pieces = DrawNode::create();
    scene_->addChild(pieces);
    auto drawPieces = [&](float movedX, Color4F movedColor) {
        pieces->clear();
        pieces->drawSolidRect({10, 10}, {60, 60}, {1, 0, 0, 0.7f});
        pieces->drawSolidRect({movedX, 200}, {movedX + 40.3f, 250}, movedColor);
        pieces->drawDot({420, 40}, 30, {0, 0, 1, 0.8f});
    };
    drawPieces(200, {1, 1, 0, 1});
    frame();
    const std::function<void()> steps[] = {
        [&] {
            drawPieces(213.4f, {1, 1, 0, 1});
        },
        [&] {
            drawPieces(213.4f, {0, 1, 1, 0.5f});
        },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        const Image partial = frame();
        const Rect redrawn = stats().redrawn;
        EXPECT_EQ(stats().redrawnBoxes, 1);
        // The moved piece's pixels, well inside the middle of the window.
        EXPECT_GT(redrawn.getMinX(), 300);
        EXPECT_LT(redrawn.getMaxX(), 600);
        EXPECT_GT(redrawn.getMinY(), 300);
        renderer_->invalidate();
        ASSERT_TRUE(samePixels(partial, frame()));
    }
}

TEST_F(FrameTest, OpaquePicturesDrawWithoutBlendingToTheSamePixels) {
    // The default program draws an opaque picture without blending; a program
    // state of the same program is drawn blended, as every draw was before.
    RefPtr<GlProgramState> blended = GlProgramState::create(ProgramCache::kTextured);
    ASSERT_NE(blended, nullptr);
    for (const std::uint8_t alpha : {std::uint8_t{255}, std::uint8_t{140}}) {
        SCOPED_TRACE(int(alpha));
        RefPtr<GlTexture> texture = GlTexture::create(gradient(50, 30, alpha));
        EXPECT_EQ(texture->isOpaque(), alpha == 255);
        Image pictures[2];
        for (int way = 0; way < 2; ++way) {
            scene_->removeAllChildren();
            scene_->addChild(box({200, 40, 40, 255}, {0, 0, 480, 320}));
            RefPtr<Sprite> s = Sprite::createWithTexture(texture);
            s->setPosition(120, 160);
            s->setScale(2.3f);
            s->setRotation(7);
            if (way == 1) {
                s->setProgramState(blended);
            }
            scene_->addChild(s);
            pictures[way] = frame();
        }
        EXPECT_TRUE(samePixels(pictures[0], pictures[1]));
        // Translucent pictures still show what lies below.
        if (alpha != 255) {
            EXPECT_GT(at(pictures[0], 120, 160).r, 100);
        }
    }
}

TEST_F(FrameTest, RectangularClipsThroughTheScissorMatchTheStencil) {
    // The position, scale and threshold belong to the clipping node, and the rectangle is measured
    // inside it, before the scale is applied.
    struct Case {
        const char* name;
        Rect rect;  // the stencil's box in the clipping node
        Vec2 position;
        float scale;
        float alphaThreshold;
    };
    // A scissor takes whole pixels, so edges between pixels must be rounded to what the stencil
    // covers. In the second case the left edge lies at 100.35 + 0.3 = 100.65 points, pixel 201.3
    // at two pixels per point. The last box spans -40 to 60 across and 250 to 330 upwards, past
    // the left and top edges of a 480 x 320 window.
    const Case cases[] = {
        {"whole points", {0, 0, 60, 40}, {100, 100}, 1, 1},
        {"fractions", {0.3f, 0.7f, 61.45f, 39.2f}, {100.35f, 99.8f}, 1, 1},
        {"scaled", {-10, -5, 50, 30}, {200.2f, 150.1f}, 1.37f, 1},
        {"alpha threshold", {0, 0, 60, 40}, {100, 100}, 1, 0.5f},
        {"past the window", {-30, -30, 100, 80}, {-10, 280}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image pictures[2];
        for (int way = 0; way < 2; ++way) {
            // One rectangle clips through the scissor; the same box as two
            // halves can only go through the stencil.
            RefPtr<Node> stencil;
            if (way == 0) {
                stencil = box({255, 255, 255, 255}, c.rect);
            } else {
                stencil = Node::create();
                // The second half takes the width less the first half, so the two meet without a
                // gap and end where the single box does.
                const float half = c.rect.size.width / 2;
                stencil->addChild(box({255, 255, 255, 255}, {c.rect.origin.x, c.rect.origin.y, half,
                                                             c.rect.size.height}));
                stencil->addChild(
                    box({255, 255, 255, 255}, {c.rect.origin.x + half, c.rect.origin.y,
                                               c.rect.size.width - half, c.rect.size.height}));
            }
            RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
            clip->setAlphaThreshold(c.alphaThreshold);
            clip->setPosition(c.position);
            clip->setScale(c.scale);
            // Reaches beyond the rectangle on all sides in every case, so the visible green edges
            // are those of the clip.
            clip->addChild(box({0, 220, 0, 255}, {-100, -100, 400, 400}));
            // A nested round clip inside the rectangle goes through the stencil either way.
            RefPtr<DrawNode> dot = DrawNode::create();
            // The dot spans 6 to 34 on both axes. In the scaled case the rectangle ends at y = 25,
            // so the inner clip must be cut by the outer one too.
            dot->drawDot({20, 20}, 14, {1, 1, 1, 1});
            RefPtr<ClippingNode> inner = ClippingNode::create(dot);
            inner->addChild(box({0, 0, 230, 255}, {0, 0, 60, 60}));
            clip->addChild(inner);
            scene_->removeAllChildren();
            scene_->addChild(clip);
            pictures[way] = frame();
            // The counts show that the two pictures really came by different paths; otherwise
            // their equality would prove nothing. The dot accounts for one stencil clip in both,
            // and the halved box adds the second.
            if (way == 0) {
                EXPECT_EQ(stats().scissorClips, 1);
                EXPECT_EQ(stats().stencilClips, 1);
            } else {
                EXPECT_EQ(stats().scissorClips, 0);
                EXPECT_EQ(stats().stencilClips, 2);
            }
        }
        EXPECT_TRUE(samePixels(pictures[0], pictures[1]));
    }
}

TEST_F(FrameTest, WhatWasDrawnIsPresentedAndReadEvenAfterSkippedFrames) {
    // A window whose buffers take turns: after a swap the next buffer holds nothing known.
    renderer_->setFramebufferKeepsContent(false);
    RefPtr<LayerColor> square = box({200, 0, 0, 255}, {20, 20, 40, 40});
    scene_->addChild(square);
    // Kept to show at the end that the picture read back is not this red one.
    const Image first = frame();
    EXPECT_TRUE(renderer_->needsPresent());
    // Stands for the swap: from here nothing waits to be shown until something is drawn again.
    renderer_->markPresented();
    EXPECT_FALSE(renderer_->needsPresent());

    // A frame drawn early (a screenshot step) and the frame's own, unchanged
    // drawing: the first still has to reach the window.
    square->setColor({0, 200, 0});
    director_->drawScene();
    director_->drawScene();
    // The second call finds nothing changed, but it must not clear the pending state that the
    // first one set.
    EXPECT_TRUE(stats().skipped);
    EXPECT_TRUE(renderer_->needsPresent());
    renderer_->markPresented();

    // Nothing changed since; a read after the swap draws the last frame again.
    director_->mainLoop(0);
    EXPECT_TRUE(stats().skipped);
    // The buffer's content is unknown after the swap, so the read cannot simply copy it. That
    // fresh drawing is why a present is pending again below.
    const Image read = renderer_->readPixels();
    // The middle of the square, which spans 20 to 60, in its new colour.
    EXPECT_TRUE(near(at(read, 40, 40), {0, 200, 0, 255}));
    EXPECT_TRUE(renderer_->needsPresent());
    EXPECT_FALSE(samePixels(first, read));
}

TEST_F(FrameTest, AStillBackgroundAndTableAreDrawnOnceIntoOnePicture) {
    RefPtr<GlTexture> felt = GlTexture::create(gradient(64, 40, 255));
    RefPtr<GlTexture> table = GlTexture::create(gradient(40, 30, 170));
    RefPtr<Sprite> background = Sprite::createWithTexture(felt);
    background->setPosition(240, 160);
    background->setScale(8);
    scene_->addChild(background);
    RefPtr<Sprite> oval = Sprite::createWithTexture(table);
    oval->setPosition(240, 160);
    oval->setScale(6.5f);
    scene_->addChild(oval);
    // A card crossing the whole table redraws most of the window every frame.
    RefPtr<LayerColor> card = box({250, 250, 240, 255}, {0, 10, 300, 300});
    scene_->addChild(card);
    // Made a band a frame from the fourth moving frame on, used once whole.
    constexpr int kUsedFrom = PrefixCachePolicy::kFramesBeforeCaching + PrefixCachePolicy::kBands;
    std::vector<Image> cached, drawn;
    for (int i = 0; i < kUsedFrom + 3; ++i) {
        SCOPED_TRACE(i);
        card->setPositionX(i % 2 == 0 ? 0 : 180);
        cached.push_back(frame());
        EXPECT_EQ(stats().redrawn.size.width, 0);
        EXPECT_EQ(stats().cachedDraws, i >= kUsedFrom - 1 ? 2 : 0);
    }
    // The same pixels as drawing both pictures each time.
    for (int i = 0; i < kUsedFrom + 3; ++i) {
        SCOPED_TRACE(i);
        card->setPositionX(i % 2 == 0 ? 0 : 180);
        renderer_->invalidate();
        drawn.push_back(frame());
        EXPECT_EQ(stats().cachedDraws, 0);
        ASSERT_TRUE(samePixels(cached[static_cast<std::size_t>(i)], drawn.back()));
    }
    // Frames with nothing new draw the rest of the picture.
    for (int i = 0; i < PrefixCachePolicy::kFramesBeforeCaching; ++i) {
        card->setPositionX(i % 2 == 0 ? 0 : 180);
        frame();
    }
    for (int i = 0; i < PrefixCachePolicy::kBands; ++i) {
        frame();
        EXPECT_TRUE(stats().skipped);
    }
    card->setPositionX(90);
    const Image fromPicture = frame();
    EXPECT_EQ(stats().cachedDraws, 2);
    renderer_->invalidate();
    EXPECT_TRUE(samePixels(fromPicture, frame()));
    // Once the table changes, it is drawn again and the picture is dropped.
    for (int i = 0; i < kUsedFrom; ++i) {
        card->setPositionX(i % 2 == 0 ? 0 : 180);
        frame();
    }
    EXPECT_EQ(stats().cachedDraws, 2);
    oval->setOpacity(200);
    const Image changed = frame();
    EXPECT_EQ(stats().cachedDraws, 0);
    renderer_->invalidate();
    EXPECT_TRUE(samePixels(changed, frame()));
}

TEST_F(FrameTest, APictureOfTheStillStartIsMendedWhereADrawItHoldsChanges) {
    RefPtr<Sprite> background = Sprite::createWithTexture(GlTexture::create(gradient(64, 40, 255)));
    background->setPosition(240, 160);
    background->setScale(8);
    scene_->addChild(background);
    RefPtr<Sprite> oval = Sprite::createWithTexture(GlTexture::create(gradient(40, 30, 170)));
    oval->setPosition(240, 160);
    oval->setScale(6.5f);
    scene_->addChild(oval);
    RefPtr<LayerColor> badge = box({200, 40, 40, 255}, {400, 260, 30, 30});
    scene_->addChild(badge);
    RefPtr<LayerColor> card = box({250, 250, 240, 255}, {0, 60, 300, 200});
    scene_->addChild(card);
    for (int i = 0; i < PrefixCachePolicy::kFramesBeforeCaching + PrefixCachePolicy::kBands; ++i) {
        card->setPositionX(i % 2 == 0 ? 0 : 180);
        frame();
    }
    ASSERT_EQ(stats().cachedDraws, 3);
    // The badge moves once: the picture is drawn again round it and used.
    badge->setPositionX(410);
    card->setPositionX(0);
    const Image mended = frame();
    EXPECT_EQ(stats().cachedDraws, 3);
    renderer_->invalidate();
    EXPECT_TRUE(samePixels(mended, frame()));
    // Moving on, it leaves the picture, which is made again of what lies under it.
    for (int i = 0; i < 2; ++i) {
        badge->setPositionX(badge->getPositionX() + 10);
        frame();
    }
    for (int i = 0; i < PrefixCachePolicy::kBands; ++i) {
        badge->setPositionX(badge->getPositionX() + 10);
        card->setPositionX(i % 2 == 0 ? 0 : 180);
        frame();
    }
    EXPECT_EQ(stats().cachedDraws, 2);
    const Image smaller = frame();
    renderer_->invalidate();
    EXPECT_TRUE(samePixels(smaller, frame()));
}

TEST_F(FrameTest, AWatchedPointTellsOnlyOfChangesDrawnOverIt) {
    scene_->addChild(box({30, 90, 60, 255}, {0, 0, 480, 320}));
    RefPtr<GlTexture> texture = GlTexture::create(gradient(40, 40, 255));
    RefPtr<Sprite> card = Sprite::createWithTexture(texture);
    // The sprite is 40 points wide and centred here, so it covers 80 to 120 on both axes and the
    // watched point lies in its middle.
    card->setPosition(100, 100);
    scene_->addChild(card);
    RefPtr<LayerColor> elsewhere = box({250, 200, 40, 255}, {300, 200, 20, 30});
    // Climbs half a point per frame for as long as it runs, far from the card. It keeps frames
    // from being skipped, so a false answer below comes from a frame that was drawn.
    elsewhere->runAction(RepeatForever::create(MoveBy::create(1, {0, 30})));
    scene_->addChild(elsewhere);
    frame(1 / 60.0f);
    renderer_->watchPoint(Vec2{100, 100});

    // Something moves, but not over the point.
    frame(1 / 60.0f);
    EXPECT_FALSE(stats().skipped);
    EXPECT_FALSE(stats().watchedPointChanged);
    // The card lifts as a selected one does: the frame that shows it says so.
    card->setPosition(100, 110);
    frame(1 / 60.0f);
    EXPECT_TRUE(stats().watchedPointChanged);
    frame(1 / 60.0f);
    // The answer holds for one frame: the card now rests at its new height while the other box
    // moves on.
    EXPECT_FALSE(stats().watchedPointChanged);
    // A new colour over the point is a change too; a skipped frame is none.
    elsewhere->stopAllActions();
    // With the other box stopped, the colour is the last change, and the frame after it can be
    // skipped.
    card->setColor({200, 200, 200});
    frame(1 / 60.0f);
    EXPECT_TRUE(stats().watchedPointChanged);
    frame(1 / 60.0f);
    EXPECT_TRUE(stats().skipped);
    EXPECT_FALSE(stats().watchedPointChanged);

    // Ends the watching. The card then moves across the same point again, and nothing may be
    // reported.
    renderer_->watchPoint(std::nullopt);
    card->setPosition(100, 100);
    frame(1 / 60.0f);
    EXPECT_FALSE(stats().watchedPointChanged);
}

// A label whose text changes while the frame before still holds its picture
// takes a new picture: each frame shows the new text exactly as a label
// made with it does.
TEST_F(FrameTest, ALabelChangedEveryFrameShowsEachNewText) {
    // The old text's pixels stay in the buffer, so remains of a longer text would show if its
    // place were not redrawn.
    renderer_->setFramebufferKeepsContent(true);
    scene_->addChild(box({30, 90, 60, 255}, {0, 0, 480, 320}));
    RefPtr<Label> changing = Label::create("0", kFont, 20);
    changing->setPosition(200, 100);
    scene_->addChild(changing);
    frame(1 / 60.0f);
    // The texts differ in length, and the last repeats the first after others have been shown, so
    // a picture kept from earlier must not be mixed up with a newer one.
    for (const char* text : {"+2.000", "-10.000", "Thiếp", "+2.000"}) {
        SCOPED_TRACE(text);
        changing->setString(text);
        RefPtr<Label> fresh = Label::create(text, kFont, 20);
        // Same x as the changing label and 100 points higher, over the same plain background, so
        // the two areas should match pixel for pixel.
        fresh->setPosition(200, 200);
        scene_->addChild(fresh);
        const Image image = frame(1 / 60.0f);
        // Removed once its picture is taken, so that the next round's label stands alone in this
        // place.
        fresh->removeFromParent();
        const float s = pixelsPerPoint();
        const int left = static_cast<int>(140 * s), right = static_cast<int>(260 * s);
        // Image rows count from the top while scene heights count from the bottom, hence the
        // subtraction. At two pixels per point and 640 rows, 220 and 180 points become rows 200
        // and 280.
        const int top = static_cast<int>(height_ - 220 * s),
                  bottom = static_cast<int>(height_ - 180 * s);
        // 100 points lower in the scene is further down in the image, so the offset is added: row
        // 200 of the fresh label is compared with row 400 of the changing one.
        const int down = static_cast<int>(100 * s);
        bool same = true;
        for (int y = top; y < bottom && same; ++y) {
            for (int x = left; x < right && same; ++x) {
                const Image::Pixel a = image.at(x, y), b = image.at(x, y + down);
                same = a.r == b.r && a.g == b.g && a.b == b.b;
            }
        }
        EXPECT_TRUE(same);
    }
}
