#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace engine_rokka::core {

namespace detail {

// One step of the undo history. The next leaf (the redo target) is owned;
// the previous one (the undo target) is a weak link, so cutting a leaf's next
// link frees the whole tail after it.
class StateLeafBase {
public:
    virtual ~StateLeafBase() = default;
    virtual bool hasState() const = 0;

    std::shared_ptr<StateLeafBase> getSelf() const { return self_.lock(); }
    std::shared_ptr<StateLeafBase> getPreviousLeaf() const { return previous_.lock(); }
    const std::shared_ptr<StateLeafBase>& getNextLeaf() const { return next_; }

    void setPreviousLeaf(const std::shared_ptr<StateLeafBase>& leaf) { previous_ = leaf; }
    // Replaces (and so frees) any earlier next leaf.
    void setNextLeaf(std::shared_ptr<StateLeafBase> leaf) { next_ = std::move(leaf); }

protected:
    void setSelf(const std::shared_ptr<StateLeafBase>& self) { self_ = self; }

private:
    std::weak_ptr<StateLeafBase> self_;
    std::weak_ptr<StateLeafBase> previous_;
    std::shared_ptr<StateLeafBase> next_;
};

}  // namespace detail

// A leaf holding the state after one command; the root holds none.
template <class State>
class StateLeaf final : public detail::StateLeafBase {
public:
    static std::shared_ptr<StateLeaf> create(std::optional<State> state = std::nullopt) {
        std::shared_ptr<StateLeaf> leaf(new StateLeaf(std::move(state)));
        leaf->setSelf(leaf);
        return leaf;
    }

    bool hasState() const override { return state_.has_value(); }
    // Callers check hasState first.
    const State& getState() const { return *state_; }
    State& getState() { return *state_; }
    const State* getStatePointer() const { return state_ ? &*state_ : nullptr; }

private:
    explicit StateLeaf(std::optional<State> state) : state_(std::move(state)) {}
    std::optional<State> state_;
};

}  // namespace engine_rokka::core
