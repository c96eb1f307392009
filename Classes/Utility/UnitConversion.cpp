/*
 * Converts lengths between points, pixels and dp. Each free function takes fresh ratios from
 * UnitScales::current and applies one of its conversions, so no ratio is kept between calls.
 */
#include "Utility/UnitConversion.h"

#include "platform/scene/Director.h"
#include "services/PlatformAgent.h"

namespace rokka {

UnitScales UnitScales::current() {
    UnitScales scales;
    const platform::Director* director = platform::Director::getInstance();
    const float points = director->getWinSize().width;
    const float pixels = director->getFrameSize().width;
    // Without a usable size the ratio stays at its default of 1, which keeps pixelToPoint from
    // dividing by zero. A 1920 pixel frame over 960 points gives 2, so 10 points become 20 pixels.
    if (points > 0 && pixels > 0) {
        scales.pixelsPerPoint = pixels / points;
    }
    scales.pixelsPerDp = PlatformAgent::getInstance().getDipScale();
    return scales;
}

float convertPointToPixel(float points) {
    return UnitScales::current().pointToPixel(points);
}
float convertPixelToPoint(float pixels) {
    return UnitScales::current().pixelToPoint(pixels);
}
float convertDpToPixel(float dp) {
    return UnitScales::current().dpToPixel(dp);
}
float convertPixelToDp(float pixels) {
    return UnitScales::current().pixelToDp(pixels);
}
float convertPointToDp(float points) {
    return UnitScales::current().pointToDp(points);
}
float convertDpToPoint(float dp) {
    return UnitScales::current().dpToPoint(dp);
}

}  // namespace rokka
