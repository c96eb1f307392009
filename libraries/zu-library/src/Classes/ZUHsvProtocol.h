#pragma once

#include "ZUColorMatrix.h"

namespace zu {

// Hue, saturation, brightness and contrast of whatever mixes it in, kept as
// one colour matrix. A part matrix is rebuilt only when its value changed and
// the combination only when a part did, so a node can ask every frame.
class HsvProtocol {
public:
    virtual ~HsvProtocol() = default;

    void setHue(float degrees);
    void setSaturation(float saturation);
    void setBrightness(float brightness);
    void setContrast(float contrast);
    float getHue() const { return hue_; }
    float getSaturation() const { return saturation_; }
    float getBrightness() const { return brightness_; }
    float getContrast() const { return contrast_; }

    // True when every value is at its neutral default (the matrix is the identity).
    bool isIdentity() const {
        return hue_ == 0 && saturation_ == 1 && brightness_ == 0 && contrast_ == 1;
    }

    // contrast x brightness x saturation x hue: hue turns first, contrast last.
    const Mat4& getHsvMatrix();
    void updateMatrix();

private:
    float hue_ = 0;
    float saturation_ = 1;
    float brightness_ = 0;
    float contrast_ = 1;
    Mat4 hueMatrix_, saturationMatrix_, brightnessMatrix_, contrastMatrix_, matrix_;
    bool hueDirty_ = true, saturationDirty_ = true, brightnessDirty_ = true, contrastDirty_ = true;
    bool dirty_ = true;
};

}  // namespace zu
