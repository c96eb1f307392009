#pragma once

#include <string>
#include <vector>

#include "common/LayoutDialog.h"

namespace rokka {

// The player's own records behind home's trophy button
// ("home-scene/layers/RecordsDialog"): the best win, the longest winning
// streak and the biggest stake won on the left, the deals played at each
// difficulty on the right, read from the store whenever the dialog enters
// the stage.
class RecordsDialog : public LayoutDialog<RecordsDialog> {
public:
    static constexpr const char* kLayout = "home-scene/layers/RecordsDialog";
    static constexpr float kFitRatio = 0.84f;

    struct Row {
        std::string key;
        std::string value;
    };

    const char* getScreenName() const override { return "Records dialog"; }
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;
    void onEnter() override;

    // The records and the deals at each difficulty, in their order, as shown.
    static std::vector<Row> readRecordRows();
    static std::vector<Row> readDealRows();
    void updateRows();

    // What row i of a column shows: its name and its value.
    platform::Node* getRecordValue(std::size_t i) const { return recordValues_.at(i); }
    platform::Node* getDealValue(std::size_t i) const { return dealValues_.at(i); }
    std::size_t getRecordCount() const { return recordValues_.size(); }
    std::size_t getDealCount() const { return dealValues_.size(); }

private:
    std::vector<platform::Node*> rowNodes_;
    std::vector<platform::Node*> recordValues_;
    std::vector<platform::Node*> dealValues_;
};

}  // namespace rokka
