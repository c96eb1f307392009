#pragma once

#include <string>
#include <vector>

#include "common/Language.h"

namespace rokka {

// A holder of one visible text: a key of the string tables, its format
// arguments and the language it shows. It joins the switcher's registry when
// made and leaves it when destroyed, so a language change reaches exactly the
// holders alive at that moment. Made without a key, it renders nothing until
// its first setKey.
class MultilingualDelegate {
public:
    MultilingualDelegate();
    virtual ~MultilingualDelegate();
    MultilingualDelegate(const MultilingualDelegate&) = delete;
    MultilingualDelegate& operator=(const MultilingualDelegate&) = delete;

    // Shows the given text.
    virtual void setText(const std::string& text) = 0;
    // The text shown now.
    virtual std::string getText() const = 0;

    // Each of these stores its part and renders.
    void setKey(const std::string& key);  // clears the arguments
    void setKey(const std::string& key, std::vector<std::string> arguments);
    void setFormat(std::vector<std::string> arguments);
    void setLanguage(Language language);

    const std::string& getKey() const { return key_; }
    const std::vector<std::string>& getFormat() const { return arguments_; }
    Language getLanguage() const { return language_; }

protected:
    void updateText();

private:
    Language language_;
    std::string key_;
    std::vector<std::string> arguments_;
};

}  // namespace rokka
