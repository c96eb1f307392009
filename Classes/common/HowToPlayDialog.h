#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/LayoutDialog.h"
#include "common/MultilingualButton.h"
#include "common/MultilingualLabel.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Text.h"

namespace rokka {

// How to play ("common/HowToPlayDialog"): the rules page by page, each with a
// picture of the table and the badge it names, then the glossary. Back and
// next turn the pages, the glossary button jumps between the two parts, and
// the guided deal button (shown only while the game offers one) starts a
// deal with callouts. Every text is a key, so an open dialog follows a
// language change.
class HowToPlayDialog : public LayoutDialog<HowToPlayDialog> {
public:
    static constexpr const char* kLayout = "common/HowToPlayDialog";
    static constexpr float kFitRatio = 0.86f;

    // Opens how to play on top of whatever screen runs; what home's tutorial
    // button, the menus and the table call. Null when the layout is missing.
    static platform::RefPtr<HowToPlayDialog> showOnTop();

    // The game's way to start a guided deal from here (a new table with the
    // callouts); empty hides the button. Process-wide: set once by the program.
    static void setGuidedDealOpener(std::function<void()> opener);

    bool init() override;
    const char* getScreenName() const override { return "How to play dialog"; }

    // Pages count the rules first, then the glossary's.
    static std::size_t getPageCount();
    static std::size_t getFirstGlossaryPage();
    void showPage(std::size_t page);
    std::size_t getPage() const { return page_; }
    bool isGlossaryPage() const { return page_ >= getFirstGlossaryPage(); }

    void onPreviousButtonPressed();
    void onNextButtonPressed();
    void onGlossaryButtonPressed();
    void onGuidedButtonPressed();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    platform::Sprite* getPicture() const { return picture_; }
    platform::Sprite* getBadge() const { return badge_; }
    MultilingualLabel* getPageTitle() const { return pageTitle_; }
    MultilingualLabel* getPageText() const { return pageText_; }
    MultilingualButton* getGuidedButton() const { return guidedButton_; }
    MultilingualButton* getGlossaryButton() const { return glossaryButton_; }
    // The glossary rows of the page shown: term and explanation labels.
    const std::vector<MultilingualLabel*>& getTerms() const { return terms_; }
    const std::vector<MultilingualLabel*>& getExplanations() const { return explanations_; }

private:
    void clearGlossaryRows();
    void showGlossaryRows(std::size_t glossaryPage);

    std::size_t page_ = 0;
    MultilingualLabel* pageTitle_ = nullptr;
    MultilingualLabel* pageText_ = nullptr;
    MultilingualButton* previousButton_ = nullptr;
    MultilingualButton* nextButton_ = nullptr;
    MultilingualButton* glossaryButton_ = nullptr;
    MultilingualButton* guidedButton_ = nullptr;
    platform::Text* pageCounter_ = nullptr;
    platform::Node* pictureSpot_ = nullptr;
    platform::Node* glossarySpot_ = nullptr;
    platform::Sprite* picture_ = nullptr;
    platform::Sprite* badge_ = nullptr;
    std::vector<MultilingualLabel*> terms_;
    std::vector<MultilingualLabel*> explanations_;
};

}  // namespace rokka
