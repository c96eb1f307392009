/*
 * Grows composite actions in place: each append rebuilds the two-part base action and returns the
 * builder for chaining. The count decides which slot the new action takes, and from the third
 * action on the two existing parts are folded into one plain pair to free the second slot. Both
 * builders refuse additions while they have a target.
 */
#include "ZUActionBuilders.h"

#include "ZUAssert.h"

namespace zu {

using platform::FiniteTimeAction;
using platform::RefPtr;

namespace {
constexpr const char* kSource = "libraries/zu-library/src/Classes/ZUActionBuilders";
}

RefPtr<Sequence> Sequence::create() {
    return RefPtr<Sequence>(new Sequence());
}

Sequence* Sequence::then(FiniteTimeAction* action) {
    // Regrouping the parts under a running sequence would pull its step away.
    if (getTarget() != nullptr) {
        ZU_LOG_ASSERTION(kSource);
        return this;
    }
    // Both parts stay alive while they are regrouped.
    const RefPtr<FiniteTimeAction> first = getFirst();
    const RefPtr<FiniteTimeAction> second = getSecond();
    const RefPtr<FiniteTimeAction> added = action;
    if (count_ == 0) {
        replaceParts(added, nullptr);
    } else if (count_ == 1) {
        replaceParts(first, added);
    } else {
        // Appending C to (A, B) gives ((A, B), C), and D then gives (((A, B), C), D), so the order
        // holds.
        replaceParts(platform::Sequence::createWithTwoActions(first, second), added);
    }
    ++count_;
    return this;
}

Sequence* Sequence::delay(float seconds) {
    return then(platform::DelayTime::create(seconds));
}

RefPtr<Spawn> Spawn::create() {
    return RefPtr<Spawn>(new Spawn());
}

Spawn* Spawn::with(FiniteTimeAction* action) {
    if (getTarget() != nullptr) {
        ZU_LOG_ASSERTION(kSource);
        return this;
    }
    const RefPtr<FiniteTimeAction> added = action;
    if (count_ == 0) {
        first_ = added;
    } else if (count_ == 1) {
        second_ = added;
    } else {
        // Pairs the parts as they were appended rather than the base's padded ones, so padding is
        // not wrapped again with each append.
        first_ = platform::Spawn::createWithTwoActions(first_, second_);
        second_ = added;
    }
    replaceParts(first_, second_);
    ++count_;
    return this;
}

Spawn* Spawn::delay(float seconds) {
    return with(platform::DelayTime::create(seconds));
}

}  // namespace zu
