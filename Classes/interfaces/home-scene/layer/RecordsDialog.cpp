/*
 * Fills a two-column board with figures read from the store: personal bests on the left, deals
 * counted by difficulty on the right. Each time the dialog comes on stage, onEnter calls
 * updateRows, which takes down the earlier rows, reads both columns as key and value pairs and
 * builds fresh nodes for them. rowNodes_ tracks what has to be removed, while recordValues_ and
 * dealValues_ point at the value texts among those same nodes, so the three lists have to be
 * emptied together.
 */
#include "interfaces/home-scene/layer/RecordsDialog.h"

#include <algorithm>

#include "common/GameLoaders.h"
#include "common/Money.h"
#include "common/MultilingualLabel.h"
#include "components/Records.h"
#include "interfaces/settings-scene/SettingsDialog.h"
#include "platform/text/Label.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"

namespace rokka {

namespace {

constexpr const char* kFont = "MyriadPro-BoldCond.ttf";
constexpr platform::Color3B kNameColor{255, 255, 255};
constexpr platform::Color3B kValueColor{250, 211, 147};
// Two columns of the dialog's width, each a strip per row.
constexpr float kColumnWidth = 206;
constexpr float kRecordSpacing = 56;
constexpr float kDealSpacing = 30;

// Gives a text its look and a fixed box of the given width, 1.6 font sizes high, so size 16 gets a
// height of 25.6. The anchor also picks the alignment: x below 0.5 reads from the left, anything
// else from the right, which keeps names and values flush with the ends of their strip.
void style(platform::Text& text, float size, platform::Vec2 anchor, platform::Color3B color,
           float width) {
    text.setFontName(kFont);
    text.setFontSize(size);
    text.setTextColor({color.r, color.g, color.b, 255});
    text.enableShadow({0, 0, 0, 255}, {1, -1}, 0);
    text.enableOutline({0, 0, 0, 255}, 1);
    text.setAnchorPoint(anchor);
    // One line in its share of the strip, shrunk when a translation runs long.
    text.ignoreContentAdaptWithSize(false);
    text.setTextAreaSize({width, size * 1.6f});
    text.setTextHorizontalAlignment(anchor.x < 0.5f ? platform::TextHAlignment::Left
                                                    : platform::TextHAlignment::Right);
    text.setTextVerticalAlignment(platform::TextVAlignment::Center);
    if (platform::Label* label = text.getVirtualRenderer()) {
        label->enableWrap(false);
        label->setOverflow(platform::TextOverflow::Shrink);
    }
}

}  // namespace

std::vector<RecordsDialog::Row> RecordsDialog::readRecordRows() {
    const Records records = readRecords();
    return {
        {"records_best_win", formatChips(records.bestWin, false)},
        {"records_longest_streak", std::to_string(records.longestWinStreak)},
        {"records_biggest_stake", formatChips(records.biggestStakeWon, false)},
    };
}

std::vector<RecordsDialog::Row> RecordsDialog::readDealRows() {
    std::vector<Row> rows;
    // Levels count from 1, so entry i holds level i + 1. The keys are the ones the settings dialog
    // uses for its difficulty button.
    for (unsigned level = 1; level <= SettingsDialog::kHighestDifficulty; ++level) {
        rows.push_back(
            {"difficulty_" + std::to_string(level), std::to_string(dealsAtDifficulty(level))});
    }
    return rows;
}

void RecordsDialog::onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) {
    CommonDialog::onNodeLoaded(node, loader);
    setFitRatio(kFitRatio);
}

void RecordsDialog::onEnter() {
    CommonDialog::onEnter();
    updateRows();
}

void RecordsDialog::updateRows() {
    // The value texts are in this list too, so one pass takes them off. Clearing the value lists
    // as well keeps the getters from reaching nodes that are gone.
    for (platform::Node* node : rowNodes_) {
        node->removeFromParent();
    }
    rowNodes_.clear();
    recordValues_.clear();
    dealValues_.clear();
    const platform::Size size = getContentSize();
    const float top = size.height - 52;
    const auto addRow = [this](const Row& row, float x, float y, float height, float fontSize,
                               std::vector<platform::Node*>& values) {
        auto strip = platform::ImageView::create("money-bar.png", platform::TextureResType::Plist);
        strip->setScale9Enabled(true);
        strip->ignoreContentAdaptWithSize(false);
        strip->setContentSize({kColumnWidth, height});
        strip->setOpacity(150);
        strip->setPosition({x, y});
        addChild(strip);
        rowNodes_.push_back(strip);

        // Ten units stay free at each end. Of the 186 left, the name gets 148.8 and the value
        // 33.48, so the two boxes can't meet.
        const float inner = kColumnWidth - 20;
        auto label = MultilingualLabel::create();
        style(*label, fontSize, {0, 0.5f}, kNameColor, inner * 0.8f);
        label->setKey(row.key);
        label->setPosition({x - inner / 2, y});
        addChild(label);
        rowNodes_.push_back(label);

        auto value = platform::Text::create();
        style(*value, fontSize, {1, 0.5f}, kValueColor, inner * 0.18f);
        value->setString(row.value);
        value->setPosition({x + inner / 2, y});
        addChild(value);
        rowNodes_.push_back(value);
        values.push_back(value);
        return label.get();
    };
    // Strips are placed by their centres, so these offsets leave 8 units between the columns.
    const float left = size.width / 2 - kColumnWidth / 2 - 4;
    const float right = size.width / 2 + kColumnWidth / 2 + 4;
    const std::vector<Row> records = readRecordRows();
    // The records sit level with the middle of the deals column.
    const float dealsMiddle = top - 26 - kDealSpacing * 2.5f;
    std::vector<platform::Text*> names;
    // Six deals run from top - 26 to top - 176, which puts their middle at top - 101; three
    // records land 56 above it, on it and 56 below.
    for (std::size_t i = 0; i < records.size(); ++i) {
        names.push_back(addRow(records[i], left,
                               dealsMiddle + kRecordSpacing * (1 - static_cast<float>(i)), 44, 16,
                               recordValues_));
    }
    // The records' names in one size: the one a long translation shrank to.
    float common = 16;
    // Needs the names already built, as the shrunk size is read from their renderers: 16, 13 and
    // 16 give 13 for the three.
    for (platform::Text* name : names) {
        if (const platform::Label* label = name->getVirtualRenderer()) {
            common = std::min(common, label->getRenderedFontSize());
        }
    }
    for (platform::Text* name : names) {
        name->setFontSize(common);
    }
    // The deals column has its own heading.
    auto heading = MultilingualLabel::create();
    style(*heading, 15, {0.5f, 0.5f}, kValueColor, kColumnWidth);
    // style aligns an anchor of 0.5 to the right, so the centring has to come after it.
    heading->setTextHorizontalAlignment(platform::TextHAlignment::Center);
    heading->setKey("records_deals_played");
    heading->setPosition({right, top + 4});
    addChild(heading);
    rowNodes_.push_back(heading);
    const std::vector<Row> deals = readDealRows();
    for (std::size_t i = 0; i < deals.size(); ++i) {
        addRow(deals[i], right, top - 26 - kDealSpacing * static_cast<float>(i), 26, 14,
               dealValues_);
    }
}

}  // namespace rokka
