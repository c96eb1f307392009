#pragma once

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/Language.h"

namespace rokka {

class LanguageListener;
class MultilingualDelegate;

// Every visible text of the game: the two string tables, looked up by key,
// and the registry of live text holders that a language change re-renders at
// once. The chosen language is data item 12. Main thread only.
class LanguageSwitcher {
public:
    // The key of a holder that has none yet; it renders as "null".
    static inline const std::string NullKey = "_______this_is_a_null_key___";

    // Created on first use, alive until exit.
    static LanguageSwitcher* getInstance();

    // Start-up calls this once, before any screen is built.
    void initialize();
    // English from "en", then Vietnamese from "vi".
    void loadDictionary();
    // Reads "configs/<code>.lproj/strings.plist" through the file layer; every
    // entry becomes the text of its key in `language`, replacing an earlier
    // one. A missing or unreadable file adds nothing (logged).
    void loadDictionary(Language language, const std::string& code);

    // Data item 12; a stored value that is no language, or none while the data
    // store has no handler yet, reads as Vietnamese.
    Language getCurrentLanguage() const;
    // Stores the choice, re-renders every holder, then tells the listeners.
    void changeLanguage(Language language);

    // The text of `key`: "null" for NullKey; the other language's text (and a
    // logged assertion) when the key has none in that language; "{null}"
    // (logged too) when it has none in either.
    std::string getText(Language language, const std::string& key) const;
    // The same with each single "%" replaced by the next argument and "%%"
    // written as "%". Placeholders beyond the arguments become nothing (logged).
    std::string getText(Language language, const std::string& key,
                        const std::vector<std::string>& arguments) const;

    // Holders join in their constructor and leave in their destructor.
    void addDelegate(MultilingualDelegate* delegate);
    void removeDelegate(MultilingualDelegate* delegate);
    bool hasDelegate(const MultilingualDelegate* delegate) const;

    // For what is not text but still follows the language (worded pictures).
    void addListener(LanguageListener* listener);
    void removeListener(LanguageListener* listener);

    // "vi" or "en".
    static const char* codeOf(Language language);

private:
    LanguageSwitcher() = default;

    std::map<std::string, std::map<Language, std::string>> dictionary_;
    std::unordered_set<MultilingualDelegate*> delegates_;
    std::unordered_set<LanguageListener*> listeners_;
};

}  // namespace rokka
