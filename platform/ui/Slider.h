#pragma once

#include <functional>
#include <string>

#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/TextureResType.h"
#include "platform/ui/Widget.h"

namespace platform {

// A horizontal bar with a progress part and a thumb. The percent is a whole
// number from 0 to the maximum percent (100 by default); touching or
// dragging puts it at the finger, rounded to the nearest whole percent.
// Events: ball down at a touch's start, percentage changed whenever the
// percent changes by touch, ball up at its end (cancel when cancelled).
class Slider : public Widget {
public:
    enum class EventType { OnPercentageChanged, OnSlideBallDown, OnSlideBallUp, OnSlideBallCancel };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static RefPtr<Slider> create();
    static RefPtr<Slider> create(const std::string& bar, const std::string& ball,
                                 TextureResType type = TextureResType::Local);
    Slider() = default;
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void loadProgressBarTexture(const std::string& name,
                                TextureResType type = TextureResType::Local);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = {},
                              const std::string& disabled = {},
                              TextureResType type = TextureResType::Local);
    void loadSlidBallTextureNormal(const std::string& name,
                                   TextureResType type = TextureResType::Local);
    void loadSlidBallTexturePressed(const std::string& name,
                                    TextureResType type = TextureResType::Local);
    void loadSlidBallTextureDisabled(const std::string& name,
                                     TextureResType type = TextureResType::Local);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }

    // Clamped to 0 .. maximum; sends no event.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setMaxPercent(int maximum);
    int getMaxPercent() const { return maxPercent_; }
    // The thumb grows by this while pressed.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // The bar's box or the thumb.
    bool hitTest(Vec2 worldPoint) const override;
    bool onTouchBegan(Touch& touch, Event& event) override;
    void onTouchMoved(Touch& touch, Event& event) override;
    void onTouchEnded(Touch& touch, Event& event) override;
    void onTouchCancelled(Touch& touch, Event& event) override;

    Node* getSlidBallRenderer() const { return ball_; }
    Size getVirtualRendererSize() const override { return barTextureSize_; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    int percentAt(Vec2 worldPoint) const;
    void moveTo(Vec2 worldPoint);
    void layoutParts();
    void emit(EventType type);

    RefPtr<Scale9Sprite> bar_;
    RefPtr<Scale9Sprite> progress_;
    RefPtr<Node> ball_;
    RefPtr<Sprite> ballNormal_, ballPressed_, ballDisabled_;
    bool ballPressedLoaded_ = false, ballDisabledLoaded_ = false;
    std::string barName_, progressName_, ballNames_[3];
    TextureResType barType_ = TextureResType::Local, progressType_ = TextureResType::Local,
                   ballTypes_[3] = {TextureResType::Local, TextureResType::Local,
                                    TextureResType::Local};
    Size barTextureSize_;
    Size progressTextureSize_;
    bool scale9_ = false;
    int percent_ = 0;
    int maxPercent_ = 100;
    float zoomScale_ = 0.1f;
    EventCallback eventCallback_;
};

}  // namespace platform
