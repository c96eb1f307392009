/*
 * Builds larger actions out of smaller ones by turning the progress of the whole into progress for
 * each part. Sequence, Spawn, Repeat and TargetedAction do this in update, calling
 * startWithTarget, update and stop on their parts themselves; RepeatForever has no end to measure
 * progress against and forwards step instead. A part may end the whole from inside its own update,
 * which shows as a null target_, so that is checked again before going on. Longer lists become
 * nested pairs, so Sequence and Spawn handle just two parts.
 */
#include "platform/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace platform {
namespace {

// A missing part of a sequence or spawn is a wait of no time.
RefPtr<FiniteTimeAction> orEmptyWait(FiniteTimeAction* action) {
    if (action != nullptr) {
        return RefPtr<FiniteTimeAction>(action);
    }
    return DelayTime::create(0);
}

// A list as pairs nested to the left, ((a, b), c), missing entries left out;
// fewer than two parts are padded with empty waits.
template <class Pair>
RefPtr<Pair> nestToTheLeft(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> list;
    for (const auto& a : actions) {
        if (a) {
            list.push_back(a);
        }
    }
    if (list.size() < 2) {
        // One entry is paired with an empty wait; with none, both parts are empty waits.
        return Pair::createWithTwoActions(list.empty() ? nullptr : list[0].get(), nullptr);
    }
    RefPtr<Pair> nested = Pair::createWithTwoActions(list[0], list[1]);
    for (std::size_t i = 2; i < list.size(); ++i) {
        // The new pair takes its reference to the old one before the assignment lets go of it.
        // Parts of 1, 2 and 3 seconds become a 3 second pair followed by the last part.
        nested = Pair::createWithTwoActions(nested, list[i]);
    }
    return nested;
}

}  // namespace

RefPtr<DelayTime> DelayTime::create(float duration) {
    return RefPtr<DelayTime>(new DelayTime(duration));
}
RefPtr<Action> DelayTime::clone() const {
    return create(duration_);
}
RefPtr<FiniteTimeAction> DelayTime::reverse() const {
    return create(duration_);
}

// Sequence

Sequence::Sequence(FiniteTimeAction* first, FiniteTimeAction* second) : IntervalAction(0) {
    replaceParts(first, second);
}

void Sequence::replaceParts(FiniteTimeAction* first, FiniteTimeAction* second) {
    parts_[0] = orEmptyWait(first);
    parts_[1] = orEmptyWait(second);
    duration_ = parts_[0]->getDuration() + parts_[1]->getDuration();
}

RefPtr<Sequence> Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return RefPtr<Sequence>(new Sequence(first, second));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    return nestToTheLeft<Sequence>(actions);
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The share of the progress that belongs to the first part: 1 and 3 seconds give 0.25. With no
    // duration at all it is 0, so update goes straight to the second part and finishes the first
    // on the way.
    split_ = duration_ > 0 ? parts_[0]->getDuration() / duration_ : 0.0f;
    last_ = -1;
}

void Sequence::stop() {
    // Only the part started last can still be running, because update stops the first before it
    // starts the second. At -1 neither has started.
    if (last_ != -1 && parts_[last_]) {
        parts_[last_]->stop();
    }
    IntervalAction::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    if (target == nullptr) {
        return;
    }
    int found;
    float localT;
    // Rescales t to the part it falls in. With split_ at 0.25, t = 0.5 is (0.5 - 0.25) / 0.75, a
    // third of the second part. The guards avoid dividing by zero when one part takes no time.
    if (t < split_) {
        found = 0;
        localT = split_ > 0 ? t / split_ : 1.0f;
    } else {
        found = 1;
        localT = split_ >= 1 ? 1.0f : (t - split_) / (1 - split_);
    }
    if (found == 1 && last_ != 1) {
        // Finish the first part, even if no frame fell inside it.
        if (last_ == -1) {
            parts_[0]->startWithTarget(target);
        }
        parts_[0]->update(1.0f);
        parts_[0]->stop();
        if (target_ == nullptr) {
            return;  // the first part ended us (remove-self)
        }
    }
    // A part that reports done is not updated again on later frames; one that keeps Action's
    // default isDone always does so.
    if (found == last_ && parts_[found]->isDone()) {
        return;
    }
    if (found != last_) {
        parts_[found]->startWithTarget(target);
    }
    // Set before the update, so that if the part removes this sequence, stop reaches the part now
    // running.
    last_ = found;
    parts_[found]->update(localT);
}

// The parts carry running state such as their start values, so the copy needs parts of its own.
RefPtr<Action> Sequence::clone() const {
    return createWithTwoActions(parts_[0]->cloneFinite(), parts_[1]->cloneFinite());
}

RefPtr<FiniteTimeAction> Sequence::reverse() const {
    auto a = parts_[1]->reverse();
    auto b = parts_[0]->reverse();
    // Checked here because createWithTwoActions would turn a null into an empty wait and silently
    // drop that part.
    if (!a || !b) {
        return nullptr;
    }
    return createWithTwoActions(a, b);
}

// Spawn

Spawn::Spawn(FiniteTimeAction* first, FiniteTimeAction* second) : IntervalAction(0) {
    replaceParts(first, second);
}

void Spawn::replaceParts(FiniteTimeAction* first, FiniteTimeAction* second) {
    // These hold the parts while the raw pointers are in use: an empty wait made here has no other
    // owner, and an argument may be one of the parts_ replaced below.
    const RefPtr<FiniteTimeAction> keepFirst = orEmptyWait(first);
    const RefPtr<FiniteTimeAction> keepSecond = orEmptyWait(second);
    first = keepFirst;
    second = keepSecond;
    duration_ = std::max(first->getDuration(), second->getDuration());
    const float d1 = first->getDuration();
    const float d2 = second->getDuration();
    // Pads the shorter part with a wait so that both last equally long and can take the same t.
    // Parts of 1 and 3 seconds turn the first into a sequence of itself and a 2 second wait.
    parts_[0] = d1 < d2 ? RefPtr<FiniteTimeAction>(
                              Sequence::createWithTwoActions(first, DelayTime::create(d2 - d1)))
                        : RefPtr<FiniteTimeAction>(first);
    parts_[1] = d2 < d1 ? RefPtr<FiniteTimeAction>(
                              Sequence::createWithTwoActions(second, DelayTime::create(d1 - d2)))
                        : RefPtr<FiniteTimeAction>(second);
}

RefPtr<Spawn> Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return RefPtr<Spawn>(new Spawn(first, second));
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    return nestToTheLeft<Spawn>(actions);
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    parts_[0]->startWithTarget(target);
    parts_[1]->startWithTarget(target);
}

void Spawn::stop() {
    parts_[0]->stop();
    parts_[1]->stop();
    IntervalAction::stop();
}

void Spawn::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    parts_[0]->update(t);
    if (target_ == nullptr) {
        return;
    }
    parts_[1]->update(t);
}

RefPtr<Action> Spawn::clone() const {
    return createWithTwoActions(parts_[0]->cloneFinite(), parts_[1]->cloneFinite());
}

RefPtr<FiniteTimeAction> Spawn::reverse() const {
    // A padded part reverses as a sequence, which puts its wait first: what ended early going
    // forward starts late in reverse.
    auto a = parts_[0]->reverse();
    auto b = parts_[1]->reverse();
    if (!a || !b) {
        return nullptr;
    }
    return createWithTwoActions(a, b);
}

// Repeat

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : IntervalAction(action->getDuration() * static_cast<float>(times)),
      inner_(action),
      times_(times) {}

// The constructor reads the action's duration, so null has to be refused before it.
RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        return nullptr;
    }
    return RefPtr<Repeat>(new Repeat(action, times));
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    // With zero times the inner action is never started; stop then leaves it alone and isDone is
    // true at once.
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    // After the last round update has already stopped the inner action.
    if (completed_ < times_) {
        inner_->stop();
    }
    IntervalAction::stop();
}

bool Repeat::isDone() const {
    return completed_ >= times_ || IntervalAction::isDone();
}

void Repeat::update(float t) {
    if (target_ == nullptr || completed_ >= times_) {
        return;
    }
    const float rounds = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(times_);
    // At the end the count comes from times_ itself, since a float cannot hold every unsigned
    // exactly.
    const unsigned finished = t >= 1 ? times_ : std::min(times_, static_cast<unsigned>(rounds));
    // Closes each round passed since the last frame, even when several fell into one. With 4 times
    // and t = 0.6, rounds is 2.4: two rounds are finished and the third gets 0.4 below.
    while (completed_ < finished) {
        inner_->update(1.0f);
        inner_->stop();
        ++completed_;
        if (target_ == nullptr) {
            return;
        }
        if (completed_ < times_) {
            // Restarting lets the inner action read its start values afresh, so a relative one
            // such as TintBy goes on from where the last round ended.
            inner_->startWithTarget(target_);
        }
    }
    if (completed_ < times_) {
        inner_->update(rounds - static_cast<float>(completed_));
    }
}

RefPtr<Action> Repeat::clone() const {
    return create(inner_->cloneFinite(), times_);
}

RefPtr<FiniteTimeAction> Repeat::reverse() const {
    auto r = inner_->reverse();
    if (!r) {
        return nullptr;
    }
    return create(r, times_);
}

// RepeatForever

RefPtr<RepeatForever> RepeatForever::create(IntervalAction* action) {
    if (action == nullptr) {
        return nullptr;
    }
    return RefPtr<RepeatForever>(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (target_ == nullptr) {
        return;
    }
    inner_->step(dt);
    if (target_ == nullptr || !inner_->isDone()) {
        return;
    }
    const float duration = inner_->getDuration();
    // The time past the end goes into the next round, so that rounds do not drift by the frame
    // length. A 1 second action at 1.25 carries 0.25.
    float carry = inner_->getElapsed() - duration;
    if (duration > 0 && carry > duration) {
        // After a long frame the whole rounds in between are skipped: a carry of 2.25 over 1
        // second becomes 0.25. An action of no duration carries nothing and restarts once per
        // step.
        carry = std::fmod(carry, duration);
    }
    inner_->stop();
    inner_->startWithTarget(target_);
    if (duration > 0 && carry > 0) {
        inner_->step(carry);
    }
}

RefPtr<Action> RepeatForever::clone() const {
    // The cast is unchecked and relies on clone returning the same kind of action as inner_. The
    // local reference keeps the copy alive until the new action holds it.
    RefPtr<Action> copy = inner_->clone();
    return create(static_cast<IntervalAction*>(copy.get()));
}

// TargetedAction

TargetedAction::TargetedAction(Node* target, FiniteTimeAction* action)
    : IntervalAction(action->getDuration()), forcedTarget_(target), inner_(action) {}

RefPtr<TargetedAction> TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (target == nullptr || action == nullptr) {
        return nullptr;
    }
    return RefPtr<TargetedAction>(new TargetedAction(target, action));
}

void TargetedAction::startWithTarget(Node* target) {
    // This action itself runs on the node it was given, while the inner one works on
    // forcedTarget_. Both have the same duration, so update passes t on unchanged.
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(forcedTarget_);
}

void TargetedAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

void TargetedAction::update(float t) {
    if (target_ != nullptr) {
        inner_->update(t);
    }
}

RefPtr<Action> TargetedAction::clone() const {
    // The copy aims at the same forced target, whichever node it is later run on.
    return create(forcedTarget_, inner_->cloneFinite());
}

Node* TargetedAction::getForcedTarget() const {
    return forcedTarget_;
}

}  // namespace platform
