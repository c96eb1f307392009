/*
 * Drives the table's debug tools: each button handler clicks, acts on the TableDriver or the
 * engine controller it holds, and then brings the buttons up to date. The layout loader first
 * fills the member pointers and click handlers by name, and onNodeLoaded then hides both panels. A
 * driver arrives later through setDriver, so handlers cope with having none. updateButtonState is
 * the one place that derives enabling and captions, and it reads the engine afresh at each call.
 */
#include "interfaces/game-scene/DebugPanel.h"

#include "ZUBinding.h"
#include "ZUButton.h"
#include "ZUDialogManager.h"
#include "adapter/CardDeck.h"
#include "adapter/CardPlayer.h"
#include "audio/AudioInterface.h"
#include "common/MultilingualButton.h"
#include "engine/rokka/RokkaController.h"
#include "interfaces/debug-scene/EditorDialog.h"
#include "interfaces/game-scene/TableDriver.h"
#include "interfaces/game-scene/nodes/AiPlayer.h"
#include "platform/base/Log.h"
#include "services/ServiceLocator.h"

namespace rokka {

using engine_rokka::rokka::RokkaController;

namespace {

void playClick() {
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        audio->playSoundEffect(SoundEffect::ButtonClick);
    }
}

}  // namespace

platform::RefPtr<DebugPanel> DebugPanel::create() {
    return platform::createInitialized<DebugPanel>();
}

void DebugPanel::setDriver(TableDriver* driver) {
    driver_ = driver;
    updateButtonState();
}

// The wish is stored even when the layout gave no panel_, so isDebugShown reports what was asked
// for, not what is on the screen.
void DebugPanel::setDebugShown(bool shown) {
    debugShown_ = shown;
    if (panel_ != nullptr) {
        panel_->setVisible(shown);
    }
    updateButtonState();
}

// An unchanged key is skipped, since updateButtonState runs after nearly every press and would
// otherwise set the same captions again.
void DebugPanel::setTitleKey(MultilingualButton* button, const char* key) {
    if (button != nullptr && button->getKey() != key) {
        button->setKey(key);
    }
}

// With no game the panel counts as paused: the control button offers "debug_resume", bind and edit
// are enabled, but undo, redo and step need a game and stay disabled. A running game disables all
// five, even when canUndo is true.
void DebugPanel::updateButtonState() {
    RokkaController* game = driver_ != nullptr ? driver_->getController() : nullptr;
    const bool paused = game == nullptr || game->isPaused();
    auto enable = [](MultilingualButton* button, bool enabled) {
        if (button != nullptr) {
            button->setEnabled(enabled);
        }
    };
    enable(bindButton_, paused);
    enable(editButton_, paused);
    enable(undoButton_, paused && game != nullptr && game->canUndo());
    enable(redoButton_, paused && game != nullptr && game->canRedo());
    enable(stepButton_, paused && game != nullptr && game->canStep());
    const bool bound = driver_ != nullptr && driver_->isUserBound();
    setTitleKey(controlButton_, paused ? "debug_resume" : "debug_pause");
    setTitleKey(bindButton_, bound ? "debug_unbind" : "debug_bind");
    // The caption follows the subpanel's real visibility; no flag is kept for it, so whoever
    // changes the visibility must call updateButtonState afterwards.
    setTitleKey(displayButton_,
                subpanel_ != nullptr && subpanel_->isVisible() ? "debug_hide" : "debug_show");
    setTitleKey(debugButton_, debugEnabled_ ? "debug_disable" : "debug_enable");
}

void DebugPanel::onBindButtonPressed() {
    playClick();
    if (driver_ != nullptr) {
        AiPlayer* bottom = driver_->getBottomPlayer();
        // Whether the bottom computer player is registered decides the direction, not the button's
        // caption. setAutoBind is given the same direction as the bind or unbind that follows it.
        if (bottom != nullptr && bottom->isRegistered()) {
            driver_->setAutoBind(true);
            driver_->bind(bottom, true);
        } else {
            driver_->setAutoBind(false);
            driver_->unbind(bottom, true);
        }
    }
    updateButtonState();
}

void DebugPanel::onEditButtonPressed() {
    playClick();
    RokkaController* game = driver_ != nullptr ? driver_->getController() : nullptr;
    // The editor is filled from the current state, so without a deal there is nothing to open it
    // on.
    if (game == nullptr || game->getCurrentState() == nullptr) {
        return;
    }
    platform::RefPtr<EditorDialog> editor = EditorDialog::openNode();
    if (!editor) {
        platform::log::error("DebugPanel: the table editor did not open");
        return;
    }
    editor->setState(*game->getCurrentState());
    TableDriver* driver = driver_;
    // The callback runs later, when the hands are accepted. It asks the driver for the controller
    // again instead of keeping the one seen now, and does nothing if there is none by then. Saving
    // comes last, after the new hands are assigned and refreshed.
    editor->setHandsAcceptedCallback([driver](const engine_rokka::rokka::Hands& hands) {
        if (RokkaController* current = driver->getController()) {
            current->assignCollections(hands);
            current->refresh();
            driver->save();
        }
    });
    editor->show(zu::dialog::Dialog::TopLevel);
}

// The flag flips even without a deck, so the caption still changes; with a deck, every seat it
// notifies is told the new value.
void DebugPanel::onDebugButtonPressed() {
    playClick();
    debugEnabled_ = !debugEnabled_;
    if (CardDeck* deck = driver_ != nullptr ? driver_->getDeck() : nullptr) {
        const bool enabled = debugEnabled_;
        deck->notify([enabled](CardPlayer* seat) { seat->setDebugEnabled(enabled); });
    }
    updateButtonState();
}

void DebugPanel::onControlButtonPressed() {
    playClick();
    if (RokkaController* game = driver_ != nullptr ? driver_->getController() : nullptr) {
        if (game->isPaused()) {
            game->resume();
        } else {
            game->pause();
        }
    }
    updateButtonState();
}

// Undo and redo save straight after the move, so the stored deal follows the table; step below
// makes no such call itself.
void DebugPanel::onUndoButtonPressed() {
    playClick();
    if (driver_ != nullptr) {
        driver_->undo();
        driver_->save();
    }
    updateButtonState();
}

void DebugPanel::onRedoButtonPressed() {
    playClick();
    if (driver_ != nullptr) {
        driver_->redo();
        driver_->save();
    }
    updateButtonState();
}

void DebugPanel::onStepButtonPressed() {
    playClick();
    if (driver_ != nullptr) {
        driver_->step();
    }
    updateButtonState();
}

void DebugPanel::onDisplayButtonPressed() {
    playClick();
    if (subpanel_ != nullptr) {
        subpanel_->setVisible(!subpanel_->isVisible());
    }
    updateButtonState();
}

void DebugPanel::onClickOnly() {
    playClick();
}

// The table is built from the members at each call, so it shows what the layout has assigned so
// far. Null means either an unknown name or a known button that the layout did not supply.
MultilingualButton* DebugPanel::findButton(const std::string& name) const {
    const std::pair<const char*, MultilingualButton*> buttons[] = {
        {"bind", bindButton_}, {"edit", editButton_},       {"debug", debugButton_},
        {"undo", undoButton_}, {"control", controlButton_}, {"redo", redoButton_},
        {"step", stepButton_}, {"speed", speedButton_},     {"display", displayButton_},
        {"emo", emoButton_}};
    for (const auto& [known, button] : buttons) {
        if (name == known) {
            return button;
        }
    }
    return nullptr;
}

bool DebugPanel::onAssignMember(platform::Ref* target, const std::string& name,
                                platform::Node* node) {
    // Members that belong to another owner are declined, so that equal names elsewhere in the
    // layout do not land in this panel.
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, panel_);
    ZU_ASSIGN_MEMBER(name, node, subpanel_);
    ZU_ASSIGN_MEMBER(name, node, bindButton_);
    ZU_ASSIGN_MEMBER(name, node, editButton_);
    ZU_ASSIGN_MEMBER(name, node, debugButton_);
    ZU_ASSIGN_MEMBER(name, node, undoButton_);
    ZU_ASSIGN_MEMBER(name, node, controlButton_);
    ZU_ASSIGN_MEMBER(name, node, redoButton_);
    ZU_ASSIGN_MEMBER(name, node, stepButton_);
    ZU_ASSIGN_MEMBER(name, node, speedButton_);
    ZU_ASSIGN_MEMBER(name, node, displayButton_);
    ZU_ASSIGN_MEMBER(name, node, emoButton_);
    return false;
}

platform::ClickHandler DebugPanel::onResolveMenuItemSelector(platform::Ref* target,
                                                             const std::string& selector) {
    if (target != this) {
        return {};
    }
    ZU_RESOLVE_HANDLER(selector, "onBindButtonPressed",
                       zu::bindClick(this, &DebugPanel::onBindButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onEditButtonPressed",
                       zu::bindClick(this, &DebugPanel::onEditButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onDebugButtonPressed",
                       zu::bindClick(this, &DebugPanel::onDebugButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onControlButtonPressed",
                       zu::bindClick(this, &DebugPanel::onControlButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onUndoButtonPressed",
                       zu::bindClick(this, &DebugPanel::onUndoButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onRedoButtonPressed",
                       zu::bindClick(this, &DebugPanel::onRedoButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onStepButtonPressed",
                       zu::bindClick(this, &DebugPanel::onStepButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onDisplayButtonPressed",
                       zu::bindClick(this, &DebugPanel::onDisplayButtonPressed));
    // These five buttons have no action behind them; they share one handler that plays the click.
    for (const char* clickOnly :
         {"onEmoButtonPressed", "onSpeed0ButtonPressed", "onSpeed1ButtonPressed",
          "onSpeed2ButtonPressed", "onSpeed3ButtonPressed"}) {
        ZU_RESOLVE_HANDLER(selector, clickOnly, zu::bindClick(this, &DebugPanel::onClickOnly));
    }
    return {};
}

// Hiding has to wait until the members are assigned. It matches debugShown_, which starts false;
// the subpanel is hidden separately, so it stays folded when setDebugShown first reveals the
// panel.
void DebugPanel::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    if (panel_ != nullptr) {
        panel_->setVisible(false);
    }
    if (subpanel_ != nullptr) {
        subpanel_->setVisible(false);
    }
}

}  // namespace rokka
