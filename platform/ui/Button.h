#pragma once

#include <string>

#include "platform/sprites/Scale9Sprite.h"
#include "platform/text/Label.h"
#include "platform/ui/TextureResType.h"
#include "platform/ui/Widget.h"

namespace platform {

// A button with normal, pressed and disabled pictures and an optional title.
// Pressing shows the pressed picture (or the normal one), zoomed by the zoom
// scale over 0.05 s when the press action is on; disabled shows the disabled
// picture (or the normal one). Its size follows the normal picture (or the
// title when there is none) unless content adaptation is off; nine-slice
// turns adaptation off and slices the pictures over the box.
//
// Subclasses may build other renderers: initRenderer() makes the three
// pictures and the title, and the onPressStateChangedTo... hooks decide what
// shows.
class Button : public Widget {
public:
    static constexpr float kZoomDuration = 0.05f;

    static RefPtr<Button> create();
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = {},
                                 const std::string& disabled = {},
                                 TextureResType type = TextureResType::Local);
    Button() = default;
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    bool isNormalTextureLoaded() const { return normalLoaded_; }
    bool isPressedTextureLoaded() const { return pressedLoaded_; }
    bool isDisabledTextureLoaded() const { return disabledLoaded_; }

    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& centre);

    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const;
    void setTitleAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::Center);
    Label* getTitleRenderer() const { return title_; }

    Scale9Sprite* getRendererNormal() const { return normal_; }
    Scale9Sprite* getRendererClicked() const { return pressed_; }
    Scale9Sprite* getRendererDisabled() const { return disabled_; }
    Size getVirtualRendererSize() const override;

protected:
    virtual void initRenderer();
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    // Scales a renderer, as an action of kZoomDuration when the press action is on.
    void zoom(Node* renderer, float scale);
    void layoutRenderers();

    RefPtr<Scale9Sprite> normal_;
    RefPtr<Scale9Sprite> pressed_;
    RefPtr<Scale9Sprite> disabled_;
    RefPtr<Label> title_;
    std::string normalName_, pressedName_, disabledName_;
    TextureResType normalType_ = TextureResType::Local;
    TextureResType pressedType_ = TextureResType::Local;
    TextureResType disabledType_ = TextureResType::Local;
    bool normalLoaded_ = false;
    bool pressedLoaded_ = false;
    bool disabledLoaded_ = false;
    Size normalTextureSize_;
    bool scale9_ = false;
    bool prevIgnoreSize_ = true;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};

}  // namespace platform
