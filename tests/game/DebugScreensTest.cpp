// The developer's screens of the table, the debug panel and the table
// editor, on the shell's fixture: their words follow the player's language
// like every other screen's, and the editor's rows line up.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ShellTest.h"
#include "TableBoxes.h"
#include "ZUButton.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualButton.h"
#include "common/MultilingualLabel.h"
#include "common/MultilingualSpriteFrames.h"
#include "engine/rokka/State.h"
#include "interfaces/debug-scene/EditorDialog.h"
#include "interfaces/debug-scene/PlayerInfo.h"
#include "interfaces/game-scene/DebugPanel.h"
#include "interfaces/game-scene/GameScene.h"
#include "interfaces/game-scene/GameSceneLoaders.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "platform/sprites/SpriteFrameCache.h"

using namespace rokka;
using engine_rokka::rokka::Hands;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::State;

namespace {

constexpr Language kLanguages[] = {Language::Vietnamese, Language::English};

// Two letters in a row make a word; "x2", "+" and "-" are none.
bool hasWords(const std::string& text) {
    int run = 0;
    for (unsigned char c : text) {
        const bool letter = c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        run = letter ? run + 1 : 0;
        if (run == 2) {
            return true;
        }
    }
    return false;
}

// Every text under `root` that shows words: a label's string or a button's
// title, with whether it comes from the string tables.
struct ShownWords {
    std::string text;
    bool multilingual;
};
std::vector<ShownWords> shownWords(platform::Node* root) {
    std::vector<ShownWords> words;
    zu::doRecursively(root, [&](platform::Node* node) {
        if (!zu::isActuallyVisible(node)) {
            return;
        }
        if (auto* text = dynamic_cast<platform::Text*>(node); text && hasWords(text->getString())) {
            words.push_back({text->getString(), dynamic_cast<MultilingualText*>(node) != nullptr});
        }
        auto* button = dynamic_cast<zu::ButtonEx*>(node);
        if (button != nullptr && hasWords(button->getTitleText())) {
            words.push_back(
                {button->getTitleText(), dynamic_cast<MultilingualText*>(node) != nullptr});
        }
    });
    return words;
}

void expectAllFromTheTables(platform::Node* root, const char* where) {
    const auto words = shownWords(root);
    EXPECT_FALSE(words.empty()) << where;
    for (const ShownWords& w : words) {
        EXPECT_TRUE(w.multilingual) << where << ": \"" << w.text << "\" ignores the language";
    }
}

engine_rokka::rokka::RokkaCardCollection cards(std::initializer_list<unsigned> values) {
    engine_rokka::rokka::RokkaCardCollection set;
    for (unsigned v : values) {
        set.addCard(RokkaCard(v));
    }
    return set;
}

// Seat s holds cards 6s ... 6s + 5.
Hands dealtHands() {
    Hands hands{};
    for (unsigned seat = 0; seat < 6; ++seat) {
        for (unsigned k = 0; k < 6; ++k) {
            hands[seat].addCard(RokkaCard(seat * 6 + k));
        }
    }
    return hands;
}

class DebugScreensTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto* files = platform::FileSystem::getInstance();
        for (int n = 0; files->isFileExist("pack-" + std::to_string(n) + ".plist"); ++n) {
            ASSERT_TRUE(platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                "pack-" + std::to_string(n) + ".plist"));
        }
    }
    void TearDown() override {
        zu::dialog::DialogManager::destroyInstance();
        scene_->removeAllChildren();
        // Pooled card sprites outlive the GL context: their pictures go first.
        std::vector<platform::RefPtr<CardSprite>> pooled;
        for (std::size_t i = 0, n = CardSprite::getPoolSize(); i < n; ++i) {
            pooled.push_back(CardSprite::getSprite());
        }
        for (const auto& sprite : pooled) {
            sprite->setTexture(static_cast<platform::Texture*>(nullptr));
        }
        pooled.clear();
        ShellTest::TearDown();
    }
    static LanguageSwitcher& texts() { return *LanguageSwitcher::getInstance(); }
};

// The rows of hands differ in length; the names, the first cards, the pool
// and the two button columns still stand in columns of their own, and no
// name runs into its hand, in either language.
TEST_F(DebugScreensTest, TheEditorsRowsLineUpInBothLanguages) {
    for (Language language : kLanguages) {
        SCOPED_TRACE(LanguageSwitcher::codeOf(language));
        texts().changeLanguage(language);
        platform::RefPtr<EditorDialog> editor = EditorDialog::openNode();
        ASSERT_TRUE(editor);
        editor->setState(State(0, dealtHands()));
        // Hands of 4, 5, 6, 7 and 8 cards: the pool gives and takes.
        editor->getRow(1)->removeCollection(cards({6, 7}), 0);
        editor->getRow(2)->removeCollection(cards({12}), 0);
        editor->getRow(4)->addCollection(cards({40, 41}), 0);
        editor->getRow(5)->addCollection(cards({50}), 0);
        open(editor);

        const platform::Rect pool = worldBox(*editor->getPool()->getCardSprites().front());
        const platform::Rect poolEnd = worldBox(*editor->getPool()->getLastCard());
        const platform::Rect done = worldBox(*editor->getDoneButton());
        MultilingualLabel* poolName = nullptr;
        zu::doRecursively(editor.get(), [&](platform::Node* node) {
            if (auto* label = dynamic_cast<MultilingualLabel*>(node);
                label && label->getKey() == "editor_pool") {
                poolName = label;
            }
        });
        ASSERT_NE(poolName, nullptr);
        const platform::Rect poolLabel = worldBox(*poolName);

        for (std::size_t i = 0; i < EditorDialog::kRowCount; ++i) {
            PlayerInfo* row = editor->getRow(i);
            SCOPED_TRACE("row " + std::to_string(i));
            ASSERT_NE(row->getNameLabel(), nullptr);
            const platform::Rect name = worldBox(*row->getNameLabel());
            const platform::Rect first =
                worldBox(*row->getCardSpriteCollection()->getCardSprites().front());
            const platform::Rect last = worldBox(*row->getCardSpriteCollection()->getLastCard());
            const platform::Rect add = worldBox(*row->getAddButton());
            const platform::Rect remove = worldBox(*row->getRemoveButton());
            EXPECT_NEAR(name.getMinX(), poolLabel.getMinX(), 0.5f);
            EXPECT_NEAR(first.getMinX(), pool.getMinX(), 0.5f) << describe(first);
            EXPECT_LT(name.getMaxX(), first.getMinX()) << describe(name);
            EXPECT_LT(last.getMaxX(), add.getMinX()) << describe(last);
            EXPECT_NEAR(name.getMidY(), first.getMidY(), 1.0f);
            EXPECT_NEAR(add.getMidY(), first.getMidY(), 1.0f);
            EXPECT_NEAR(remove.getMaxX(), done.getMaxX(), 0.5f);
            if (i > 0) {
                EXPECT_NEAR(add.getMidX(), worldBox(*editor->getRow(0)->getAddButton()).getMidX(),
                            0.5f);
            }
        }
        EXPECT_LT(poolEnd.getMaxX(), done.getMinX());
        EXPECT_LT(poolLabel.getMaxX(), pool.getMinX());
        EXPECT_NEAR(poolLabel.getMidY(), pool.getMidY(), 1.0f);
        EXPECT_FALSE(overlaps(worldBox(*editor->getMessageLabel()),
                              worldBox(*editor->getRow(0)->getNameLabel())));
        zu::dialog::DialogManager::destroyInstance();
        scene_->removeAllChildren();
    }
}

// The editor's words, its refusal included, come from the string tables and
// change with the language while it is open (the settings dialog can be
// opened over it).
TEST_F(DebugScreensTest, TheEditorSpeaksThePlayersLanguage) {
    texts().changeLanguage(Language::Vietnamese);
    platform::RefPtr<EditorDialog> editor = EditorDialog::openNode();
    ASSERT_TRUE(editor);
    editor->setState(State(0, dealtHands()));
    open(editor);
    expectAllFromTheTables(editor.get(), "editor");

    // Player 2 given one card too many: refused, said in Vietnamese.
    editor->getRow(2)->addCollection(cards({40}), 0);
    EXPECT_FALSE(editor->tryClose());
    const std::vector<std::string> count{"2", "6", "7"};
    EXPECT_EQ(editor->getMessageLabel()->getString(),
              texts().getText(Language::Vietnamese, "editor_card_count", count));
    EXPECT_EQ(editor->getRow(3)->getNameLabel()->getString(),
              texts().getText(Language::Vietnamese, "editor_player", {"3"}));
    expectAllFromTheTables(editor.get(), "editor refusing");

    texts().changeLanguage(Language::English);
    EXPECT_EQ(editor->getMessageLabel()->getString(), "Player 2 must hold 6 cards, not 7");
    EXPECT_EQ(editor->getRow(3)->getNameLabel()->getString(), "Player 3");
}

// The panel's captions, the ones that change with the table's state too,
// follow the language.
TEST_F(DebugScreensTest, TheDebugPanelSpeaksThePlayersLanguage) {
    for (Language language : kLanguages) {
        SCOPED_TRACE(LanguageSwitcher::codeOf(language));
        texts().changeLanguage(language);
        platform::RefPtr<GameScene> table = openGameSceneLayout<GameScene>("game-scene/GameScene");
        ASSERT_TRUE(table);
        scene_->addChild(table);
        DebugPanel* panel = table->getDebugPanel();
        ASSERT_NE(panel, nullptr);
        panel->setDebugShown(true);
        advance(0.2f);
        panel->onDebugButtonPressed();
        panel->onDisplayButtonPressed();
        advance(0.1f);
        expectAllFromTheTables(panel->getPanel(), "debug panel");
        EXPECT_EQ(panel->findButton("debug")->getTitleText(),
                  texts().getText(language, "debug_disable"));
        EXPECT_EQ(panel->findButton("display")->getTitleText(),
                  texts().getText(language, "debug_hide"));
        zu::dialog::DialogManager::destroyInstance();
        scene_->removeAllChildren();
    }
}

}  // namespace
