#include "app/AppDelegate.h"

#include <filesystem>

#include "ZUDataHandler.h"
#include "app/DataNotices.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "common/LanguageSwitcher.h"
#include "components/DataItems.h"
#include "mcts/WorkerThreads.h"
#include "platform/base/Log.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"
#include "platform/sdl/DesktopHost.h"
#include "platform/system/ThreadPriority.h"
#include "services/ServiceLocator.h"

namespace rokka {

namespace {

constexpr const char* kScriptTask = "input_script";

bool writeScreenshot(const std::string& file) {
    auto* host = platform::DesktopHost::getInstance();
    if (host == nullptr || host->getRenderer() == nullptr) {
        return false;
    }
    // Drawn whole now, so the picture holds what this frame's steps changed.
    host->getRenderer()->invalidate();
    platform::Director::getInstance()->drawScene();
    // "{language}" in the name becomes the language shown, so one script
    // serves both; "{size}" the window's size in pixels.
    std::string name = file;
    if (const auto at = name.find("{language}"); at != std::string::npos) {
        LanguageSwitcher* texts = LanguageSwitcher::getInstance();
        name.replace(at, 10, LanguageSwitcher::codeOf(texts->getCurrentLanguage()));
    }
    const platform::Image shot = host->getRenderer()->readPixels();
    // "{size}" becomes the window's "960x640", for pictures of several sizes.
    if (const auto at = name.find("{size}"); at != std::string::npos) {
        name.replace(at, 6,
                     std::to_string(shot.getWidth()) + "x" + std::to_string(shot.getHeight()));
    }
    const std::string path = std::filesystem::absolute(name).string();
    if (!shot.savePng(path)) {
        return false;
    }
    platform::log::info("script: screenshot written to %s", path.c_str());
    return true;
}

}  // namespace

AppDelegate::AppDelegate(StartupSettings settings, ProgramOptions options,
                         std::vector<ScriptStep> script)
    : settings_(std::move(settings)), options_(std::move(options)), script_(std::move(script)) {}

AppDelegate::~AppDelegate() {
    Session::get().end = nullptr;
    // The ad services let go of their plug-in while the registry and the
    // Director still stand: the process-wide slots would outlive both.
    ServiceLocator::deregisterAds();
}

void AppDelegate::endRun(int exitCode) {
    if (exitCode != 0 && exitCode_ == 0) {
        exitCode_ = exitCode;
    }
    platform::Director::getInstance()->end();
}

bool AppDelegate::onLaunchFinished() {
    // The computer players' searches take the cores the frames leave: on a
    // machine of few cores a search beside the frame loop and the GL
    // driver's threads would otherwise hold frames up by tens of milliseconds.
    mcts_rokka::WorkerThreads::setThreadStartHook([] { platform::lowerCurrentThreadPriority(); });
    if (auto* host = platform::DesktopHost::getInstance()) {
        settings_.dipScale = host->getDisplayDpi() / 160.0f;
    }
    if (!runStartup(settings_)) {
        return false;
    }
    if (auto* host = platform::DesktopHost::getInstance()) {
        // Fullscreen is kept between launches: F11 stores the choice.
        if (!host->isFullscreen() && zu::get<data::Fullscreen>()) {
            host->setFullscreen(true);
        }
        host->setFullscreenObserver([](bool on) { zu::set<data::Fullscreen>(on); });
    }
    if (options_.difficulty != 0) {
        zu::set<data::Difficulty>(options_.difficulty);
    }
    if (!options_.language.empty()) {
        LanguageSwitcher::getInstance()->changeLanguage(
            options_.language == "en" ? Language::English : Language::Vietnamese);
    }
    Session& session = Session::get();
    session.autoplay = options_.autoplay;
    session.dealLimit = options_.deals;
    session.debug = options_.debug;
    session.dealingAid = !options_.noDealingAid;
    session.dealSeed = options_.seed;
    session.speed = options_.fast ? 0.1f : 1.0f;
    session.end = [this](int code) { endRun(code); };
    DataNotices::get().watch(session.autoplay);

    auto* director = platform::Director::getInstance();
    if (!script_.empty()) {
        player_ = std::make_unique<InputScriptPlayer>(std::move(script_), writeScreenshot,
                                                      [this](int code) { endRun(code); });
        player_->setTouchObserver(touchObserver_);
        director->getScheduler().schedule([this](float dt) { player_->update(dt); }, this, 0, false,
                                          kScriptTask);
    }
    const bool opened = Screens::open(options_.screen.empty() ? "launch" : options_.screen);
    if (launched_) {
        launched_();
    }
    return opened;
}

void AppDelegate::onEnteredBackground() {
    platform::Director::getInstance()->stopAnimation();
    if (auto* audio = ServiceLocator::getAudio()) {
        audio->pause();
    }
}

void AppDelegate::onEnteringForeground() {
    platform::Director::getInstance()->startAnimation();
    if (auto* audio = ServiceLocator::getAudio()) {
        audio->resume();
    }
}

}  // namespace rokka
