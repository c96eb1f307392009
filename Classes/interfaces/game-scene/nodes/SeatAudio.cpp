/*
 * Plays table sounds through the located audio service and stays silent when there is none.
 */
#include "interfaces/game-scene/nodes/SeatAudio.h"

#include "services/ServiceLocator.h"

namespace rokka {

void playSeatEffect(SoundEffect effect) {
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        audio->playSoundEffect(effect);
    }
}

void playCardPlayedEffects(unsigned cardValue) {
    playSeatEffect(SoundEffect::DownCardsSoft);
    // Values 48 to 51 add one of five further effects, picked at random; 47 gets the soft card
    // sound alone.
    if (cardValue < 48 || cardValue > 51) {
        return;
    }
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        audio->playRandomSoundEffectInList({SoundEffect::NgonDoDi, SoundEffect::MayHaBuoi,
                                            SoundEffect::ChiuThuaDi, SoundEffect::HoBaoHaMay,
                                            SoundEffect::ChetMayNeCon});
    }
}

}  // namespace rokka
