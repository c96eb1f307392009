#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ZUDataHandler.h"
#include "common/ChipsWatcher.h"
#include "common/Money.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/scene/Node.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rokka {

// The stake slider ("common/BettingNode"): one step per betting level, held
// below the highest level seat 0 can afford, storing the chosen level (data
// item 16) as it moves and following every change of the chips and of the
// stored level (the betting dialog over home chooses one too). With no
// affordable level the slider gives way to a notice.
class BettingNode : public platform::Node,
                    public platform::MemberAssigner,
                    public platform::NodeLoadedListener {
public:
    static constexpr const char* kLayout = "common/BettingNode";
    // Levels the balance does not cover are greyed out.
    static constexpr platform::Color3B kAffordableColor{250, 211, 147};
    static constexpr platform::Color3B kUnaffordableColor{128, 128, 128};

    static platform::RefPtr<BettingNode> create();
    static platform::RefPtr<BettingNode> openNode();

    void updateBettingMoney(std::int64_t balance);
    void sliderEvent(platform::Ref* sender, platform::Slider::EventType type);
    // The stake of the slider's level.
    std::int64_t getCurrentMoney() const;
    void SetPercentageChangeCallback(std::function<void(int level)> callback) {
        percentageChanged_ = std::move(callback);
    }

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    platform::Slider* getSlider() const { return slider_; }
    platform::Node* getContainer() const { return container_; }
    platform::Node* getNotifyText() const { return notifyTxt_; }
    platform::Text* getBettingText() const { return bettingTxt_; }
    platform::Text* getLevelLabel(int level) const { return levelLabels_.at(level); }
    // -1 when no level is affordable.
    int getHighestAffordableLevel() const { return highestAffordable_; }

private:
    void buildSlider();
    void showLevel(int level);

    platform::Sprite* background_ = nullptr;
    platform::Node* container_ = nullptr;
    platform::Text* bettingTxt_ = nullptr;
    platform::Node* notifyTxt_ = nullptr;
    std::array<platform::Text*, kBettingLevelCount> levelLabels_{};
    platform::Slider* slider_ = nullptr;
    int highestAffordable_ = -1;
    std::function<void(int)> percentageChanged_;
    std::unique_ptr<ChipsWatcher> watcher_;
    std::unique_ptr<zu::DataHandler> levelWatcher_;
};

}  // namespace rokka
