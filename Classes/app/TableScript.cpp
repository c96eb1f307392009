/*
 * Translates the names used by a table script into places to touch and conditions to test in the
 * running game scene. Both kinds go through lookUp, which walks a list of rows and calls the
 * matching row's function with the scene and the rest of the name. Functions for places end in
 * centreOf, which gives a point only for a node that is shown; conditions read the scene, the top
 * dialog or the controller's current state. No answer is cached, so each one holds for the moment
 * of the call and has to be asked for again once the scene has changed.
 */
#include "app/TableScript.h"

#include <cstdlib>
#include <initializer_list>

#include "ZUButton.h"
#include "ZUDialogManager.h"
#include "common/FineNotifyDialog.h"
#include "common/HowToPlayDialog.h"
#include "common/MultilingualButton.h"
#include "common/MultilingualLabel.h"
#include "engine/core/ControllerManager.h"
#include "engine/rokka/RokkaController.h"
#include "interfaces/debug-scene/EditorDialog.h"
#include "interfaces/debug-scene/PlayerInfo.h"
#include "interfaces/game-scene/DebugPanel.h"
#include "interfaces/game-scene/GameScene.h"
#include "interfaces/game-scene/TableDriver.h"
#include "interfaces/game-scene/TableGuide.h"
#include "interfaces/game-scene/TableLessons.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "interfaces/game-scene/nodes/PlayedCollection.h"
#include "interfaces/game-scene/nodes/UserPlayer.h"

namespace rokka {

namespace {

using engine_rokka::rokka::RokkaController;
using Target = std::optional<platform::Vec2>;

// A row of a table of names: the name, or with `prefix` its beginning, the
// rest of the name handed on.
template <class Answer>
struct Row {
    const char* name;
    bool prefix;
    // A plain function pointer, so a lambda used in a row must not capture; what it needs comes in
    // through the two parameters.
    Answer (*answer)(const GameScene& table, const std::string& rest);
};

// The first matching row wins, so an exact name has to stand before a prefix that would also match
// it. No match gives nullopt, which is distinct from a row that matched and answered with an empty
// or false value.
template <class Answer>
std::optional<Answer> lookUp(std::initializer_list<Row<Answer>> rows, const GameScene& table,
                             const std::string& name) {
    for (const Row<Answer>& row : rows) {
        const std::string known = row.name;
        // rfind with position 0 tests the beginning of the name only. For "card:3" the row "card:"
        // matches and hands on "3"; an exact match hands on an empty rest.
        if (row.prefix ? name.rfind(known, 0) == 0 : name == known) {
            return row.answer(table, name.substr(known.size()));
        }
    }
    return std::nullopt;
}

// A node counts as shown only if it and all its ancestors are visible, since a visible button
// inside a hidden panel cannot be seen. For null the loop does not run and the answer is false, so
// callers may pass a node that does not exist.
bool isShown(const platform::Node* node) {
    for (const platform::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node != nullptr;
}

// The middle of the node's own box, turned into world coordinates: a node of 100 by 40 is touched
// at its local point (50, 20). Null and hidden nodes give no target, which is why most callers
// pass a getter's result straight in.
Target centreOf(const platform::Node* node) {
    if (!isShown(node)) {
        return std::nullopt;
    }
    const platform::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Text that does not begin with a number gives 0. A negative number turns into a huge index, which
// the range checks of the callers then refuse.
std::size_t indexIn(const std::string& text) {
    return static_cast<std::size_t>(std::atoi(text.c_str()));
}

// Null when there is no controller or the current one belongs to another game, so every caller
// tests the result.
RokkaController* controller() {
    return dynamic_cast<RokkaController*>(
        engine_rokka::core::ControllerManager::getInstance().getController());
}

// Null without a rokka controller. The pointer belongs to the controller, so fetch it anew for
// each question rather than keeping it.
const engine_rokka::rokka::State* currentState() {
    RokkaController* game = controller();
    return game != nullptr ? game->getCurrentState() : nullptr;
}

// Finds the editor only while it is the top dialog; with another dialog above it, the editor's
// targets and conditions answer as if it were closed.
EditorDialog* openEditor() {
    return dynamic_cast<EditorDialog*>(zu::dialog::DialogManager::getInstance()->getTopDialog());
}

// The card of the human's hand at `index`; none past its end.
Target handCard(const GameScene& table, std::size_t index) {
    const UserPlayer* human = table.getUserPlayer();
    CardSpriteCollection* hand = human != nullptr ? human->getCardSpriteCollection() : nullptr;
    // The index is checked against the cards held now, so as cards leave the hand, higher indexes
    // stop giving a target.
    if (hand == nullptr || index >= hand->getCardSprites().size()) {
        return std::nullopt;
    }
    return centreOf(hand->getCardSprites()[index].get());
}

// The getter is a template argument, so each button gets a plain function of its own that fits a
// Row without a capture.
template <zu::ButtonEx* (UserPlayer::*button)() const>
Target humanButton(const GameScene& table, const std::string&) {
    const UserPlayer* human = table.getUserPlayer();
    return human != nullptr ? centreOf((human->*button)()) : std::nullopt;
}

// The first card, unless one is selected already.
Target pickCard(const GameScene& table, const std::string&) {
    const UserPlayer* human = table.getUserPlayer();
    // With a card already selected there is no target, so a script that repeats this touch does
    // not touch the first card again and disturb the selection.
    if (human == nullptr || human->getSelectedCardSprite() != nullptr) {
        return std::nullopt;
    }
    return handCard(table, 0);
}

// The first of the human's buttons that is shown and can be pressed.
Target offeredButton(const GameScene& table, const std::string&) {
    const UserPlayer* human = table.getUserPlayer();
    if (human == nullptr) {
        return std::nullopt;
    }
    // The order of this list decides when several buttons could be pressed: play is tried first,
    // then trung, cup and thiep. A button that is shown but disabled is passed over.
    for (const zu::ButtonEx* button : {human->getPlayButton(), human->getTrungButton(),
                                       human->getCupButton(), human->getThiepButton()}) {
        if (button != nullptr && isShown(button) && button->isEnabled()) {
            return centreOf(button);
        }
    }
    return std::nullopt;
}

Target editorRowButton(const std::string& rest, bool add) {
    EditorDialog* editor = openEditor();
    const std::size_t row = indexIn(rest);
    // The row number is tested before getRow is called, so getRow is never asked for a row beyond
    // kRowCount.
    if (editor == nullptr || row >= EditorDialog::kRowCount || editor->getRow(row) == nullptr) {
        return std::nullopt;
    }
    PlayerInfo* info = editor->getRow(row);
    return centreOf(add ? info->getAddButton() : info->getRemoveButton());
}

// The index counts the cards in the editor's pool as they stand now, so the same number may mean
// another card after one has been moved.
Target editorPoolCard(const GameScene&, const std::string& rest) {
    EditorDialog* editor = openEditor();
    CardSpriteCollection* pool = editor != nullptr ? editor->getPool() : nullptr;
    const std::size_t index = indexIn(rest);
    if (pool == nullptr || index >= pool->getCardSprites().size()) {
        return std::nullopt;
    }
    return centreOf(pool->getCardSprites()[index].get());
}

Target tableTarget(const GameScene& table, const std::string& name) {
    // "card:pick" must stay above "card:". Below it, the prefix would match first, indexIn("pick")
    // would give 0, and the first card would be touched even with another one selected. The outer
    // optional tells whether a row matched and the inner one whether it has a point; value_or at
    // the end folds them, so an unknown name and a hidden node both come back as no target.
    return lookUp<Target>(
               {
                   {"card:pick", false, pickCard},
                   {"card:", true,
                    [](const GameScene& t, const std::string& rest) {
                        return t.getUserPlayer() != nullptr ? handCard(t, indexIn(rest))
                                                            : std::nullopt;
                    }},
                   {"button:play", false, humanButton<&UserPlayer::getPlayButton>},
                   {"button:thiep", false, humanButton<&UserPlayer::getThiepButton>},
                   {"button:trung", false, humanButton<&UserPlayer::getTrungButton>},
                   {"button:cup", false, humanButton<&UserPlayer::getCupButton>},
                   {"button:offered", false, offeredButton},
                   {"panel:", true,
                    [](const GameScene& t, const std::string& rest) {
                        const DebugPanel* panel = t.getDebugPanel();
                        // The rest of the name goes to the panel unchanged, so the panel decides
                        // which button names exist.
                        return panel != nullptr ? centreOf(panel->findButton(rest)) : std::nullopt;
                    }},
                   {"editor:done", false,
                    [](const GameScene&, const std::string&) {
                        EditorDialog* editor = openEditor();
                        return editor != nullptr ? centreOf(editor->getDoneButton()) : std::nullopt;
                    }},
                   {"editor:pool:", true, editorPoolCard},
                   {"editor:add:", true,
                    [](const GameScene&, const std::string& rest) {
                        return editorRowButton(rest, true);
                    }},
                   {"editor:remove:", true,
                    [](const GameScene&, const std::string& rest) {
                        return editorRowButton(rest, false);
                    }},
                   {"continue", false,
                    [](const GameScene& t, const std::string&) {
                        return centreOf(t.getContinueButton());
                    }},
                   {"gameover", false,
                    [](const GameScene& t, const std::string&) {
                        return centreOf(t.getGameOverButton());
                    }},
                   {"betting", false,
                    [](const GameScene& t, const std::string&) {
                        return centreOf(t.getBettingButton());
                    }},
                   {"menu", false,
                    [](const GameScene& t, const std::string&) {
                        return centreOf(t.getMenuButton());
                    }},
                   {"hint", false,
                    [](const GameScene& t, const std::string&) {
                        return t.getLessons() != nullptr ? centreOf(t.getLessons()->getHintButton())
                                                         : std::nullopt;
                    }},
                   {"guide-ok", false,
                    [](const GameScene& t, const std::string&) {
                        const TableLessons* lessons = t.getLessons();
                        // The lessons and their guide may each be absent, so both are tested
                        // before the button is asked for.
                        return lessons != nullptr && lessons->getGuide() != nullptr
                                   ? centreOf(lessons->getGuide()->getOkButton())
                                   : std::nullopt;
                    }},
                   {"guide-skip", false,
                    [](const GameScene& t, const std::string&) {
                        const TableLessons* lessons = t.getLessons();
                        return lessons != nullptr && lessons->getGuide() != nullptr
                                   ? centreOf(lessons->getGuide()->getSkipButton())
                                   : std::nullopt;
                    }},
                   {"trick-area", false,
                    [](const GameScene& t, const std::string&) {
                        return centreOf(t.getPlayedCollection());
                    }},
               },
               table, name)
        .value_or(std::nullopt);
}

// True when the human can really act: the player is shown and on turn, the deal is not over, the
// round is at most 5 and no cards are still being dealt. The null tests stand before the calls
// that depend on them.
bool humanToMove(const GameScene& table, const std::string&) {
    const UserPlayer* human = table.getUserPlayer();
    const engine_rokka::rokka::State* state = currentState();
    // Round 6 reveals the last card by itself: nothing to press.
    return human != nullptr && isShown(human) && human->isMyTurn() && state != nullptr &&
           !state->isTerminal() && state->getRound() <= 5 && !table.getDriver()->isDealing();
}

// A refusal is recognised by its message: the label has to be shown and hold text, so a visible
// but empty label does not count.
bool editorRefused(const GameScene&, const std::string&) {
    const EditorDialog* editor = openEditor();
    return editor != nullptr && editor->getMessageLabel() != nullptr &&
           isShown(editor->getMessageLabel()) && !editor->getMessageLabel()->getString().empty();
}

// Unlike tableTarget, this keeps the two levels apart: nullopt means that no condition has this
// name, false that the condition is known but does not hold now.
std::optional<bool> tableCondition(const GameScene& table, const std::string& name) {
    return lookUp<bool>(
        {
            {"human-turn", false, humanToMove},
            {"button-offered", false,
             [](const GameScene& t, const std::string&) {
                 // Asks the target table itself, so this condition holds exactly when
                 // "button:offered" would give a point to touch.
                 return tableTarget(t, "button:offered").has_value();
             }},
            {"deal-over", false,
             [](const GameScene&, const std::string&) {
                 const engine_rokka::rokka::State* state = currentState();
                 return state != nullptr && state->isTerminal();
             }},
            {"continue-shown", false,
             [](const GameScene& t, const std::string&) { return isShown(t.getContinueButton()); }},
            {"gameover-shown", false,
             [](const GameScene& t, const std::string&) { return isShown(t.getGameOverButton()); }},
            {"dealing", false,
             [](const GameScene& t, const std::string&) { return t.getDriver()->isDealing(); }},
            {"dealt", false,
             [](const GameScene& t, const std::string&) {
                 // Dealing being over is not enough, as that is also so before the first deal; the
                 // table must have started and its driver must be pumping.
                 return t.hasStarted() && !t.getDriver()->isDealing() && t.getDriver()->isPumping();
             }},
            {"fine-notice", false,
             [](const GameScene&, const std::string&) {
                 return dynamic_cast<FineNotifyDialog*>(
                            zu::dialog::DialogManager::getInstance()->getTopDialog()) != nullptr;
             }},
            {"editor-open", false,
             [](const GameScene&, const std::string&) { return openEditor() != nullptr; }},
            {"editor-refused", false, editorRefused},
            {"debug-shown", false,
             [](const GameScene& t, const std::string&) {
                 return t.getDebugPanel() != nullptr && t.getDebugPanel()->isDebugShown();
             }},
            {"human-follows", false,
             [](const GameScene& t, const std::string& rest) {
                 const engine_rokka::rokka::State* state = currentState();
                 // The human is to move but does not open the round, so there is a card to follow.
                 // The rest is empty here and humanToMove ignores it.
                 return humanToMove(t, rest) && state != nullptr && !state->isNewRound();
             }},
            {"guide:", true,
             [](const GameScene& t, const std::string& rest) {
                 const TableGuide* guide =
                     t.getLessons() != nullptr ? t.getLessons()->getGuide() : nullptr;
                 const auto step = guide != nullptr ? guide->getShownStep() : std::nullopt;
                 // The name carries the key without its beginning: "guide:play" would hold while
                 // the shown step's key is "guide_play". With no step shown the answer is false.
                 return step && TableGuide::keyOf(*step) == "guide_" + rest;
             }},
            {"guide-off", false,
             [](const GameScene& t, const std::string&) {
                 const TableGuide* guide =
                     t.getLessons() != nullptr ? t.getLessons()->getGuide() : nullptr;
                 // Also true when there are no lessons or no guide at all, so a script waiting for
                 // the guide to end does not hang on a table without one.
                 return guide == nullptr || (!guide->isGuiding() && !guide->isShowing());
             }},
            {"last-round", false,
             [](const GameScene& t, const std::string&) {
                 return t.getLessons() != nullptr && t.getLessons()->isLastRoundShown();
             }},
            {"deal-explained", false,
             [](const GameScene& t, const std::string&) {
                 return t.getLessons() != nullptr && t.getLessons()->isDealExplanationShown();
             }},
            {"how-to-play", false,
             [](const GameScene&, const std::string&) {
                 return dynamic_cast<HowToPlayDialog*>(
                            zu::dialog::DialogManager::getInstance()->getTopDialog()) != nullptr;
             }},
            {"hinted", false,
             [](const GameScene& t, const std::string&) {
                 const UserPlayer* human = t.getUserPlayer();
                 const CardSprite* selected =
                     human != nullptr ? human->getSelectedCardSprite() : nullptr;
                 // Compares the cards themselves, so it also holds when the player selected the
                 // hinted card by hand.
                 return t.getLessons() != nullptr && selected != nullptr &&
                        selected->getCard() == t.getLessons()->getLastHint();
             }},
            {"paused", false,
             [](const GameScene&, const std::string&) {
                 RokkaController* game = controller();
                 return game != nullptr && game->isPaused();
             }},
            {"round:", true,
             [](const GameScene&, const std::string& rest) {
                 const engine_rokka::rokka::State* state = currentState();
                 // "round:3" holds only while the state's round is exactly 3, not in later rounds;
                 // without a state it is false.
                 return state != nullptr &&
                        state->getRound() == static_cast<unsigned>(indexIn(rest));
             }},
        },
        table, name);
}

}  // namespace

// An empty result does not tell a misspelt name from a node that is hidden at the moment, so a
// caller that waits for a target should limit the wait.
std::optional<platform::Vec2> TableScript::findTarget(const GameScene& table,
                                                      const std::string& name) {
    return tableTarget(table, name);
}

std::optional<bool> TableScript::check(const GameScene& table, const std::string& name) {
    return tableCondition(table, name);
}

}  // namespace rokka
