#pragma once

#include "platform/base/Geometry.h"
#include "platform/text/Label.h"

namespace rokka {

// The look of the words drawn on the game's capsule buttons, for a localised
// title on a blank button picture ("btn-play-blank.png") that must look drawn,
// not pasted: white condensed bold with a soft dark outline and a hard shadow
// one point below, centred on the capsule's body, shrinking to fit.
struct ButtonTitleStyle {
    // The screens' name of DejaVu Sans Condensed Bold, the face of the pictures.
    static constexpr const char* kFontFile = "MyriadPro-BoldCond.ttf";
    static constexpr platform::Color4B kColor{255, 255, 255, 255};
    static constexpr platform::Color4B kOutlineColor{0, 0, 0, 140};
    static constexpr int kOutlineWidth = 1;  // points
    static constexpr platform::Color4B kShadowColor{0, 0, 0, 89};
    static constexpr platform::Vec2 kShadowOffset{0, -1};  // points, y up

    float fontSize = 0;           // points
    platform::Size area;          // the text's box; longer titles shrink into it
    platform::Vec2 centreOffset;  // of the title from the picture's centre, points
};

// The style for a capsule button picture of that size in points (its original
// size: "btn-play-blank.png" is 78 x 32).
ButtonTitleStyle buttonTitleStyle(platform::Size picture);

// Gives the label the font, size, colours, outline, shadow and shrinking
// area of the style; the caller places it at the picture's centre plus
// centreOffset.
void applyButtonTitleStyle(platform::Label& label, const ButtonTitleStyle& style);

}  // namespace rokka
