#include "ZUDialogTree.h"

#include <algorithm>
#include <vector>

#include "ZUActionBuilders.h"
#include "ZUAssert.h"
#include "ZUDialog.h"
#include "ZUDialogComponent.h"
#include "ZUScopeGuard.h"
#include "platform/actions/CompositeActions.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

namespace zu::dialog {

namespace {

constexpr const char* kSource = "libraries/zu-library/src/Classes/ZUDialogTree";

// Every node of the subtree, children first, the nodes a widget is made of
// (a slider's thumb, a button's title) included.
void collectSubtree(platform::Node* node, std::vector<platform::RefPtr<platform::Node>>& nodes) {
    node->forEachChildInDrawOrder(
        [&nodes](platform::Node* child) { collectSubtree(child, nodes); });
    nodes.emplace_back(node);
}

// Pauses (or resumes) a subtree, children first; a node carrying a dialog
// component hears about it instead.
void pauseSubtree(platform::Node* node, Dialog* dialog, bool pause) {
    std::vector<platform::RefPtr<platform::Node>> nodes;
    collectSubtree(node, nodes);
    for (const auto& n : nodes) {
        if (auto* c =
                dynamic_cast<DialogComponent*>(n->getComponent(DialogComponent::DefaultName))) {
            pause ? c->pause(dialog) : c->resume(dialog);
        } else {
            pause ? n->pause() : n->resume();
        }
    }
}

}  // namespace

// The shared pointer holds the address of this tree; the destructor sets it to null, so a finisher
// that has already locked its weak reference can still tell that the tree is gone.
DialogTree::DialogTree(platform::Scene* scene)
    : scene_(scene), self_(std::make_shared<DialogTree*>(this)) {}

DialogTree::~DialogTree() {
    *self_ = nullptr;
}

void DialogTree::pushDialog(Dialog* dialog) {
    pushDialog(dialog, Dialog::TopLevel);
}

void DialogTree::pushDialog(Dialog* dialog, unsigned level) {
    if (dialog == nullptr) {
        return;
    }
    pushCommand(Command{CommandType::Push, dialog, level, Guard(dialog)});
    processCommandQueue();
}

void DialogTree::popDialog(Dialog* dialog) {
    if (dialog == nullptr) {
        return;
    }
    // A dialog neither open nor about to open has nothing to close; queueing
    // its pop would keep it alive for as long as the scene lives.
    if (!isStacked(dialog) && !isQueued(CommandType::Push, dialog)) {
        platform::log::debug("DialogTree: a dialog that is not open was asked to close");
        return;
    }
    pushCommand(Command{CommandType::Pop, dialog, dialog->getDialogLevel(), Guard(dialog)});
    processCommandQueue();
}

void DialogTree::popDialog() {
    popDialog(getTopDialog());
}

Dialog* DialogTree::getDialog(unsigned level) const {
    if (stack_.empty()) {
        return nullptr;
    }
    if (level == Dialog::TopLevel) {
        return stack_.back().dialog;
    }
    if (level == 0 || level > stack_.size()) {
        return nullptr;
    }
    return stack_[level - 1].dialog;
}

Dialog* DialogTree::getTopDialog() const {
    return getDialog(Dialog::TopLevel);
}

platform::Node* DialogTree::getRunningNode() const {
    if (stack_.empty()) {
        return scene_;
    }
    return stack_.back().container;
}

void DialogTree::lock(Dialog* dialog) {
    lockingDialog_ = dialog;
}

void DialogTree::unlock(Dialog* dialog) {
    // A mismatch is logged and leaves the lock as it is, so a late finisher cannot release a
    // transition that belongs to another dialog.
    if (lockingDialog_ != dialog) {
        ZU_LOG_ASSERTION(kSource);
        return;
    }
    lockingDialog_ = nullptr;
}

void DialogTree::reset() {
    scene_ = nullptr;
    lockingDialog_ = nullptr;
    queue_.clear();
    stack_.clear();
}

bool DialogTree::isStacked(const Dialog* dialog) const {
    return std::any_of(stack_.begin(), stack_.end(),
                       [dialog](const Guard& g) { return g.dialog == dialog; });
}

bool DialogTree::isQueued(CommandType type, const Dialog* dialog) const {
    return std::any_of(queue_.begin(), queue_.end(), [type, dialog](const Command& c) {
        return c.type == type && c.dialog == dialog;
    });
}

void DialogTree::pushCommand(Command command) {
    if (isQueued(command.type, command.dialog)) {
        return;
    }
    queue_.push_back(std::move(command));
}

void DialogTree::processCommandQueue() {
    if (isLocked()) {
        return;
    }
    // Only the first command that can run, so a transition it starts locks
    // the tree before anything else is tried; the rest wait for its end.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (!canProcessCommand(queue_[i])) {
            continue;
        }
        Command command = std::move(queue_[i]);
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        processCommand(command);
        return;
    }
}

bool DialogTree::canProcessCommand(const Command& command) const {
    if (command.type == CommandType::Push) {
        // With two dialogs open, a push for level 3 can run now, while one for level 4 stays
        // queued until a third dialog is open.
        return command.level == Dialog::TopLevel || command.level == getLevel() + 1;
    }
    // The level stored with a pop is stale when the pop was asked for before
    // the dialog's own push ran; being on top is what counts.
    return getTopDialog() == command.dialog;
}

bool DialogTree::processCommand(const Command& command) {
    if (command.type == CommandType::Push) {
        return processPushCommand(command.dialog, command.level);
    }
    return processPopCommand(command.dialog, command.level);
}

bool DialogTree::processPushCommand(Dialog* dialog, unsigned level) {
    if (level != Dialog::TopLevel && level != getLevel() + 1) {
        return false;
    }
    if (isStacked(dialog)) {
        // Shown twice: the dialog is open already.
        platform::log::warning("DialogTree: a dialog that is already open was shown again");
        return true;
    }
    pushDialogImmediately(dialog, level);
    return true;
}

bool DialogTree::processPopCommand(Dialog* dialog, unsigned level) {
    (void)level;
    if (getTopDialog() != dialog || dialog == nullptr) {
        return false;
    }
    popDialogImmediately(dialog);
    return true;
}

std::shared_ptr<ScopeGuard> DialogTree::makeFinishGuard(Dialog* dialog) {
    std::weak_ptr<DialogTree*> self = self_;
    return std::make_shared<zu::ScopeGuard>([self, dialog] {
        const auto alive = self.lock();
        if (!alive || *alive == nullptr) {
            return;
        }
        DialogTree* tree = *alive;
        tree->unlock(dialog);
        tree->processCommandQueue();
    });
}

void DialogTree::pushDialogImmediately(Dialog* dialog, unsigned level) {
    (void)level;
    platform::RefPtr<Dialog> keep(dialog);
    lock(dialog);
    dialog->onDialogWillShow();

    platform::Node* below = getRunningNode();
    if (below != nullptr) {
        pauseSubtree(below, dialog, true);
    }

    Guard guard(dialog);
    stack_.push_back(guard);
    dialog->setDialogLevel(getLevel());
    if (below != nullptr && guard.container) {
        below->addChild(guard.container, Dialog::ContainerLocalZOrder);
    }

    auto finish = makeFinishGuard(dialog);
    auto sequence = zu::Sequence::create();
    for (const auto& transition : dialog->getShowingTransitions()) {
        sequence->then(platform::TargetedAction::create(dialog, transition));
    }
    sequence->then([dialog, finish] {
        platform::RefPtr<Dialog> keepDialog(dialog);
        dialog->onDialogDidShow();
        finish->invoke();
        dialog->setActive(true);
    });
    platform::Node* actions = dialog->getActionNode();
    actions->stopAllActions();
    actions->runAction(sequence);
}

void DialogTree::popDialogImmediately(Dialog* dialog) {
    platform::RefPtr<Dialog> keep(dialog);
    dialog->setActive(false);
    lock(dialog);
    dialog->onDialogWillHide();

    std::weak_ptr<DialogTree*> self = self_;
    auto finish = makeFinishGuard(dialog);
    auto sequence = zu::Sequence::create();
    for (const auto& transition : dialog->getHidingTransitions()) {
        sequence->then(platform::TargetedAction::create(dialog, transition));
    }
    sequence->then([self, dialog, finish] {
        platform::RefPtr<Dialog> keepDialog(dialog);
        const auto alive = self.lock();
        if (alive && *alive != nullptr) {
            DialogTree* tree = *alive;
            if (platform::Node* container = dialog->getContainer()) {
                platform::RefPtr<platform::Node> keepContainer(container);
                container->removeFromParent();
            }
            if (!tree->stack_.empty() && tree->stack_.back().dialog == dialog) {
                tree->stack_.pop_back();
            }
            if (platform::Node* running = tree->getRunningNode()) {
                pauseSubtree(running, dialog, false);
            }
        }
        dialog->onDialogDidHide();
        finish->invoke();
    });
    platform::Node* actions = dialog->getActionNode();
    actions->stopAllActions();
    actions->runAction(sequence);
}

}  // namespace zu::dialog
