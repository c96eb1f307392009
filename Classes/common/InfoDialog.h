#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/LayoutDialog.h"
#include "common/MultilingualLabel.h"
#include "platform/ui/Button.h"

namespace rokka {

// A message with one or two buttons ("common/InfoDialog"): a description
// and, per button, a label key and what pressing it does.
class InfoDialog : public LayoutDialog<InfoDialog> {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kLayout = "common/InfoDialog";
    static constexpr std::size_t kMaxButtons = 2;

    void setContent(const std::string& key);
    void setContent(const std::string& key, std::vector<std::string> arguments);
    // The next free button shows the key; an empty callback hides the dialog.
    // A third button is refused (logged assertion).
    InfoDialog* addButton(const std::string& key, Callback callback = {});
    std::size_t getButtonCount() const { return callbacks_.size(); }

    void onDialogWillShow() override;
    const char* getScreenName() const override { return ""; }

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    MultilingualLabel* getDescriptionLabel() const { return descriptionLabel_; }
    platform::Button* getButton(std::size_t index) const { return buttons_[index]; }
    MultilingualLabel* getButtonLabel(std::size_t index) const { return labels_[index]; }

private:
    void onButtonPressed(std::size_t index);

    MultilingualLabel* descriptionLabel_ = nullptr;
    platform::Button* buttons_[kMaxButtons] = {nullptr, nullptr};
    MultilingualLabel* labels_[kMaxButtons] = {nullptr, nullptr};
    std::vector<Callback> callbacks_;
};

}  // namespace rokka
