#pragma once

#include <functional>
#include <string>

#include "common/LayoutDialog.h"
#include "common/MultilingualLabel.h"
#include "platform/ui/Text.h"

namespace rokka {

// The configuration server's notice ("common/NotifyDialog"): its message and
// a link to try (a new version, usually). With must-update set, both buttons
// end the game. The link comes from outside: only web links (http, https)
// are opened, anything else is logged and ignored.
class NotifyDialog : public LayoutDialog<NotifyDialog> {
public:
    static constexpr const char* kLayout = "common/NotifyDialog";
    using LinkOpener = std::function<bool(const std::string& link)>;

    void setUrl(const std::string& link) { url_ = link; }
    const std::string& getUrl() const { return url_; }
    // The server's message as it came (not a text key); it replaces the
    // localised default.
    void setDescrition(const std::string& text);
    void setMustUpdate(bool mustUpdate) { mustUpdate_ = mustUpdate; }
    bool isMustUpdate() const { return mustUpdate_; }
    // What opens links (the platform's browser unless replaced, for tests).
    void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }

    const char* getScreenName() const override { return "Notify dialog"; }
    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    platform::Text* getDescriptionLabel() const { return descriptionLabel_; }
    MultilingualLabel* getDescriptionLabelMulti() const { return descriptionLabelMulti_; }

    void onTryButtonPressed();
    void onNoButtonPressed();

private:
    platform::Node* backgroundSprite_ = nullptr;
    platform::Text* descriptionLabel_ = nullptr;
    MultilingualLabel* descriptionLabelMulti_ = nullptr;
    std::string url_;
    bool mustUpdate_ = false;
    LinkOpener opener_;
};

}  // namespace rokka
