#pragma once

#include <string>

#include "platform/sprites/Scale9Sprite.h"
#include "platform/ui/TextureResType.h"
#include "platform/ui/Widget.h"

namespace platform {

// A picture as a widget. Its size follows the picture unless content
// adaptation is off, when the picture stretches over the box (sliced with
// nine-slice on).
class ImageView : public Widget {
public:
    static RefPtr<ImageView> create();
    static RefPtr<ImageView> create(const std::string& name,
                                    TextureResType type = TextureResType::Local);
    ImageView() = default;
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getTextureName() const { return textureName_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& centre);

    Scale9Sprite* getVirtualRenderer() const { return image_; }
    Size getVirtualRendererSize() const override { return textureSize_; }

protected:
    void onSizeChanged() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    RefPtr<Scale9Sprite> image_;
    std::string textureName_;
    TextureResType textureType_ = TextureResType::Local;
    Size textureSize_;
    bool scale9_ = false;
    bool prevIgnoreSize_ = true;
};

}  // namespace platform
