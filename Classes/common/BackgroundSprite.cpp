/*
 * Shows the stored background choice as a sprite scaled to the window. Entering the stage and
 * every save of the choice both lead to showChosenBackground, which picks the file, loads it and
 * then fits it. The save handler belongs to the sprite, so it goes when the sprite goes.
 */
#include "common/BackgroundSprite.h"

#include <algorithm>
#include <exception>

#include "ZUDataHandler.h"
#include "components/DataItems.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/scene/Director.h"

namespace rokka {

platform::RefPtr<BackgroundSprite> BackgroundSprite::create(int mode) {
    return create(mode == 1 ? Mode::Cover : Mode::Stretch);
}

platform::RefPtr<BackgroundSprite> BackgroundSprite::create(Mode mode) {
    return platform::createInitialized<BackgroundSprite>(mode);
}

bool BackgroundSprite::init(Mode mode) {
    if (!Sprite::init()) {
        return false;
    }
    mode_ = mode;
    // Last in the chain, so it hears a save after the store has it.
    watcher_ = std::make_unique<zu::DataHandler>(zu::DataHandler::LowestPriority);
    watcher_->setCallback(
        zu::DataHandler::SaveCallback([this](unsigned id, const std::string&, const std::string&) {
            if (id == data::BackgroundStyle::id) {
                showChosenBackground();
            }
        }));
    return true;
}

// Defined here because the header only declares zu::DataHandler, and unique_ptr needs the full
// type to delete it.
BackgroundSprite::~BackgroundSprite() = default;

std::string BackgroundSprite::pictureFile() {
    unsigned style = 0;
    try {
        style = zu::get<data::BackgroundStyle>();
    } catch (const std::exception&) {
        platform::log::warning("BackgroundSprite: the background choice does not read; using 0");
    }
    return "background-" + std::to_string(style) + ".jpg";
}

void BackgroundSprite::showChosenBackground() {
    std::string file = pictureFile();
    if (!platform::FileSystem::getInstance()->isFileExist(file)) {
        platform::log::error("BackgroundSprite: no %s; showing the first background", file.c_str());
        file = "background-0.jpg";
    }
    setTexture(file);
    // The fit must follow setTexture, because it works from the size of the new picture.
    fitToWindow();
}

void BackgroundSprite::fitToWindow() {
    const platform::Size size = getContentSize();
    // Without a size the divisions below would be by zero, so the scale is left alone.
    if (size.width <= 0 || size.height <= 0 || !platform::Director::hasInstance()) {
        return;
    }
    const platform::Size window = platform::Director::getInstance()->getVisibleSize();
    const float sx = window.width / size.width;
    const float sy = window.height / size.height;
    // For an 800 x 600 picture in a 1200 x 600 window sx is 1.5 and sy is 1. Cover uses 1.5 for
    // both and draws 1200 x 900, 300 too high; Stretch draws exactly 1200 x 600.
    if (mode_ == Mode::Cover) {
        setScale(std::max(sx, sy));
    } else {
        setScale(sx, sy);
    }
}

void BackgroundSprite::onEnter() {
    Sprite::onEnter();
    showChosenBackground();
}

void BackgroundSprite::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    fitToWindow();
}

}  // namespace rokka
