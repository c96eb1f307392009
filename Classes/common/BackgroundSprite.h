#pragma once

#include <memory>
#include <string>

#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"

namespace zu {
class DataHandler;
}

namespace rokka {

// The table background the player chose (data item 0): "background-N.jpg",
// shown on entering the stage and again whenever the choice is saved, scaled
// to the window.
class BackgroundSprite : public platform::Sprite, public platform::NodeLoadedListener {
public:
    enum class Mode {
        Stretch = 0,  // each axis fills the window
        Cover = 1,    // one scale for both axes; the window is covered, the rest cut off
    };

    // Any mode number but 1 stretches, as the layouts' loaders pass it.
    static platform::RefPtr<BackgroundSprite> create(int mode);
    static platform::RefPtr<BackgroundSprite> create(Mode mode = Mode::Cover);
    ~BackgroundSprite() override;

    // "background-" + data item 0 + ".jpg"; background 0 when the item does not read.
    static std::string pictureFile();

    Mode getMode() const { return mode_; }
    // Loads the chosen picture and scales to the window.
    void showChosenBackground();
    void fitToWindow();

    void onEnter() override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    using platform::Sprite::init;
    bool init(Mode mode);
    BackgroundSprite() = default;

private:
    Mode mode_ = Mode::Cover;
    std::unique_ptr<zu::DataHandler> watcher_;
};

}  // namespace rokka
