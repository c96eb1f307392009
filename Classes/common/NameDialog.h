#pragma once

#include <functional>
#include <string>

#include "common/LayoutDialog.h"
#include "platform/events/EventListener.h"
#include "platform/ui/Text.h"

namespace rokka {

// The player's name, typed on the keyboard ("common/NameDialog"): letters
// join the name as they are typed, Backspace takes the last one off, Enter or
// the OK button stores it (data item 44, spaces trimmed), Escape or the close
// button leaves it as it was. The seat 0 avatar shows the stored name.
class NameDialog : public LayoutDialog<NameDialog> {
public:
    static constexpr const char* kLayout = "common/NameDialog";
    // Characters, not bytes: a Vietnamese name is several bytes a letter.
    static constexpr std::size_t kMaxLength = 16;

    const char* getScreenName() const override { return "Name dialog"; }
    void onEnter() override;
    void onExit() override;

    // Runs after a name was stored.
    void setDoneCallback(std::function<void()> callback) { done_ = std::move(callback); }

    // The name being typed, and the typing itself (what the keyboard sends).
    const std::string& getName() const { return name_; }
    void type(const std::string& text);
    void eraseLast();
    void onOkButtonPressed();
    // Enter stores the name, as OK does.
    void onEnterKeyPressed() override { onOkButtonPressed(); }

    // `text` cut to kMaxLength characters, without control characters or
    // bytes that are no UTF-8; cleaned() also trims the spaces at both ends.
    static std::string limited(const std::string& text);
    static std::string cleaned(const std::string& text);

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    platform::Text* getNameText() const { return nameText_; }

private:
    void showName();

    platform::Text* nameText_ = nullptr;
    std::string name_;
    std::function<void()> done_;
    platform::RefPtr<platform::CustomEventListener> typing_;
};

}  // namespace rokka
