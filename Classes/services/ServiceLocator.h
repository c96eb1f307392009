#pragma once

#include <array>
#include <memory>

#include "audio/AudioInterface.h"
#include "services/AdsInterface.h"
#include "services/ConfigInterface.h"
#include "services/MessageInterface.h"
#include "services/MultiAnalytics.h"

namespace rokka {

// Process-wide slots owning the game's outside services. Registering into a
// slot destroys its previous occupant. Main thread only.
class ServiceLocator {
public:
    ServiceLocator() = delete;

    // The default ads slot; an empty one is filled with NullAds first.
    static AdsInterface* getAds();
    // May be null until start-up registers them.
    static AdsInterface* getAdsAdmob();
    static AdsInterface* getAdsUnity();
    // The AdMob slot, then the second network's; entries may be null.
    static std::array<AdsInterface*, 2> getAllAds();
    static void registerAds(std::unique_ptr<AdsInterface> ads);
    static void registerAdsAdmob(std::unique_ptr<AdsInterface> ads);
    static void registerAdsUnity(std::unique_ptr<AdsInterface> ads);
    // Empties all three ads slots.
    static void deregisterAds();

    // The fan-out, created with no backends on first use.
    static MultiAnalytics* getAnalytics();
    static void registerAnalytics(std::unique_ptr<MultiAnalytics> analytics);
    static void deregisterAnalytics();

    // Null while no audio service is registered.
    static AudioInterface* getAudio();
    static void registerAudio(std::unique_ptr<AudioInterface> audio);
    static void deregisterAudio();

    // An empty slot is filled with the null configuration first.
    static ConfigInterface* getConfig();
    static void registerConfig(std::unique_ptr<ConfigInterface> config);
    static void deregisterConfig();

    // Null: the game has no message service.
    static MessageInterface* getMessage();
    static void registerMessage(std::unique_ptr<MessageInterface> message);
    static void deregisterMessage();
};

}  // namespace rokka
