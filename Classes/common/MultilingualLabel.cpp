/*
 * Joins the platform's text widget to the text holder, so rendering a key sets the widget's
 * string.
 */
#include "common/MultilingualLabel.h"

namespace rokka {

platform::RefPtr<MultilingualLabel> MultilingualLabel::create() {
    return platform::createInitialized<MultilingualLabel>();
}

void MultilingualLabel::setText(const std::string& text) {
    setString(text);
}

std::string MultilingualLabel::getText() const {
    return getString();
}

platform::RefPtr<platform::Widget> MultilingualLabel::createCloneInstance() const {
    return create();
}

void MultilingualLabel::copySpecialProperties(const platform::Widget* model) {
    platform::Text::copySpecialProperties(model);
    if (const auto* label = dynamic_cast<const MultilingualLabel*>(model)) {
        // Both calls render; setKey comes last, so the copy ends with the model's key and
        // arguments in the model's language.
        setLanguage(label->getLanguage());
        setKey(label->getKey(), label->getFormat());
    }
}

}  // namespace rokka
