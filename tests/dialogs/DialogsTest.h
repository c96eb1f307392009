/*
 * Base for the dialog tests: it sets up the game's content on top of a GL scene and gives tests a
 * clock, a finger and a back key. Time in the scene moves when advance() runs frames of a fixed
 * length, so results do not hang on the machine's speed. A derived TearDown has to call this one,
 * which destroys the dialog manager.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../platform-render/GlTestContext.h"
#include "TemporaryDataStore.h"
#include "ZUDialogManager.h"
#include "ZUNodeUtils.h"
#include "ZUShaderManager.h"
#include "common/LanguageSwitcher.h"
#include "platform/events/EventDispatcher.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FontAliases.h"

// The game's content through its start-up search paths, a data store of the
// test's own, the string tables, and a running scene in a GL context.
class DialogsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        director_->setContentScaleFactor(2);  // the pictures are drawn for 2x
        auto* files = platform::FileSystem::getInstance();
        files->setResourceRoot(ROKKA_RESOURCES_DIR);
        files->setSearchPaths({"Resources-gen", "Resources-gen/scenes", "Resources-gen/fonts",
                               "Resources-main", "Resources-main/sound",
                               "Resources-main/iphonehd"});
        files->setSearchResolutionsOrder({"iphonehd", "resources-iphonehd"});
        platform::loadFontAliases("font-aliases.plist");
        store_ = std::make_unique<TemporaryDataStore>();
        rokka::LanguageSwitcher::getInstance()->initialize();
    }
    // Dialogs and shaders go before the base class takes down its GL side, and the store goes
    // last, so it is there while the rest is being destroyed.
    void TearDown() override {
        zu::dialog::DialogManager::destroyInstance();
        zu::ShaderManager::getInstance()->removeAll();
        GlTest::TearDown();
        store_.reset();
    }
    void advance(float seconds) {
        // Time passes in whole 1/60 s frames, rounded up: 0.11 s runs 7 of them.
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            director_->mainLoop(1.0f / 60);
        }
    }
    void tap(platform::Vec2 at) {
        platform::Touch touch;
        touch.location = touch.previousLocation = touch.startLocation = at;
        director_->getEventDispatcher().dispatchTouch(platform::TouchPhase::Began, touch);
        director_->getEventDispatcher().dispatchTouch(platform::TouchPhase::Ended, touch);
    }
    // A tap on the centre of a node, wherever it is on screen.
    void tapOn(const platform::Node* node) {
        // The centre is taken in the node's own coordinates and then converted, so its scale and
        // parents count. `node` must not be null.
        const platform::Size s = node->getContentSize();
        tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    void back() {
        director_->getEventDispatcher().dispatchKey(platform::KeyCode::Back, true);
        director_->getEventDispatcher().dispatchKey(platform::KeyCode::Back, false);
    }
    unsigned openDialogs() { return zu::dialog::DialogManager::getInstance()->getTopDialogLevel(); }

    std::unique_ptr<TemporaryDataStore> store_;
};
