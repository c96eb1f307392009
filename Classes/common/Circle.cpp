/*
 * Runs three ring sprites through endless eased turns. The layout binds the rings first; entering
 * the stage then starts them once, and started_ keeps later entries from stacking a second set of
 * actions until cleanup clears it.
 */
#include "common/Circle.h"

#include "ZUActionBuilders.h"
#include "ZUBinding.h"
#include "platform/actions/Actions.h"

namespace rokka {

platform::RefPtr<Circle> Circle::create() {
    return platform::createInitialized<Circle>();
}

bool Circle::onAssignMember(platform::Ref* target, const std::string& name, platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER_NAMED(name, node, "circle01", rings_[0]);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "circle02", rings_[1]);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "circle03", rings_[2]);
    return false;
}

void Circle::onEnter() {
    Widget::onEnter();
    if (started_) {
        return;  // paused while off stage, resumed by Widget::onEnter
    }
    started_ = true;
    struct Turn {
        platform::EaseCurve curve;
        float period;
    };
    static const Turn kTurns[] = {
        {platform::EaseCurve::BackIn, 0.3f},
        {platform::EaseCurve::ElasticOut, 0.3f},
        {platform::EaseCurve::SineIn, 0.3f},
    };
    for (int i = 0; i < 3; ++i) {
        platform::Sprite* ring = rings_[i];
        if (ring == nullptr) {
            continue;
        }
        // A full turn ends at the angle it began with, so the repeat shows no jump. One round
        // takes 3.2 seconds, pause included.
        auto turn = platform::Sequence::create(
            platform::EaseAction::create(platform::RotateBy::create(kTurnSeconds, -360),
                                         kTurns[i].curve, kTurns[i].period),
            platform::DelayTime::create(kPauseSeconds));
        // Ring i starts i seconds late, then turns for ever.
        auto forever = platform::RepeatForever::create(turn);
        auto start = zu::Sequence::create();
        // The delay is used once only: ring 2 starts its turns at 2, 5.2 and 8.4 seconds. The
        // lambda holds the endless action until it is run.
        start->delay(static_cast<float>(i))->then([ring, forever] { ring->runAction(forever); });
        ring->runAction(start);
    }
}

void Circle::cleanup() {
    Widget::cleanup();
    // Cleanup drops the running actions, so the next onEnter has to start them again.
    started_ = false;
}

}  // namespace rokka
