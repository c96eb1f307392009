#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ZUScale9SpriteWithHsv.h"
#include "platform/events/Event.h"
#include "platform/events/Touch.h"
#include "platform/ui/Button.h"

namespace zu {

// The game's button. Its three state pictures are colour-matrix nine-slice
// sprites, so a disabled button without its own picture shows the normal one
// in grey and a pressed one can be brightened. Everything it shows (pictures,
// title, children added by layouts or code) sits in an inner container that
// zooms on press while the button's own box, its touch area, stays put. The
// zoom runs on an inner action node that dialogs leave running, so a button
// pressed just before a dialog opens still zooms back.
class ButtonEx : public platform::Button {
public:
    using TouchCallback = std::function<void(platform::Touch* touch, platform::Event* event)>;
    using HitTester = std::function<bool(const platform::Node& node, const platform::Touch& touch)>;

    static constexpr float kDefaultZoomingDuration = 0.05f;

    static platform::RefPtr<ButtonEx> create();
    // Turns nine-slice scaling on.
    static platform::RefPtr<ButtonEx> create(
        const std::string& normal, const std::string& pressed = {},
        const std::string& disabled = {},
        platform::TextureResType type = platform::TextureResType::Local);

    // Children live in the container.
    const std::vector<platform::RefPtr<platform::Node>>& getChildren() const override;
    std::size_t getChildrenCount() const override;
    platform::Node* getChildByTag(int tag) const override;
    platform::Node* getChildByName(const std::string& name) const override;
    void removeChild(platform::Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) { removeAllChildren(cleanup); }

    platform::Widget* getContainer() const { return container_; }
    platform::Node* getActionNode() const { return actionNode_; }
    Scale9SpriteWithHsv* getRendererNormal() const;
    Scale9SpriteWithHsv* getRendererClicked() const;
    Scale9SpriteWithHsv* getRendererDisabled() const;

    void setZoomingDuration(float seconds) { zoomingDuration_ = seconds; }
    float getZoomingDuration() const { return zoomingDuration_; }

    // Brightness of the pressed picture alone.
    void pressedStateBrightness(float brightness);
    // The normal picture takes it while enabled (disabled shows grey), the
    // pressed one always.
    void setSaturation(float saturation);
    float getSaturation() const { return saturation_; }
    // Normal and pressed pictures.
    void setBrightness(float brightness);
    float getBrightness() const { return brightness_; }

    // Each installs the button's one touch listener, replacing the previous
    // one: the callback hears its phase with the touch and event being handled.
    void setTouchBeganCallback(TouchCallback callback);
    void setTouchMovedCallback(TouchCallback callback);
    void setTouchEndedCallback(TouchCallback callback);

    // True when the touch lies on the node's box (0..width, 0..height).
    static const HitTester& getDefaultHitTester();

    std::string getDescription() const { return "zu::ButtonEx"; }

    bool onTouchBegan(platform::Touch& touch, platform::Event& event) override;
    void onTouchMoved(platform::Touch& touch, platform::Event& event) override;
    void onTouchEnded(platform::Touch& touch, platform::Event& event) override;
    void visit(platform::Renderer& renderer, const platform::Affine& parentTransform) override;

    ButtonEx() = default;

protected:
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    void attachChild(platform::Node* child, int localZOrder) override;
    platform::RefPtr<platform::Widget> createCloneInstance() const override;
    void copySpecialProperties(const platform::Widget* model) override;

private:
    void hideRenderers();
    void zoomTo(float scale);
    // Which pictures were loaded when the look was last applied.
    std::uint8_t loadedPictures() const;
    void installTouchCallback(TouchEventType phase, TouchCallback callback);

    platform::RefPtr<platform::Widget> container_;
    platform::RefPtr<platform::Node> actionNode_;
    float zoomingDuration_ = kDefaultZoomingDuration;
    float saturation_ = 1;
    float brightness_ = 0;
    std::uint8_t appliedPictures_ = 0;
    platform::Touch* currentTouch_ = nullptr;
    platform::Event* currentEvent_ = nullptr;
};

}  // namespace zu
