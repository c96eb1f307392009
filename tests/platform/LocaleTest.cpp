/*
 * Checks how the language code is picked from the environment: LC_ALL before LC_MESSAGES before
 * LANG, with empty values skipped and English as the fallback. Each row of the table is applied to
 * the real process environment by a ScopedLocale, queried once, and undone before the next row.
 * Since the environment is shared by the whole process, the values found beforehand have to be put
 * back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/Locale.h"

namespace {

// Sets the three locale variables for one scope and puts them back after.
class ScopedLocale {
public:
    ScopedLocale(const char* all, const char* messages, const char* lang) {
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }
    ~ScopedLocale() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

private:
    void set(const char* name, const char* value) {
        const char* old = getenv(name);
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        // An empty optional means the variable was unset, which the destructor restores with
        // unsetenv rather than with an empty string.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(LocaleTest, LanguageCodeComesFromTheFirstVariableSet) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        const char* code;
    } cases[] = {
        {nullptr, nullptr, "vi_VN.UTF-8", "vi"},
        {nullptr, "en_GB.UTF-8", "vi_VN.UTF-8", "en"},
        {"vi", "en_GB.UTF-8", "en_US", "vi"},
        {"", "", "VI_vn", "vi"},  // empty counts as unset
        {nullptr, nullptr, "fil_PH", "fil"},
        {nullptr, nullptr, "sr@latin", "sr"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, "POSIX", "vi_VN", "en"},  // set, and no language
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const auto& c : cases) {
        ScopedLocale locale(c.all, c.messages, c.lang);
        EXPECT_EQ(platform::currentLanguageCode(), c.code)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}
