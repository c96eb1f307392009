#pragma once

#include <functional>

#include "common/Language.h"

namespace rokka {

// Calls a function after every language change for as long as it lives, once
// the text holders already show the new language. A node keeps one as a
// member, so it stops listening when it is destroyed:
//
//     rokka::LanguageListener languageListener_{[this](rokka::Language) { updateFrame(); }};
class LanguageListener {
public:
    using Callback = std::function<void(Language language)>;

    explicit LanguageListener(Callback callback);
    ~LanguageListener();
    LanguageListener(const LanguageListener&) = delete;
    LanguageListener& operator=(const LanguageListener&) = delete;

    void languageChanged(Language language) const;

private:
    Callback callback_;
};

}  // namespace rokka
