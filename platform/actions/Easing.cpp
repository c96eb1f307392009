/*
 * Bends linear progress into eased progress and plays an interval action along the result.
 * EaseAction keeps time itself through the inherited step(), passes t through ease() and hands the
 * inner action only update(), so the inner action's own elapsed time plays no part. The inner
 * action still has to be started and stopped along with the wrapper. Reversing takes two changes
 * together: the inner action's reverse and the mirrored curve from reversedCurve().
 */
#include "platform/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves pull away before they set off: with this value BackIn dips to about
// -0.1, near t = 0.42.
constexpr float kBack = 1.70158f;

float elasticOut(float t, float period) {
    // At t = 1 the wave still has a height of 2^-10, so the ends are returned as they are to land
    // exactly.
    if (t <= 0 || t >= 1) {
        return t;
    }
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// The mirror image of elasticOut: elasticIn(t) equals 1 - elasticOut(1 - t), so the swings grow
// towards the end.
float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) {
        return t;
    }
    const float s = period / 4;
    const float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / period);
}

}  // namespace

float ease(EaseCurve curve, float t, float period) {
    // The elastic curves divide by the period, so zero or less falls back to the default of the
    // declaration.
    if (period <= 0) {
        period = 0.3f;
    }
    switch (curve) {
        case EaseCurve::Linear:
            return t;
        case EaseCurve::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseCurve::SineOut:
            return std::sin(t * kPi / 2);
        case EaseCurve::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case EaseCurve::QuadIn:
            return t * t;
        case EaseCurve::QuadOut:
            return -t * (t - 2);
        case EaseCurve::QuadInOut: {
            const float u = t * 2;
            if (u < 1) {
                return 0.5f * u * u;
            }
            // Second half, joined to the first at 0.5: t = 0.75 gives u = 1.5 and a result of
            // 0.875.
            return -0.5f * ((u - 1) * (u - 3) - 1);
        }
        case EaseCurve::BackIn:
            return t * t * ((kBack + 1) * t - kBack);
        case EaseCurve::BackOut: {
            const float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case EaseCurve::BackInOut: {
            // Each half is scaled down by two, which would shrink the dip as well; the larger
            // factor keeps it at about 0.1.
            const float o = kBack * 1.525f;
            float u = t * 2;
            if (u < 1) {
                return u * u * ((o + 1) * u - o) / 2;
            }
            // Moves the second half to u in [-1, 0], where the BackOut formula applies; at t = 0.5
            // both halves give 0.5.
            u -= 2;
            return u * u * ((o + 1) * u + o) / 2 + 1;
        }
        case EaseCurve::ElasticIn:
            return elasticIn(t, period);
        case EaseCurve::ElasticOut:
            return elasticOut(t, period);
        case EaseCurve::ElasticInOut:
            if (t <= 0 || t >= 1) {
                return t;
            }
            return t < 0.5f ? elasticIn(t * 2, period) / 2
                            : elasticOut(t * 2 - 1, period) / 2 + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

EaseCurve reversedCurve(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::SineIn:
            return EaseCurve::SineOut;
        case EaseCurve::SineOut:
            return EaseCurve::SineIn;
        case EaseCurve::QuadIn:
            return EaseCurve::QuadOut;
        case EaseCurve::QuadOut:
            return EaseCurve::QuadIn;
        case EaseCurve::BackIn:
            return EaseCurve::BackOut;
        case EaseCurve::BackOut:
            return EaseCurve::BackIn;
        case EaseCurve::ElasticIn:
            return EaseCurve::ElasticOut;
        case EaseCurve::ElasticOut:
            return EaseCurve::ElasticIn;
        default:
            // Linear and the InOut curves are symmetric about their middle and so are their own
            // reverse. A new In/Out pair needs its own cases above, or it lands here unchanged.
            return curve;
    }
}

// Reads the duration from the action straight away, so the action must not be null; create()
// checks that first.
EaseAction::EaseAction(IntervalAction* action, EaseCurve curve, float period)
    : IntervalAction(action->getDuration()), inner_(action), curve_(curve), period_(period) {}

RefPtr<EaseAction> EaseAction::create(IntervalAction* action, EaseCurve curve, float period) {
    if (action == nullptr) {
        return nullptr;
    }
    return RefPtr<EaseAction>(new EaseAction(action, curve, period));
}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    if (target_ != nullptr) {
        inner_->update(ease(curve_, t, period_));
    }
}

RefPtr<Action> EaseAction::clone() const {
    RefPtr<Action> copy = inner_->clone();
    return create(static_cast<IntervalAction*>(copy.get()), curve_, period_);
}

RefPtr<FiniteTimeAction> EaseAction::reverse() const {
    RefPtr<FiniteTimeAction> r = inner_->reverse();
    auto* interval = dynamic_cast<IntervalAction*>(r.get());
    // Catches both an inner action without a reverse and a reverse that is not an interval action.
    if (interval == nullptr) {
        return nullptr;
    }
    return create(interval, reversedCurve(curve_), period_);
}

}  // namespace platform
