/*
 * Drives a paged dialog whose first pages come from kHowToPlayPages and whose last pages list
 * kGlossary in rows. The button handlers work out a page number and pass it to showPage, which
 * stores it in page_ and refreshes the title, content, counter and buttons from it. Rule pages
 * reuse the nodes of the layout, while glossary rows are created for each page and removed before
 * the next one is shown. The guided deal opener is shared by all dialogs and lives outside them.
 */
#include "common/HowToPlayDialog.h"

#include <algorithm>

#include "ZUBinding.h"
#include "ZUDialogManager.h"
#include "common/GameLoaders.h"
#include "common/HowToPlayPages.h"

namespace rokka {

namespace {

constexpr const char* kTermFont = "MyriadPro-BoldCond.ttf";
constexpr const char* kTextFont = "DejaVuSans.ttf";
constexpr float kTermSize = 13;
constexpr float kExplanationSize = 10.5f;
constexpr float kTermWidth = 96;
// Explanations start at x = kTermWidth, so a row spans 96 + 272 = 368 units.
constexpr float kExplanationWidth = 272;
// The text area is 2 units lower than the row, which keeps neighbouring rows apart.
constexpr float kRowHeight = 40;

// The function-local static is created on first use, so an opener can be set at any point of
// program start. Returning a reference lets the setter and the readers share one object.
std::function<void()>& guidedDealOpener() {
    static std::function<void()> opener;
    return opener;
}

void styleRowLabel(MultilingualLabel& label, const char* font, float size, platform::Color4B color,
                   float width) {
    label.setFontName(font);
    label.setFontSize(size);
    label.setTextColor(color);
    label.enableShadow({0, 0, 0, 150}, {1, -1}, 1);
    // With the anchor at the top left, a label's position is the top left corner of its cell,
    // which is what the row arithmetic in showGlossaryRows counts on.
    label.setAnchorPoint({0, 1});
    label.ignoreContentAdaptWithSize(false);
    label.setTextAreaSize({width, kRowHeight - 2});
    label.setTextHorizontalAlignment(platform::TextHAlignment::Left);
    label.setTextVerticalAlignment(platform::TextVAlignment::Top);
}

}  // namespace

platform::RefPtr<HowToPlayDialog> HowToPlayDialog::showOnTop() {
    auto dialog = openNode();
    if (dialog) {
        dialog->show(zu::dialog::Dialog::TopLevel);
    }
    return dialog;
}

void HowToPlayDialog::setGuidedDealOpener(std::function<void()> opener) {
    guidedDealOpener() = std::move(opener);
}

bool HowToPlayDialog::init() {
    if (!CommonDialog::init()) {
        return false;
    }
    // Pictures and sentences want more of the window than a notice.
    setFitRatio(kFitRatio);
    return true;
}

// With 10 rule pages and 13 terms at 4 per page, the glossary takes (13 + 3) / 4 = 4 pages, so
// there are 14 pages, numbered 0 to 13.
std::size_t HowToPlayDialog::getPageCount() {
    return kHowToPlayPages.size() + kGlossaryPages;
}

std::size_t HowToPlayDialog::getFirstGlossaryPage() {
    return kHowToPlayPages.size();
}

// Needs the members already assigned, since both the guided button and showPage work on them. The
// button's visibility is decided here only, so an opener set later does not change a dialog that
// is already loaded.
void HowToPlayDialog::onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) {
    if (guidedButton_ != nullptr) {
        guidedButton_->setVisible(static_cast<bool>(guidedDealOpener()));
    }
    showPage(0);
    CommonDialog::onNodeLoaded(node, loader);
}

// The vectors hold plain pointers and the parent node keeps the labels alive, so the entries must
// be dropped together with the removal or the getters would hand out dead labels.
void HowToPlayDialog::clearGlossaryRows() {
    for (auto* rows : {&terms_, &explanations_}) {
        for (MultilingualLabel* label : *rows) {
            label->removeFromParent();
        }
        rows->clear();
    }
}

void HowToPlayDialog::showGlossaryRows(std::size_t glossaryPage) {
    if (glossarySpot_ == nullptr) {
        return;
    }
    // For glossaryPage 3, first is 12 and last is min(13, 16) = 13, so the final page holds a
    // single row.
    const std::size_t first = glossaryPage * kGlossaryEntriesPerPage;
    const std::size_t last = std::min(kGlossary.size(), first + kGlossaryEntriesPerPage);
    for (std::size_t i = first; i < last; ++i) {
        // Counting from first restarts each page at the top; rows go downwards, so the third row
        // sits at y = -80.
        const float y = -kRowHeight * static_cast<float>(i - first);
        auto term = MultilingualLabel::create();
        styleRowLabel(*term, kTermFont, kTermSize, {255, 213, 79, 255}, kTermWidth);
        term->setKey(kGlossary[i].termKey);
        term->setPosition({0, y});
        glossarySpot_->addChild(term);
        terms_.push_back(term.get());

        auto explanation = MultilingualLabel::create();
        styleRowLabel(*explanation, kTextFont, kExplanationSize, {255, 255, 255, 255},
                      kExplanationWidth);
        explanation->setKey(kGlossary[i].textKey);
        explanation->setPosition({kTermWidth, y});
        glossarySpot_->addChild(explanation);
        explanations_.push_back(explanation.get());
    }
}

void HowToPlayDialog::showPage(std::size_t page) {
    // A page past the end becomes the last one: 20 turns into 13. This has to come before
    // isGlossaryPage(), which reads page_.
    page_ = std::min(page, getPageCount() - 1);
    clearGlossaryRows();
    const bool glossary = isGlossaryPage();
    if (pictureSpot_ != nullptr) {
        pictureSpot_->setVisible(!glossary);
    }
    if (pageText_ != nullptr) {
        pageText_->setVisible(!glossary);
    }
    if (glossary) {
        if (pageTitle_ != nullptr) {
            pageTitle_->setKey("howto_glossary");
        }
        // Glossary rows count from their own first page: page 11 becomes glossary page 11 - 10 =
        // 1, which starts at entry 4.
        showGlossaryRows(page_ - getFirstGlossaryPage());
    } else {
        const HowToPlayPage& shown = kHowToPlayPages[page_];
        if (pageTitle_ != nullptr) {
            pageTitle_->setKey(shown.titleKey);
        }
        if (pageText_ != nullptr) {
            pageText_->setKey(shown.textKey);
        }
        if (picture_ != nullptr) {
            picture_->setSpriteFrame(shown.picture);
        }
        if (badge_ != nullptr) {
            // An empty badge name means the page has none. The sprite is then hidden and keeps its
            // old frame, so visibility must be set on each rule page.
            const bool hasBadge = shown.badge[0] != '\0';
            badge_->setVisible(hasBadge);
            if (hasBadge) {
                badge_->setSpriteFrame(shown.badge);
            }
        }
    }
    if (pageCounter_ != nullptr) {
        // page_ starts at zero but the player sees it from one, so the first page reads "1 / 14".
        pageCounter_->setString(std::to_string(page_ + 1) + " / " + std::to_string(getPageCount()));
    }
    if (previousButton_ != nullptr) {
        previousButton_->setEnabled(page_ > 0);
    }
    if (nextButton_ != nullptr) {
        nextButton_->setEnabled(page_ + 1 < getPageCount());
    }
    if (glossaryButton_ != nullptr) {
        // The button leads to the other part.
        glossaryButton_->setKey(glossary ? "howto_pages" : "howto_glossary");
    }
}

void HowToPlayDialog::onPreviousButtonPressed() {
    playClickSound();
    // Without this check, page_ - 1 would wrap around at zero and the clamp in showPage would jump
    // to the last page.
    if (page_ > 0) {
        showPage(page_ - 1);
    }
}

void HowToPlayDialog::onNextButtonPressed() {
    playClickSound();
    if (page_ + 1 < getPageCount()) {
        showPage(page_ + 1);
    }
}

void HowToPlayDialog::onGlossaryButtonPressed() {
    playClickSound();
    // Leaving the glossary leads back to the first rule page, not to the one the player came from.
    showPage(isGlossaryPage() ? 0 : getFirstGlossaryPage());
}

void HowToPlayDialog::onGuidedButtonPressed() {
    playClickSound();
    // The local copy stays valid even if the opener replaces the shared one while it runs. Nothing
    // after hide() touches this dialog.
    const std::function<void()> opener = guidedDealOpener();
    hide();
    if (opener) {
        opener();
    }
}

bool HowToPlayDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                     platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, pageTitle_);
    ZU_ASSIGN_MEMBER(name, node, pageText_);
    ZU_ASSIGN_MEMBER(name, node, previousButton_);
    ZU_ASSIGN_MEMBER(name, node, nextButton_);
    ZU_ASSIGN_MEMBER(name, node, glossaryButton_);
    ZU_ASSIGN_MEMBER(name, node, guidedButton_);
    ZU_ASSIGN_MEMBER(name, node, pageCounter_);
    ZU_ASSIGN_MEMBER(name, node, pictureSpot_);
    ZU_ASSIGN_MEMBER(name, node, glossarySpot_);
    ZU_ASSIGN_MEMBER(name, node, picture_);
    ZU_ASSIGN_MEMBER(name, node, badge_);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler HowToPlayDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                  const std::string& selector) {
    if (target == this) {
        ZU_RESOLVE_HANDLER(selector, "onPreviousButtonPressed",
                           zu::bindClick(this, &HowToPlayDialog::onPreviousButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onNextButtonPressed",
                           zu::bindClick(this, &HowToPlayDialog::onNextButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onGlossaryButtonPressed",
                           zu::bindClick(this, &HowToPlayDialog::onGlossaryButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onGuidedButtonPressed",
                           zu::bindClick(this, &HowToPlayDialog::onGuidedButtonPressed));
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
