/*
 * Turns a slider into a choice of stake, where the slider's percentage is the level index itself.
 * Changes arrive three ways: the player's drag through sliderEvent, a new balance through
 * updateBettingMoney, and a level saved elsewhere through levelWatcher_. They share
 * highestAffordable_, which must be up to date before a level is stored, because the level handler
 * checks against it.
 */
#include "common/BettingNode.h"

#include <algorithm>

#include "ZUBinding.h"
#include "ZUDataHandler.h"
#include "common/GameLoaders.h"
#include "components/DataItems.h"
#include "platform/actions/Actions.h"

namespace rokka {

namespace {

constexpr float kThumbScale = 2.0f;
constexpr float kPulseSeconds = 0.5f;

}  // namespace

platform::RefPtr<BettingNode> BettingNode::create() {
    return platform::createInitialized<BettingNode>();
}

platform::RefPtr<BettingNode> BettingNode::openNode() {
    return openLayout<BettingNode>(kLayout);
}

bool BettingNode::onAssignMember(platform::Ref* target, const std::string& name,
                                 platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, background_);
    ZU_ASSIGN_MEMBER(name, node, container_);
    ZU_ASSIGN_MEMBER(name, node, bettingTxt_);
    ZU_ASSIGN_MEMBER(name, node, notifyTxt_);
    // The labels are bound by index, "level0Label" first. One the layout lacks stays null, which
    // is why each use checks.
    for (std::size_t n = 0; n < kBettingLevelCount; ++n) {
        ZU_ASSIGN_MEMBER_NAMED(name, node, "level" + std::to_string(n) + "Label", levelLabels_[n]);
    }
    return false;
}

// The order matters: the slider and the label texts must exist before updateBettingMoney sets the
// one and copies from the other. The watchers come last, so the save made by that first update
// does not come back here.
void BettingNode::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    buildSlider();
    const auto stakes = getBettingMoneys();
    for (std::size_t n = 0; n < kBettingLevelCount; ++n) {
        if (levelLabels_[n] != nullptr) {
            levelLabels_[n]->setString(formatMoney(stakes[n], false));
        }
    }
    updateBettingMoney(zu::get<data::Chips>(0u));
    watcher_ = std::make_unique<ChipsWatcher>(
        [this](std::int64_t balance) { updateBettingMoney(balance); });
    levelWatcher_ = std::make_unique<zu::DataHandler>(zu::DataHandler::LowestPriority);
    levelWatcher_->setCallback(zu::DataHandler::SaveCallback(
        [this](unsigned id, const std::string&, const std::string& value) {
            if (id != data::BettingLevel::id) {
                return;
            }
            // The level is read from the saved text handed to the handler; text that does not load
            // leaves the slider and the stake as they were.
            unsigned level = 0;
            try {
                level = zu::DataTraits<unsigned>::load(value);
            } catch (const std::exception&) {
                return;
            }
            // Only what the balance covers; updateBettingMoney lowers the rest.
            if (static_cast<int>(level) > highestAffordable_) {
                return;
            }
            showLevel(static_cast<int>(level));
            // After a drag the slider already stands at the saved level, so it is not set again.
            if (slider_ != nullptr && slider_->getPercent() != static_cast<int>(level)) {
                slider_->setPercent(static_cast<int>(level));
            }
        }));
}

// Does nothing when the layout bound no container or the slider is already built, so a second call
// adds no second slider.
void BettingNode::buildSlider() {
    if (container_ == nullptr || slider_ != nullptr) {
        return;
    }
    auto slider = platform::Slider::create();
    slider->loadBarTexture("betting-track.png", platform::TextureResType::Plist);
    slider->loadProgressBarTexture("betting-progress.png", platform::TextureResType::Plist);
    slider->loadSlidBallTextures("sliderThumb.png", "sliderThumb.png", "",
                                 platform::TextureResType::Plist);
    // Percentages run from 0 to the last level index, so getPercent needs no conversion.
    slider->setMaxPercent(static_cast<int>(kBettingLevelCount) - 1);
    slider->setZoomScale(1.2f);
    slider->setAnchorPoint({0.5f, 0.5f});
    const platform::Size room = container_->getContentSize();
    slider->setPosition({room.width / 2, room.height / 2});
    slider->addEventListener([this](platform::Ref* sender, platform::Slider::EventType type) {
        sliderEvent(sender, type);
    });
    container_->addChild(slider);
    slider_ = slider;
    // The thumb's pictures at twice their size, the resting one pulsing.
    if (platform::Node* ball = slider_->getSlidBallRenderer()) {
        bool first = true;
        for (platform::Node* picture : ball->getChildren()) {
            picture->setScale(kThumbScale);
            if (first) {
                // Out and in about the resting size, ending on it.
                picture->runAction(platform::Decoration::create(
                    platform::Sequence::create(
                        platform::ScaleTo::create(kPulseSeconds / 2, kThumbScale * 1.5f),
                        platform::ScaleTo::create(kPulseSeconds, kThumbScale * 0.5f),
                        platform::ScaleTo::create(kPulseSeconds / 2, kThumbScale)),
                    platform::Decoration::kMotionFramesPerSecond));
                first = false;
            }
        }
    }
}

// Works out afresh what the balance covers, then lowers the stored level if it is too high. A
// later rise in the balance does not bring the old level back, since the lowered one has replaced
// it.
void BettingNode::updateBettingMoney(std::int64_t balance) {
    const auto stakes = getBettingMoneys();
    highestAffordable_ = -1;
    for (std::size_t n = 0; n < kBettingLevelCount; ++n) {
        const bool affordable = stakes[n] <= balance;
        if (affordable) {
            // The last level that passes wins, so the limit relies on the stakes rising with the
            // level.
            highestAffordable_ = static_cast<int>(n);
        }
        if (levelLabels_[n] != nullptr) {
            levelLabels_[n]->setColor(affordable ? kAffordableColor : kUnaffordableColor);
        }
    }
    const unsigned stored = zu::get<data::BettingLevel>();
    showLevel(stored < kBettingLevelCount ? static_cast<int>(stored) : 0);
    const bool any = highestAffordable_ >= 0;
    if (container_ != nullptr) {
        container_->setVisible(any);
    }
    if (notifyTxt_ != nullptr) {
        notifyTxt_->setVisible(!any);
    }
    // With nothing affordable the stored level is left untouched, ready for when the balance
    // recovers.
    if (!any) {
        return;
    }
    // If the balance covers levels up to 4 and 7 is stored, this gives 4; a stored 2 stays 2.
    const int level =
        std::min(highestAffordable_, static_cast<int>(std::min<unsigned>(stored, 11)));
    zu::set<data::BettingLevel>(static_cast<unsigned>(level));
    showLevel(level);
    if (slider_ != nullptr) {
        slider_->setPercent(level);
    }
}

// The level must be a valid index, as it is not checked here. The text is copied from the level's
// label, so those must be filled first.
void BettingNode::showLevel(int level) {
    if (bettingTxt_ != nullptr && levelLabels_[level] != nullptr) {
        bettingTxt_->setString(levelLabels_[level]->getString());
    }
}

void BettingNode::sliderEvent(platform::Ref*, platform::Slider::EventType type) {
    if (type != platform::Slider::EventType::OnPercentageChanged || slider_ == nullptr) {
        return;
    }
    // A drag to 9 with 4 as the highest affordable level gives 4: the thumb goes back to 4, and 4
    // is stored and passed to the callback. With nothing affordable it gives -1, so the thumb goes
    // to 0 and nothing is stored.
    const int level = std::min(slider_->getPercent(), highestAffordable_);
    if (level < 0 || level >= static_cast<int>(kBettingLevelCount)) {
        slider_->setPercent(std::max(level, 0));
        return;
    }
    slider_->setPercent(level);
    zu::set<data::BettingLevel>(static_cast<unsigned>(level));
    showLevel(level);
    if (percentageChanged_) {
        percentageChanged_(level);
    }
}

std::int64_t BettingNode::getCurrentMoney() const {
    // Reads the slider rather than the stored item; without a slider the stake is that of level 0.
    const int level = slider_ != nullptr ? slider_->getPercent() : 0;
    return getBettingMoneys()[static_cast<std::size_t>(std::clamp(level, 0, 11))];
}

}  // namespace rokka
