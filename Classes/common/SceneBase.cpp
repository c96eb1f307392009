/*
 * Sizes a screen to the visible window and reports its comings and goings to one listener shared
 * by all screens. The report follows Widget::onEnter on the way in and precedes Widget::onExit on
 * the way out; an empty listener turns it off.
 */
#include "common/SceneBase.h"

#include "platform/scene/Director.h"

namespace rokka {

namespace {

SceneBase::StageListener& stageListener() {
    static SceneBase::StageListener listener;
    return listener;
}

}  // namespace

void SceneBase::setStageListener(StageListener listener) {
    stageListener() = std::move(listener);
}

void SceneBase::onEnter() {
    Widget::onEnter();
    if (stageListener()) {
        stageListener()(this, true);
    }
}

void SceneBase::onExit() {
    if (stageListener()) {
        stageListener()(this, false);
    }
    Widget::onExit();
}

bool SceneBase::init() {
    if (!Widget::init()) {
        return false;
    }
    // The whole window from its lower-left corner.
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    setContentSize(platform::Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace rokka
