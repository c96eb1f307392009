/*
 * Keeps one picture per language for each frame name that carries words, and keeps the shared
 * frame cache on the current language. addSheet fills the entries and the reverse map from frame
 * to name; setLanguage writes the chosen frames into the cache and then replaces those shown under
 * a root node. The numbered sheets must be in the cache before any language sheet is read, because
 * the Vietnamese picture is taken from there.
 */
#include "common/MultilingualSpriteFrames.h"

#include <functional>

#include "common/LanguageSwitcher.h"

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"

namespace rokka {

namespace {

using platform::SpriteFrame;
using platform::SpriteFrameCache;

std::size_t indexOf(Language language) {
    return static_cast<std::size_t>(language);
}

// The languages drawn in sheets of their own: all but the numbered sheets' Vietnamese.
constexpr Language kSheetLanguages[] = {Language::English};

bool sameSize(const SpriteFrame& a, const SpriteFrame& b) {
    return a.getLayout().sourceWidth == b.getLayout().sourceWidth &&
           a.getLayout().sourceHeight == b.getLayout().sourceHeight;
}

}  // namespace

// A language change arrives here through the listener and takes the one-argument setLanguage,
// which works on the running scene.
MultilingualSpriteFrames::MultilingualSpriteFrames()
    : languageListener_([this](Language language) { setLanguage(language); }) {}

MultilingualSpriteFrames* MultilingualSpriteFrames::getInstance() {
    // Never destroyed: its frames must not outlive the GL context at exit.
    static auto* instance = new MultilingualSpriteFrames;
    return instance;
}

int MultilingualSpriteFrames::loadLanguageSheets(Language current) {
    platform::FileSystem* files = platform::FileSystem::getInstance();
    int read = 0;
    // Counting stops at the first number without a file, so the sheets must be numbered from 0
    // without gaps: with 0, 1 and 3 present, 3 is not reached.
    for (int n = 0; files->isFileExist("pack-" + std::to_string(n) + ".plist"); ++n) {
        for (Language language : kSheetLanguages) {
            const std::string name =
                "pack-" + std::to_string(n) + "-" + LanguageSwitcher::codeOf(language) + ".plist";
            if (files->isFileExist(name) && addSheet(language, name)) {
                ++read;
            }
        }
    }
    // The null root limits this to the cache; nothing on screen is swapped.
    setLanguage(current, nullptr);
    return read;
}

bool MultilingualSpriteFrames::addSheet(Language language, const std::string& plistFile) {
    if (indexOf(language) >= kLanguageCount) {
        platform::log::error("MultilingualSpriteFrames: %s: unknown language %d", plistFile.c_str(),
                             static_cast<int>(language));
        return false;
    }
    auto frames = SpriteFrameCache::readSpriteFramesWithFile(plistFile);
    if (!frames) {
        return false;
    }
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (SpriteFrameCache::NamedFrame& named : *frames) {
        // For a name already known, the cache may by now hold another language's frame, so the
        // Vietnamese one comes from the entry.
        auto found = entries_.find(named.name);
        // The cache still holds the numbered sheets' picture of a name not seen before.
        SpriteFrame* vietnamese = found != entries_.end()
                                      ? found->second.frames[indexOf(Language::Vietnamese)].get()
                                      : cache->getSpriteFrameByName(named.name);
        if (vietnamese == nullptr) {
            platform::log::error("MultilingualSpriteFrames: %s: %s is in no numbered sheet",
                                 plistFile.c_str(), named.name.c_str());
            continue;
        }
        if (!sameSize(*named.frame, *vietnamese)) {
            platform::log::error("MultilingualSpriteFrames: %s: %s differs in size",
                                 plistFile.c_str(), named.name.c_str());
            continue;
        }
        // The entry takes its own reference to the Vietnamese frame here, before putIntoCache can
        // replace it in the cache. Every entry therefore has a Vietnamese frame, which frameOf
        // relies on.
        if (found == entries_.end()) {
            found = entries_.emplace(named.name, Entry{}).first;
            found->second.frames[indexOf(Language::Vietnamese)] = vietnamese;
            names_[vietnamese] = named.name;
        }
        Entry& entry = found->second;
        // The names_ keys are raw pointers kept alive by the entries. The old key must go before
        // its frame is released, or a later frame at the same address would be taken for this
        // name.
        if (auto& old = entry.frames[indexOf(language)]) {
            names_.erase(old.get());
        }
        entry.frames[indexOf(language)] = named.frame;
        names_[named.frame.get()] = named.name;
    }
    // Runs even when some frames were left out, so true means the sheet was read, not that all of
    // it was accepted.
    putIntoCache();
    return true;
}

bool MultilingualSpriteFrames::hasWords(const std::string& name) const {
    return entries_.count(name) != 0;
}

// A name without a picture in the wanted language falls back to Vietnamese, as does a language
// value outside the array.
SpriteFrame* MultilingualSpriteFrames::frameOf(const Entry& entry, Language language) const {
    const std::size_t index = indexOf(language);
    if (index < kLanguageCount && entry.frames[index]) {
        return entry.frames[index].get();
    }
    return entry.frames[indexOf(Language::Vietnamese)].get();
}

SpriteFrame* MultilingualSpriteFrames::getSpriteFrame(const std::string& name,
                                                      Language language) const {
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    return frameOf(found->second, language);
}

void MultilingualSpriteFrames::putIntoCache() const {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const auto& [name, entry] : entries_) {
        cache->addSpriteFrame(frameOf(entry, language_), name);
    }
}

void MultilingualSpriteFrames::setLanguage(Language language) {
    platform::Node* scene = nullptr;
    // Asking hasInstance first avoids creating a director just for this; without one, only the
    // cache changes.
    if (platform::Director::hasInstance()) {
        scene = platform::Director::getInstance()->getRunningScene();
    }
    setLanguage(language, scene);
}

void MultilingualSpriteFrames::setLanguage(Language language, platform::Node* root) {
    // Must be stored before the two steps below, since both pick their frames by language_.
    language_ = language;
    putIntoCache();
    if (root != nullptr) {
        swapFrames(root);
    }
}

int MultilingualSpriteFrames::swapFrames(platform::Node* root) const {
    int changed = 0;
    // The frame of the current language when `frame` is one with words, else null.
    auto replacement = [this](const SpriteFrame* frame) -> SpriteFrame* {
        // Frames are recognised by pointer, whichever language they belong to. An English frame on
        // screen leads to its name, and the name to the current language's frame. Null also comes
        // back when the right frame is already shown, so the count covers real changes only.
        const auto name = frame == nullptr ? names_.end() : names_.find(frame);
        if (name == names_.end()) {
            return nullptr;
        }
        SpriteFrame* wanted = frameOf(entries_.at(name->second), language_);
        return wanted == frame ? nullptr : wanted;
    };
    // Children are visited whatever the node itself is, so sprites nested in other sprites or
    // widgets are reached. Nodes held outside the root's tree keep their old picture.
    std::function<void(platform::Node*)> visit = [&](platform::Node* node) {
        if (auto* sprite = dynamic_cast<platform::Sprite*>(node)) {
            if (SpriteFrame* frame = replacement(sprite->getSpriteFrame())) {
                sprite->setSpriteFrame(frame);
                ++changed;
            }
        } else if (auto* sliced = dynamic_cast<platform::Scale9Sprite*>(node)) {
            if (SpriteFrame* frame = replacement(sliced->getSpriteFrame())) {
                sliced->setSpriteFrame(frame);
                ++changed;
            }
        }
        node->forEachChildInDrawOrder(visit);
    };
    if (root != nullptr) {
        visit(root);
    }
    return changed;
}

void MultilingualSpriteFrames::clear() {
    language_ = Language::Vietnamese;
    // Has to run while the entries still exist; cleared first, they would leave the last
    // language's frames in the cache. Sprites on screen are not swapped, and with names_ empty
    // their frames are no longer recognised.
    putIntoCache();
    entries_.clear();
    names_.clear();
}

}  // namespace rokka
