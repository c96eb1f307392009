#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

// Gives each test a fresh Director with a running scene and a manual clock.
class PlatformTest : public ::testing::Test {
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
        for (float t = 0; t + frame / 2 < seconds; t += frame)
            director_->mainLoop(frame);
    }
    void tick(float dt) { director_->mainLoop(dt); }

    platform::Director* director_ = nullptr;
    platform::RefPtr<platform::Scene> scene_;
};

// Node that records its lifecycle hooks into a shared journal.
class JournalNode : public platform::Node {
public:
    static platform::RefPtr<JournalNode> make(std::string name, std::vector<std::string>& journal) {
        platform::RefPtr<JournalNode> n(new JournalNode(journal));
        n->setName(std::move(name));
        return n;
    }
    void onEnter() override {
        Node::onEnter();
        journal_.push_back(getName() + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        journal_.push_back(getName() + " entered");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        journal_.push_back(getName() + " exiting");
    }
    void onExit() override {
        Node::onExit();
        journal_.push_back(getName() + " exit");
    }
    void cleanup() override {
        Node::cleanup();
        journal_.push_back(getName() + " cleanup");
    }

private:
    explicit JournalNode(std::vector<std::string>& journal) : journal_(journal) {}
    std::vector<std::string>& journal_;
};
