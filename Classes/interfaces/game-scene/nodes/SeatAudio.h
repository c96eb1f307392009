#pragma once

#include <vector>

#include "audio/SoundEffect.h"

namespace rokka {

// The seats' sounds through the audio service; nothing without one.
void playSeatEffect(SoundEffect effect);
// The card sound of a played card, and for an ace one taunt at random.
void playCardPlayedEffects(unsigned cardValue);

}  // namespace rokka
