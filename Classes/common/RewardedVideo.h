#pragma once

#include <functional>

namespace rokka {

class WaitingDialog;

enum class RewardedVideoResult {
    Watched,     // to the end: the reward is due
    NotWatched,  // closed early: no reward
    // No network had a video, or the video never answered and the waiting
    // dialog gave up: the caller tells the player none is available.
    Unavailable,
};

// The free-chip dialogs' rewarded-video path: the first ad network with a
// video shows it while `waiting` covers the screen. `done` hears exactly
// once; an answer that arrives after the waiting dialog gave up is dropped,
// so a video that never answers can neither lock the screen nor pay twice.
// Main thread only.
void playRewardedVideo(WaitingDialog* waiting, std::function<void(RewardedVideoResult)> done);

}  // namespace rokka
