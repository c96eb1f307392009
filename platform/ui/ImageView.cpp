/*
 * Shows one picture through a Scale9Sprite kept as a protected child, and supplies the two
 * loadPicture helpers that put a named picture into a sprite. Loading a texture ends in
 * onSizeChanged, which fits the sprite either to the box or to the picture's own size, as
 * ignoreSize_ says. init has to run before a texture is loaded, because loadTexture uses image_
 * unchecked.
 */
#include "platform/ui/ImageView.h"

#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"

namespace platform {

// An empty name returns false and leaves the node's current picture in place.
bool loadPicture(Scale9Sprite& node, const std::string& name, TextureResType type) {
    if (name.empty()) {
        return false;
    }
    if (type == TextureResType::Plist) {
        return node.setSpriteFrame(name);
    }
    node.setTexture(name);
    return node.getSpriteFrame() != nullptr;
}

bool loadPicture(Sprite& node, const std::string& name, TextureResType type) {
    if (name.empty()) {
        return false;
    }
    if (type == TextureResType::Plist) {
        return node.setSpriteFrame(name);
    }
    node.setTexture(name);
    return node.getTexture() != nullptr;
}

RefPtr<ImageView> ImageView::create() {
    return createInitialized<ImageView>();
}

RefPtr<ImageView> ImageView::create(const std::string& name, TextureResType type) {
    RefPtr<ImageView> view = create();
    view->loadTexture(name, type);
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) {
        return false;
    }
    image_ = Scale9Sprite::create();
    image_->setRenderMode(Scale9Sprite::RenderMode::Simple);
    addProtectedChild(image_, -1);
    ignoreSize_ = true;
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    // Name and type are stored whether or not the load succeeds, so a clone repeats the same
    // request.
    textureName_ = name;
    textureType_ = type;
    loadPicture(*image_, name, type);
    textureSize_ = image_->getOriginalSize();
    if (ignoreSize_) {
        Node::setContentSize(textureSize_);
    }
    onSizeChanged();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (scale9_ == enabled) {
        return;
    }
    scale9_ = enabled;
    image_->setScale9Enabled(enabled);
    if (enabled) {
        // The mode is saved before it is overwritten, so turning nine-slice off can restore it.
        // The early return above keeps a second enable from saving the forced false.
        prevIgnoreSize_ = ignoreSize_;
        ignoreContentAdaptWithSize(false);
    } else {
        ignoreContentAdaptWithSize(prevIgnoreSize_);
    }
}

void ImageView::setCapInsets(const Rect& centre) {
    image_->setCapInsets(centre);
}

void ImageView::onSizeChanged() {
    Widget::onSizeChanged();
    // A size change can arrive before init has created the sprite.
    if (!image_) {
        return;
    }
    const Size size = getContentSize();
    image_->setContentSize(ignoreSize_ ? textureSize_ : size);
    image_->setPosition(size.width / 2, size.height / 2);
}

RefPtr<Widget> ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* v = dynamic_cast<const ImageView*>(model);
    if (v == nullptr) {
        return;
    }
    // Set directly, not through setScale9Enabled, which would overwrite prevIgnoreSize_ with the
    // clone's own mode.
    scale9_ = v->scale9_;
    image_->setScale9Enabled(scale9_);
    prevIgnoreSize_ = v->prevIgnoreSize_;
    loadTexture(v->textureName_, v->textureType_);
    // Comes after loadTexture, which may have set the size from the picture.
    setContentSize(v->getCustomSize());
}

}  // namespace platform
