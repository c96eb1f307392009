/*
 * Shows the player's game counters as one centred column of rows, each a strip with a name at its
 * left end and a number at its right. onEnter calls updateStats, which removes the nodes of the
 * last visit, reads the counters through readRows and lays the rows out again. labels_, values_
 * and strips_ grow in step, so one index means the same row in each.
 */
#include "interfaces/home-scene/layer/StatisticsDialog.h"

#include "ZUDataHandler.h"
#include "common/GameLoaders.h"
#include "common/MultilingualLabel.h"
#include "components/DataItems.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"

namespace rokka {

namespace {

constexpr const char* kFont = "MyriadPro-BoldCond.ttf";
constexpr float kFontSize = 20;
constexpr platform::Color3B kNameColor{255, 255, 255};
constexpr platform::Color3B kValueColor{250, 211, 147};

void style(platform::Text& text, platform::Vec2 anchor, platform::Color3B color) {
    text.setFontName(kFont);
    text.setFontSize(kFontSize);
    text.setTextColor({color.r, color.g, color.b, 255});
    text.enableShadow({0, 0, 0, 255}, {1, -1}, 0);
    text.enableOutline({0, 0, 0, 255}, 1);
    text.setAnchorPoint(anchor);
}

}  // namespace

std::vector<StatisticsDialog::Row> StatisticsDialog::readRows() {
    return {
        {"statistics_dialog_wins", zu::get<data::GamesWon>()},
        {"statistics_dialog_losses", zu::get<data::GamesLost>()},
        {"statistics_dialog_chopped_twos", zu::get<data::ChoppedTwos>()},
        {"statistics_dialog_instant_wins", zu::get<data::InstantWins>()},
    };
}

void StatisticsDialog::onEnter() {
    CommonDialog::onEnter();
    updateStats();
}

void StatisticsDialog::updateStats() {
    // The nodes must leave the dialog before their pointers are dropped; otherwise a second visit
    // would stack new rows over the old.
    for (auto* nodes : {&labels_, &values_, &strips_}) {
        for (platform::Node* node : *nodes) {
            node->removeFromParent();
        }
        nodes->clear();
    }
    const std::vector<Row> rows = readRows();
    // Centred on the dialog, which sits at the window's centre; a little
    // below the middle to leave the title its room.
    const platform::Size size = getContentSize();
    const float cx = size.width / 2;
    const float cy = size.height / 2 - 12;
    // Half the column's height above its middle: four rows 40 apart sit at 60, 20, -20 and -60
    // from cy.
    const float top = cy + (static_cast<float>(rows.size()) - 1) * kRowSpacing / 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = top - kRowSpacing * static_cast<float>(i);
        auto strip = platform::ImageView::create("money-bar.png", platform::TextureResType::Plist);
        strip->setScale9Enabled(true);
        strip->ignoreContentAdaptWithSize(false);
        // 324 wide, which is 12 more at each end than the name and value, whose outer edges lie
        // 150 from the centre.
        strip->setContentSize({2 * kColumnOffset + 24, 32});
        strip->setOpacity(150);
        strip->setPosition({cx, y});
        addChild(strip);
        strips_.push_back(strip);

        auto label = MultilingualLabel::create();
        style(*label, {0, 0.5f}, kNameColor);
        label->setKey(rows[i].key);
        label->setPosition({cx - kColumnOffset, y});
        addChild(label);
        labels_.push_back(label);

        auto value = platform::Text::create();
        style(*value, {1, 0.5f}, kValueColor);
        value->setString(std::to_string(rows[i].value));
        value->setPosition({cx + kColumnOffset, y});
        addChild(value);
        values_.push_back(value);
    }
}

}  // namespace rokka
