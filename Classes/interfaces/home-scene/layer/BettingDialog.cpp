/*
 * Lets the player choose a stake and start playing. Loading the layout writes the stakes on the
 * labels; on entering the stage, refresh() compares them with seat 0's chips, greys out what the
 * balance does not cover and passes a level it does cover to select(). A press on a level button
 * also ends in select(), which moves the highlight and writes the level to the data store. The
 * play handler passes no level on, so the store is how the choice leaves this dialog.
 */
#include "interfaces/home-scene/layer/BettingDialog.h"

#include <algorithm>

#include "ZUBinding.h"
#include "ZUDataHandler.h"
#include "ZUNodeUtils.h"
#include "common/GameLoaders.h"
#include "common/SceneFlow.h"
#include "components/DataItems.h"
#include "platform/actions/Actions.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/nodes/DrawNode.h"
#include "platform/sprites/Sprite.h"
#include "services/ServiceLocator.h"

namespace rokka {

namespace {

// Falling and resting make one pass of a strip last a second; the gap staggers the strips' first
// starts.
constexpr float kStripFallSeconds = 0.5f;
constexpr float kStripRestSeconds = 0.5f;
constexpr float kStripGapSeconds = 0.1f;
constexpr int kStrips = 3;
// Three strips pass over each other: each alone stays soft, so together they
// glow instead of washing the button out to white.
constexpr std::uint8_t kStripOpacity = 90;
// An upper limit: select() cuts less off the corners of low buttons.
constexpr float kCornerCut = 9.0f;

// The event is dropped when there is no analytics service.
void trackEvent(const std::string& action, const std::string& label) {
    if (auto* analytics = ServiceLocator::getAnalytics()) {
        analytics->trackEvent("Betting dialog", action, label, -1);
    }
}

}  // namespace

platform::RefPtr<BettingDialog> BettingDialog::openNode(bool fromGame) {
    auto dialog = openLayout<BettingDialog>(kLayout);
    if (dialog) {
        // Set after the layout has loaded, so code that runs during loading still sees false.
        dialog->fromGame_ = fromGame;
    }
    return dialog;
}

void BettingDialog::onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) {
    CommonDialog::onNodeLoaded(node, loader);
    setFitRatio(kFitRatio);
    // The texts are written once here; refresh() just recolours them.
    const auto stakes = getBettingMoneys();
    for (std::size_t n = 0; n < kBettingLevelCount; ++n) {
        if (levelLabels_[n] != nullptr) {
            levelLabels_[n]->setString(formatMoney(stakes[n], false));
        }
    }
}

void BettingDialog::onEnter() {
    CommonDialog::onEnter();
    refresh();
}

// Rebuilds the affordable state from the stored balance, then selects a level. Clamping to the
// highest affordable level relies on stakes that rise with the level.
void BettingDialog::refresh() {
    const std::int64_t balance = zu::get<data::Chips>(0u);
    const auto stakes = getBettingMoneys();
    int highest = -1;
    for (std::size_t n = 0; n < kBettingLevelCount; ++n) {
        const bool affordable = stakes[n] <= balance;
        if (affordable) {
            highest = static_cast<int>(n);
        }
        if (levelLabels_[n] != nullptr) {
            levelLabels_[n]->setColor(affordable ? kAffordableColor : kUnaffordableColor);
        }
        if (platform::Widget* button = levelButtons_[n]) {
            button->setEnabled(affordable);
            // Sprites inside the button are tinted along with it; white gives them back their own
            // colours.
            zu::doRecursively(button, [&](platform::Node* child) {
                if (dynamic_cast<platform::Sprite*>(child) != nullptr) {
                    child->setColor(affordable ? platform::Color3B::kWhite : kUnaffordableColor);
                }
            });
        }
    }
    if (moneyLabel_ != nullptr) {
        moneyLabel_->setString(formatMoney(balance, false));
    }
    // With no stake covered, select() is not called, so the stored level stays as it was for a
    // richer day.
    if (highest < 0) {
        if (circle_ != nullptr) {
            circle_->setVisible(false);
        }
        if (playButton_ != nullptr) {
            playButton_->setEnabled(false);
        }
        return;
    }
    if (circle_ != nullptr) {
        circle_->setVisible(true);
    }
    const unsigned stored = zu::get<data::BettingLevel>();
    // The stored level is lowered to what the balance covers: stored 7 with highest 4 selects 4,
    // and select() then stores 4. Capping at 11, the last level, while still unsigned keeps a huge
    // stored value from turning negative in the cast.
    select(std::min(highest, static_cast<int>(std::min<unsigned>(stored, 11))));
    if (playButton_ != nullptr) {
        playButton_->setEnabled(true);
    }
}

// Moves circle and light to the level and stores it; a level out of range changes nothing. The
// balance is not checked here: refresh() clamps the level first and disables the buttons of stakes
// that are too high.
void BettingDialog::select(int level) {
    if (level < 0 || level >= static_cast<int>(kBettingLevelCount)) {
        return;
    }
    // The old light is looked up by name on all buttons, so choosing the same level again replaces
    // its light instead of stacking a second one.
    for (platform::Widget* button : levelButtons_) {
        if (button == nullptr) {
            continue;
        }
        if (platform::Node* old = button->getChildByName(kHighlightName)) {
            zu::doRecursively(old, [](platform::Node* n) { n->stopAllActions(); });
            old->removeFromParent();
        }
    }
    const auto index = static_cast<std::size_t>(level);
    if (circle_ != nullptr && levelNodes_[index] != nullptr) {
        // circle_ is a bare pointer and its parent may hold the last reference, so this one keeps
        // the node alive while it changes parents.
        platform::RefPtr<platform::Node> keep(circle_);
        circle_->removeFromParent();
        circle_->setPosition({0, 0});
        levelNodes_[index]->addChild(circle_);
        // Centred on the chosen capsule's left edge, clear of its stake, not
        // on its corner where it covered the picture's rim.
        if (platform::Widget* chosen = levelButtons_[index]) {
            const platform::Size box = chosen->getContentSize();
            const platform::Vec2 end = chosen->convertToWorldSpace({0, box.height / 2});
            circle_->setPosition(levelNodes_[index]->convertToNodeSpace(end));
        }
    }
    // Stored on selection, not on play, so the choice outlasts a dialog closed without playing.
    zu::set<data::BettingLevel>(static_cast<unsigned>(level));
    selected_ = level;

    platform::Widget* button = levelButtons_[index];
    // Without a button there is nothing to light, but the level is already chosen and stored.
    if (button == nullptr) {
        return;
    }
    const platform::Size size = button->getContentSize();
    // The capsule inside the button's box, its corners cut as the picture
    // rounds them, so the light never shows outside the capsule.
    const float x0 = size.width * 0.03f, x1 = size.width * 0.97f;
    const float y0 = size.height * 0.04f, y1 = size.height * 0.96f;
    // A third of the height at most keeps the upper and lower cuts apart: a button 60 high gets
    // the full 9, one 24 high gets 8.
    const float c = std::min(kCornerCut, size.height / 3);
    // Eight points, anticlockwise from the lower left, with a slanted edge in place of each
    // corner.
    const platform::Vec2 body[] = {{x0 + c, y0}, {x1 - c, y0}, {x1, y0 + c}, {x1, y1 - c},
                                   {x1 - c, y1}, {x0 + c, y1}, {x0, y1 - c}, {x0, y0 + c}};
    auto stencil = platform::DrawNode::create();
    stencil->drawSolidPoly(body, {1, 1, 1, 1});
    auto clip = platform::ClippingNode::create(stencil);
    clip->setName(kHighlightName);
    clip->setAnchorPoint({0.5f, 0.5f});
    // At the button's origin, so stencil and strips can use the button's own coordinates.
    clip->setPosition({0, 0});
    // Under the stake's text, which stays readable while the light passes.
    button->addChild(clip, -1);
    for (int i = 0; i < kStrips; ++i) {
        auto strip = platform::Sprite::createWithSpriteFrameName(kHighlightName);
        // Without the picture the clip stays empty; the next select() still finds and removes it
        // by name.
        if (!strip) {
            break;
        }
        strip->setBlendMode(platform::BlendMode::Additive);
        strip->setOpacity(kStripOpacity);
        // Stretches the strip to the button's width, 50 to 200 giving a scale of 4; the check
        // avoids dividing by zero.
        if (const float width = strip->getContentSize().width; width > 0) {
            strip->setScaleX(size.width / width);
        }
        // Anchored at its bottom edge and placed at the button's top, the strip starts wholly
        // above the stencil and is not seen until it falls.
        strip->setAnchorPoint({0.5f, 0});
        strip->setPosition({size.width / 2, size.height});
        strip->setVisible(false);
        clip->addChild(strip);
        const platform::Vec2 top{size.width / 2, size.height};
        // One pass: down to 20 above the button's bottom, a rest, then a jump back to the top. On
        // a button 60 high the strip moves from 60 to 20.
        auto fall = platform::Decoration::create(
            platform::Sequence::create(
                platform::MoveTo::create(kStripFallSeconds, {size.width / 2, 20}),
                platform::DelayTime::create(kStripRestSeconds), platform::Place::create(top)),
            platform::Decoration::kSmoothFramesPerSecond);
        // The strips start after 0, 0.1 and 0.2 seconds, hidden until then. The callback holds a
        // bare pointer because the strip itself runs this sequence; a counted one could make the
        // strip keep itself alive.
        strip->runAction(platform::Sequence::create(
            platform::DelayTime::create(kStripGapSeconds * static_cast<float>(i)),
            platform::Show::create(),
            platform::CallFunc::create([strip = strip.get(), fall] { strip->runAction(fall); })));
    }
}

void BettingDialog::onLevelButtonPressed(int level) {
    playClickSound();
    trackEvent("Betting level", std::to_string(level));
    select(level);
}

void BettingDialog::onPlayButtonPressed() {
    playClickSound();
    trackEvent("Play button", "");
    // The first press wins: played_ is not reset here, so a second one cannot open another table
    // during the scene change.
    if (played_) {
        return;
    }
    played_ = true;
    if (fromGame_) {
        hide();
        return;
    }
    SceneFlow::openNewGame();
}

bool BettingDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                   platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, moneyLabel_);
    ZU_ASSIGN_MEMBER(name, node, playButton_);
    ZU_ASSIGN_MEMBER(name, node, circle_);
    // The array index is the number in the layout's names: level0Button, level0Label and
    // level0Node fill slot 0, and so on up to 11.
    for (std::size_t n = 0; n < kBettingLevelCount; ++n) {
        const std::string level = "level" + std::to_string(n);
        ZU_ASSIGN_MEMBER_NAMED(name, node, level + "Button", levelButtons_[n]);
        ZU_ASSIGN_MEMBER_NAMED(name, node, level + "Label", levelLabels_[n]);
        ZU_ASSIGN_MEMBER_NAMED(name, node, level + "Node", levelNodes_[n]);
    }
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler BettingDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                const std::string& selector) {
    if (target == this) {
        ZU_RESOLVE_HANDLER(selector, "onPlayButtonPressed",
                           zu::bindClick(this, &BettingDialog::onPlayButtonPressed));
        for (int n = 0; n < static_cast<int>(kBettingLevelCount); ++n) {
            // The level number is bound into the handler, so one method serves all the level
            // buttons.
            ZU_RESOLVE_HANDLER(selector, "onLevel" + std::to_string(n) + "ButtonPressed",
                               zu::bindClick(this, &BettingDialog::onLevelButtonPressed, n));
        }
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
