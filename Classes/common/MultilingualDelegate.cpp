/*
 * Keeps a text holder's key, arguments and language, and renders them through the switcher into
 * the derived class's setText. The constructor and destructor keep the switcher's registry in step
 * with the holder's life.
 */
#include "common/MultilingualDelegate.h"

#include "common/LanguageSwitcher.h"

namespace rokka {

MultilingualDelegate::MultilingualDelegate()
    : language_(LanguageSwitcher::getInstance()->getCurrentLanguage()),
      key_(LanguageSwitcher::NullKey) {
    // Nothing is rendered here, because setText is pure virtual until the derived part has been
    // built.
    LanguageSwitcher::getInstance()->addDelegate(this);
}

MultilingualDelegate::~MultilingualDelegate() {
    LanguageSwitcher::getInstance()->removeDelegate(this);
}

void MultilingualDelegate::setKey(const std::string& key) {
    key_ = key;
    arguments_.clear();
    updateText();
}

void MultilingualDelegate::setKey(const std::string& key, std::vector<std::string> arguments) {
    key_ = key;
    arguments_ = std::move(arguments);
    updateText();
}

void MultilingualDelegate::setFormat(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
    updateText();
}

void MultilingualDelegate::setLanguage(Language language) {
    language_ = language;
    updateText();
}

void MultilingualDelegate::updateText() {
    setText(LanguageSwitcher::getInstance()->getText(language_, key_, arguments_));
}

}  // namespace rokka
