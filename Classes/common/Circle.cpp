#include "common/Circle.h"

#include "ZUActionBuilders.h"
#include "ZUAssert.h"
#include "platform/actions/Actions.h"

namespace rokka {

namespace {
constexpr const char* kSource = "Classes/common/Circle";
}

platform::RefPtr<Circle> Circle::create() {
    return platform::createInitialized<Circle>();
}

bool Circle::onAssignMember(platform::Ref* target, const std::string& name, platform::Node* node) {
    if (target != this)
        return false;
    static const char* const kNames[] = {"circle01", "circle02", "circle03"};
    for (int i = 0; i < 3; ++i) {
        if (name != kNames[i])
            continue;
        rings_[i] = dynamic_cast<platform::Sprite*>(node);
        if (rings_[i] == nullptr)
            ZU_LOG_ASSERTION(kSource);
        return true;
    }
    return false;
}

void Circle::onEnter() {
    Widget::onEnter();
    if (started_)
        return;  // paused while off stage, resumed by Widget::onEnter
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
        if (ring == nullptr)
            continue;
        auto turn = platform::Sequence::create(
            platform::EaseAction::create(platform::RotateBy::create(kTurnSeconds, -360),
                                         kTurns[i].curve, kTurns[i].period),
            platform::DelayTime::create(kPauseSeconds));
        // Ring i starts i seconds late, then turns for ever.
        auto forever = platform::RepeatForever::create(turn);
        auto start = zu::Sequence::create();
        start->delay(static_cast<float>(i))->then([ring, forever] { ring->runAction(forever); });
        ring->runAction(start);
    }
}

void Circle::cleanup() {
    Widget::cleanup();
    started_ = false;
}

}  // namespace rokka
