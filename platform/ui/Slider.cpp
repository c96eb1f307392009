/*
 * Lets a finger choose a whole number from 0 to maxPercent_ by moving a thumb along a bar. The
 * touch handlers pass world points to moveTo, which gets a value from percentAt and stores it with
 * setPercent. layoutParts then derives the place and size of bar, fill and thumb from percent_ and
 * the box. The change event comes from moveTo alone, so values set by code are silent. The
 * press-state methods only switch or scale the thumb sprites, whose shared parent node carries the
 * position.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

RefPtr<Slider> Slider::create() {
    return createInitialized<Slider>();
}

RefPtr<Slider> Slider::create(const std::string& bar, const std::string& ball,
                              TextureResType type) {
    RefPtr<Slider> s = create();
    s->loadBarTexture(bar, type);
    s->loadSlidBallTextureNormal(ball, type);
    return s;
}

bool Slider::init() {
    ignoreSize_ = true;
    if (!Widget::init()) {
        return false;
    }
    bar_ = Scale9Sprite::create();
    bar_->setRenderMode(Scale9Sprite::RenderMode::Simple);
    progress_ = Scale9Sprite::create();
    progress_->setRenderMode(Scale9Sprite::RenderMode::Simple);
    // Anchored at the middle of its left edge, so the fill grows to the right from x 0.
    progress_->setAnchorPoint({0, 0.5f});
    ball_ = Node::create();
    ballNormal_ = Sprite::create();
    ballPressed_ = Sprite::create();
    ballDisabled_ = Sprite::create();
    for (Sprite* s : {ballNormal_.get(), ballPressed_.get(), ballDisabled_.get()}) {
        ball_->addChild(s);
    }
    // The rising order puts the bar at the back, the fill over it and the thumb in front.
    addProtectedChild(bar_, -3);
    addProtectedChild(progress_, -2);
    addProtectedChild(ball_, -1);
    setTouchEnabled(true);
    // Needs the sprites created above; it leaves just the normal thumb showing.
    onPressStateChangedToNormal();
    return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    barName_ = name;
    barType_ = type;
    loadPicture(*bar_, name, type);
    barTextureSize_ = bar_->getOriginalSize();
    if (ignoreSize_) {
        Node::setContentSize(barTextureSize_);
    }
    // Called directly so that the parts are laid out again even when the box does not take the
    // bar's size.
    onSizeChanged();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    progressName_ = name;
    progressType_ = type;
    loadPicture(*progress_, name, type);
    progressTextureSize_ = progress_->getOriginalSize();
    layoutParts();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType type) {
    ballNames_[0] = name;
    ballTypes_[0] = type;
    loadPicture(*ballNormal_, name, type);
}

void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType type) {
    ballNames_[1] = name;
    ballTypes_[1] = type;
    // The result is kept because the pressed state enlarges the normal thumb when there is no
    // pressed picture.
    ballPressedLoaded_ = loadPicture(*ballPressed_, name, type);
}

void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType type) {
    ballNames_[2] = name;
    ballTypes_[2] = type;
    ballDisabledLoaded_ = loadPicture(*ballDisabled_, name, type);
    // If the disabled look is already showing, it is applied again so that the new picture appears
    // at once.
    if (!bright_) {
        onPressStateChangedToDisabled();
    }
}

void Slider::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    bar_->setScale9Enabled(enabled);
    progress_->setScale9Enabled(enabled);
    // Turning nine-slice on makes the parts follow the box; turning it off leaves the size mode as
    // it is.
    if (enabled) {
        ignoreContentAdaptWithSize(false);
    }
    layoutParts();
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, maxPercent_);
    layoutParts();
}

void Slider::setMaxPercent(int maximum) {
    // At least 1, because layoutParts divides by it and setPercent needs a valid range.
    maxPercent_ = std::max(1, maximum);
    // Clamps the value to the new maximum: 80 becomes 50 when the maximum drops to 50.
    setPercent(percent_);
}

void Slider::layoutParts() {
    // The size can change before init has created the parts.
    if (!bar_) {
        return;
    }
    const Size size = getContentSize();
    bar_->setPosition(size.width / 2, size.height / 2);
    bar_->setContentSize(ignoreSize_ ? barTextureSize_ : size);
    // Converted to float to avoid integer division. A value of 25 out of 100 on a box 200 wide
    // puts the thumb at x 50.
    const float fraction = static_cast<float>(percent_) / static_cast<float>(maxPercent_);
    progress_->setPosition(0, size.height / 2);
    // The fill keeps its own picture's width only while the size follows the picture and
    // nine-slice is off; otherwise it spans the box before being scaled by the fraction.
    const float fullWidth = ignoreSize_ && !scale9_ ? progressTextureSize_.width : size.width;
    const float height = ignoreSize_ ? progressTextureSize_.height : size.height;
    progress_->setContentSize({fullWidth * fraction, height});
    progress_->setVisible(fraction > 0);
    ball_->setPosition(size.width * fraction, size.height / 2);
}

void Slider::onSizeChanged() {
    Widget::onSizeChanged();
    layoutParts();
}

bool Slider::hitTest(Vec2 worldPoint) const {
    if (Widget::hitTest(worldPoint)) {
        return true;
    }
    // The thumb may stand out of the bar.
    const Rect box = ballNormal_->getBoundingBox();
    // The sprite's bounding box is in its parent's space, so the point is converted into that of
    // ball_. The normal thumb's box serves in every press state.
    return box.containsPoint(ball_->convertToNodeSpace(worldPoint));
}

int Slider::percentAt(Vec2 worldPoint) const {
    const float width = getContentSize().width;
    // Avoids dividing by zero when the slider has no width.
    if (width <= 0) {
        return 0;
    }
    const float x = convertToNodeSpace(worldPoint).x;
    // On a bar 200 wide with a maximum of 100, x 51.5 gives 25.75 and rounds to 26. Points beyond
    // either end clamp to 0 or the maximum.
    const float raw = x / width * static_cast<float>(maxPercent_);
    return std::clamp(static_cast<int>(std::lround(raw)), 0, maxPercent_);
}

void Slider::emit(EventType type) {
    if (eventCallback_) {
        eventCallback_(this, type);
    }
}

void Slider::moveTo(Vec2 worldPoint) {
    const int p = percentAt(worldPoint);
    // Movement within the same step sends no event.
    if (p == percent_) {
        return;
    }
    setPercent(p);
    emit(EventType::OnPercentageChanged);
}

bool Slider::onTouchBegan(Touch& touch, Event& event) {
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    // A listener may drop the last outside reference to the slider; this one keeps it alive until
    // the handler returns. The other touch handlers do the same.
    RefPtr<Slider> keep(this);
    // Sent before the value moves, so a listener hears of the press before the first change.
    emit(EventType::OnSlideBallDown);
    moveTo(touch.location);
    return true;
}

void Slider::onTouchMoved(Touch& touch, Event& event) {
    RefPtr<Slider> keep(this);
    moveTo(touch.location);
    Widget::onTouchMoved(touch, event);
    // Dragging off the bar keeps the thumb pressed.
    setHighlighted(true);
}

void Slider::onTouchEnded(Touch& touch, Event& event) {
    RefPtr<Slider> keep(this);
    Widget::onTouchEnded(touch, event);
    // The value is not taken from the release point here; the last move has already set it.
    emit(EventType::OnSlideBallUp);
}

void Slider::onTouchCancelled(Touch& touch, Event& event) {
    RefPtr<Slider> keep(this);
    Widget::onTouchCancelled(touch, event);
    emit(EventType::OnSlideBallCancel);
}

void Slider::onPressStateChangedToNormal() {
    if (!ball_) {
        return;
    }
    ballNormal_->setVisible(true);
    ballPressed_->setVisible(false);
    ballDisabled_->setVisible(false);
    // Undoes the zoom that the pressed state may have applied.
    ballNormal_->setScale(1.0f);
}

void Slider::onPressStateChangedToPressed() {
    if (!ball_) {
        return;
    }
    ballDisabled_->setVisible(false);
    if (ballPressedLoaded_) {
        ballNormal_->setVisible(false);
        ballPressed_->setVisible(true);
    } else {
        ballNormal_->setVisible(true);
        // Stands in for a missing pressed picture; a zoomScale_ of 0.1 would draw the thumb at 1.1
        // times its size.
        ballNormal_->setScale(1.0f + zoomScale_);
    }
}

void Slider::onPressStateChangedToDisabled() {
    if (!ball_) {
        return;
    }
    ballNormal_->setScale(1.0f);
    ballPressed_->setVisible(false);
    // Exactly one of the two shows: the disabled picture if it loaded, otherwise the normal thumb.
    ballNormal_->setVisible(!ballDisabledLoaded_);
    ballDisabled_->setVisible(ballDisabledLoaded_);
}

RefPtr<Widget> Slider::createCloneInstance() const {
    return Slider::create();
}

void Slider::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* s = dynamic_cast<const Slider*>(model);
    if (s == nullptr) {
        return;
    }
    setScale9Enabled(s->scale9_);
    loadBarTexture(s->barName_, s->barType_);
    loadProgressBarTexture(s->progressName_, s->progressType_);
    loadSlidBallTextureNormal(s->ballNames_[0], s->ballTypes_[0]);
    loadSlidBallTexturePressed(s->ballNames_[1], s->ballTypes_[1]);
    loadSlidBallTextureDisabled(s->ballNames_[2], s->ballTypes_[2]);
    // The maximum has to be in place before setPercent below, which would otherwise clamp the
    // model's value to the clone's old range.
    maxPercent_ = s->maxPercent_;
    zoomScale_ = s->zoomScale_;
    // The clone reports to the same listener as the model.
    eventCallback_ = s->eventCallback_;
    // Follows the bar load, which may have set the size from the picture.
    setContentSize(s->getCustomSize());
    setPercent(s->percent_);
}

}  // namespace platform
