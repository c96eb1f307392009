#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/network/HttpClient.h"
#include "platform/scene/Director.h"

// A fresh Director and an HTTP client that answers through the Director's
// main-thread queue, as in the game.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        director_ = platform::Director::getInstance();
        client_ = std::make_unique<platform::HttpClient>([](std::function<void()> task) {
            platform::Director::getInstance()->runOnMainThread(std::move(task));
        });
    }
    void TearDown() override {
        client_.reset();
        platform::Director::destroyInstance();
    }

    // Runs frames (with short sleeps between) until `done` answers true or the
    // time limit passes.
    void runFramesUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            director_->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    platform::Director* director_ = nullptr;
    std::unique_ptr<platform::HttpClient> client_;
};
