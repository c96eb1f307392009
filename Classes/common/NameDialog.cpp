/*
 * Keeps the name being typed in name_ and redraws it with a caret after each change. While the
 * dialog is on stage, a listener passes text events to type() or eraseLast(); pressing OK writes a
 * cleaned copy to data::PlayerName. Each entry reloads the stored name, so an edit that was not
 * confirmed is dropped.
 */
#include "common/NameDialog.h"

#include "ZUBinding.h"
#include "ZUDataHandler.h"
#include "common/GameLoaders.h"
#include "components/DataItems.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/TextInput.h"
#include "platform/scene/Director.h"

namespace rokka {

namespace {

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte
// that starts none.
std::size_t sequenceLength(unsigned char lead) {
    // The high bits of the lead byte decide: 0xC3 >> 5 is 0x6, so two bytes, while a lone
    // continuation byte such as 0xA9 matches no test and gives 0.
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 0;
}

bool isContinuation(unsigned char byte) {
    return (byte >> 6) == 0x2;
}

}  // namespace

std::string NameDialog::limited(const std::string& text) {
    std::string kept;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size() && characters < kMaxLength;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        // The length is checked before the loop reads ahead, so a sequence cut off by the end of
        // the text is refused without reading past it.
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = isContinuation(static_cast<unsigned char>(text[i + k]));
        }
        // Control characters (a pasted tab or newline) are no part of a name.
        if (whole && !(length == 1 && (lead < 0x20 || lead == 0x7F))) {
            kept.append(text, i, length);
            ++characters;
            i += length;
        } else {
            // Only one byte is skipped, so a good character right after a broken one survives:
            // 0xC3 followed by "a" still keeps the "a".
            ++i;
        }
    }
    return kept;
}

std::string NameDialog::cleaned(const std::string& text) {
    // Cutting comes before trimming, so leading spaces use up the limit: three spaces and sixteen
    // letters leave thirteen letters.
    const std::string kept = limited(text);
    const std::size_t first = kept.find_first_not_of(' ');
    // Empty or all spaces; substr would throw on npos.
    if (first == std::string::npos) {
        return std::string();
    }
    return kept.substr(first, kept.find_last_not_of(' ') - first + 1);
}

void NameDialog::onEnter() {
    CommonDialog::onEnter();
    name_ = zu::get<data::PlayerName>();
    showName();
    auto& events = platform::Director::getInstance()->getEventDispatcher();
    // One listener at most, since a second would add every letter twice.
    if (!typing_) {
        typing_ = events.addCustomEventListener(
            platform::kTextInputEvent, [this](platform::EventCustom& event) {
                auto* input = static_cast<platform::TextInput*>(event.getUserData());
                if (input == nullptr || !isVisible()) {
                    return;
                }
                input->taken = true;
                if (input->backspace) {
                    eraseLast();
                } else {
                    type(input->text);
                }
            });
    }
}

void NameDialog::onExit() {
    auto& events = platform::Director::getInstance()->getEventDispatcher();
    if (typing_) {
        // The listener captures a bare this, so it must not outlive the dialog's time on stage.
        events.removeEventListener(typing_);
        typing_ = nullptr;
    }
    CommonDialog::onExit();
}

void NameDialog::type(const std::string& text) {
    // Spaces are trimmed only when the name is stored: one typed at the end
    // may begin the next word.
    name_ = limited(name_ + text);
    showName();
}

// Pops continuation bytes until the lead byte is gone, so a three-byte letter goes in one press.
void NameDialog::eraseLast() {
    while (!name_.empty()) {
        const auto last = static_cast<unsigned char>(name_.back());
        name_.pop_back();
        if (!isContinuation(last)) {
            break;
        }
    }
    showName();
}

void NameDialog::showName() {
    if (nameText_ != nullptr) {
        // The caret: where the next letter goes.
        nameText_->setString(name_ + "|");
    }
}

void NameDialog::onOkButtonPressed() {
    playClickSound();
    // Stored before done_ runs, so the callback already reads the new name.
    zu::set<data::PlayerName>(cleaned(name_));
    // Holds the dialog in case the callback drops the last other reference; hide() still needs it.
    platform::RefPtr<NameDialog> keep(this);
    if (done_) {
        done_();
    }
    hide();
}

bool NameDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, nameText_);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler NameDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                             const std::string& selector) {
    if (target == this && selector == "onOkButtonPressed") {
        return [this](platform::Ref*) { onOkButtonPressed(); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
