#pragma once

#include "platform/layout/LoaderLibrary.h"
#include "platform/ui/Button.h"

namespace rokka {

// The sound toggle many screens carry: one press turns effects and music on
// or off together; its picture shows whether effects are on (data item 5).
// It handles its own click: a layout gives it no "block". Layouts name it
// "SoundButton".
class SoundButton : public platform::Button {
public:
    static constexpr const char* kOnFrame = "btn-sound-on.png";
    static constexpr const char* kOffFrame = "btn-sound-off.png";

    // Null when initialisation fails.
    static platform::RefPtr<SoundButton> create();
    bool init() override;
    void onEnter() override;

    // What a click does: the click sound, then both switches flip.
    void toggle();

private:
    void showSwitch(bool on);
};

// Registers "SoundButton" with the button loader's properties.
void registerSoundButtonLoader(platform::LoaderLibrary& library);

}  // namespace rokka
