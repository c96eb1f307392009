#include "common/ButtonTitle.h"

namespace rokka {

ButtonTitleStyle buttonTitleStyle(platform::Size picture) {
    // The pictures leave 2 points round the capsule and 1.5 more below it for
    // its shadow; the drawn words are half the body's height, kept 5 points
    // from its ends and 2 from its top and bottom.
    const float bodyWidth = picture.width - 4;
    const float bodyHeight = picture.height - 5.5f;
    ButtonTitleStyle style;
    style.fontSize = bodyHeight / 2;
    style.area = {bodyWidth - 10, bodyHeight - 4};
    style.centreOffset = {0, 0.75f};
    return style;
}

void applyButtonTitleStyle(platform::Label& label, const ButtonTitleStyle& style) {
    label.setFontFile(ButtonTitleStyle::kFontFile);
    label.setFontSize(style.fontSize);
    label.setTextColor(ButtonTitleStyle::kColor);
    label.setDimensions(style.area);
    label.setOverflow(platform::TextOverflow::Shrink);
    label.enableWrap(false);
    label.setAlignment(platform::TextHAlignment::Center, platform::TextVAlignment::Center);
    label.enableOutline(ButtonTitleStyle::kOutlineColor, ButtonTitleStyle::kOutlineWidth);
    label.enableShadow(ButtonTitleStyle::kShadowColor, ButtonTitleStyle::kShadowOffset, 0);
}

}  // namespace rokka
