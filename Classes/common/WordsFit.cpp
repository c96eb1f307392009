/*
 * Walks a node tree and gives each text on a button or image view a fixed area taken from that
 * holder's size, within which it shrinks instead of wrapping.
 */
#include "common/WordsFit.h"

#include "ZUNodeUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"

namespace rokka {

void fitWordsToTheirPictures(platform::Node* root) {
    zu::doRecursively(root, [](platform::Node* node) {
        auto* text = dynamic_cast<platform::Text*>(node);
        if (text == nullptr) {
            return;
        }
        platform::Size area;
        // A button's children sit in its inner container.
        platform::Node* holder = text->getParent();
        // Steps up only when the parent is no button itself but the grandparent is, so a text
        // added directly to a button keeps that button as its holder.
        if (holder != nullptr && dynamic_cast<platform::Button*>(holder) == nullptr &&
            dynamic_cast<platform::Button*>(holder->getParent()) != nullptr) {
            holder = holder->getParent();
        }
        // A button 200 wide leaves 180 for the text, an image view 300 wide leaves 252.
        if (auto* button = dynamic_cast<platform::Button*>(holder)) {
            area = {button->getContentSize().width * 0.9f, button->getContentSize().height};
        } else if (auto* ribbon = dynamic_cast<platform::ImageView*>(holder)) {
            // The ribbon's tails take about 24 points on each side.
            area = {ribbon->getContentSize().width - 48, ribbon->getContentSize().height};
        } else {
            return;
        }
        text->ignoreContentAdaptWithSize(false);
        text->setTextAreaSize(area);
        text->setTextHorizontalAlignment(platform::TextHAlignment::Center);
        text->setTextVerticalAlignment(platform::TextVAlignment::Center);
        // One line, smaller, rather than two crowding the capsule.
        text->getVirtualRenderer()->enableWrap(false);
        text->getVirtualRenderer()->setOverflow(platform::TextOverflow::Shrink);
    });
}

}  // namespace rokka
