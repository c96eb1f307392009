#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/StateCommandProtocol.h"
#include "engine/core/StateEvent.h"
#include "engine/core/StateLeaf.h"

namespace engine_rokka::core {

namespace detail {

class StateTreeBase {
public:
    virtual ~StateTreeBase() = default;
    virtual StateLeafBase* getCurrentLeaf() = 0;
    virtual const StateLeafBase* getCurrentLeaf() const = 0;
};

}  // namespace detail

// A linear undo/redo history of immutable states. Undo and redo move a
// cursor; a command processed after an undo discards what could have been
// redone. The root leaf holds no state.
template <class State>
class StateTree final : public detail::StateTreeBase {
public:
    using Leaf = StateLeaf<State>;

    StateTree() : root_(Leaf::create()), current_(root_) {}
    StateTree(const StateTree&) = delete;
    StateTree& operator=(const StateTree&) = delete;
    ~StateTree() override {
        // Unlinks iteratively: a long history must not recurse once per leaf.
        std::shared_ptr<detail::StateLeafBase> leaf = std::move(root_);
        while (leaf) {
            std::shared_ptr<detail::StateLeafBase> next = leaf->getNextLeaf();
            leaf->setNextLeaf(nullptr);
            leaf = std::move(next);
        }
    }

    // Runs the command on the current state and appends a leaf with its
    // result; returns the command's events. canProcess is not consulted.
    StateEventList processCommand(const StateCommandProtocol<State>& command) {
        const std::shared_ptr<Leaf> current = lockCurrent();
        StateEventList events;
        std::shared_ptr<Leaf> next =
            Leaf::create(command.process(current->getStatePointer(), events));
        next->setPreviousLeaf(current);
        current->setNextLeaf(next);
        current_ = next;
        return events;
    }

    // Makes the current leaf the first after the root: every earlier step can
    // no longer be undone and is freed; what could be redone stays.
    void forgetEarlierSteps() {
        const std::shared_ptr<Leaf> current = lockCurrent();
        if (current == root_) {
            return;
        }
        std::shared_ptr<detail::StateLeafBase> leaf = root_->getNextLeaf();
        root_->setNextLeaf(current);
        current->setPreviousLeaf(root_);
        // Unlinks the dropped steps one by one, as the destructor does.
        while (leaf && leaf != current) {
            std::shared_ptr<detail::StateLeafBase> next = leaf->getNextLeaf();
            leaf->setNextLeaf(nullptr);
            leaf = std::move(next);
        }
    }
    // The leaves holding a state, from the first step to the last redoable one.
    std::size_t getStepCount() const {
        std::size_t count = 0;
        for (const detail::StateLeafBase* leaf = root_->getNextLeaf().get(); leaf != nullptr;
             leaf = leaf->getNextLeaf().get()) {
            ++count;
        }
        return count;
    }

    bool canUndo() const { return lockCurrent()->getPreviousLeaf() != nullptr; }
    bool canRedo() const { return lockCurrent()->getNextLeaf() != nullptr; }
    bool undo() {
        std::shared_ptr<detail::StateLeafBase> previous = lockCurrent()->getPreviousLeaf();
        if (!previous) {
            return false;
        }
        current_ = std::static_pointer_cast<Leaf>(previous);
        return true;
    }
    bool redo() {
        const std::shared_ptr<detail::StateLeafBase>& next = lockCurrent()->getNextLeaf();
        if (!next) {
            return false;
        }
        current_ = std::static_pointer_cast<Leaf>(next);
        return true;
    }

    bool hasState() const { return lockCurrent()->hasState(); }
    Leaf* getCurrentLeaf() override { return lockCurrent().get(); }
    const Leaf* getCurrentLeaf() const override { return lockCurrent().get(); }
    // The current state, or none on the root leaf.
    const State* getCurrentState() const { return lockCurrent()->getStatePointer(); }

private:
    // The cursor always names a leaf the chain from the root keeps alive.
    std::shared_ptr<Leaf> lockCurrent() const { return current_.lock(); }

    std::shared_ptr<Leaf> root_;
    std::weak_ptr<Leaf> current_;
};

}  // namespace engine_rokka::core
