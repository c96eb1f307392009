#pragma once

#include <gtest/gtest.h>

#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

// Gives each test a fresh Director with a running scene and a manual clock.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        director_ = platform::Director::getInstance();
        scene_ = platform::Scene::create();
        director_->runWithScene(scene_);
    }
    void TearDown() override {
        scene_ = nullptr;
        platform::Director::destroyInstance();
    }
    // Advances the clock by `seconds` in frames of `frame` seconds.
    void advance(float seconds, float frame = 1.0f / 60) {
        for (float t = 0; t + frame / 2 < seconds; t += frame) {
            director_->mainLoop(frame);
        }
    }
    void tick(float dt) { director_->mainLoop(dt); }

    platform::Director* director_ = nullptr;
    platform::RefPtr<platform::Scene> scene_;
};
