/*
 * Creates the root node of a screen, sized to the Director's visible size during init().
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Director.h"

namespace platform {

RefPtr<Scene> Scene::create() {
    return createInitialized<Scene>();
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return Node::init();
}

}  // namespace platform
