#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/InstantActions.h"

namespace zu {

// A sequence that grows one step at a time, for transitions assembled piece
// by piece (a dialog's show and hide). The parts nest to the left, so
// n appended actions run in the order appended; with none it finishes at
// once, with one it runs it and then an empty wait. Build it completely
// before running it: appending to a running sequence is a logged assertion
// and changes nothing.
class Sequence : public platform::Sequence {
public:
    static platform::RefPtr<Sequence> create();

    Sequence* then(platform::FiniteTimeAction* action);
    template <class F>
    requires std::invocable<F&> Sequence* then(F&& function) {
        return then(platform::CallFunc::create(std::function<void()>(std::forward<F>(function))));
    }
    Sequence* delay(float seconds);

    // Actions appended so far.
    int getCount() const { return count_; }

private:
    Sequence() : platform::Sequence(nullptr, nullptr) {}
    int count_ = 0;
};

// The same over parallel parts: every appended action starts together, and
// the spawn lasts as long as the longest.
class Spawn : public platform::Spawn {
public:
    static platform::RefPtr<Spawn> create();

    Spawn* with(platform::FiniteTimeAction* action);
    template <class F>
    requires std::invocable<F&> Spawn* with(F&& function) {
        return with(platform::CallFunc::create(std::function<void()>(std::forward<F>(function))));
    }
    Spawn* delay(float seconds);

    int getCount() const { return count_; }

private:
    Spawn() : platform::Spawn(nullptr, nullptr) {}
    // The parts as appended; the base keeps them padded to equal length.
    platform::RefPtr<platform::FiniteTimeAction> first_;
    platform::RefPtr<platform::FiniteTimeAction> second_;
    int count_ = 0;
};

}  // namespace zu
