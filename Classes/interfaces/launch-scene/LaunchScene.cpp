/*
 * Puts up the opening screen and moves on to home after a fixed delay. openScene wraps a new node
 * in a scene, init builds the picture, logo and busy sign, and onEnter starts the timer and
 * listens for the configuration event. The timer starts once in the node's life, while the
 * listener is added on entry and taken away on exit.
 */
#include "interfaces/launch-scene/LaunchScene.h"

#include <algorithm>

#include "common/ConfigurationCheck.h"
#include "common/GameLoaders.h"
#include "common/LogoSprite.h"
#include "common/SceneFlow.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Sprite.h"
#include "services/WebService.h"

namespace rokka {

namespace {

constexpr const char* kBackground = "background-0.jpg";
constexpr const char* kLogoLayout = "common/LogoROKKA";
constexpr const char* kBusyLayout = "common/Circle";

}  // namespace

platform::RefPtr<LaunchScene> LaunchScene::create() {
    return platform::createInitialized<LaunchScene>();
}

bool LaunchScene::openScene() {
    auto launch = create();
    if (!launch) {
        return false;
    }
    auto scene = platform::Scene::create();
    scene->addChild(launch);
    auto* director = platform::Director::getInstance();
    // The director needs runWithScene for its first scene; later ones replace the running scene.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    return true;
}

bool LaunchScene::init() {
    if (!Node::init()) {
        return false;
    }
    const platform::Size window = platform::Director::getInstance()->getVisibleSize();
    setContentSize(window);
    if (auto background = platform::Sprite::create(kBackground)) {
        const platform::Size picture = background->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            // The larger ratio covers the window and lets the rest run over: an 800 by 600 picture
            // in a 1000 by 600 window is scaled by 1.25 to 1000 by 750.
            background->setScale(
                std::max(window.width / picture.width, window.height / picture.height));
        }
        background->setNormalizedPosition({0.5f, 0.5f});
        addChild(background);
    } else {
        platform::log::error("launch: no %s", kBackground);
    }
    if (auto logo = LogoSprite::openNode(kLogoLayout)) {
        logo->setNormalizedPosition({0.5f, 0.6f});
        logo->setScale(1.0f);
        addChild(logo);
    }
    // The busy sign while home gets ready.
    if (auto busy = readLayout(kBusyLayout)) {
        busy->setNormalizedPosition({0.5f, 0.24f});
        busy->setScale(0.45f);
        addChild(busy);
    }
    return true;
}

void LaunchScene::onEnter() {
    Node::onEnter();
    // The flag is never reset, so coming back on stage doesn't start a second countdown.
    if (!homeScheduled_) {
        homeScheduled_ = true;
        runAction(
            platform::Sequence::create(platform::DelayTime::create(kHomeDelaySeconds),
                                       platform::CallFunc::create([] { SceneFlow::openHome(); })));
    }
    if (!configListener_) {
        configListener_ =
            platform::Director::getInstance()->getEventDispatcher().addCustomEventListener(
                WebService::kConfigDoneEvent,
                [](platform::EventCustom&) { ConfigurationCheck::run(); });
    }
}

void LaunchScene::onExit() {
    // Cleared after removal so that the next onEnter registers afresh; a listener left behind
    // would run the check while the screen is off stage.
    if (configListener_) {
        platform::Director::getInstance()->getEventDispatcher().removeEventListener(
            configListener_);
        configListener_ = nullptr;
    }
    Node::onExit();
}

}  // namespace rokka
