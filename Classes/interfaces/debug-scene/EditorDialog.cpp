/*
 * Lets hands be edited by moving selected cards between six rows and a pool, and passes them on
 * only once they pass checkEditedHands. Two copies of the deal are kept: original_ stays as it was
 * given, as the yardstick for the check, while working_ follows the edits. Cards move in the row
 * and pool widgets first, and updateState() then copies the rows into working_;
 * updateCollections() goes the other way. The layout has to be loaded before setState(), because
 * loading binds the widgets but does not fill them.
 */
#include "interfaces/debug-scene/EditorDialog.h"

#include <cstdio>

#include "ZUBinding.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualLabel.h"
#include "interfaces/debug-scene/EditedHands.h"
#include "interfaces/debug-scene/PlayerInfo.h"
#include "interfaces/game-scene/GameSceneLoaders.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "interfaces/settings-scene/SettingsDialog.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/ui/Text.h"

namespace rokka {

using engine_rokka::rokka::State;

namespace {

// The low 52 bits set, one for each card of the deck.
constexpr std::uint64_t kWholeDeck = (std::uint64_t{1} << 52) - 1;
const platform::Color4B kHintColor{200, 210, 220, 255};
const platform::Color4B kProblemColor{255, 130, 110, 255};
// The message ends at the dialog's right margin and keeps clear of the title.
constexpr platform::Size kMessageArea{250, 16};

}  // namespace

platform::RefPtr<EditorDialog> EditorDialog::openNode() {
    return openGameSceneLayout<EditorDialog>(kLayout);
}

// Replaces both copies, so edits made since the last call are dropped and later checks compare
// with the new deal.
void EditorDialog::setState(const State& state) {
    original_ = std::make_unique<State>(state);
    working_ = std::make_unique<State>(state);
    updateCollections();
}

// Reads every bound row, hidden ones included; a seat whose row is missing keeps the hand working_
// already has.
void EditorDialog::updateState() {
    if (!working_) {
        return;
    }
    for (unsigned i = 0; i < kRowCount; ++i) {
        if (rows_[i] != nullptr) {
            working_->setCollection(i, rows_[i]->getCollection());
        }
    }
}

// Computed as the deck minus the working hands, so it also contains cards already laid down in the
// deal. Such a card can be moved to a hand, but checkEditedHands refuses it at closing. With no
// deal set the result is the whole deck.
EditorDialog::Collection EditorDialog::getPoolCollection() const {
    Collection pool(kWholeDeck);
    if (working_) {
        for (const auto& hand : working_->getCollections()) {
            pool = pool - hand;
        }
    }
    return pool;
}

void EditorDialog::updateCollections() {
    if (!working_) {
        return;
    }
    const auto hands = working_->getCollections();
    for (std::size_t i = 0; i < kRowCount; ++i) {
        if (rows_[i] == nullptr) {
            continue;
        }
        rows_[i]->setCollection(hands[i], 0);
        // A finished seat's row is hidden, so its cards are not offered for editing, but it is
        // still filled: updateState() reads it back, and an empty row would count as a changed
        // hand.
        rows_[i]->setVisible(!working_->getPlayerState(static_cast<unsigned>(i)).isFinished());
    }
    if (freeCollection_ != nullptr) {
        freeCollection_->setCardCollection(getPoolCollection());
        freeCollection_->rearrange(0, CardSpriteCollection::getDefaultCardComparator(), true);
    }
}

// Collects the selection of every row and of the pool, then adds it to the target in one go. Cards
// selected in the target itself are taken out and put back with the rest.
void EditorDialog::addTo(PlayerInfo* target) {
    Collection moved;
    for (PlayerInfo* row : rows_) {
        if (row == nullptr) {
            continue;
        }
        const Collection selected = row->getSelectedCollection();
        if (selected.isEmpty()) {
            continue;
        }
        row->removeCollection(selected, kMoveDuration);
        moved = moved | selected;
    }
    if (freeCollection_ != nullptr) {
        const Collection selected = freeCollection_->getSelectedCardCollection();
        if (!selected.isEmpty()) {
            freeCollection_->removeCollection(selected);
            freeCollection_->rearrange(kMoveDuration,
                                       CardSpriteCollection::getDefaultCardComparator(), true);
            moved = moved | selected;
        }
    }
    // Comes after all removals, so a card is not left in two rows when updateState() reads them.
    target->addCollection(moved, kMoveDuration);
    updateState();
    showHint();
}

// Returns the row's selected cards to the pool. With nothing selected it leaves the message alone,
// so a refusal stays readable.
void EditorDialog::removeFrom(PlayerInfo* row) {
    const Collection selected = row->getSelectedCollection();
    if (selected.isEmpty()) {
        return;
    }
    row->removeCollection(selected, kMoveDuration);
    if (freeCollection_ != nullptr) {
        freeCollection_->addCollection(selected);
        freeCollection_->rearrange(kMoveDuration, CardSpriteCollection::getDefaultCardComparator(),
                                   true);
    }
    // working_ has to follow each move, since getState() and getPoolCollection() answer from it
    // and not from the rows.
    updateState();
    showHint();
}

// Also called after each move, replacing the reason for an earlier refusal, which may no longer
// hold.
void EditorDialog::showHint() {
    if (messageLabel_ == nullptr) {
        return;
    }
    messageLabel_->setTextColor(kHintColor);
    messageLabel_->setKey("editor_hint");
}

void EditorDialog::showProblem(const EditedHandsProblem& problem) {
    if (messageLabel_ == nullptr) {
        return;
    }
    messageLabel_->setTextColor(kProblemColor);
    messageLabel_->setKey(problem.key(), problem.arguments());
}

bool EditorDialog::tryClose() {
    // Without a deal there is nothing to check: the dialog closes, returns true and does not run
    // the callback.
    if (!working_ || !original_) {
        hide();
        return true;
    }
    updateState();
    const auto hands = working_->getCollections();
    // Compared with original_, because working_ already contains the edits and would agree with
    // itself. After a refusal working_ and the rows keep them, so the player can correct the hands
    // and try again.
    if (const auto problem = checkEditedHands(*original_, hands)) {
        // The log speaks English whatever the screen does.
        platform::log::warning(
            "EditorDialog: edit refused: %s",
            LanguageSwitcher::getInstance()
                ->getText(Language::English, problem->key(), problem->arguments())
                .c_str());
        showProblem(*problem);
        return false;
    }
    hide();
    // Runs after hide(), with the local copy of the hands that was checked.
    if (onAccepted_) {
        onAccepted_(hands);
    }
    return true;
}

// Goes through the same check as any other close, so going back does not discard invalid hands;
// the dialog stays open until they are corrected.
void EditorDialog::onBackButtonPressed() {
    playClickSound();
    tryClose();
}

void EditorDialog::onSettingButtonPressed() {
    playClickSound();
    if (platform::RefPtr<SettingsDialog> settings = SettingsDialog::openNode()) {
        settings->show(zu::dialog::Dialog::TopLevel);
    }
}

bool EditorDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                  platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, freeCollection_);
    ZU_ASSIGN_MEMBER(name, node, messageLabel_);
    ZU_ASSIGN_MEMBER(name, node, doneButton_);
    // Binds the layout names playerInfo0 to playerInfo5 to the rows by index, which is also the
    // seat number. The longest name takes 11 characters and its terminator, within the 16 of the
    // buffer.
    for (std::size_t i = 0; i < kRowCount; ++i) {
        char member[16];
        std::snprintf(member, sizeof member, "playerInfo%zu", i);
        ZU_ASSIGN_MEMBER_NAMED(name, node, member, rows_[i]);
    }
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler EditorDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                               const std::string& selector) {
    if (target != this) {
        return {};
    }
    ZU_RESOLVE_HANDLER(selector, "onSettingButtonPressed",
                       zu::bindClick(this, &EditorDialog::onSettingButtonPressed));
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

void EditorDialog::onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) {
    CommonDialog::onNodeLoaded(node, loader);
    setFitRatio(0.97f);
    if (freeCollection_ != nullptr) {
        // Every card the hands leave, in one row below the hands' column
        // that ends before the done button, as the hands end before theirs.
        freeCollection_->setMaxDelta(80);
        freeCollection_->setMaxWidth(PlayerInfo::kRowWidth);
        freeCollection_->setTouchEnabled(true);
        // The move is relative: selecting raises a card by kLift and deselecting lowers it by the
        // same amount, so the two have to come in pairs for the card to return to its line.
        freeCollection_->setCardSelectionCallback([](CardSprite* sprite, bool selected) {
            sprite->runAction(platform::MoveBy::create(
                0.1f, {0, selected ? PlayerInfo::kLift : -PlayerInfo::kLift}));
        });
    }
    for (std::size_t i = 0; i < kRowCount; ++i) {
        PlayerInfo* row = rows_[i];
        if (row == nullptr) {
            continue;
        }
        // Ties the row to the seat whose hand it shows; updateState() and updateCollections() rely
        // on the same index.
        row->setPlayerIndex(static_cast<unsigned>(i));
        row->setAddCallback([this](PlayerInfo* r) { addTo(r); });
        row->setRemoveCallback([this](PlayerInfo* r) { removeFrom(r); });
    }
    if (messageLabel_ != nullptr) {
        // The label must stop sizing itself to its text before the fixed area can take effect;
        // longer translations then shrink to fit it.
        messageLabel_->ignoreContentAdaptWithSize(false);
        messageLabel_->setTextAreaSize(kMessageArea);
        messageLabel_->setTextHorizontalAlignment(platform::TextHAlignment::Right);
        messageLabel_->setTextVerticalAlignment(platform::TextVAlignment::Center);
        messageLabel_->getVirtualRenderer()->setOverflow(platform::TextOverflow::Shrink);
    }
    showHint();
}

}  // namespace rokka
