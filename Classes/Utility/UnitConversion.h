#pragma once

namespace rokka {

// Points are the layout's design units, pixels the window's, dp the
// platform's density-independent pixels. r = window pixels per point (the
// Director's frame width over the visible width), s = device pixels per dp
// (PlatformAgent::getDipScale). Both are read on every call, so a resized
// window converts right away.
struct UnitScales {
    float pixelsPerPoint = 1.0f;
    float pixelsPerDp = 1.0f;

    static UnitScales current();

    float pointToPixel(float points) const { return points * pixelsPerPoint; }
    float pixelToPoint(float pixels) const { return pixels / pixelsPerPoint; }
    float dpToPixel(float dp) const { return dp * pixelsPerDp; }
    float pixelToDp(float pixels) const { return pixels / pixelsPerDp; }
    float pointToDp(float points) const { return points * pixelsPerPoint / pixelsPerDp; }
    float dpToPoint(float dp) const { return dp * pixelsPerDp / pixelsPerPoint; }
};

float convertPointToPixel(float points);
float convertPixelToPoint(float pixels);
float convertDpToPixel(float dp);
float convertPixelToDp(float pixels);
float convertPointToDp(float points);
float convertDpToPoint(float dp);

}  // namespace rokka
