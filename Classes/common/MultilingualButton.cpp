/*
 * Ties a button's title to a key of the string tables: rendered text arrives through setText and
 * goes straight to the title. The title's box is set once, after loading, and carried over to
 * clones.
 */
#include "common/MultilingualButton.h"

namespace rokka {

platform::RefPtr<MultilingualButton> MultilingualButton::create() {
    return platform::createInitialized<MultilingualButton>();
}

void MultilingualButton::setText(const std::string& text) {
    setTitleText(text);
}

std::string MultilingualButton::getText() const {
    return getTitleText();
}

void MultilingualButton::onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) {
    MultilingualText::onNodeLoaded(node, loader);
    // Waits until the layout has loaded, because the box is computed from the content size: a
    // button 200 wide gives a title box 180 wide.
    fitTitle();
}

void MultilingualButton::fitTitle() {
    auto* title = getTitleRenderer();
    const platform::Size size = getContentSize();
    title->setDimensions({size.width * kTitleWidthShare, size.height});
    title->setOverflow(platform::TextOverflow::Shrink);
    title->setAlignment(platform::TextHAlignment::Center, platform::TextVAlignment::Center);
}

platform::RefPtr<platform::Widget> MultilingualButton::createCloneInstance() const {
    return create();
}

void MultilingualButton::copySpecialProperties(const platform::Widget* model) {
    zu::ButtonEx::copySpecialProperties(model);
    if (const auto* button = dynamic_cast<const MultilingualButton*>(model)) {
        const auto* title = button->getTitleRenderer();
        getTitleRenderer()->setDimensions(title->getDimensions());
        getTitleRenderer()->setOverflow(title->getOverflow());
        setLanguage(button->getLanguage());
        // Each setter renders, so the language is set first and the key last. The arguments go
        // along because setKey with a key alone would clear them.
        setKey(button->getKey(), button->getFormat());
    }
}

}  // namespace rokka
