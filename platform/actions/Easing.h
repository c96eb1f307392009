#pragma once

#include "platform/actions/FiniteTimeAction.h"

namespace platform {

// Timing curves mapping progress t in [0, 1] to eased progress (back and
// elastic curves overshoot).
enum class EaseCurve {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
};

// `period` matters only for the elastic curves.
float ease(EaseCurve curve, float t, float period = 0.3f);
// The curve that plays this one backwards (in <-> out).
EaseCurve reversedCurve(EaseCurve curve);

// Runs an interval action along a curve.
class EaseAction : public IntervalAction {
public:
    static RefPtr<EaseAction> create(IntervalAction* action, EaseCurve curve, float period = 0.3f);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    IntervalAction* getInnerAction() const { return inner_; }

private:
    EaseAction(IntervalAction* action, EaseCurve curve, float period);
    RefPtr<IntervalAction> inner_;
    EaseCurve curve_;
    float period_;
};

inline RefPtr<EaseAction> easeBackIn(IntervalAction* a) {
    return EaseAction::create(a, EaseCurve::BackIn);
}
inline RefPtr<EaseAction> easeBackOut(IntervalAction* a) {
    return EaseAction::create(a, EaseCurve::BackOut);
}
inline RefPtr<EaseAction> easeSineIn(IntervalAction* a) {
    return EaseAction::create(a, EaseCurve::SineIn);
}
inline RefPtr<EaseAction> easeSineOut(IntervalAction* a) {
    return EaseAction::create(a, EaseCurve::SineOut);
}
inline RefPtr<EaseAction> easeElasticOut(IntervalAction* a, float period = 0.3f) {
    return EaseAction::create(a, EaseCurve::ElasticOut, period);
}
inline RefPtr<EaseAction> easeElasticIn(IntervalAction* a, float period = 0.3f) {
    return EaseAction::create(a, EaseCurve::ElasticIn, period);
}

}  // namespace platform
