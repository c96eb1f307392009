#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Text.h"

namespace rokka {

// The chip change of one deal over a seat. A seat keeps a hidden template
// from its layout and floats clones of it.
class PointsLabel : public platform::Text {
public:
    // The name of the copy floating over a seat.
    static constexpr const char* kCopyName = "pointsLabel";

    static platform::RefPtr<PointsLabel> create();

    // Under the lucky star (allowDouble and the stored flag) a win shows half
    // the amount with " x 2".
    void setPoints(std::int64_t change, bool allowDouble);
    // Rises by `rise` over `duration`; with `fade` it fades in the last 30 %
    // and removes itself at the end.
    void runAnimation(float duration, float rise, bool fade);
    // Replaces the copy floating over `seat` with a new copy of this template
    // that shows the change (as setPoints) and stays put, fading when `fade`.
    void floatCopyOver(platform::Node& seat, std::int64_t change, bool allowDouble,
                       bool fade) const;

    // "+1,234,567" (English) or "+1.234.567" (Vietnamese), "-300", with " x 2"
    // when doubled.
    static std::string pointsText(std::int64_t shown, bool doubled);

protected:
    platform::RefPtr<platform::Widget> createCloneInstance() const override;
};

}  // namespace rokka
