#pragma once

#include <string>

#include "ZUButton.h"
#include "common/MultilingualText.h"

namespace rokka {

// The game's button with a title from the string tables that follows every
// language change. Once its layout has loaded, the title keeps to 90 % of the
// button's width and its full height, shrinking its font when a language's
// words run longer, centred both ways. Layouts name it "MultilingualButton".
class MultilingualButton : public zu::ButtonEx, public MultilingualText {
public:
    static constexpr float kTitleWidthShare = 0.9f;

    // Null when initialisation fails.
    static platform::RefPtr<MultilingualButton> create();

    void setText(const std::string& text) override;
    std::string getText() const override;

    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;
    // Fits the title to the button's current size (done once the layout has loaded).
    void fitTitle();

protected:
    platform::RefPtr<platform::Widget> createCloneInstance() const override;
    void copySpecialProperties(const platform::Widget* model) override;
};

}  // namespace rokka
