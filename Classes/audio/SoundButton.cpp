/*
 * A click reads the stored effects setting once and gives music and effects its opposite, through
 * the audio service if there is one and straight into the data items if not. The picture is chosen
 * on entering the stage and after each click, so a change made elsewhere shows when the button
 * next enters.
 */
#include "audio/SoundButton.h"

#include "ZUDataHandler.h"
#include "ZUGenericLoader.h"
#include "ZUNodeLoaders.h"
#include "components/DataItems.h"
#include "services/ServiceLocator.h"

namespace rokka {

platform::RefPtr<SoundButton> SoundButton::create() {
    return platform::createInitialized<SoundButton>();
}

bool SoundButton::init() {
    if (!platform::Button::init()) {
        return false;
    }
    addClickEventListener([this](platform::Ref*) { toggle(); });
    return true;
}

void SoundButton::onEnter() {
    platform::Button::onEnter();
    showSwitch(zu::get<data::SoundEffectEnabled>());
}

void SoundButton::toggle() {
    auto* audio = ServiceLocator::getAudio();
    // Played while effects may still be off: then it is silent.
    if (audio != nullptr) {
        audio->playSoundEffect(SoundEffect::ButtonClick);
    }
    // Read before either switch changes, because both switches, the picture and the tracked event
    // are derived from it. Effects on with music off therefore ends with both off.
    const bool wasOn = zu::get<data::SoundEffectEnabled>();
    if (audio != nullptr) {
        audio->setBackgroundMusicEnabled(!wasOn);
        audio->setSoundEffectEnabled(!wasOn);
    } else {
        // Without an audio service the choice is still kept for the next launch.
        zu::set<data::BackgroundMusicEnabled>(!wasOn);
        zu::set<data::SoundEffectEnabled>(!wasOn);
    }
    showSwitch(!wasOn);
    ServiceLocator::getAnalytics()->trackEvent("Sound button", wasOn ? "Disabled" : "Enabled", "",
                                               -1);
}

void SoundButton::showSwitch(bool on) {
    loadTextureNormal(on ? kOnFrame : kOffFrame, platform::TextureResType::Plist);
}

void registerSoundButtonLoader(platform::LoaderLibrary& library) {
    library.registerLoader("SoundButton",
                           zu::GenericLoader<SoundButton, zu::UiButtonLoader>::loader());
}

}  // namespace rokka
