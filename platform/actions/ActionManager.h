#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/Ref.h"

namespace platform {

class Action;
class Node;

// Runs actions on their targets once per frame, in order of addition. A
// target is retained while it has actions. Adding and removing actions from
// inside an action (a call in a sequence, a remove-self) is safe: removed
// actions stop at once, added ones take their first step next frame.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target; a paused target keeps it waiting.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    void sweep();

    std::vector<std::unique_ptr<Element>> elements_;
    bool updating_ = false;
};

}  // namespace platform
