#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DialogsTest.h"
#include "ZUClock.h"
#include "ZUDataHandler.h"
#include "ZUDialog.h"
#include "common/MultilingualLabel.h"
#include "components/DataItems.h"
#include "platform/ui/Text.h"

// The dialogs fixture on a manual clock, with seat 0's chips at hand.
class ShellTest : public DialogsTest {
protected:
    static constexpr std::int64_t kStart = 1'750'000'000;
    static constexpr std::int64_t kDay = 86'400;

    ShellTest() : clock_(kStart), scoped_(clock_) {}

    // Shows the dialog on top and lets its entrance finish.
    template <class T>
    T* open(platform::RefPtr<T> dialog) {
        EXPECT_TRUE(dialog);
        dialog->show(zu::dialog::Dialog::TopLevel);
        advance(0.4f);
        return dialog;
    }

    static std::int64_t chips() { return zu::get<rokka::data::Chips>(0u); }
    static void setChips(std::int64_t chips) { zu::set<rokka::data::Chips>(chips, 0u); }

    // The first text or label under `root` showing `text`, or null.
    static platform::Text* findText(platform::Node* root, const std::string& text) {
        platform::Text* found = nullptr;
        zu::doRecursively(root, [&](platform::Node* n) {
            if (auto* t = dynamic_cast<platform::Text*>(n); t && !found && t->getString() == text) {
                found = t;
            }
        });
        return found;
    }
    static bool showsKey(platform::Node* root, const std::string& key) {
        bool found = false;
        zu::doRecursively(root, [&](platform::Node* n) {
            if (auto* l = dynamic_cast<rokka::MultilingualLabel*>(n); l && l->getKey() == key) {
                found = found || zu::isActuallyVisible(l);
            }
        });
        return found;
    }

    zu::ManualClock clock_;
    zu::ScopedClock scoped_;
};
