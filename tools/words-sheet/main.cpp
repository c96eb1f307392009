// rokka-words-sheet: every picture with words in one language as the game
// shows it. Buttons are the blank pictures with a title label in the style of
// the drawn words; badges come through the language-aware frame look-up.
//   rokka-words-sheet --language en --screenshot docs/images/words-en.png --frames 3

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/ButtonTitle.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualSpriteFrames.h"
#include "platform/cli/CommandLine.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FontAliases.h"
#include "platform/nodes/LayerColor.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/DesktopHost.h"
#include "platform/sdl/HostCommandLine.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/text/Label.h"

using namespace platform;

namespace {

// Lays out a fixed list of pictures in left-to-right rows, each with its file name beneath it, and
// prints a one-line summary. The command line picks the language. The host then runs the
// application object, whose launch step sets up resolution, search paths, fonts, texts and sprite
// frames before it builds the only scene. That order matters, because building looks up frames by
// name and texts by key, and both must be loaded by then. Cells have no fixed size: a running x
// and row top move on by the measured size of what was just placed.
constexpr const char* kVersion = "0.1.0";
// Twice the game's design size, so the 2x pictures show pixel for pixel.
constexpr float kWidth = 960, kHeight = 420;

// One cell of the sheet. A null titleKey marks a picture shown just as its frame is, with no label
// on top. The key is a bare pointer that is not owned, so it must point to text that outlives the
// item, as the string literals below do.
struct Item {
    std::string frame;
    const char* titleKey = nullptr;  // a blank button: the key of its title
    float scale = 1;
};

// The order here is the order on the sheet, since the layout walks the list once from start to
// end.
std::vector<Item> items() {
    std::vector<Item> list;
    const std::pair<const char*, const char*> buttons[] = {
        {"btn-play", "game_play"},
        {"btn-thiep", "game_thiep"},
        {"btn-trung", "game_trung"},
        {"btn-xo", "game_xo"},
        {"btn-cup", "game_cup"},
        {"btn-continue", "button_continue"},
        {"btn-leave", "game_leave"},
        {"btn-gameover", "game_game_over"},
        {"btn-yes", "info_dialog_yes"},
        {"btn-no", "info_dialog_no"},
        {"btn-ok", "info_dialog_ok"},
        {"btn-receive", "daily_reward_receive"},
        {"btn-watch", "money_dialog_watch"},
        {"btn-start", "betting_dialog_play"},
    };
    for (const auto& [frame, key] : buttons) {
        // "btn-play" becomes the frame "btn-play-blank.png" with the title key "game_play".
        list.push_back({std::string(frame) + "-blank.png", key});
    }
    for (const char* frame :
         {"title-ribbon.png", "Thang.png", "Thua.png", "Toitrang.png", "ico-guctung.png",
          "ico-denlang.png", "ico-chayat.png", "ico-camxao.png", "boom_smash.png"}) {
        list.push_back({frame});
    }
    // Four suits by three actions give twelve frames, from "ico-trungbich.png" to "ico-cupco.png".
    for (const char* suit : {"bich", "chuon", "ro", "co"}) {
        for (const char* action : {"trung", "xo", "cup"}) {
            list.push_back({std::string("ico-") + action + suit + ".png"});
        }
    }
    // Round badges at the size the table shows them between its steps.
    for (int round = 1; round <= 6; ++round) {
        list.push_back({"ico-vong" + std::to_string(round) + ".png", nullptr, 0.6f});
    }
    list.push_back({"ico-ketthuc.png", nullptr, 0.6f});
    return list;
}

class WordsSheet : public Application {
public:
    explicit WordsSheet(rokka::Language language) : language_(language) {}

    // Returning false on a missing language sheet leaves before any scene is run.
    bool onLaunchFinished() override {
        Director& director = *Director::getInstance();
        director.setContentScaleFactor(2);
        director.setDesignResolutionSize({kWidth, kHeight}, ResolutionPolicy::FixedHeight);
        FileSystem& files = *FileSystem::getInstance();
        files.setResourceRoot(ROKKA_RESOURCES_DIR);
        files.setSearchPaths({"Resources-gen", "Resources-gen/fonts", "Resources-main"});
        files.setSearchResolutionsOrder({"iphonehd"});
        loadFontAliases("font-aliases.plist");
        rokka::LanguageSwitcher::getInstance()->initialize();
        // Packs must be numbered from 0 without a gap. With pack-0, pack-1 and pack-3 present, the
        // loop stops at 2 and pack-3 is not loaded.
        for (int n = 0; files.isFileExist("pack-" + std::to_string(n) + ".plist"); ++n) {
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pack-" + std::to_string(n) +
                                                                     ".plist");
        }
        // The load runs for both languages because it is the left operand, but a count of 0 is an
        // error only for English. Vietnamese may go on with the packs loaded above.
        if (rokka::MultilingualSpriteFrames::getInstance()->loadLanguageSheets(language_) == 0 &&
            language_ != rokka::Language::Vietnamese) {
            std::fprintf(stderr, "words-sheet: no language sheet\n");
            return false;
        }
        director.runWithScene(build());
        return true;
    }

private:
    // Needs the frames and texts already loaded. x is the left edge of the next picture and rowTop
    // the top edge of the current row; y grows upwards, so rows go down by subtraction.
    RefPtr<Scene> build() {
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(LayerColor::create({22, 58, 36, 255}));
        float x = 16, rowTop = kHeight - 16, rowHeight = 0;
        int titles = 0;
        float smallest = 1;
        for (const Item& item : items()) {
            RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(item.frame);
            const Size size = picture->getContentSize();
            const float w = size.width * item.scale, h = size.height * item.scale;
            // The right margin is at 944. At x = 900 a picture 60 wide would end at 960, so it
            // starts a new row at x = 16.
            if (x + w > kWidth - 16) {
                x = 16;
                // The step down is the tallest picture in the finished row plus 26, which leaves
                // space for the names, placed 8 below each picture.
                rowTop -= rowHeight + 26;
                rowHeight = 0;
            }
            const Vec2 centre{x + w / 2, rowTop - h / 2};
            picture->setScale(item.scale);
            picture->setPosition(centre.x, centre.y);
            scene->addChild(picture);
            if (item.titleKey != nullptr) {
                // The style comes from the unscaled size, which fits because each titled button
                // has scale 1. A titled item with another scale would need its style and offset
                // scaled too.
                const rokka::ButtonTitleStyle style = rokka::buttonTitleStyle(size);
                RefPtr<Label> title = Label::create();
                rokka::applyButtonTitleStyle(*title, style);
                title->setString(
                    rokka::LanguageSwitcher::getInstance()->getText(language_, item.titleKey));
                title->setPosition(centre.x + style.centreOffset.x,
                                   centre.y + style.centreOffset.y);
                scene->addChild(title);
                ++titles;
                // Keeps the lowest ratio of drawn to requested font size. A title drawn at 18
                // where the style asks for 24 gives 0.75, reported as 75%. Starting from 1 means
                // 100% is printed when no title shrinks.
                smallest = std::min(smallest, title->getRenderedFontSize() / style.fontSize);
            }
            RefPtr<Label> name = Label::create(item.frame, "DejaVuSans.ttf", 7);
            name->setTextColor({200, 214, 204, 255});
            name->setPosition(centre.x, rowTop - h - 8);
            scene->addChild(name);
            // The wider of picture and name sets the step, so a narrow picture with a long name
            // still gets room for its name.
            x += std::max(w, name->getContentSize().width) + 14;
            rowHeight = std::max(rowHeight, h);
        }
        // The list is built again just for its count: 42 pictures, 14 of them titled. Adding 0.5
        // before the cast rounds to the nearest percent instead of cutting off.
        std::printf("words-sheet: %s, %zu pictures, %d titles, smallest title at %d%%\n",
                    rokka::LanguageSwitcher::codeOf(language_), items().size(), titles,
                    static_cast<int>(smallest * 100 + 0.5f));
        return scene;
    }

    rokka::Language language_;
};

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    options.title = "rokka-words-sheet";
    options.application = "rokka-words-sheet";
    // Twice the design size, 1920 by 840, to match the content scale factor of 2 set at launch.
    options.windowWidth = static_cast<int>(kWidth * 2);
    options.windowHeight = static_cast<int>(kHeight * 2);
    CLI::App app("Every picture with words beside its title, for checking them by eye.",
                 "rokka-words-sheet");
    cli::setUp(app, kVersion);
    addHostOptions(app, options);
    std::string code = "vi";
    app.add_option("--language", code, "the language shown (vi)")
        ->type_name("LANG")
        ->check(cli::oneOf({"vi", "en"}));
    // A status here means the run ends now with that exit code, before a host is created.
    if (const std::optional<int> status = cli::parse(app, argc, argv)) {
        return *status;
    }
    applyVerbosity(options);
    // Built after parsing so that it receives the options as the command line left them.
    DesktopHost host(options);
    // The check on the option lets only "vi" and "en" through, so anything other than "en" is "vi"
    // here.
    WordsSheet sheet(code == "en" ? rokka::Language::English : rokka::Language::Vietnamese);
    return host.run(sheet);
}
