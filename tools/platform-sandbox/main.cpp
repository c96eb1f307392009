// platform-sandbox: one scene that exercises the desktop backend (sprites,
// nine-slice, labels with outline and shadow in Vietnamese, clipping, draw
// nodes, additive blending, running actions, a fade), and a frame-time
// benchmark with 300 moving sprites and 20 labels.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/cli/CommandLine.h"
#include "platform/files/AppFolders.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/nodes/DrawNode.h"
#include "platform/nodes/LayerColor.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/DesktopHost.h"
#include "platform/sdl/HostCommandLine.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/TextureCache.h"
#include "platform/text/Label.h"

#include "BenchReport.h"
#include "StillTable.h"
#include "WidgetScreen.h"

using namespace platform;

namespace {

// The game's read-only files (fonts, the widget layout, the icon), found
// beside the program; set in main before anything draws.
std::string gResources;

// Frames after which a screen has settled (see --help).
constexpr int kShowcaseSettledFrame = 60;
// The touch script needs eleven callbacks, ten touches and one report, so 30 frames leave room to
// spare.
constexpr int kWidgetsSettledFrame = 30;

std::string fontFolder() {
    // File names are appended directly, so gResources has to end in a slash.
    return gResources + "Resources-gen/fonts";
}

std::string fontFile() {
    return fontFolder() + "/DejaVuSans.ttf";
}

// A white card with a rounded border and a red corner mark, 2x pixels.
Image cardImage() {
    // At the content scale factor of 2 set at launch, 120 x 168 pixels make a card of 60 x 84
    // points.
    const int w = 120, h = 168, r = 12;
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The distance is measured from the rounded corner's centre line and is 0 in the
            // card's interior. At x 0 and at x 119 dx is 12, the full radius.
            const int dx = std::max({r - x, x - (w - 1 - r), 0});
            const int dy = std::max({r - y, y - (h - 1 - r), 0});
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            if (d > r) {
                continue;
            }
            // Alpha falls from 255 to 0 over the last pixel of the radius, which smooths the
            // corners: a distance of 11 gives 255, 11.5 gives 127 and 12 gives 0.
            const auto a = static_cast<std::uint8_t>(std::clamp((r - d) * 255.0f, 0.0f, 255.0f));
            Image::Pixel p{250, 250, 245, a};
            // The border is the band farther than 9 from the centre line. It keeps the alpha
            // computed above, so its outer edge is as smooth as the card's.
            if (d > r - 3) {
                p = {60, 60, 70, a};
            }
            if (x > 14 && x < 40 && y > 14 && y < 40) {
                p = {200, 30, 40, 255};
            }
            image.set(x, y, p);
        }
    }
    return image;
}

// A soft round light, brightest in the middle.
Image lightImage() {
    const int size = 64;
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - size / 2.0f, y - size / 2.0f) / (size / 2.0f);
            // Clamping has to come before the squaring below. A corner pixel has d of about 1.41,
            // and the square of -0.41 would give it a visible alpha of about 43 instead of 0.
            // Halfway out, v is 0.5 and alpha is 63.
            const float v = std::clamp(1 - d, 0.0f, 1.0f);
            image.set(x, y, {255, 240, 180, static_cast<std::uint8_t>(v * v * 255)});
        }
    }
    return image;
}

// A panel picture for nine-slicing: a dark body with a light 12-pixel frame.
Image panelImage() {
    const int size = 48, border = 12;
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A 12-pixel frame on each side of the 48-pixel picture leaves a 24 x 24 body, the
            // part that stretches when the panel is sliced.
            const bool edge = x < border || y < border || x >= size - border || y >= size - border;
            image.set(x, y, edge ? Image::Pixel{210, 170, 80, 255} : Image::Pixel{30, 40, 60, 230});
        }
    }
    return image;
}

// Looks the picture up by key and calls make only when the cache has none, so the showcase's two
// lights share one texture. The key alone decides: two different pictures under the same key would
// both show the first one.
GlTexture* texture(const char* key, Image (*make)()) {
    if (GlTexture* t = TextureCache::getInstance()->getTextureForKey(key)) {
        return t;
    }
    return TextureCache::getInstance()->addImage(make(), key);
}

RefPtr<Label> label(const std::string& text, float size, Vec2 position) {
    RefPtr<Label> l = Label::create(text, fontFile(), size);
    l->setPosition(position);
    return l;
}

// Builds the whole showcase in one go. Positions across the window are worked out from the visible
// width, while heights are fixed numbers for a design height of 320. Children are added from back
// to front, so moving an addChild call can change what covers what.
RefPtr<Scene> showcaseScene() {
    Director& director = *Director::getInstance();
    const Size visible = director.getVisibleSize();
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({18, 84, 50, 255}));

    RefPtr<Label> title = label("Rokka — sân chơi của nền tảng", 22, {visible.width / 2, 296});
    title->enableOutline({0, 0, 0, 255}, 2);
    title->enableShadow({0, 0, 0, 160}, {2, -2}, 2);
    scene->addChild(title);

    // Nine-slice panel with a wrapped, shrunk Vietnamese text.
    RefPtr<Scale9Sprite> panel =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(texture("panel", panelImage)));
    // Six points are 12 pixels at the content scale factor of 2, exactly the frame painted by
    // panelImage. The two must change together, or the frame would stretch with the body.
    panel->setInsets({6, 6, 6, 6});
    // Left to right: the panel, the fan of cards, the clipped window; the cards
    // sit in the gap between the other two whatever the window's shape.
    const float panelRight = 200;
    const float clipX = visible.width - 70;
    // The cards are centred between the panel's right edge and the left edge of the round window,
    // whose radius is 50. At a width of 480, clipX is 410, the gap runs from 200 to 360 and cardsX
    // is 280.
    const float cardsX = (panelRight + clipX - 50) / 2;
    // The fan needs 150 points; a narrower window (4:3) gets a smaller fan.
    const float fan = std::min(1.0f, (clipX - 50 - panelRight) / 150);
    panel->setContentSize({180, 110});
    panel->setPosition(panelRight - 90, 200);
    scene->addChild(panel);
    RefPtr<Label> text =
        Label::create("Thiếp, trưng, xổ: ván bài sáu lá. Người chơi đặt cược và giành chip!",
                      fontFile(), 16, {160, 90}, TextHAlignment::Center, TextVAlignment::Center);
    // The text box of 160 x 90 leaves 10 points free on each side of the 180 x 110 panel; text
    // that would not fit is made smaller instead of running over the frame.
    text->setOverflow(TextOverflow::Shrink);
    text->setTextColor({255, 235, 190, 255});
    text->enableShadow({0, 0, 0, 255}, {1, -1});
    // Positions are relative to the parent, so this is the middle of the panel, not a place in the
    // window.
    text->setPosition(90, 55);
    panel->addChild(text);

    // Cards with running actions: turning, swinging and fading.
    GlTexture* card = texture("card", cardImage);
    for (int i = 0; i < 3; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(card);
        // The turning card is the middle one, so it never sweeps over the panel.
        s->setScale(0.8f * fan);
        // At full size the three cards stand at cardsX - 38, cardsX and cardsX + 38, turned by
        // -10, 0 and 10 degrees.
        s->setPosition(cardsX + (i - 1) * 38.0f * fan, 200);
        s->setRotation(-10 + i * 10.0f);
        scene->addChild(s);
        if (i == 1) {
            s->runAction(RepeatForever::create(RotateBy::create(4, 360)));
        }
        if (i == 0) {
            // Equal moves up and down bring the card back to its starting height, so repeating
            // them for ever does not shift it.
            s->runAction(RepeatForever::create(Sequence::create(
                EaseAction::create(MoveBy::create(0.6f, {0, 20}), EaseCurve::SineInOut),
                EaseAction::create(MoveBy::create(0.6f, {0, -20}), EaseCurve::SineInOut))));
        }
        if (i == 2) {
            s->setColor({255, 220, 220});
            s->runAction(RepeatForever::create(
                Sequence::create(FadeTo::create(0.8f, 90), FadeTo::create(0.8f, 255))));
        }
    }

    // A round window clipping a moving additive light.
    RefPtr<DrawNode> circle = DrawNode::create();
    // The dot only gives the clipping its shape. It is drawn round the clip node's own origin, so
    // moving the clip node moves the window and its contents together.
    circle->drawDot({0, 0}, 50, {1, 1, 1, 1});
    RefPtr<ClippingNode> clip = ClippingNode::create(circle);
    clip->setPosition(clipX, 200);
    RefPtr<LayerColor> sky = LayerColor::create({20, 40, 120, 255}, {120, 120});
    // Centres the 120 x 120 sky on the clip node's origin, so it fills the circle of diameter 100
    // with 10 points to spare on each side.
    sky->setPosition(-60, -60);
    clip->addChild(sky);
    RefPtr<Sprite> light = Sprite::createWithTexture(texture("light", lightImage));
    light->setBlendMode(BlendMode::Additive);
    light->setScale(1.6f);
    // The light starts where the second move ends, so the loop has no jump. Its centre travels 20
    // points past the circle's edge on both sides, and the clipping cuts off what sticks out.
    light->setPosition(-70, 0);
    light->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(1.5f, {70, 0}), MoveTo::create(1.5f, {-70, 0}))));
    clip->addChild(light);
    scene->addChild(clip);
    scene->addChild(label("cắt theo khuôn", 12, {clipX, 138}));

    // Lines, a polygon and an outlined rectangle.
    RefPtr<DrawNode> shapes = DrawNode::create();
    const Vec2 star[] = {{0, 40},  {10, 12},   {40, 12},  {16, -6},  {25, -36},
                         {0, -18}, {-25, -36}, {-16, -6}, {-40, 12}, {-10, 12}};
    for (std::size_t i = 0; i < std::size(star); ++i) {
        // The remainder joins the last point back to the first and closes the outline: for i = 9
        // the line runs from point 9 to point 0.
        shapes->drawLine(star[i], star[(i + 1) % std::size(star)], 3, {1, 0.85f, 0.2f, 1});
    }
    const Vec2 diamond[] = {{-20, 0}, {0, 24}, {20, 0}, {0, -24}};
    shapes->drawPolygon(diamond, {0.8f, 0.1f, 0.2f, 1}, 2, {1, 1, 1, 1});
    // A bar under the star, clear of the footer line below it.
    shapes->drawSolidRect({-60, -48}, {60, -42}, {0.2f, 0.6f, 1, 0.8f});
    // The shapes above use coordinates round this point. At height 80 the star's top is at 120 and
    // the bar's lower edge at 32, above the footer at 14.
    shapes->setPosition(visible.width / 2, 80);
    scene->addChild(shapes);

    // An additive glow over the cards.
    RefPtr<Sprite> glow = Sprite::createWithTexture(texture("light", lightImage));
    glow->setBlendMode(BlendMode::Additive);
    glow->setOpacity(150);
    glow->setScale(2 * fan);
    // Added after the cards, the glow is drawn over them, and it uses the same centre and scale
    // factor so that it follows the fan in narrow windows.
    glow->setPosition(cardsX, 200);
    scene->addChild(glow);

    RefPtr<Label> footer = label("Outline, bóng đổ, tiếng Việt có dấu: ắ ằ ẳ ẵ ặ ế ề ể ễ ệ ợ ự", 12,
                                 {visible.width / 2, 14});
    footer->enableOutline({20, 20, 20, 255}, 1);
    scene->addChild(footer);
    return scene;
}

// The benchmark: sprites bouncing and turning, and labels, two of which
// change their text every frame.
class BenchScene : public Scene {
public:
    static RefPtr<BenchScene> make(int sprites, int labels) {
        RefPtr<BenchScene> scene(new BenchScene());
        // The scene must be initialised before build runs, because build spreads the sprites over
        // the scene's content size.
        scene->init();
        scene->build(sprites, labels);
        return scene;
    }

    // Moves each sprite by its velocity times the elapsed time, so its speed does not depend on
    // the frame rate, and then changes the counter labels. The changed texts make the benchmark
    // include the cost of laying out new text on every frame.
    void update(float dt) override {
        const Size size = getContentSize();
        for (Mover& m : movers_) {
            Vec2 p = m.sprite->getPosition() + m.velocity * dt;
            if (p.x < 0 || p.x > size.width) {
                m.velocity.x = -m.velocity.x;
            }
            if (p.y < 0 || p.y > size.height) {
                m.velocity.y = -m.velocity.y;
            }
            // Putting the sprite back on the edge keeps it from getting stuck outside, where a
            // shorter next step would turn its velocity round again. At x 479 with velocity 120
            // and 1/60 s, the step reaches 481; the sprite is set to 480, and the next step takes
            // it to 478.
            p = {std::clamp(p.x, 0.0f, size.width), std::clamp(p.y, 0.0f, size.height)};
            m.sprite->setPosition(p);
            m.sprite->setRotation(m.sprite->getRotation() + m.spin * dt);
        }
        ++frame_;
        for (std::size_t i = 0; i < counters_.size(); ++i) {
            // The offset keeps the two texts different within a frame: at frame 5 they show 5 and
            // 1005.
            counters_[i]->setString("Khung hình " + std::to_string(frame_ + i * 1000));
        }
    }

    void onEnter() override {
        Scene::onEnter();
        // Asks for update to be called on every frame; without it nothing in the benchmark would
        // move.
        scheduleUpdate();
    }

private:
    // Holds a plain pointer to a child of the scene, as counters_ does for labels. The scene's
    // child list keeps these nodes alive, so code that removes one must also drop its entry here.
    // Velocity is in points per second and spin in degrees per second.
    struct Mover {
        Sprite* sprite;
        Vec2 velocity;
        float spin;
    };

    void build(int sprites, int labels) {
        addChild(LayerColor::create({18, 84, 50, 255}));
        const Size size = getContentSize();
        GlTexture* card = texture("card", cardImage);
        for (int i = 0; i < sprites; ++i) {
            RefPtr<Sprite> s = Sprite::createWithTexture(card);
            s->setScale(0.5f);
            s->setPosition(random(0.0f, size.width), random(0.0f, size.height));
            addChild(s);
            // Random speeds of up to 120 points per second along each axis and a spin of up to 90
            // degrees per second either way spread the sprites over the scene.
            movers_.push_back(
                {s, {random(-120.0f, 120.0f), random(-120.0f, 120.0f)}, random(-90.0f, 90.0f)});
        }
        for (int i = 0; i < labels; ++i) {
            // Labels fill rows of four, 110 points apart across and 55 up. Label 19, the last of
            // 20, falls in column 3 of row 4, at (370, 250).
            RefPtr<Label> l = label("Nhãn số " + std::to_string(i) + ": chip, cược, thắng", 14,
                                    {40.0f + (i % 4) * 110, 30.0f + (i / 4) * 55});
            // Anchoring at the left edge keeps the start of the text in place while the counter's
            // width changes.
            l->setAnchorPoint({0, 0.5f});
            l->enableOutline({0, 0, 0, 255}, 1);
            // The higher order draws the labels over the sprites, which are added with the default
            // order.
            addChild(l, 1);
            if (i < 2) {
                counters_.push_back(l);
            }
        }
    }

    std::vector<Mover> movers_;
    std::vector<Label*> counters_;
    std::uint64_t frame_ = 0;
};

// The order matters: main uses the value as an index into its table of titles, so a new entry here
// needs a title at the same place there.
enum class Bench { None, Sprites, StillTable, IdleTable };

// Chooses the first scene at launch from the two settings given by main. A benchmark takes
// precedence over the widget screen, and with neither chosen the showcase runs.
class Sandbox : public Application {
public:
    Sandbox(Bench bench, bool widgets) : bench_(bench), widgets_(widgets) {}

    bool onLaunchFinished() override {
        Director& director = *Director::getInstance();
        director.setAnimationInterval(1.0 / 60);
        director.setContentScaleFactor(2);
        // The design height stays 320 and the width follows the window's shape: at 1280 x 720 the
        // visible width is about 569 points, which is why scenes ask for the visible size instead
        // of assuming 480.
        director.setDesignResolutionSize({480, 320}, ResolutionPolicy::FixedHeight);
        if (bench_ == Bench::Sprites) {
            director.runWithScene(BenchScene::make(300, 20));
            return true;
        }
        if (bench_ == Bench::StillTable || bench_ == Bench::IdleTable) {
            // Both table benchmarks build the same scene and differ only in whether the arrow
            // moves, so comparing their figures shows what one small animation costs.
            director.runWithScene(stillTableScene(gResources, bench_ == Bench::StillTable));
            return true;
        }
        if (widgets_) {
            director.runWithScene(widgetScreen(gResources + "sandbox", fontFolder()));
            return true;
        }
        // A short title, then a fade through black into the showcase.
        RefPtr<Scene> intro = Scene::create();
        RefPtr<Label> name =
            label("platform-sandbox", 28, {director.getVisibleSize().width / 2, 160});
        name->enableShadow({0, 0, 0, 255}, {2, -2}, 3);
        intro->addChild(LayerColor::create({40, 40, 60, 255}));
        intro->addChild(name);
        director.runWithScene(intro);
        // The showcase is built only when the timer fires. The 0.25 s wait and the 0.5 s fade take
        // 45 frames at 60 per second, within the 60 frames allowed before a screenshot.
        intro->scheduleOnce(
            [](float) { Director::getInstance()->replaceScene(showcaseScene(), 0.5f); }, 0.25f,
            "fade");
        return true;
    }

private:
    Bench bench_;
    bool widgets_;
};

}  // namespace

// Options are collected first and adjusted for the chosen mode, because the host is created from
// them. The host then runs the sandbox until it ends, and its result becomes the exit code, with
// the benchmark line printed just before.
int main(int argc, char** argv) {
    HostOptions options;
    options.title = "platform-sandbox";
    options.application = "platform-sandbox";
    CLI::App app("One scene that exercises the desktop backend, or a frame-time benchmark.",
                 "platform-sandbox");
    cli::setUp(app, ROKKA_VERSION);
    addHostOptions(app, options);
    bool sprites = false;
    bool stillTable = false;
    bool idleTable = false;
    bool widgets = false;
    CLI::Option* benchOption = app.add_flag(
        "--bench", sprites,
        "600 unpaced frames of 300 moving sprites and 20 labels at 1280 x 720; prints the median "
        "and 99th-percentile frame time, the share of frames skipped as unchanged, draw calls "
        "and texture switches per frame and the process's CPU time");
    CLI::Option* tableOption = app.add_flag("--bench-table", stillTable,
                                            "600 frames at 60 per second of a still card table "
                                            "with one looping arrow at 1280 x 720; prints the "
                                            "same figures");
    CLI::Option* idleOption =
        app.add_flag("--bench-idle", idleTable, "the same table with nothing moving at all");
    // Together the two statements cover all three pairs of benchmark flags, so at most one can be
    // set and the order of the tests that choose the mode makes no difference.
    benchOption->excludes(tableOption)->excludes(idleOption);
    tableOption->excludes(idleOption);
    app.add_flag("--widgets", widgets,
                 "a screen read from a layout file (button, slider, scroll view), driven by "
                 "scripted touches first");
    app.footer(
        "Without --frames a screenshot waits until the screen has settled: frame 60 for the "
        "showcase (after its 0.25 s title and 0.5 s fade), frame 30 for --widgets (after the "
        "scripted touches).");
    // A value here means the program should end at once with that status; otherwise parsing has
    // filled the variables and the run goes on.
    if (const std::optional<int> status = cli::parse(app, argc, argv)) {
        return *status;
    }
    applyVerbosity(options);
    const Bench bench = sprites      ? Bench::Sprites
                        : stillTable ? Bench::StillTable
                        : idleTable  ? Bench::IdleTable
                                     : Bench::None;
    gResources = findResourceFolder("rokka", "ROKKA_RESOURCES_DIR");
    // Fonts and pictures are loaded from this folder, so the program ends before a window is
    // opened when it is not found.
    if (gResources.empty()) {
        return 1;
    }
    // A frame count given on the command line wins over the settled frame.
    if (!options.screenshotFile.empty() && app.count("--frames") == 0) {
        options.frames = widgets ? kWidgetsSettledFrame : kShowcaseSettledFrame;
    }
    options.iconFile = gResources + "Resources-main/iphonehd/app-icon.png";
    // These settings are made after parsing, so a benchmark replaces the window size and frame
    // count given on the command line and its figures stay comparable between runs.
    if (bench != Bench::None) {
        options.windowWidth = 1280;
        options.windowHeight = 720;
        options.frames = 600;
        // The sprites measure how fast a frame can be; the table how little
        // a waiting game costs at its real pace.
        options.paced = bench != Bench::Sprites;
    }
    DesktopHost host(options);
    // The first frames rasterise the labels and warm the caches.
    BenchReport report(10);
    if (bench != Bench::None) {
        // The observer refers to the report and the host by reference; both are locals of main
        // that last until after the run. Statistics are read inside the callback because the
        // renderer keeps those of the last frame only.
        host.setFrameObserver([&](std::uint64_t, double seconds) {
            report.frame(seconds, host.getRenderer()->getLastFrameStats());
        });
    }
    Sandbox sandbox(bench, widgets);
    const int code = host.run(sandbox);
    // Indexed by Bench. The first title belongs to a run without a benchmark: no observer is set
    // then, so the report has no frames, its summary is empty and nothing is printed.
    const char* titles[] = {"", "sandbox frame time, 300 moving sprites + 20 labels, 1280x720",
                            "still table with one looping arrow, 1280x720, 60 per second",
                            "still table, nothing moving, 1280x720, 60 per second"};
    const std::string summary = report.summary(titles[static_cast<int>(bench)]);
    if (!summary.empty()) {
        std::printf("%s\n", summary.c_str());
    }
    return code;
}
