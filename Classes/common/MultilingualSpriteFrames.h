#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "common/Language.h"
#include "common/LanguageListener.h"
#include "platform/base/Ref.h"
#include "platform/scene/Node.h"
#include "platform/sprites/SpriteFrame.h"

namespace rokka {

// The pictures that carry words, in every language. The numbered sheets hold
// them in Vietnamese; a language sheet ("pack-1-en.plist") holds the same frame
// names drawn in that language. The platform's sprite-frame cache always holds
// the current language's frames under their plain names, so every look-up by
// name (code, layouts, buttons) finds the current language's picture, and a
// language change (LanguageSwitcher::changeLanguage) also swaps the pictures
// of sprites already on screen.
class MultilingualSpriteFrames {
public:
    static MultilingualSpriteFrames* getInstance();

    // For every numbered sheet the file layer finds ("pack-<n>.plist"), reads
    // "pack-<n>-<code>.plist" of every language but Vietnamese when it exists,
    // and puts the frames of `current` into the cache. Start-up calls it once
    // the numbered sheets are loaded, with the switcher's current language.
    // Returns the sheets read.
    int loadLanguageSheets(Language current);
    // Reads one sheet of a language's frames. Each name must already be in the
    // cache, with the Vietnamese picture, and keep its size; other frames are
    // logged and left out. False (logged) when the sheet does not load.
    bool addSheet(Language language, const std::string& plistFile);

    // Whether the frame of that name has a picture per language.
    bool hasWords(const std::string& name) const;
    // The frame of that name in that language; a frame without words is the
    // cache's, the same in every language. Null when there is none.
    platform::SpriteFrame* getSpriteFrame(const std::string& name, Language language) const;

    Language getLanguage() const { return language_; }
    // Puts the language's frames into the cache, then swaps the frames of the
    // sprites under the running scene.
    void setLanguage(Language language);
    // The same, swapping under root (nothing when null).
    void setLanguage(Language language, platform::Node* root);
    // Gives every sprite and nine-slice sprite under root (protected children
    // too) that shows a frame with words in another language the frame of the
    // current language. Returns how many it changed.
    int swapFrames(platform::Node* root) const;

    // Forgets every language frame and puts the Vietnamese ones back (tests).
    void clear();

private:
    MultilingualSpriteFrames();

    static constexpr std::size_t kLanguageCount = 2;
    struct Entry {
        std::array<platform::RefPtr<platform::SpriteFrame>, kLanguageCount> frames;
    };

    platform::SpriteFrame* frameOf(const Entry& entry, Language language) const;
    void putIntoCache() const;

    std::unordered_map<std::string, Entry> entries_;
    // Every language's frame back to its name, to recognise frames on screen.
    std::unordered_map<const platform::SpriteFrame*, std::string> names_;
    Language language_ = Language::Vietnamese;
    LanguageListener languageListener_;
};

}  // namespace rokka
