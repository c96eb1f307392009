#pragma once

#include <memory>
#include <vector>

#include "ZUDialogCommand.h"
#include "ZUDialogGuard.h"
#include "ZUScopeGuard.h"

namespace platform {
class Node;
class Scene;
}  // namespace platform

namespace zu::dialog {

class Dialog;

// The stack of open dialogs of one scene. Each new dialog's container is
// attached inside the previous top dialog's container (or the scene), and
// everything below it is paused. Only one opening or closing runs at a time:
// requests that arrive meanwhile wait in a queue and are replayed in order
// once the running transition finishes.
class DialogTree {
public:
    explicit DialogTree(platform::Scene* scene);
    ~DialogTree();
    DialogTree(const DialogTree&) = delete;
    DialogTree& operator=(const DialogTree&) = delete;

    void pushDialog(Dialog* dialog);
    void pushDialog(Dialog* dialog, unsigned level);
    void popDialog(Dialog* dialog);
    // Pops the top dialog, if any.
    void popDialog();

    // Levels are 1-based; Dialog::TopLevel is the top. Null for an empty stack
    // or a level out of range.
    Dialog* getDialog(unsigned level) const;
    Dialog* getTopDialog() const;
    // The number of dialogs on the stack.
    unsigned getLevel() const { return static_cast<unsigned>(stack_.size()); }
    // The top dialog's container, or the scene when no dialog is open.
    platform::Node* getRunningNode() const;
    platform::Scene* getScene() const { return scene_; }

    bool isLocked() const { return lockingDialog_ != nullptr; }
    Dialog* getLockingDialog() const { return lockingDialog_; }
    void lock(Dialog* dialog);
    // Only the dialog that locked the tree unlocks it.
    void unlock(Dialog* dialog);
    // Forgets scene, lock, queue and stack without touching the dialogs.
    void reset();

    // Drops a request identical (type and dialog) to one already waiting.
    void pushCommand(Command command);
    // Carries out the first waiting request that can run, if the tree is not locked.
    void processCommandQueue();
    // Whether the request can run now.
    bool canProcessCommand(const Command& command) const;
    // Runs the request when it can; false when it has to wait.
    bool processCommand(const Command& command);
    bool processPushCommand(Dialog* dialog, unsigned level);
    bool processPopCommand(Dialog* dialog, unsigned level);
    void pushDialogImmediately(Dialog* dialog, unsigned level);
    void popDialogImmediately(Dialog* dialog);

    const std::vector<Command>& getCommandQueue() const { return queue_; }

private:
    bool isStacked(const Dialog* dialog) const;
    bool isQueued(CommandType type, const Dialog* dialog) const;
    // Unlocks and replays the queue once a transition ends, also when its
    // action is destroyed before it finishes (the tree may be gone by then).
    std::shared_ptr<ScopeGuard> makeFinishGuard(Dialog* dialog);

    platform::Scene* scene_;
    Dialog* lockingDialog_ = nullptr;
    std::vector<Command> queue_;
    std::vector<Guard> stack_;
    // Finishers hold a weak reference to this, so a tree destroyed while a
    // transition runs is never touched afterwards.
    std::shared_ptr<DialogTree*> self_;
};

}  // namespace zu::dialog
