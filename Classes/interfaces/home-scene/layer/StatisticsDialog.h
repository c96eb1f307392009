#pragma once

#include <vector>

#include "common/LayoutDialog.h"

namespace rokka {

// The player's record ("home-scene/layers/StatisticsDialog"): games won and
// lost, twos chopped and instant wins, one row each, built afresh from the
// store whenever the dialog enters the stage.
class StatisticsDialog : public LayoutDialog<StatisticsDialog> {
public:
    static constexpr const char* kLayout = "home-scene/layers/StatisticsDialog";
    static constexpr float kRowSpacing = 40.0f;
    static constexpr float kColumnOffset = 150.0f;

    struct Row {
        const char* key;
        unsigned value;
    };

    const char* getScreenName() const override { return "Statistics dialog"; }
    void onEnter() override;

    // The four rows in their order, read from the store.
    static std::vector<Row> readRows();
    void updateStats();

    // The nodes of row i: its name and its value.
    platform::Node* getRowLabel(std::size_t i) const { return labels_.at(i); }
    platform::Node* getRowValue(std::size_t i) const { return values_.at(i); }
    std::size_t getRowCount() const { return labels_.size(); }

private:
    std::vector<platform::Node*> labels_;
    std::vector<platform::Node*> values_;
    std::vector<platform::Node*> strips_;
};

}  // namespace rokka
