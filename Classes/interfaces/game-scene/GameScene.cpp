#include "interfaces/game-scene/GameScene.h"

#include <algorithm>

#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Sprite.h"

namespace rokka {

platform::RefPtr<GameScene> GameScene::create() {
    return platform::createInitialized<GameScene>();
}

bool GameScene::init() {
    if (!Node::init())
        return false;
    const platform::Size window = platform::Director::getInstance()->getVisibleSize();
    setContentSize(window);
    auto background = platform::Sprite::create("background-0.jpg");
    if (background) {
        const platform::Size size = background->getContentSize();
        background->setPosition(window.width / 2, window.height / 2);
        background->setScale(std::max(window.width / size.width, window.height / size.height));
        addChild(background);
    }
    return true;
}

bool GameScene::openScene() {
    auto table = create();
    if (!table)
        return false;
    auto scene = platform::Scene::create();
    scene->addChild(table);
    auto* director = platform::Director::getInstance();
    if (director->getRunningScene() == nullptr)
        director->runWithScene(scene);
    else
        director->replaceScene(scene, 0.5f);
    return true;
}

}  // namespace rokka
