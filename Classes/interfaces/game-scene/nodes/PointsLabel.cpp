/*
 * Shows a seat's chip change as coloured text and floats copies of itself over seats.
 * floatCopyOver clones the template, fills the clone through setPoints, starts its animation and
 * attaches it to the seat.
 */
#include "interfaces/game-scene/nodes/PointsLabel.h"

#include "common/DealSettlement.h"
#include "common/Money.h"
#include "platform/actions/Actions.h"

namespace rokka {

platform::RefPtr<PointsLabel> PointsLabel::create() {
    return platform::createInitialized<PointsLabel>();
}

platform::RefPtr<platform::Widget> PointsLabel::createCloneInstance() const {
    // Gives clones this class rather than plain text, which the cast in floatCopyOver depends on.
    return create();
}

std::string PointsLabel::pointsText(std::int64_t shown, bool doubled) {
    std::string text = formatChips(shown, true);
    if (doubled) {
        text += " x 2";
    }
    return text;
}

void PointsLabel::setPoints(std::int64_t change, bool allowDouble) {
    const bool doubled =
        allowDouble && DealSettlement::isDoubled(DealSettlement::kHumanSeat, change);
    // A doubled change of 600 is shown as 300 with " x 2". Zero and losses are grey, gains yellow.
    const std::int64_t shown = doubled ? change / 2 : change;
    setString(pointsText(shown, doubled));
    setTextColor(shown >= 1 ? platform::Color4B{255, 255, 0, 255}
                            : platform::Color4B{200, 200, 200, 255});
}

void PointsLabel::runAnimation(float duration, float rise, bool fade) {
    auto move = platform::MoveBy::create(duration, {0, rise});
    // Without fade the label stays until its owner removes it.
    if (!fade) {
        runAction(move.get());
        return;
    }
    runAction(platform::Spawn::create(
                  move, platform::Sequence::create(platform::DelayTime::create(0.7f * duration),
                                                   platform::FadeOut::create(0.3f * duration),
                                                   platform::RemoveSelf::create()))
                  .get());
}

void PointsLabel::floatCopyOver(platform::Node& seat, std::int64_t change, bool allowDouble,
                                bool fade) const {
    // Removing by name keeps at most one copy per seat when results follow quickly.
    seat.removeChildByName(kCopyName);
    auto copy = platform::dynamicRefCast<PointsLabel>(clone());
    if (!copy) {
        return;
    }
    // The template is hidden, so its clone must be made visible.
    copy->setVisible(true);
    copy->setPoints(change, allowDouble);
    copy->runAnimation(0, 0, fade);
    copy->setName(kCopyName);
    seat.addChild(copy);
}

}  // namespace rokka
