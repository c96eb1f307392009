#pragma once

#include "common/LayoutDialog.h"

namespace rokka {

// The rating prompt ("common/AppRateDialog"): rate now, remind later or
// never. It drops in from above the window; the back key closes it without
// an answer.
class AppRateDialog : public LayoutDialog<AppRateDialog> {
public:
    static constexpr const char* kLayout = "common/AppRateDialog";

    bool init() override;
    const char* getScreenName() const override { return "App rate dialog"; }
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

private:
    void answer(int state);
};

}  // namespace rokka
