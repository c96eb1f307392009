/*
 * Builds a screen from a layout file and plays a short run of touches on it. Pictures for the
 * widgets are made in code and registered under frame names before the layout is read. While
 * reading, the owner object receives the named widgets and supplies the click handler for the play
 * button. The scene then holds both the widget tree and the owner, which the scheduled touch
 * script and the click handler reach through plain pointers.
 */
#include "WidgetScreen.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/files/FileSystem.h"
#include "platform/gl/GlTexture.h"
#include "platform/image/Image.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/layout/LayoutReader.h"
#include "platform/scene/Director.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetLoaders.h"

using namespace platform;

namespace {

// A rounded box of one colour, premultiplied, drawn at 2x.
Image roundedBox(int w, int h, int radius, Image::Pixel colour) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // dx and dy measure how far a pixel lies beyond the nearest corner's centre, and are 0
            // between the corners. For a 240 x 80 box with radius 24, pixel (0, 0) gives 24 and
            // 24, outside the circle; (0, 40) gives 24 and 0, just inside.
            const int dx = std::max({radius - x, x - (w - 1 - radius), 0});
            const int dy = std::max({radius - y, y - (h - 1 - radius), 0});
            const bool inside = dx * dx + dy * dy <= radius * radius;
            image.set(x, y, inside ? colour : Image::Pixel{0, 0, 0, 0});
        }
    }
    return image;
}

void addFrame(const std::string& name, const Image& image) {
    // The texture key carries a prefix, while the frame keeps the bare name that the widgets ask
    // for. Without a texture no frame is registered.
    GlTexture* texture = TextureCache::getInstance()->addImage(image, "sandbox:" + name);
    if (texture != nullptr) {
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(texture), name);
    }
}

// Connects the layout to this screen's code. Both callbacks answer only for this object as target;
// other targets, unknown names and widgets of the wrong type are refused with false or an empty
// handler.
class WidgetScreenOwner : public Ref, public MemberAssigner, public SelectorResolver {
public:
    bool onAssignMember(Ref* target, const std::string& name, Node* node) override {
        if (target != this) {
            return false;
        }
        if (name == "status") {
            // The cast yields null for a node of another type, so the member stays null and the
            // result is false.
            return (status = dynamic_cast<Text*>(node)) != nullptr;
        }
        if (name == "playButton") {
            return (playButton = dynamic_cast<Button*>(node)) != nullptr;
        }
        if (name == "volumeSlider") {
            return (volumeSlider = dynamic_cast<Slider*>(node)) != nullptr;
        }
        if (name == "list") {
            return (list = dynamic_cast<ScrollView*>(node)) != nullptr;
        }
        return false;
    }
    ClickHandler onResolveMenuItemSelector(Ref* target, const std::string& selector) override {
        if (target != this || selector != "onPlayPressed") {
            return {};
        }
        // The handler keeps a plain pointer to the owner, so the owner must outlive the button.
        // The status text is optional here.
        return [this](Ref*) {
            ++plays;
            std::printf("widgets: play pressed %d\n", plays);
            if (status) {
                status->setString("Đã chạm " + std::to_string(plays) + " lần");
            }
        };
    }
    // These pointers do not own the widgets; they are valid while the widgets stay in the scene's
    // tree.
    Text* status = nullptr;
    Button* playButton = nullptr;
    Slider* volumeSlider = nullptr;
    ScrollView* list = nullptr;
    int plays = 0;
};

// Feeds touches to the dispatcher one step per frame, then reports what the
// widgets hold.
void script(Scene& scene, WidgetScreenOwner* owner) {
    struct Step {
        TouchPhase phase;
        Vec2 at;
    };
    static const std::vector<Step> steps = {
        {TouchPhase::Began, {110, 220}}, {TouchPhase::Ended, {110, 220}},
        {TouchPhase::Began, {60, 150}},  {TouchPhase::Moved, {100, 150}},
        {TouchPhase::Moved, {140, 150}}, {TouchPhase::Ended, {140, 150}},
        {TouchPhase::Began, {340, 60}},  {TouchPhase::Moved, {340, 120}},
        {TouchPhase::Moved, {340, 200}}, {TouchPhase::Ended, {340, 200}},
    };
    // The callback's captures are constant, so the step counter and the touch sit behind shared
    // pointers, which lets them change and keep their values from frame to frame.
    auto index = std::make_shared<std::size_t>(0);
    auto touch = std::make_shared<Touch>();
    scene.schedule(
        [index, touch, owner](float) {
            // With ten steps, calls 1 to 10 send touches, call 11 prints the report and moves the
            // counter to 11, and later calls stop here, leaving the screen to real input.
            if (*index > steps.size()) {
                return;
            }
            if (*index == steps.size()) {
                ++*index;
                std::printf("widgets: plays %d, volume %d, list at %.0f\n", owner->plays,
                            owner->volumeSlider ? owner->volumeSlider->getPercent() : -1,
                            owner->list ? owner->list->getInnerContainerPosition().y : 0.0f);
                return;
            }
            const Step& s = steps[(*index)++];
            // A new touch starts with no movement. Later steps take over the last location: the
            // slider drag from x 60 to 100 reports a move of 40.
            touch->previousLocation = s.phase == TouchPhase::Began ? s.at : touch->location;
            touch->location = s.at;
            Director::getInstance()->getEventDispatcher().dispatchTouch(s.phase, *touch);
        },
        0, "script");
}

}  // namespace

RefPtr<Scene> widgetScreen(const std::string& layoutFolder, const std::string& fontFolder) {
    // These names must match the ones used in the layout and in the rows below.
    addFrame("button.png", roundedBox(240, 80, 24, {40, 130, 220, 255}));
    addFrame("button-pressed.png", roundedBox(240, 80, 24, {30, 100, 180, 255}));
    addFrame("bar.png", roundedBox(240, 24, 12, {60, 60, 60, 255}));
    addFrame("progress.png", roundedBox(240, 24, 12, {230, 180, 40, 255}));
    addFrame("ball.png", roundedBox(44, 44, 22, {250, 250, 250, 255}));

    auto library = LoaderLibrary::create();
    registerWidgetLoaders(*library);
    LayoutReader reader(library);
    reader.markSpriteSheetLoaded("sandbox");  // its frames were made above
    FileSystem::getInstance()->addSearchPath(layoutFolder);
    FileSystem::getInstance()->addSearchPath(fontFolder);
    auto owner = makeRef<WidgetScreenOwner>();
    RefPtr<Node> root = reader.readFile("WidgetScreen", owner);
    RefPtr<Scene> scene = Scene::create();
    if (!root) {
        // If the layout can't be read, the caller still gets a scene, but an empty one without the
        // touch script.
        return scene;
    }
    scene->addChild(root);
    scene->setUserObject(owner);  // the owner lives as long as the screen

    if (owner->list) {
        for (int i = 0; i < 8; ++i) {
            auto row =
                Button::create("button.png", "button-pressed.png", "", TextureResType::Plist);
            row->setScale9Enabled(true);
            row->setContentSize({160, 48});
            row->setTitleFontName("DejaVuSans.ttf");
            row->setTitleFontSize(14);
            row->setTitleText("Bàn " + std::to_string(i + 1));
            // Row centres step down by 58 from 450 to 44 for the eight rows; at 48 points high,
            // the rows have 10 points between them.
            row->setPosition(90, 480 - 30 - 58.0f * static_cast<float>(i));
            row->addClickEventListener([i](Ref*) { std::printf("widgets: row %d\n", i + 1); });
            owner->list->addChild(row);
        }
    }
    script(*scene, owner);
    return scene;
}
