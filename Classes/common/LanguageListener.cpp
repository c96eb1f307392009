/*
 * Ties a callback to the switcher's listener list for the object's lifetime: the constructor
 * registers it, the destructor removes it, and an empty callback is ignored.
 */
#include "common/LanguageListener.h"

#include "common/LanguageSwitcher.h"

namespace rokka {

LanguageListener::LanguageListener(Callback callback) : callback_(std::move(callback)) {
    LanguageSwitcher::getInstance()->addListener(this);
}

LanguageListener::~LanguageListener() {
    LanguageSwitcher::getInstance()->removeListener(this);
}

void LanguageListener::languageChanged(Language language) const {
    if (callback_) {
        callback_(language);
    }
}

}  // namespace rokka
