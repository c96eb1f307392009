/*
 * Turns four colour settings into one matrix lazily. A setter stores its value and marks its own
 * part and the whole as stale; the rebuild waits until the matrix is asked for, so several setter
 * calls between two reads cost one combination.
 */
#include "ZUHsvProtocol.h"

namespace zu {

void HsvProtocol::setHue(float degrees) {
    if (hue_ == degrees) {
        return;
    }
    hue_ = degrees;
    hueDirty_ = dirty_ = true;
}

void HsvProtocol::setSaturation(float saturation) {
    if (saturation_ == saturation) {
        return;
    }
    saturation_ = saturation;
    saturationDirty_ = dirty_ = true;
}

void HsvProtocol::setBrightness(float brightness) {
    if (brightness_ == brightness) {
        return;
    }
    brightness_ = brightness;
    brightnessDirty_ = dirty_ = true;
}

void HsvProtocol::setContrast(float contrast) {
    if (contrast_ == contrast) {
        return;
    }
    contrast_ = contrast;
    contrastDirty_ = dirty_ = true;
}

const Mat4& HsvProtocol::getHsvMatrix() {
    updateMatrix();
    return matrix_;
}

void HsvProtocol::updateMatrix() {
    if (!dirty_) {
        return;
    }
    // The flags all start true, so the first call builds all four parts. After setHue alone, just
    // hueMatrix_ is rebuilt and the other three are reused in the product.
    if (hueDirty_) {
        hueMatrix_ = createHueMatrix(hue_);
    }
    if (saturationDirty_) {
        saturationMatrix_ = createSaturationMatrix(saturation_);
    }
    if (brightnessDirty_) {
        brightnessMatrix_ = createBrightnessMatrix(brightness_);
    }
    if (contrastDirty_) {
        contrastMatrix_ = createContrastMatrix(contrast_);
    }
    hueDirty_ = saturationDirty_ = brightnessDirty_ = contrastDirty_ = dirty_ = false;
    matrix_ = contrastMatrix_ * brightnessMatrix_ * saturationMatrix_ * hueMatrix_;
}

}  // namespace zu
