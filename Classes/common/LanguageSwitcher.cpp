/*
 * Holds the game's texts in every language it loads and tells the text holders when the language
 * changes. The dictionary maps a key to its text per language and must be loaded before getText
 * can find anything. The chosen language itself is kept in the data store, not in this object.
 * changeLanguage writes it there, then notifies the delegates and after them the listeners. Both
 * groups are kept as plain pointers.
 */
#include "common/LanguageSwitcher.h"

#include <exception>

#include "ZUAssert.h"
#include "ZUDataHandler.h"
#include "common/LanguageListener.h"
#include "common/MultilingualDelegate.h"
#include "components/DataItems.h"
#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"

namespace rokka {

namespace {

constexpr const char* kSource = "Classes/common/LanguageSwitcher";

}  // namespace

LanguageSwitcher* LanguageSwitcher::getInstance() {
    // Never destroyed: holders in static storage may still leave it at exit.
    static auto* instance = new LanguageSwitcher();
    return instance;
}

void LanguageSwitcher::initialize() {
    loadDictionary();
}

void LanguageSwitcher::loadDictionary() {
    loadDictionary(Language::English, codeOf(Language::English));
    loadDictionary(Language::Vietnamese, codeOf(Language::Vietnamese));
}

// For "en" the path is "configs/en.lproj/strings.plist". A missing table is logged and leaves the
// dictionary as it was, so the other language still loads. Loading again overwrites the texts of
// known keys but does not drop keys that have gone from the file.
void LanguageSwitcher::loadDictionary(Language language, const std::string& code) {
    const std::string path = "configs/" + code + ".lproj/strings.plist";
    const auto table = platform::readPropertyListFile(path);
    if (!table || !table->isMap()) {
        platform::log::error("LanguageSwitcher: no string table in %s", path.c_str());
        return;
    }
    for (const auto& [key, text] : table->asMap()) {
        dictionary_[key][language] = text.asString();
    }
}

Language LanguageSwitcher::getCurrentLanguage() const {
    Language stored = Language::Vietnamese;
    try {
        stored = zu::get<data::ChosenLanguage>();
    } catch (const std::exception& error) {
        // Only before the data store is up: no handler answers, and "" is no number.
        platform::log::error("LanguageSwitcher: no stored language (%s), showing Vietnamese",
                             error.what());
        return Language::Vietnamese;
    }
    // The stored number is cast to the enum unchecked, so a value outside the two known languages
    // has to be caught here before callers use it.
    if (stored != Language::Vietnamese && stored != Language::English) {
        platform::log::error("LanguageSwitcher: stored language %d is unknown, showing Vietnamese",
                             static_cast<int>(stored));
        return Language::Vietnamese;
    }
    return stored;
}

void LanguageSwitcher::changeLanguage(Language language) {
    // Stored first, so a holder or listener that asks for the current language while being
    // notified gets the new one.
    zu::set<data::ChosenLanguage>(language);
    // A holder may make or destroy others while it renders: walk a copy and
    // skip whoever has left in the meantime.
    const std::vector<MultilingualDelegate*> delegates(delegates_.begin(), delegates_.end());
    for (auto* delegate : delegates) {
        // The copied pointer is only compared until the set confirms it is still registered, so a
        // holder that has removed itself is not called.
        if (delegates_.count(delegate) > 0) {
            delegate->setLanguage(language);
        }
    }
    const std::vector<LanguageListener*> listeners(listeners_.begin(), listeners_.end());
    for (auto* listener : listeners) {
        if (listeners_.count(listener) > 0) {
            listener->languageChanged(language);
        }
    }
}

// Tries the requested language, then any other language that has the key, and finally returns
// "{null}", so a gap in the tables shows up on screen and in the log without stopping the game.
std::string LanguageSwitcher::getText(Language language, const std::string& key) const {
    if (key == NullKey) {
        return "null";
    }
    const auto entry = dictionary_.find(key);
    if (entry != dictionary_.end()) {
        const auto text = entry->second.find(language);
        if (text != entry->second.end()) {
            return text->second;
        }
        // A text one table lacks is shown in the other language, never as a
        // blank placeholder.
        if (!entry->second.empty()) {
            const auto& [other, otherText] = *entry->second.begin();
            platform::log::error("LanguageSwitcher: no %s text for \"%s\"; shown in %s",
                                 codeOf(language), key.c_str(), codeOf(other));
            ZU_LOG_ASSERTION(kSource);
            return otherText;
        }
    }
    platform::log::error("LanguageSwitcher: no %s text for \"%s\"", codeOf(language), key.c_str());
    ZU_LOG_ASSERTION(kSource);
    return "{null}";
}

// Each single "%" takes the next argument and "%%" gives a literal percent sign. For example, "%
// wins 50%% of %" with "An" and "9" becomes "An wins 50% of 9". Arguments are not scanned again,
// so a percent sign inside one stays as it is. Surplus arguments are ignored, and a placeholder
// without an argument is left out of the result.
std::string LanguageSwitcher::getText(Language language, const std::string& key,
                                      const std::vector<std::string>& arguments) const {
    const std::string text = getText(language, key);
    std::string result;
    result.reserve(text.size());
    std::size_t next = 0;
    bool ranOut = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '%') {
            result += '%';
            ++i;
        } else if (next < arguments.size()) {
            result += arguments[next++];
        } else {
            ranOut = true;
        }
    }
    if (ranOut) {
        platform::log::error("LanguageSwitcher: \"%s\" has more placeholders than %zu arguments",
                             key.c_str(), arguments.size());
        ZU_LOG_ASSERTION(kSource);
    }
    return result;
}

// The pointer is not owned, so a holder must be removed before it is destroyed or the next
// language change would call into freed memory.
void LanguageSwitcher::addDelegate(MultilingualDelegate* delegate) {
    delegates_.insert(delegate);
}

void LanguageSwitcher::removeDelegate(MultilingualDelegate* delegate) {
    delegates_.erase(delegate);
}

bool LanguageSwitcher::hasDelegate(const MultilingualDelegate* delegate) const {
    // The set stores non-const pointers, so the cast is only needed for the lookup; the delegate
    // is not modified.
    return delegates_.count(const_cast<MultilingualDelegate*>(delegate)) > 0;
}

// The same ownership rule as for delegates applies to listeners.
void LanguageSwitcher::addListener(LanguageListener* listener) {
    listeners_.insert(listener);
}

void LanguageSwitcher::removeListener(LanguageListener* listener) {
    listeners_.erase(listener);
}

// Any value other than English gives "vi", so the result is never null.
const char* LanguageSwitcher::codeOf(Language language) {
    return language == Language::English ? "en" : "vi";
}

}  // namespace rokka
