/*
 * Renders small scenes of flat colours and checks single pixels, so each failure points to one
 * feature: placement, blending, clipping, slicing, sheets, programs or render targets. The tests
 * add nodes to the fixture's scene, call frame() to draw and read back, and compare with near(),
 * which tolerates rounding. Sample points are chosen just inside or outside an expected edge. Two
 * helpers supply plain images for textures and coloured squares for nodes. Sheets are written to a
 * temporary folder and loaded through the shared caches, which the tests reach by texture or frame
 * name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "GlTestContext.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/EventListener.h"
#include "platform/files/FileSystem.h"
#include "platform/gl/GlProgramState.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/nodes/DrawNode.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/RenderTexture.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"

using namespace platform;

namespace {

// Also the colour of the empty background, so a match means that nothing was drawn at that point.
constexpr Image::Pixel kBlack{0, 0, 0, 255};
constexpr Image::Pixel kRed{255, 0, 0, 255};
constexpr Image::Pixel kGreen{0, 255, 0, 255};
constexpr Image::Pixel kBlue{0, 0, 255, 255};
constexpr Image::Pixel kWhite{255, 255, 255, 255};

Image solid(int w, int h, Image::Pixel p) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.set(x, y, p);
        }
    }
    return image;
}

// The position is the lower left corner: a 40-point square at (100, 100) covers 100 to 140 on both
// axes.
RefPtr<LayerColor> square(Color4B color, Vec2 position, float size) {
    RefPtr<LayerColor> layer = LayerColor::create(color, {size, size});
    layer->setPosition(position);
    return layer;
}

}  // namespace

class RenderTest : public GlTest {};

TEST_F(RenderTest, QuadLandsWhereTheDesignResolutionPutsIt) {
    // Fixed height: 320 points fill the window's height at either aspect ratio.
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{1280, 720}}) {
        // The window has to be reopened for each size, and the scene is filled only afterwards, so
        // each pass starts with an empty one.
        closeWindow();
        openWindow(w, h);
        scene_->addChild(square({255, 0, 0, 255}, {100, 100}, 40));
        // A square at the right edge of the visible width.
        const float right = director_->getVisibleSize().width;
        // The visible width depends on the aspect ratio: 960 * 320 / 640 = 480 points for the
        // first window and 1280 * 320 / 720 = 568.9 for the second.
        scene_->addChild(square({0, 0, 255, 255}, {right - 20, 0}, 20));
        const Image image = frame();
        EXPECT_EQ(image.getWidth(), w);
        EXPECT_TRUE(near(at(image, 120, 120), kRed)) << w << "x" << h;
        EXPECT_TRUE(near(at(image, 101, 139), kRed));
        EXPECT_TRUE(near(at(image, 98, 120), kBlack));
        EXPECT_TRUE(near(at(image, 120, 142), kBlack));
        // at() takes points counted up from the bottom, while image.at() takes pixels counted down
        // from the top. This pixel is therefore the bottom right corner, where the blue square
        // must touch the window's edge.
        EXPECT_TRUE(near(image.at(w - 2, h - 2), kBlue)) << "visible width " << right;
    }
}

TEST_F(RenderTest, ColourAndOpacityCascadeToThePixels) {
    RefPtr<Node> parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->setColor({255, 0, 255});
    parent->setOpacity(128);
    RefPtr<LayerColor> child = square({255, 255, 255, 255}, {10, 10}, 50);
    child->setColor({255, 255, 0});
    parent->addChild(child);
    scene_->addChild(parent);
    // White * magenta * yellow = red, at half opacity over black.
    EXPECT_TRUE(near(at(frame(), 30, 30), {128, 0, 0, 255}));

    parent->setCascadeOpacityEnabled(false);
    // The colour still cascades, but the parent's opacity no longer reaches the child, so the same
    // red appears at full strength.
    EXPECT_TRUE(near(at(frame(), 30, 30), kRed));
}

TEST_F(RenderTest, AdditiveBlendingAddsColours) {
    // A white texture makes each sprite's drawn colour equal to the colour set on it, which keeps
    // the sums below simple.
    GlTexture* white = TextureCache::getInstance()->addImage(solid(8, 8, kWhite), "white");
    ASSERT_NE(white, nullptr);
    RefPtr<Sprite> red = Sprite::createWithTexture(white);
    red->setColor({200, 0, 0});
    red->setPosition(50, 50);
    RefPtr<Sprite> green = Sprite::createWithTexture(white);
    green->setColor({0, 200, 0});
    green->setPosition(50, 50);
    // The green sprite was created second and is added to the scene second, so it blends over the
    // red one: (200, 0, 0) + (0, 200, 0) gives (200, 200, 0).
    green->setBlendMode(BlendMode::Additive);
    scene_->addChild(red);
    scene_->addChild(green);
    EXPECT_TRUE(near(at(frame(), 50, 50), {200, 200, 0, 255}));

    // Opacity scales what an additive sprite adds.
    green->setOpacity(128);
    // 200 * 128 / 255 is about 100, so half the green is added while the red below stays whole.
    EXPECT_TRUE(near(at(frame(), 50, 50), {200, 100, 0, 255}));

    green->setBlendMode(BlendMode::Normal);
    green->setOpacity(255);
    // With normal blending at full opacity the upper sprite replaces the red instead of adding to
    // it.
    EXPECT_TRUE(near(at(frame(), 50, 50), {0, 200, 0, 255}));
}

TEST_F(RenderTest, ClippingNodeShowsChildrenOnlyInsideItsStencil) {
    RefPtr<DrawNode> stencil = DrawNode::create();
    // The stencil is drawn in the clipping node's own space, so with the node at (100, 100) it
    // covers 100 to 140 on both axes.
    stencil->drawSolidRect({0, 0}, {40, 40}, {1, 1, 1, 1});
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setPosition(100, 100);
    // The child covers 50 to 250 on both axes and so surrounds the stencil. A black sample nearby
    // is then caused by the clipping and not by a missing child.
    clip->addChild(square({0, 255, 0, 255}, {-50, -50}, 200));
    scene_->addChild(clip);

    Image image = frame();
    EXPECT_TRUE(near(at(image, 120, 120), kGreen));
    EXPECT_TRUE(near(at(image, 90, 120), kBlack));
    EXPECT_TRUE(near(at(image, 145, 145), kBlack));

    // Inverting swaps the two results: the hole is now where the stencil is, and the child shows
    // around it.
    clip->setInverted(true);
    image = frame();
    EXPECT_TRUE(near(at(image, 120, 120), kBlack));
    EXPECT_TRUE(near(at(image, 90, 120), kGreen));

    // Nested clips intersect; after them drawing is unclipped again.
    clip->setInverted(false);
    RefPtr<DrawNode> inner = DrawNode::create();
    // The inner stencil covers x from 120 to 160 and the outer one 100 to 140, so only 120 to 140
    // may show. The samples below take x = 130 in both, 110 in the outer only and 150 in the inner
    // only.
    inner->drawSolidRect({20, 0}, {60, 40}, {1, 1, 1, 1});
    RefPtr<ClippingNode> nested = ClippingNode::create(inner);
    clip->removeAllChildren();
    nested->addChild(square({0, 255, 0, 255}, {-50, -50}, 200));
    clip->addChild(nested);
    // Added after the clipping node and placed outside both stencils, so it appears only if the
    // clipping state is restored once the nested nodes are done.
    scene_->addChild(square({0, 0, 255, 255}, {300, 200}, 20));
    image = frame();
    EXPECT_TRUE(near(at(image, 130, 120), kGreen));
    EXPECT_TRUE(near(at(image, 110, 120), kBlack));
    EXPECT_TRUE(near(at(image, 150, 120), kBlack));
    EXPECT_TRUE(near(at(image, 310, 210), kBlue));
}

TEST_F(RenderTest, ClippingAlphaThresholdIgnoresTransparentStencilPixels) {
    // Left half opaque, right half transparent.
    Image picture(20, 20);
    // Only the left ten columns are written; the others keep the transparent pixels of a new
    // image.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) {
            picture.set(x, y, kWhite);
        }
    }
    RefPtr<Sprite> stencil =
        Sprite::createWithTexture(TextureCache::getInstance()->addImage(picture, "half"));
    stencil->setAnchorPoint({0, 0});
    // At scale 4 the 20-pixel picture covers 80 points: its opaque half spans x from 100 to 140
    // and its transparent half 140 to 180. The samples at 110 and 170 fall in one half each.
    stencil->setScale(4);
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(100, 100);
    // The child is as large as the whole stencil quad, so only the stencil's alpha decides what
    // shows.
    clip->addChild(square({255, 0, 0, 255}, {0, 0}, 80));
    scene_->addChild(clip);
    Image image = frame();
    EXPECT_TRUE(near(at(image, 110, 140), kRed));
    EXPECT_TRUE(near(at(image, 170, 140), kBlack));

    // Without a threshold the whole quad of the stencil counts.
    clip->setAlphaThreshold(1);
    image = frame();
    EXPECT_TRUE(near(at(image, 170, 140), kRed));
}

TEST_F(RenderTest, NineSliceKeepsItsCorners) {
    // 30 x 30: red 10-pixel corners, blue edges, green centre.
    Image picture = solid(30, 30, kGreen);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // A pixel in an outer band on both axes belongs to a corner, on one axis to an edge,
            // and on neither to the centre.
            const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            if (edgeX && edgeY) {
                picture.set(x, y, kRed);
            } else if (edgeX || edgeY) {
                picture.set(x, y, kBlue);
            }
        }
    }
    RefPtr<Scale9Sprite> nine = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(TextureCache::getInstance()->addImage(picture, "nine")));
    nine->setInsets({10, 10, 10, 10});
    nine->setAnchorPoint({0, 0});
    nine->setPosition(100, 100);
    // Stretched from 30 x 30 to 150 x 90, so the two axes scale differently and a corner that is
    // wrongly stretched would show.
    nine->setContentSize({150, 90});
    scene_->addChild(nine);

    Image image = frame();
    // Each sample lies 5 points inside a corner of the node, for example 100 + 150 - 5 = 245 and
    // 100 + 90 - 5 = 185. The corners must still be 10 points wide and high there.
    for (const Vec2 corner : {Vec2{105, 105}, Vec2{245, 105}, Vec2{105, 185}, Vec2{245, 185}}) {
        EXPECT_TRUE(near(at(image, corner.x, corner.y), kRed)) << corner.x << "," << corner.y;
    }
    EXPECT_TRUE(near(at(image, 120, 105), kBlue));   // bottom edge
    EXPECT_TRUE(near(at(image, 105, 130), kBlue));   // left edge
    EXPECT_TRUE(near(at(image, 175, 145), kGreen));  // centre
    EXPECT_TRUE(near(at(image, 98, 145), kBlack));

    // Simple mode stretches the whole picture: the corner grows.
    nine->setRenderMode(Scale9Sprite::RenderMode::Simple);
    image = frame();
    // The picture now scales by 5 across and 3 up, so the red corner grows to 50 x 30 points and
    // covers (140, 115). With slices this point lies in the blue bottom edge.
    EXPECT_TRUE(near(at(image, 140, 115), kRed));
}

TEST_F(RenderTest, SpriteFrameFromSheetShowsItsSubRectangle) {
    // A 64 x 32 texture: left 32 x 32 upright (top red, bottom blue); right
    // the same picture stored turned 90 degrees clockwise (right red, left blue).
    Image sheet(64, 32);
    // Image rows run from the top, so y below 16 is the upper half of the picture.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            sheet.set(x, y, y < 16 ? kRed : kBlue);
        }
        for (int x = 32; x < 64; ++x) {
            sheet.set(x, y, x >= 48 ? kRed : kBlue);
        }
    }
    const auto dir =
        std::filesystem::temp_directory_path() / ("rokka-sheet-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(sheet.savePng((dir / "sheet.png").string()));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the sheet is loaded.
    std::ofstream((dir / "sheet.plist").string()) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>format</key><integer>1</integer>
<key>texture</key><string>sheet.png</string>
<key>width</key><integer>64</integer><key>height</key><integer>32</integer>
<key>frames</key><dict>
 <key>upright.png</key><dict>
  <key>x</key><integer>0</integer><key>y</key><integer>0</integer>
  <key>w</key><integer>32</integer><key>h</key><integer>32</integer>
  <key>rotated</key><false/>
  <key>trimX</key><integer>0</integer><key>trimY</key><integer>0</integer>
  <key>sourceW</key><integer>32</integer><key>sourceH</key><integer>32</integer></dict>
 <key>turned.png</key><dict>
  <key>x</key><integer>32</integer><key>y</key><integer>0</integer>
  <key>w</key><integer>32</integer><key>h</key><integer>32</integer>
  <key>rotated</key><true/>
  <key>trimX</key><integer>8</integer><key>trimY</key><integer>0</integer>
  <key>sourceW</key><integer>48</integer><key>sourceH</key><integer>32</integer></dict>
 <key>outside.png</key><dict>
  <key>x</key><integer>60</integer><key>y</key><integer>0</integer>
  <key>w</key><integer>32</integer><key>h</key><integer>32</integer></dict>
</dict></dict></plist>)";
    ASSERT_TRUE(
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile((dir / "sheet.plist").string()));
    // This frame would reach from x = 60 to 92 in a texture 64 wide. It is left out, while the
    // sheet and its other frames still load.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("outside.png"), nullptr);

    RefPtr<Sprite> upright = Sprite::createWithSpriteFrameName("upright.png");
    RefPtr<Sprite> turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(turned->getSpriteFrame(), nullptr);
    // The size is that of the untrimmed original, 48 x 32, and not the 32 x 32 stored in the
    // sheet.
    EXPECT_EQ(turned->getContentSize(), (Size{48, 32}));
    upright->setAnchorPoint({0, 0});
    turned->setAnchorPoint({0, 0});
    upright->setPosition(100, 100);
    turned->setPosition(200, 100);
    scene_->addChild(upright);
    scene_->addChild(turned);

    const Image image = frame();
    // The upright frame covers y from 100 to 132, so 126 lies in its upper half and 106 in its
    // lower half.
    EXPECT_TRUE(near(at(image, 116, 126), kRed));
    EXPECT_TRUE(near(at(image, 116, 106), kBlue));
    // The turned frame is trimmed by 8 points on the left of its original.
    EXPECT_TRUE(near(at(image, 204, 116), kBlack));
    // The stored pixels start at 200 + 8 = 208 and end at 240. Drawn without turning back, the
    // frame would be split left and right, and the sample at (224, 106) would be red instead of
    // blue.
    EXPECT_TRUE(near(at(image, 224, 126), kRed));
    EXPECT_TRUE(near(at(image, 224, 106), kBlue));
    EXPECT_TRUE(near(at(image, 236, 126), kRed));
    // 48 - 8 - 32 leaves 8 trimmed points on the right as well, so x from 240 to 248 stays empty.
    EXPECT_TRUE(near(at(image, 244, 126), kBlack));
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, BrokenSheetsLoadNothing) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("rokka-broken-sheet-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Covers text that is no property list, a list without a texture entry and one whose picture
    // does not exist. Each must make the load return false.
    const std::pair<const char*, const char*> cases[] = {
        {"garbage.plist", "not a property list"},
        {"notexture.plist", "<plist><dict><key>frames</key><dict/></dict></plist>"},
        {"missingpng.plist",
         "<plist><dict><key>texture</key><string>none.png</string><key>frames</key><dict/>"
         "</dict></plist>"},
    };
    for (const auto& [name, text] : cases) {
        std::ofstream((dir / name).string()) << text;
        EXPECT_FALSE(
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile((dir / name).string()))
            << name;
    }
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("no-such.plist"));

    // A sheet's texture lies beside it: names and links leading elsewhere are refused.
    const auto outside = dir.string() + "-outside";
    std::filesystem::create_directories(outside);
    // The picture outside the folder is a valid PNG, so a refusal can only come from where it
    // lies.
    ASSERT_TRUE(solid(4, 4, kRed).savePng(outside + "/away.png"));
    ASSERT_TRUE(solid(4, 4, kRed).savePng((dir / "here.png").string()));
    std::filesystem::create_symlink(outside + "/away.png", dir / "leak.png");
    // The first row is the control: a picture beside the sheet loads, even with no frames. The
    // others lead outside by a relative path, an absolute path and a symbolic link.
    const std::pair<std::string, bool> textures[] = {
        {"here.png", true},
        {"../" + std::filesystem::path(outside).filename().string() + "/away.png", false},
        {outside + "/away.png", false},
        {"leak.png", false},
    };
    for (const auto& [texture, loads] : textures) {
        // The same sheet file is rewritten for each row, so the success of the first row must not
        // carry over to the later ones.
        std::ofstream((dir / "sheet.plist").string())
            << "<plist><dict><key>texture</key><string>" << texture
            << "</string><key>frames</key><dict/></dict></plist>";
        EXPECT_EQ(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                      (dir / "sheet.plist").string()),
                  loads)
            << texture;
    }
    std::filesystem::remove_all(outside);
    // A sprite of an unknown frame is empty, not null.
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("unknown.png");
    ASSERT_NE(sprite, nullptr);
    // Callers can keep using the sprite and ask for its frame to find out whether the name was
    // known.
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, UniformCallbackRunsOnEveryDraw) {
    RefPtr<GlProgram> program = tintProgram();
    ASSERT_NE(program, nullptr);
    ProgramCache::getInstance()->addProgram("test_tint", program);
    RefPtr<GlProgramState> state = GlProgramState::create("test_tint");
    ASSERT_NE(state, nullptr);
    int calls = 0;
    // The callback sets a different tint on each call: green on odd calls, blue on even ones. A
    // value that was set once and then reused would show up as a wrong colour in the second frame.
    state->setUniformCallback("u_tint", [&](GlProgram& p, int location) {
        ++calls;
        p.setUniform(location, 0.0f, calls % 2 ? 1.0f : 0.0f, calls % 2 ? 0.0f : 1.0f, 1.0f);
    });
    RefPtr<LayerColor> layer = square({255, 255, 255, 255}, {10, 10}, 40);
    layer->setProgramState(state);
    scene_->addChild(layer);

    EXPECT_TRUE(near(at(frame(), 30, 30), kGreen));
    EXPECT_TRUE(near(at(frame(), 30, 30), kBlue));
    frame();
    // Three frames with one layer make exactly three calls, so the callback runs once per draw.
    EXPECT_EQ(calls, 3);

    // A broken program is refused with its log, and the cache lookup misses.
    EXPECT_EQ(GlProgram::create(kTintVertexShader, "this is not glsl"), nullptr);
    EXPECT_EQ(GlProgramState::create("no_such_program"), nullptr);
}

TEST_F(RenderTest, RendererRecreatedEventRebuildsPrograms) {
    int raised = 0;
    director_->getEventDispatcher().addCustomEventListener(GlRenderer::kRendererRecreatedEvent,
                                                           [&](EventCustom&) { ++raised; });
    // Calls the handler directly, so the rebuilding is tested without losing a real context. The
    // event must be raised exactly once.
    renderer_->handleContextRecreated();
    EXPECT_EQ(raised, 1);
    // The square is drawn only after the rebuild, which shows that the new programs work and not
    // just that listeners were told.
    scene_->addChild(square({255, 0, 0, 255}, {10, 10}, 40));
    EXPECT_TRUE(near(at(frame(), 30, 30), kRed));
}

TEST_F(RenderTest, RenderTextureHoldsWhatWasDrawnUpright) {
    RefPtr<RenderTexture> target = RenderTexture::create(40, 40);
    ASSERT_NE(target, nullptr);
    RefPtr<Node> content = Node::create();
    content->addChild(square({255, 0, 0, 255}, {0, 20}, 20));  // top-left
    content->addChild(square({0, 0, 255, 255}, {20, 0}, 20));  // bottom-right
    // The content is rendered without being part of the scene, so these pixels can only come from
    // the texture.
    ASSERT_TRUE(target->render(content));

    const Image pixels = target->newImage();
    ASSERT_EQ(pixels.getWidth(), 40);
    // The read-back image has its first row at the top, so (5, 5) is the top left square, which
    // stands at y = 20 to 40 in points. A flipped target would be transparent here.
    EXPECT_TRUE(near(pixels.at(5, 5), kRed));
    EXPECT_TRUE(near(pixels.at(35, 35), kBlue));
    // Nothing was drawn in the top right quarter, and it has to stay transparent rather than turn
    // opaque black.
    EXPECT_EQ(pixels.at(35, 5).a, 0);

    // Shown on screen the same way up.
    target->setAnchorPoint({0, 0});
    target->setPosition(100, 100);
    scene_->addChild(target);
    const Image image = frame();
    EXPECT_TRUE(near(at(image, 105, 135), kRed));
    EXPECT_TRUE(near(at(image, 135, 105), kBlue));
    // The transparent quarter lets the scene's background through.
    EXPECT_TRUE(near(at(image, 135, 135), kBlack));
}

TEST_F(RenderTest, ScreenshotRoundTripsThroughPng) {
    scene_->addChild(square({0, 255, 0, 255}, {0, 0}, 100));
    const Image shot = frame();
    const auto path = (std::filesystem::temp_directory_path() /
                       ("rokka-shot-test-" + std::to_string(getpid()) + ".png"))
                          .string();
    ASSERT_TRUE(shot.savePng(path));
    const auto loaded = Image::load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->getWidth(), shot.getWidth());
    // Ten pixels from the left and bottom edges lies inside the green square. PNG is lossless, so
    // the comparison is exact and needs no tolerance.
    EXPECT_EQ(loaded->at(10, shot.getHeight() - 10), shot.at(10, shot.getHeight() - 10));
    std::filesystem::remove(path);
    // Bytes that are no picture must give an empty result rather than an empty image.
    EXPECT_FALSE(Image::decode(std::vector<std::uint8_t>{1, 2, 3}).has_value());
}
