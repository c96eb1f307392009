/*
 * Walks the player through one deal with short callouts on a small panel. While the node is on the
 * stage it listens to the engine's events; a new game decides whether to guide, and later events
 * pick a step and pass it to show(), which displays each step at most once per guided deal. The
 * guide ends with the game-over event or when the player skips it, and either way finish() stores
 * that it is done. Dismissing a callout only hides it, and the guide goes on.
 */
#include "interfaces/game-scene/TableGuide.h"

#include "ZUDataHandler.h"
#include "common/ButtonTitle.h"
#include "common/CommonDialog.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualButton.h"
#include "components/DataItems.h"
#include "engine/rokka/Generator.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateEvents.h"
#include "interfaces/game-scene/DealExplanation.h"
#include "platform/ui/ImageView.h"

namespace rokka {

namespace engine = engine_rokka::rokka;

namespace {

constexpr float kWidth = 300;
constexpr float kHeight = 64;
constexpr float kTextWidth = kWidth - 20;

// One flag shared by all guides in the process. It is not stored, so a request that no deal has
// used is gone after a restart of the program.
bool& requested() {
    static bool asked = false;
    return asked;
}

std::string text(const std::string& key, std::vector<std::string> arguments = {}) {
    auto* texts = LanguageSwitcher::getInstance();
    return texts->getText(texts->getCurrentLanguage(), key, std::move(arguments));
}

platform::RefPtr<MultilingualButton> calloutButton(const char* key, const char* picture,
                                                   const char* name) {
    auto button = MultilingualButton::create();
    button->loadTextureNormal(picture, platform::TextureResType::Plist);
    button->setScale9Enabled(true);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({64, 22});
    button->setName(name);
    button->setKey(key);
    if (platform::Label* title = button->getTitleRenderer()) {
        applyButtonTitleStyle(*title, buttonTitleStyle({64, 22}));
    }
    return button;
}

}  // namespace

platform::RefPtr<TableGuide> TableGuide::create() {
    return platform::createInitialized<TableGuide>();
}

bool TableGuide::init() {
    if (!Node::init()) {
        return false;
    }
    auto panel = platform::ImageView::create("panel.png", platform::TextureResType::Plist);
    panel->setScale9Enabled(true);
    panel->ignoreContentAdaptWithSize(false);
    panel->setContentSize({kWidth, kHeight});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setName("guide");
    panel->setVisible(false);
    addChild(panel);
    callout_ = panel;

    words_ = platform::Text::create("", "DejaVuSans.ttf", 9.5f);
    words_->ignoreContentAdaptWithSize(false);
    words_->setTextAreaSize({kTextWidth, kHeight - 26});
    words_->setTextHorizontalAlignment(platform::TextHAlignment::Left);
    words_->setTextVerticalAlignment(platform::TextVAlignment::Center);
    words_->setTextColor({255, 255, 255, 255});
    words_->enableShadow({0, 0, 0, 160}, {1, -1}, 0);
    // With a height of 64 the text area is 38 high, and its y is 64 - 4 - 19 = 41, which leaves a
    // margin of 4 above it and room for the buttons below.
    words_->setPosition({kWidth / 2, kHeight - 4 - (kHeight - 26) / 2});
    callout_->addChild(words_);

    auto ok = calloutButton("guide_ok", "btn-green.png", "guide-ok");
    ok->setPosition({kWidth - 42, 14});
    ok->addClickEventListener([this](platform::Ref*) {
        CommonDialog::playClickSound();
        dismiss();
    });
    callout_->addChild(ok);
    okButton_ = ok.get();
    auto skipping = calloutButton("guide_skip", "btn-grey.png", "guide-skip");
    skipping->setPosition({kWidth - 112, 14});
    skipping->addClickEventListener([this](platform::Ref*) {
        CommonDialog::playClickSound();
        skip();
    });
    callout_->addChild(skipping);
    skipButton_ = skipping.get();
    return true;
}

TableGuide::~TableGuide() {
    unregisterEvents();
}

void TableGuide::onEnter() {
    Node::onEnter();
    registerEvents();
}

void TableGuide::onExit() {
    unregisterEvents();
    Node::onExit();
}

bool TableGuide::isWanted() {
    // An explicit request wins over the stored flag, so the guide can run again after it has been
    // completed.
    return requested() || !zu::get<data::GuidedDealDone>();
}

void TableGuide::requestOnce() {
    requested() = true;
}

bool TableGuide::isRequested() {
    return requested();
}

const char* TableGuide::keyOf(Step step) {
    // A new step needs its own case here; without one it would show the text of the deal step.
    switch (step) {
        case Step::Deal:
            return "guide_deal";
        case Step::Lead:
            return "guide_lead";
        case Step::Beat:
            return "guide_beat";
        case Step::Fold:
            return "guide_fold";
        case Step::RoundTaken:
            return "guide_round_taken";
        case Step::Round5:
            return "guide_round5";
        case Step::Round6:
            return "guide_round6";
        case Step::End:
            return "guide_end";
    }
    return "guide_deal";
}

void TableGuide::begin() {
    // The request is used up here, so one request gives one guided deal.
    requested() = false;
    guiding_ = true;
    seen_.clear();
    shown_.reset();
    callout_->setVisible(false);
}

// Leaves the callout alone, so the closing one stays readable after the guide has ended. skip()
// hides the callout itself before calling this.
void TableGuide::finish() {
    guiding_ = false;
    zu::set<data::GuidedDealDone>(true);
}

void TableGuide::show(Step step, std::vector<std::string> arguments) {
    // A step already seen is dropped even if its callout was dismissed, which keeps repeated turns
    // from bringing the same advice back. begin() empties the set for the next guided deal.
    if (!guiding_ || seen_.count(step) > 0) {
        return;
    }
    seen_.insert(step);
    shown_ = step;
    words_->setString(text(keyOf(step), std::move(arguments)));
    // spot_ is asked anew for each callout and its point is converted into this node's space.
    // Without it the panel stays where it was.
    if (spot_) {
        callout_->setPosition(convertToNodeSpace(spot_()));
    }
    // The last callout has nothing left to skip.
    skipButton_->setVisible(step != Step::End);
    callout_->setVisible(true);
}

void TableGuide::dismiss() {
    shown_.reset();
    callout_->setVisible(false);
}

void TableGuide::skip() {
    dismiss();
    if (guiding_) {
        finish();
    }
}

void TableGuide::registerEvents() {
    if (registered_) {
        return;
    }
    auto& list = getListenerList();
    list.addListener<engine::NewGameListener>(
        [this](unsigned, const engine::Hands&) {
            dismiss();
            // A guide cut short by a new game is switched off here. As neither game over nor a
            // skip has stored it as done, isWanted() is still true and the guide starts afresh
            // with this deal.
            guiding_ = false;
            if (isWanted()) {
                begin();
                // begin() has to run first, because show() ignores every step while guiding_ is
                // false.
                show(Step::Deal);
            }
        },
        0);
    list.addListener<engine::NewRoundListener>(
        [this](const engine::State& state) {
            if (!guiding_ || state.isNew()) {
                return;
            }
            const unsigned round = state.getRound();
            if (round == 2) {
                if (const auto finished = lastFinishedRound(state)) {
                    show(Step::RoundTaken,
                         {nameOf_ ? nameOf_(finished->winner) : std::to_string(finished->winner)});
                }
            }
            // Round 6 is explained whoever leads it, while the other two steps need seat 0 to be
            // next. Round 5 can also come up from the next-turn event, and the seen set keeps it
            // to one showing.
            if (round == 6) {
                show(Step::Round6);
            } else if (state.getNextPlayerIndex() == 0 && round < 5) {
                show(Step::Lead);
            } else if (state.getNextPlayerIndex() == 0 && round == 5) {
                show(Step::Round5);
            }
        },
        0);
    list.addListener<engine::NextTurnListener>(
        [this](unsigned round, unsigned seat, engine::RokkaCardCollection hand,
               engine::RokkaCard best) {
            if (!guiding_ || seat != 0) {
                return;
            }
            if (round == 5) {
                show(Step::Round5);
            } else if (round < 5) {
                const bool beats = !best.isNone() && engine::Generator(hand, best).canPlayCard();
                show(beats ? Step::Beat : Step::Fold);
            }
        },
        0);
    list.addListener<engine::GameOverListener>(
        [this] {
            if (!guiding_) {
                return;
            }
            // The closing step is shown before finish() clears guiding_; in the other order show()
            // would drop it.
            show(Step::End);
            finish();
        },
        0);
    registered_ = true;
}

void TableGuide::unregisterEvents() {
    getListenerList().clear();
    registered_ = false;
}

}  // namespace rokka
