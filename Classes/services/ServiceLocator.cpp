/*
 * Holds the game's services in one set of owning slots and hands out raw pointers to them. The
 * getters for default ads, analytics, audio, configuration and messages try to fill an empty slot
 * before answering, while the two network ads getters return what is there. Registering or
 * deregistering destroys the former occupant, so a pointer obtained earlier must not be used
 * afterwards. Nothing here locks.
 */
#include "services/ServiceLocator.h"

#include "audio/AudioFactory.h"
#include "services/ConfigFactory.h"
#include "services/MessageFactory.h"
#include "services/NullAds.h"

namespace rokka {

namespace {

// Slots are released at exit, in reverse order of first use.
struct Slots {
    // Members are destroyed in reverse order of declaration, so message goes first and ads last.
    std::unique_ptr<AdsInterface> ads;
    std::unique_ptr<AdsInterface> admob;
    std::unique_ptr<AdsInterface> unity;
    std::unique_ptr<MultiAnalytics> analytics;
    std::unique_ptr<AudioInterface> audio;
    std::unique_ptr<ConfigInterface> config;
    std::unique_ptr<MessageInterface> message;
};

// Built on the first call, so the slots are usable however early another static object asks for
// them.
Slots& slots() {
    static Slots instance;
    return instance;
}

}  // namespace

AdsInterface* ServiceLocator::getAds() {
    // After deregisterAds the next call creates a fresh NullAds, so this getter does not return
    // null.
    if (!slots().ads) {
        registerAds(std::make_unique<NullAds>());
    }
    return slots().ads.get();
}

AdsInterface* ServiceLocator::getAdsAdmob() {
    return slots().admob.get();
}

AdsInterface* ServiceLocator::getAdsUnity() {
    return slots().unity.get();
}

std::array<AdsInterface*, 2> ServiceLocator::getAllAds() {
    return {getAdsAdmob(), getAdsUnity()};
}

void ServiceLocator::registerAds(std::unique_ptr<AdsInterface> ads) {
    // The new service is in the slot before the old one is destroyed. Passing null empties the
    // slot.
    slots().ads = std::move(ads);
}

void ServiceLocator::registerAdsAdmob(std::unique_ptr<AdsInterface> ads) {
    slots().admob = std::move(ads);
}

void ServiceLocator::registerAdsUnity(std::unique_ptr<AdsInterface> ads) {
    slots().unity = std::move(ads);
}

void ServiceLocator::deregisterAds() {
    slots().ads.reset();
    slots().admob.reset();
    slots().unity.reset();
}

MultiAnalytics* ServiceLocator::getAnalytics() {
    if (!slots().analytics) {
        registerAnalytics(std::make_unique<MultiAnalytics>());
    }
    return slots().analytics.get();
}

void ServiceLocator::registerAnalytics(std::unique_ptr<MultiAnalytics> analytics) {
    slots().analytics = std::move(analytics);
}

void ServiceLocator::deregisterAnalytics() {
    // The backends go with the fan-out; the next getAnalytics starts an empty one, and they must
    // be added again.
    slots().analytics.reset();
}

AudioInterface* ServiceLocator::getAudio() {
    if (!slots().audio) {
        // If the factory gives null the slot stays empty, and the next call asks the factory
        // again.
        registerAudio(AudioFactory::create(0));
    }
    return slots().audio.get();
}

void ServiceLocator::registerAudio(std::unique_ptr<AudioInterface> audio) {
    slots().audio = std::move(audio);
}

void ServiceLocator::deregisterAudio() {
    slots().audio.reset();
}

ConfigInterface* ServiceLocator::getConfig() {
    if (!slots().config) {
        registerConfig(ConfigFactory::create(0));
    }
    return slots().config.get();
}

void ServiceLocator::registerConfig(std::unique_ptr<ConfigInterface> config) {
    slots().config = std::move(config);
}

void ServiceLocator::deregisterConfig() {
    slots().config.reset();
}

MessageInterface* ServiceLocator::getMessage() {
    if (!slots().message) {
        // MessageFactory gives null, so the slot stays empty and callers must check the result
        // until a service is registered.
        registerMessage(MessageFactory::create(0));
    }
    return slots().message.get();
}

void ServiceLocator::registerMessage(std::unique_ptr<MessageInterface> message) {
    slots().message = std::move(message);
}

void ServiceLocator::deregisterMessage() {
    slots().message.reset();
}

}  // namespace rokka
