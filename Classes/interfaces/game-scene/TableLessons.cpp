/*
 * Teaches over the running table: it names who took each round, recalls the last round's cards,
 * suggests a move, explains badges and itemises a finished deal. Engine events and per-frame
 * updates drive the timed parts, while touches and the H and L keys drive the rest. Texts and
 * panels are built afresh from the controller's current state, and their positions follow from the
 * trick area's centre and the visible boxes of the seats. A hint is a search started on request,
 * polled from the frame update and dropped once the turn or the position changes. Listeners live
 * from entering the scene to leaving it.
 */
#include "interfaces/game-scene/TableLessons.h"

#include "interfaces/game-scene/TableGuide.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ZUBinding.h"
#include "ZUButton.h"
#include "ZUNodeUtils.h"
#include "adapter/CardPlayer.h"
#include "common/ButtonTitle.h"
#include "common/CommonDialog.h"
#include "common/DealSettlement.h"
#include "common/HowToPlayPages.h"
#include "common/LanguageSwitcher.h"
#include "common/Money.h"
#include "common/MultilingualButton.h"
#include "engine/rokka/CreateAi.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/StateEvents.h"
#include "interfaces/game-scene/nodes/AvatarSprite.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "interfaces/game-scene/nodes/FinishingAnimation.h"
#include "interfaces/game-scene/nodes/PlayedCollection.h"
#include "interfaces/game-scene/nodes/UserPlayer.h"
#include "platform/actions/Actions.h"
#include "platform/events/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/ui/ImageView.h"

namespace rokka {

namespace engine = engine_rokka::rokka;
using engine_rokka::rokka::RokkaCard;

namespace {

constexpr const char* kTitleFont = "MyriadPro-BoldCond.ttf";
constexpr const char* kTextFont = "DejaVuSans.ttf";
// Base layer for what is drawn here, with the rest set as offsets: the hint button one below, the
// last round's panel one above, the guide two above and a badge's note three above. A changed
// offset changes what covers what.
constexpr int kPanelZ = 300;
constexpr float kCardScale = 0.42f;
// Width of one seat's column in the last round's panel. Six of them plus 24 for the margins make
// 336, and seat 0's column is then centred at 12 + 26 = 38.
constexpr float kColumn = 52;
// The widest the deal's explanation grows, where the side seats leave the room.
constexpr float kWidestExplanation = 380;
constexpr float kLineHeight = 15;
// The deal's explanation stands between the side seats, at least this wide;
// below kRoomyExplanation its words are smaller and its lines closer.
constexpr float kNarrowestExplanation = 160;
constexpr float kRoomyExplanation = 220;
constexpr float kNarrowLine = 12.5f;
// Height kept for the title of the deal's explanation; the first sentence starts this far below
// the panel's top.
constexpr float kTitleBlock = 26;
constexpr float kNoteWidth = 210;
constexpr float kNoteTextSize = 9;
constexpr float kNoteLineHeight = 12;

// The language is looked up on each call, so a string already put in a label stays in the language
// it was built with until that label is filled again.
std::string text(const std::string& key, std::vector<std::string> arguments = {}) {
    auto* texts = LanguageSwitcher::getInstance();
    return texts->getText(texts->getCurrentLanguage(), key, std::move(arguments));
}

platform::RefPtr<platform::Text> makeText(const std::string& words, const char* font, float size,
                                          platform::Color3B color) {
    auto label = platform::Text::create(words, font, size);
    label->setTextColor({color.r, color.g, color.b, 255});
    label->enableShadow({0, 0, 0, 160}, {1, -1}, 0);
    return label;
}

// The sign is written here and only the magnitude goes to formatMoney, so a loss gets the
// typographic minus of this function. With -1500 the result is that minus followed by
// formatMoney's words for 1500; zero carries no sign.
std::string signedChips(std::int64_t change) {
    if (change == 0) {
        return "0";
    }
    return (change > 0 ? "+" : "\u2212") + formatMoney(change > 0 ? change : -change, false);
}

// The point is brought into the node's own space and tested against its content size, so the
// node's position and scale on the table need no handling here. A null or hidden node covers
// nothing, which lets callers pass optional badges unchecked.
bool covers(const platform::Node* node, platform::Vec2 worldPoint) {
    if (node == nullptr || !zu::isActuallyVisible(node)) {
        return false;
    }
    const platform::Size size = node->getContentSize();
    return platform::Rect(0, 0, size.width, size.height)
        .containsPoint(node->convertToNodeSpace(worldPoint));
}

// Finds the heading that belongs to an explanation by walking the glossary. Null means that the
// key has no entry, and the note is then shown without a heading.
const char* glossaryTermOf(const std::string& glossaryKey) {
    for (const GlossaryEntry& entry : kGlossary) {
        if (glossaryKey == entry.textKey) {
            return entry.termKey;
        }
    }
    return nullptr;
}

}  // namespace

platform::RefPtr<TableLessons> TableLessons::create() {
    return platform::createInitialized<TableLessons>();
}

// Builds the parts that stay for the node's whole life: the hidden round line, the hint button,
// the guide and the input listeners. The panels for the last round, the deal and the badges are
// made when asked for. Returning false early leaves those members unset.
bool TableLessons::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(platform::Director::getInstance()->getVisibleSize());

    roundLinePanel_ = makePanel({260, kRoundLineHeight});
    roundLinePanel_->setVisible(false);
    addChild(roundLinePanel_, kPanelZ);
    roundLine_ = makeText("", kTitleFont, 12.5f, {255, 255, 255});
    roundLine_->setName("round-line");
    roundLine_->setPosition({130, 12});
    roundLinePanel_->addChild(roundLine_);

    auto hint = MultilingualButton::create();
    hint->loadTextureNormal("btn-blue.png", platform::TextureResType::Plist);
    hint->setScale9Enabled(true);
    // Must come before the size is set: otherwise the button would take its texture's own size
    // instead of 62 by 26. The title style below is given the same size, so the two have to change
    // together.
    hint->ignoreContentAdaptWithSize(false);
    hint->setContentSize({62, 26});
    hint->setName("hint");
    hint->setKey("game_hint");
    if (platform::Label* title = hint->getTitleRenderer()) {
        applyButtonTitleStyle(*title, buttonTitleStyle({62, 26}));
    }
    hint->addClickEventListener([this](platform::Ref*) {
        CommonDialog::playClickSound();
        requestHint();
    });
    hint->setVisible(false);
    addChild(hint, kPanelZ - 1);
    // A plain pointer: the child list keeps the button alive, so the pointer holds as long as the
    // button stays a child of this node. The guide's pointer below follows the same rule.
    hintButton_ = hint.get();
    placeHintButton();

    auto guide = TableGuide::create();
    // The guide asks for names and its spot through these callbacks instead of storing values, so
    // a seat's name or a moved trick area is read at the time of asking. Both capture this node,
    // which is the guide's parent.
    guide->setNames([this](unsigned seat) { return nameOf(seat); });
    guide->setSpot([this] { return convertToWorldSpace(trickCentre()); });
    addChild(guide, kPanelZ + 2);
    guide_ = guide.get();

    touches_ = platform::TouchListener::create();
    // Touches pass on to the cards and buttons below; handleTouch depends on this, as it watches
    // taps without taking them.
    touches_->setSwallowTouches(false);
    touches_->onTouchBegan = [this](platform::Touch& touch, platform::Event&) {
        return handleTouch(touch.getLocation());
    };
    platform::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touches_.get(), this);
    keys_ = platform::KeyboardListener::create();
    // Acting on release gives one action for one press, however long the key is held; this matters
    // for L, which toggles a panel.
    keys_->onKeyReleased = [this](platform::KeyCode key, platform::Event&) { handleKey(key); };
    platform::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keys_.get(), this);
    return true;
}

// Covers a node destroyed without a prior onExit: the listeners capture this object and must not
// outlive it. After an onExit the list is already empty and clearing it again changes nothing.
TableLessons::~TableLessons() {
    unregisterEvents();
}

void TableLessons::setSeats(UserPlayer* user, const std::array<CardPlayer*, 6>& seats) {
    user_ = user;
    seats_ = seats;
}

// Registration belongs to entering, so a node that leaves the scene and comes back gets its
// listeners and updates again.
void TableLessons::onEnter() {
    Node::onEnter();
    registerEvents();
    scheduleUpdate();
}

// The search is cancelled first, since the updates that would collect its answer stop here.
void TableLessons::onExit() {
    cancelHint();
    unscheduleUpdate();
    unregisterEvents();
    Node::onExit();
}

// Takes the parent's size as its own, because the placing of notes and explanations measures
// against the content size. Only the hint button is moved at once; a panel already open keeps its
// place until it is built again.
void TableLessons::onParentSizeChanged(platform::Size parentSize) {
    Node::onParentSizeChanged(parentSize);
    setContentSize(parentSize);
    placeHintButton();
}

void TableLessons::placeHintButton() {
    // Bottom right, above the menu button and above the row of the player's
    // own action badge (beside its cards), clear of the hand and the seats.
    const platform::Size size = getContentSize();
    if (hintButton_ != nullptr) {
        hintButton_->setPosition({size.width - 40, kHintButtonHeight});
    }
}

// Null when there is no controller or it is of another kind, and also when the controller has no
// state. Callers test for it before reading. The pointer is borrowed, so it is fetched anew where
// needed; only a pending hint keeps one, for comparison.
const TableLessons::State* TableLessons::currentState() const {
    auto* controller =
        dynamic_cast<engine_rokka::rokka::RokkaController*>(getControllerManager().getController());
    return controller != nullptr ? controller->getCurrentState() : nullptr;
}

// Middle of the trick area in this node's space. The area's position is given in its parent's
// space, hence the way through world space. Without an attached trick area the point falls to the
// middle of the width at 55% of the height, so 400 high gives 220.
platform::Vec2 TableLessons::trickCentre() const {
    if (trickArea_ != nullptr && trickArea_->getParent() != nullptr) {
        const platform::Vec2 world =
            trickArea_->getParent()->convertToWorldSpace(trickArea_->getPosition());
        return convertToNodeSpace(world);
    }
    const platform::Size size = getContentSize();
    return {size.width / 2, size.height * 0.55f};
}

// The strip reserved for the round line, kRoundLineDrop below the trick area's middle. It has the
// widest width whatever the current words, while showRoundLine uses only its middle.
platform::Rect TableLessons::roundLineBand() const {
    const platform::Vec2 centre = trickCentre() - platform::Vec2{0, kRoundLineDrop};
    return {centre.x - kRoundLineWidest / 2, centre.y - kRoundLineHeight / 2, kRoundLineWidest,
            kRoundLineHeight};
}

// Common frame for the panels. The anchor in the middle means that callers position a panel by its
// centre, while its children are laid out from its lower left corner.
platform::RefPtr<platform::Node> TableLessons::makePanel(platform::Size size) {
    auto panel = platform::ImageView::create("panel.png", platform::TextureResType::Plist);
    panel->setScale9Enabled(true);
    panel->ignoreContentAdaptWithSize(false);
    panel->setContentSize(size);
    panel->setOpacity(235);
    panel->setAnchorPoint({0.5f, 0.5f});
    return panel;
}

// Seat 0 is the human and is addressed as such. Another seat gets its translated name, then the
// profile's own name when the translation key is the word "null", and a numbered label when the
// seat has no player or no profile.
std::string TableLessons::nameOf(unsigned seat) const {
    if (seat == 0) {
        return text("player_you");
    }
    const CardPlayer* player = seat < seats_.size() ? seats_[seat] : nullptr;
    const PlayerProfile* profile = player != nullptr ? player->getProfile() : nullptr;
    if (profile == nullptr) {
        return text("editor_player", {std::to_string(seat)});
    }
    const std::string key = getMultilingualNameKey(*profile);
    return key == "null" ? profile->getName() : text(key);
}

void TableLessons::showRoundLine(const FinishedRound& round) {
    const std::string card = cardWords(round.winningCard);
    roundLine_->setString(
        round.winner == 0
            ? text("round_taken_you", {std::to_string(round.round), card})
            : text("round_taken", {nameOf(round.winner), std::to_string(round.round), card}));
    // The panel follows the words with 28 to spare but does not shrink below 180: words 200 wide
    // give 228, words 100 wide give 180. The label must have its new string before it is measured.
    const float width = std::max(180.0f, roundLine_->getContentSize().width + 28);
    roundLinePanel_->setContentSize({width, kRoundLineHeight});
    roundLine_->setPosition({width / 2, kRoundLineHeight / 2});
    // Below the rows, whose leaders it must not hide, above the round badge.
    roundLinePanel_->setPosition(roundLineBand().getMidX(), roundLineBand().getMidY());
    // A line from the round before may still be waiting or fading. Its actions would hide the new
    // words too early, so they are stopped, and the opacity is set back because a finished fade
    // leaves it at zero.
    roundLinePanel_->stopAllActions();
    roundLinePanel_->setVisible(true);
    roundLinePanel_->setOpacity(235);
    roundLinePanel_->runAction(
        platform::Sequence::create(platform::DelayTime::create(kRoundLineSeconds),
                                   platform::FadeOut::create(0.3f), platform::Hide::create()));
}

// Maps the ranking a badge shows to its glossary key. An empty result means that there is nothing
// to explain, and badgeAt then goes on to the seat's other badges.
std::string TableLessons::resultTerm(unsigned seat, engine::PlayerRanking shown) const {
    switch (shown) {
        case engine::PlayerRanking::GucTung:
            return "glossary_guc_tung";
        case engine::PlayerRanking::ToiTrang:
            return "glossary_toi_trang";
        case engine::PlayerRanking::DenLang:
            return "glossary_den_lang";
        case engine::PlayerRanking::Won: {
            // A win is a thang tung or the best last card of round 6.
            const State* state = currentState();
            // The ranking alone does not tell the two kinds of win apart, so the deal's
            // explanation is searched for this seat's line. While the deal is not over, or when no
            // such line exists, the win is explained as the last-card one.
            if (state != nullptr && state->isOver()) {
                for (const ResultExplanation& line : explainDeal(*state)) {
                    if (line.seat == seat && line.key == "explain_thang_tung") {
                        return "glossary_thang_tung";
                    }
                }
            }
            return "glossary_xo";
        }
        default:
            return "";
    }
}

// Finds the badge under a point together with its glossary key, or null and an empty key. Seats
// are tried in order and within a seat the result comes first, then the ace mark, then the action
// badge, so where badges overlap the earlier one answers. The node is borrowed from its player.
std::pair<const platform::Node*, std::string> TableLessons::badgeAt(
    platform::Vec2 worldPoint) const {
    for (unsigned seat = 0; seat < seats_.size(); ++seat) {
        const CardPlayer* player = seats_[seat];
        if (player == nullptr) {
            continue;
        }
        if (const FinishingAnimation* result = player->getFinishingAnimation();
            result != nullptr && covers(result->getStatusSprite(), worldPoint)) {
            // A result badge without a term does not end the search: the tap may still belong to
            // another badge at the same point.
            if (std::string term = resultTerm(seat, result->getShownRanking()); !term.empty()) {
                return {result->getStatusSprite(), std::move(term)};
            }
        }
        if (covers(player->getChayAceBadge(), worldPoint)) {
            return {player->getChayAceBadge(), "glossary_chay_ace"};
        }
        if (covers(player->getActionBadge(), worldPoint) && !player->getActionBadgeTerm().empty()) {
            return {player->getActionBadge(), player->getActionBadgeTerm()};
        }
    }
    // The early ace's mark lies over the trick area, whose tap recalls the
    // last round.
    return {nullptr, ""};
}

std::string TableLessons::badgeTermAt(platform::Vec2 worldPoint) const {
    return badgeAt(worldPoint).second;
}

// Replaces the note on display with one for this badge. The text is measured on one line first,
// the panel's height is worked out from that, and only then is the text given its wrapping area;
// fixing the area earlier would spoil the measurement.
void TableLessons::showBadgeNote(const platform::Node& badge, const std::string& glossaryKey) {
    hideBadgeNote();
    const char* termKey = glossaryTermOf(glossaryKey);
    const float textWidth = kNoteWidth - 16;
    auto body = makeText(text(glossaryKey), kTextFont, kNoteTextSize, {255, 255, 255});
    // The explanation wraps in the panel's width; a tenth more than its length
    // leaves room for the words that break early.
    const float lines = std::ceil(body->getContentSize().width * 1.1f / textWidth);
    const float bodyHeight = kNoteLineHeight * lines + 4;
    const float titleHeight = termKey != nullptr ? 16.0f : 0.0f;
    const float height = bodyHeight + titleHeight + 10;
    auto panel = makePanel({kNoteWidth, height});
    panel->setName("badge-note");
    if (termKey != nullptr) {
        auto title = makeText(text(termKey), kTitleFont, 12.5f, {255, 213, 79});
        title->setAnchorPoint({0, 1});
        title->setPosition({8, height - 5});
        panel->addChild(title);
    }
    body->ignoreContentAdaptWithSize(false);
    body->setTextAreaSize({textWidth, bodyHeight});
    body->setTextHorizontalAlignment(platform::TextHAlignment::Left);
    body->setTextVerticalAlignment(platform::TextVAlignment::Top);
    body->setAnchorPoint({0, 1});
    body->setPosition({8, height - 5 - titleHeight});
    body->setName("badge-note-text");
    panel->addChild(body);
    badgeNoteText_ = body.get();

    panel->setPosition(badgeNotePlace(badge, {kNoteWidth, height}));
    // The note only hides itself when its time is up. It stays a child and badgeNote_ keeps it
    // until hideBadgeNote takes it away at the next tap or deal.
    panel->runAction(platform::Sequence::create(platform::DelayTime::create(kBadgeNoteSeconds),
                                                platform::FadeOut::create(0.3f),
                                                platform::Hide::create()));
    addChild(panel, kPanelZ + 3);
    badgeNote_ = panel;
}

// Chooses the note's centre in this node's space. The first spot beside the badge that is on
// screen and touches nothing in keepClear wins; if none does, the note is stacked upwards and
// finally forced onto the screen.
platform::Vec2 TableLessons::badgeNotePlace(const platform::Node& badge,
                                            platform::Size note) const {
    const platform::Size bounds = getContentSize();
    const platform::Rect badgeBox = boxHere(badge);
    // What the player may want to press or read while the note stands: its
    // buttons, the turn arrow and the hint.
    std::vector<platform::Rect> keepClear{badgeBox};
    if (user_ != nullptr) {
        for (const platform::Node* node :
             {static_cast<const platform::Node*>(user_->getPlayButton()),
              static_cast<const platform::Node*>(user_->getThiepButton()),
              static_cast<const platform::Node*>(user_->getTrungButton()),
              static_cast<const platform::Node*>(user_->getCupButton()),
              static_cast<const platform::Node*>(user_->getActionIndicator())}) {
            // Only controls now in view count, so a button hidden at this moment does not push the
            // note away.
            if (node != nullptr && zu::isActuallyVisible(node)) {
                keepClear.push_back(boxHere(*node));
            }
        }
    }
    if (hintButton_ != nullptr && hintButton_->isVisible()) {
        keepClear.push_back(boxHere(*hintButton_));
    }
    constexpr float kMargin = 4;
    auto boxAt = [note](platform::Vec2 centre) {
        return platform::Rect(centre.x - note.width / 2, centre.y - note.height / 2, note.width,
                              note.height);
    };
    auto onScreen = [&](platform::Vec2 centre) {
        const platform::Rect box = boxAt(centre);
        return box.getMinX() >= kMargin && box.getMinY() >= kMargin &&
               box.getMaxX() <= bounds.width - kMargin && box.getMaxY() <= bounds.height - kMargin;
    };
    auto clear = [&](platform::Vec2 centre) {
        const platform::Rect box = boxAt(centre);
        return std::none_of(keepClear.begin(), keepClear.end(),
                            [&](const platform::Rect& other) { return box.intersectsRect(other); });
    };
    // Shifts the note sideways for badges near the edge. A note 210 wide keeps its centre at least
    // 109 from either side, so a badge at x = 30 gets its note centred at 109.
    auto withinWidth = [&](float x) {
        return std::clamp(x, note.width / 2 + kMargin, bounds.width - note.width / 2 - kMargin);
    };
    // Beside the badge: above it, below it, to its left, to its right.
    const float midX = withinWidth(badgeBox.getMidX());
    const platform::Vec2 above{midX, badgeBox.getMaxY() + kMargin + note.height / 2};
    const platform::Vec2 candidates[] = {
        above,
        {midX, badgeBox.getMinY() - kMargin - note.height / 2},
        {badgeBox.getMinX() - kMargin - note.width / 2, badgeBox.getMidY()},
        {badgeBox.getMaxX() + kMargin + note.width / 2, badgeBox.getMidY()}};
    for (const platform::Vec2& centre : candidates) {
        if (onScreen(centre) && clear(centre)) {
            return centre;
        }
    }
    // Above whatever it would cover above the badge.
    platform::Vec2 place = above;
    // One pass in list order, with the badge first: each box that is hit lifts the note to just
    // above it, and the next box is tested against the lifted place.
    for (const platform::Rect& other : keepClear) {
        if (boxAt(place).intersectsRect(other)) {
            place.y = other.getMaxY() + kMargin + note.height / 2;
        }
    }
    // Staying on screen outranks staying clear, so this last step may bring the note down over
    // something it had been lifted past.
    place.y =
        std::clamp(place.y, note.height / 2 + kMargin, bounds.height - note.height / 2 - kMargin);
    return place;
}

// Box of a node in this node's space, the common ground for comparing things from different
// branches of the scene. Taking minimum and absolute difference keeps width and height positive
// even if a mirrored node swaps its corners.
platform::Rect TableLessons::boxHere(const platform::Node& node) const {
    const platform::Size size = node.getContentSize();
    const platform::Vec2 low = convertToNodeSpace(node.convertToWorldSpace({0, 0}));
    const platform::Vec2 high =
        convertToNodeSpace(node.convertToWorldSpace({size.width, size.height}));
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
            std::abs(high.y - low.y)};
}

// The text belongs to the panel, so its plain pointer has to be cleared along with it.
void TableLessons::hideBadgeNote() {
    if (badgeNote_) {
        badgeNote_->stopAllActions();
        badgeNote_->removeFromParent();
        badgeNote_ = nullptr;
    }
    badgeNoteText_ = nullptr;
}

// Rebuilds the panel from the state on each call and closes the deal's explanation, as both stand
// over the table's middle. No state and no finished round look alike here: a low panel with one
// sentence.
void TableLessons::showLastRound() {
    hideDealExplanation();
    hideLastRound();
    const State* state = currentState();
    const auto round = state != nullptr ? lastFinishedRound(*state) : std::nullopt;
    const float width = kColumn * 6 + 24;
    auto panel = makePanel({width, round ? 118.0f : 40.0f});
    panel->setName("last-round");
    panel->setPosition(trickCentre());
    if (!round) {
        auto none = makeText(text("last_round_none"), kTitleFont, 12, {255, 255, 255});
        none->setPosition({width / 2, 20});
        panel->addChild(none);
    } else {
        auto title = makeText(text("game_round", {std::to_string(round->round)}), kTitleFont, 13,
                              {255, 213, 79});
        title->setPosition({width / 2, 104});
        panel->addChild(title);
        for (unsigned seat = 0; seat < 6; ++seat) {
            const float x = 12 + kColumn * (static_cast<float>(seat) + 0.5f);
            auto name = makeText(nameOf(seat), kTitleFont, 10, {255, 255, 255});
            name->setPosition({x, 88});
            panel->addChild(name);
            // A seat without a card in that round keeps its column and name, so the other seats
            // stay in their places.
            if (round->cards[seat].isNone()) {
                continue;
            }
            auto card = CardSprite::create();
            card->setCard(round->cards[seat]);
            // A card laid face down stays face down in the recall; showing it would give away what
            // the table kept hidden.
            card->setState(round->faceDown[seat] ? CardState::FaceDown : CardState::FaceUp);
            card->setScale(kCardScale);
            card->setPosition({x, 50});
            if (seat == round->winner) {
                card->bigHighLight();
            }
            panel->addChild(card);
        }
        auto taken =
            makeText(round->winner == 0
                         ? text("round_taken_you",
                                {std::to_string(round->round), cardWords(round->winningCard)})
                         : text("round_taken", {nameOf(round->winner), std::to_string(round->round),
                                                cardWords(round->winningCard)}),
                     kTitleFont, 11, {255, 224, 102});
        taken->setPosition({width / 2, 12});
        panel->addChild(taken);
    }
    addChild(panel, kPanelZ + 1);
    lastRoundPanel_ = panel;
}

void TableLessons::hideLastRound() {
    if (lastRoundPanel_) {
        lastRoundPanel_->removeFromParent();
        lastRoundPanel_ = nullptr;
    }
}

bool TableLessons::isLastRoundShown() const {
    return lastRoundPanel_ != nullptr;
}

// Lays out one sentence and one amount for each line of the explanation. It runs in three passes
// because each needs the one before: the texts are made and measured, the panel is placed by its
// total height, then the texts are set from the top down. No lines means no panel, though the old
// ones are already gone.
void TableLessons::showDealExplanation(const State& over) {
    hideDealExplanation();
    hideLastRound();
    const auto lines = explainDeal(over);
    if (lines.empty()) {
        return;
    }
    // Between the side seats, whose badges and cards it explains: as wide as
    // they leave room for, its sentences wrapping, smaller in a narrow room.
    const float width = std::clamp(columnBetween(explanationKeepOff(true), trickCentre().x),
                                   kNarrowestExplanation, kWidestExplanation);
    const bool narrow = width < kRoomyExplanation;
    const float padding = narrow ? 8.0f : 12.0f;
    const float amountColumn = narrow ? 32.0f : 44.0f;
    const float room = width - 2 * padding - amountColumn;
    std::vector<platform::RefPtr<platform::Text>> words;
    std::vector<platform::RefPtr<platform::Text>> amounts;
    std::vector<float> slots;
    std::vector<float> firstLines;
    // The title above, a little room below the last sentence.
    float height = kTitleBlock + 8;
    for (const ResultExplanation& line : lines) {
        // The detail put into the sentence is the hand's name if there is one, else the card in
        // words, else nothing.
        const std::string detail = !line.handKey.empty() ? text(line.handKey)
                                   : line.card.isNone()  ? std::string()
                                                         : cardWords(line.card);
        auto sentence =
            makeText(text("explain_line", {nameOf(line.seat), text(line.key, {detail})}), kTextFont,
                     narrow ? 8.0f : 9.5f, {255, 255, 255});
        const float lineHeight = narrow ? kNarrowLine : kLineHeight;
        const float oneLine = sentence->getContentSize().height;
        float slot = lineHeight;
        if (platform::Label* label = sentence->getVirtualRenderer();
            label != nullptr && sentence->getContentSize().width > room) {
            // The last word keeps the one before it company on its line.
            std::string words = sentence->getString();
            if (const auto space = words.rfind(' '); space != std::string::npos) {
                // A space that does not break joins the last two words, so wrapping cannot leave a
                // single word alone on the last line. It has to be in the string before the
                // wrapped height is measured.
                words.replace(space, 1, "\u00a0");
                sentence->setString(words);
            }
            // Width fixed and height left open: the label wraps and reports the height it needs,
            // which then becomes the fixed text area.
            label->setDimensions({room, 0});
            const float wrapped = label->getContentSize().height;
            sentence->ignoreContentAdaptWithSize(false);
            sentence->setTextAreaSize({room, wrapped});
            sentence->setTextHorizontalAlignment(platform::TextHAlignment::Left);
            sentence->setTextVerticalAlignment(platform::TextVAlignment::Top);
            // Only the growth over one line is added to the slot. With a line height of 15, a text
            // 12 high that wraps to 24 takes 15 + 12 = 27.
            slot += std::max(0.0f, wrapped - oneLine);
        }
        firstLines.push_back(oneLine);
        const std::int64_t chips = DealSettlement::ofFinalPoints(line.seat, line.points);
        amounts.push_back(
            makeText(signedChips(chips), kTitleFont, 11, chips > 0 ? kGainColor : kLossColor));
        words.push_back(sentence);
        slots.push_back(slot);
        height += slot;
    }
    // Rather over the player's own revealed cards than over another seat.
    // Off the end badge too where there is the room.
    const std::vector<platform::Rect> keepOff = explanationKeepOff(false, false);
    bool clear = false;
    std::optional<Placement> place;
    if (endBadge_ != nullptr && zu::isActuallyVisible(endBadge_)) {
        std::vector<platform::Rect> withTheBadge = keepOff;
        withTheBadge.push_back(boxHere(*endBadge_));
        place = placeInColumn(withTheBadge, {width, height}, clear);
    }
    // Reached when the end badge is not in view or no height avoids it as well. The search is then
    // repeated without the badge, so place is set by one of the two calls before it is read.
    if (!clear) {
        place = placeInColumn(keepOff, {width, height}, clear);
    }
    auto panel = makePanel(place->size);
    panel->setName("deal-explanation");
    panel->setPosition(place->centre);
    auto title = makeText(text("explain_title"), kTitleFont, 13, {255, 213, 79});
    title->setPosition({width / 2, height - 12});
    panel->addChild(title);
    float top = height - kTitleBlock;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // With top at 100 and a line height of 15 the first line's middle is 92.5. A text 12 high
        // then starts at 98.5, and its amount is centred on 92.5 however many lines the sentence
        // takes.
        const float firstMiddle = top - (narrow ? kNarrowLine : kLineHeight) / 2;
        // A sentence hangs from its first line, level with its chips.
        words[i]->setAnchorPoint({0, 1});
        words[i]->setPosition({padding, firstMiddle + firstLines[i] / 2});
        panel->addChild(words[i]);
        // Plain pointers into the panel's children; hideDealExplanation empties this list together
        // with the panel.
        explanationLines_.push_back(words[i].get());
        amounts[i]->setAnchorPoint({1, 0.5f});
        amounts[i]->setPosition({width - padding, firstMiddle});
        panel->addChild(amounts[i]);
        top -= slots[i];
    }
    addChild(panel, kPanelZ);
    explanationPanel_ = panel;
}

// Collects the visible boxes in this node's space. With sideSeatsOnly just seats 1, 2, 4 and 5
// count, which serves for the width; humansHand set to false leaves out seat 0's cards but not its
// badges or portrait.
std::vector<platform::Rect> TableLessons::explanationKeepOff(bool sideSeatsOnly,
                                                             bool humansHand) const {
    // What the sentences explain stays in sight: the result badges, marks,
    // portraits, shown cards and chip changes of the seats round the table.
    std::vector<platform::Rect> keepOff;
    auto take = [&](const platform::Node* node) {
        if (node != nullptr && zu::isActuallyVisible(node)) {
            keepOff.push_back(boxHere(*node));
        }
    };
    for (unsigned seat = 0; seat < seats_.size(); ++seat) {
        const CardPlayer* player = seats_[seat];
        const bool side = seat == 1 || seat == 2 || seat == 4 || seat == 5;
        if (player == nullptr || (sideSeatsOnly && !side)) {
            continue;
        }
        if (const FinishingAnimation* result = player->getFinishingAnimation()) {
            take(result->getStatusSprite());
        }
        take(player->getActionBadge());
        take(player->getChayAceBadge());
        if (const AvatarSprite* avatar = player->getAvatar()) {
            take(avatar->getAvatarSprite());
        }
        if (const CardSpriteCollection* shown = player->getCardSpriteCollection();
            shown != nullptr && (humansHand || seat != 0)) {
            for (const auto& card : shown->getCardSprites()) {
                take(card.get());
            }
        }
        // The points label is reached by name through the scene node, so the player is cast to one
        // first. A player that is no node, or has no such label, adds nothing.
        if (const auto* seatNode = dynamic_cast<const platform::Node*>(player)) {
            take(seatNode->getChildByName("pointsLabel"));
        }
    }
    return keepOff;
}

// Slides a panel of fixed size up and down the trick area's column and returns the chosen centre.
// The flag clear tells the caller whether that place covers nothing, which decides if a second
// search with fewer obstacles is worth making.
TableLessons::Placement TableLessons::placeInColumn(const std::vector<platform::Rect>& keepOff,
                                                    platform::Size size, bool& clear) const {
    const platform::Size bounds = getContentSize();
    const platform::Vec2 centre = trickCentre();
    // The height nearest the middle where it covers nothing, else where it
    // covers the least.
    Placement best{
        {centre.x, std::clamp(centre.y, size.height / 2, bounds.height - size.height / 2)}, size};
    float least = -1;
    // Heights are tried from the middle outwards in steps of 2, upwards before downwards, so the
    // first free one is also the nearest and can be returned at once.
    for (float shift = 0; shift <= bounds.height / 2; shift += 2) {
        for (const float y : {centre.y + shift, centre.y - shift}) {
            if (y - size.height / 2 < 0 || y + size.height / 2 > bounds.height) {
                continue;
            }
            const platform::Rect box(centre.x - size.width / 2, y - size.height / 2, size.width,
                                     size.height);
            float covered = 0;
            for (const platform::Rect& other : keepOff) {
                const float w = std::min(box.getMaxX(), other.getMaxX()) -
                                std::max(box.getMinX(), other.getMinX());
                const float h = std::min(box.getMaxY(), other.getMaxY()) -
                                std::max(box.getMinY(), other.getMinY());
                if (w > 0 && h > 0) {
                    // Overlaps are summed box by box: one of 10 by 4 and one of 5 by 6 make 70.
                    // Boxes that only touch have no overlap and do not count.
                    covered += w * h;
                }
            }
            if (covered == 0) {
                clear = true;
                return {{centre.x, y}, size};
            }
            // A negative least means that nothing has been measured yet. The strict comparison
            // keeps the height nearer the middle when two cover the same area.
            if (least < 0 || covered < least) {
                least = covered;
                best = {{centre.x, y}, size};
            }
        }
    }
    clear = false;
    return best;
}

// Width of the widest strip centred on middle that stays 4 away from the boxes on both sides. With
// middle 284, left edge 150 and right edge 400 the nearer side leaves 116, so the result is 2 *
// 112 = 224. A box reaching across the middle can make it negative, so the caller clamps it.
float TableLessons::columnBetween(const std::vector<platform::Rect>& sideSeats,
                                  float middle) const {
    float left = 0;
    float right = getContentSize().width;
    for (const platform::Rect& box : sideSeats) {
        if (box.getMidX() < middle) {
            left = std::max(left, box.getMaxX());
        } else {
            right = std::min(right, box.getMinX());
        }
    }
    return 2 * (std::min(middle - left, right - middle) - 4);
}

void TableLessons::hideDealExplanation() {
    if (explanationPanel_) {
        explanationPanel_->removeFromParent();
        explanationPanel_ = nullptr;
    }
    explanationLines_.clear();
}

bool TableLessons::isDealExplanationShown() const {
    return explanationPanel_ != nullptr;
}

// Starts a search for the human's move. It does nothing out of turn, after the deal's end or while
// a search is pending, and it checks this itself because the H key gets here without the button.
// The answer is collected later by answerHint.
void TableLessons::requestHint() {
    const State* state = currentState();
    if (state == nullptr || user_ == nullptr || !user_->isMyTurn() || hint_ != nullptr ||
        state->isOver() || state->getNextPlayerIndex() != 0) {
        return;
    }
    engine_rokka::rokka::Parameter parameter =
        engine_rokka::rokka::Parameter::forSearchTime(kHintSearchMs);
    hint_ = engine_rokka::rokka::createAi(parameter);
    hint_->computeMove(*state);
    // Kept to recognise the position when the answer comes; a refresh, a new deal or the end of
    // the turn clears it with the search.
    hintState_ = state;
}

// Ends a pending search and forgets its position. The two members are cleared together, and
// without a search the call changes nothing, so event handlers may call it freely.
void TableLessons::cancelHint() {
    if (hint_) {
        hint_->cancel();
    }
    hint_ = nullptr;
    hintState_ = nullptr;
}

// Polled once a frame. No move yet means the search is still running and is left alone; an
// exception ends the hint quietly; a move ends the search and is shown by selecting its card in
// the hand.
void TableLessons::answerHint() {
    if (!hint_) {
        return;
    }
    std::unique_ptr<engine_rokka::rokka::Action> move;
    try {
        move = hint_->getComputedMove();
    } catch (const std::exception&) {
        cancelHint();
        return;
    }
    if (!move) {
        return;
    }
    const State* asked = hintState_;
    // Cleared before the checks below, so that an answer that comes too late still frees the
    // player to ask again.
    hint_ = nullptr;
    hintState_ = nullptr;
    // An answer for a position the table has left is no hint any more.
    if (asked != currentState() || user_ == nullptr || !user_->isMyTurn()) {
        return;
    }
    lastHint_ = move->getCard();
    CardSpriteCollection* hand = user_->getCardSpriteCollection();
    if (hand == nullptr) {
        return;
    }
    // Each card is set, not just the suggested one, so whatever the player had selected before is
    // deselected.
    for (const auto& sprite : hand->getCardSprites()) {
        const bool chosen = sprite->getCard() == lastHint_;
        user_->setCardSelected(sprite.get(), chosen, UserPlayer::kSelectDuration,
                               UserPlayer::kSelectDistance);
    }
}

// The answer is fetched before the turn is checked, and a search still pending once the turn has
// passed is cancelled. The button's look is settled last, so it reflects both steps within the
// same frame.
void TableLessons::update(float) {
    answerHint();
    // The turn's arrow over the player's buttons matters more than the line
    // naming who took the round before: the line makes way for it.
    if (roundLinePanel_->isVisible() && user_ != nullptr) {
        const platform::Node* arrow = user_->getActionIndicator();
        if (arrow != nullptr && zu::isActuallyVisible(arrow) &&
            boxHere(*arrow).intersectsRect(boxHere(*roundLinePanel_))) {
            // The pending fade has to be stopped along with hiding, or it would keep running on a
            // line that is already gone.
            roundLinePanel_->stopAllActions();
            roundLinePanel_->setVisible(false);
        }
    }
    if (hint_ && (user_ == nullptr || !user_->isMyTurn())) {
        cancelHint();
    }
    if (hintButton_ != nullptr) {
        const bool offer = user_ != nullptr && user_->isMyTurn() && zu::isActuallyVisible(user_);
        hintButton_->setVisible(offer);
        // While a search runs the button stays in sight but cannot be pressed.
        hintButton_->setEnabled(offer && !hint_);
    }
}

// Decides what a tap means, in a fixed order: close the note, explain a badge, close an open
// panel, leave the guide's callout alone, recall the last round. Each path returns false, so the
// touch is not claimed here and goes on to other listeners.
bool TableLessons::handleTouch(platform::Vec2 worldPoint) {
    if (!zu::isActuallyVisible(this)) {
        return false;
    }
    // A badge's note goes with the next tap; a tap on a badge explains it.
    // Neither keeps the tap from what lies below.
    hideBadgeNote();
    if (auto [badge, term] = badgeAt(worldPoint); badge != nullptr) {
        hideLastRound();
        hideDealExplanation();
        showBadgeNote(*badge, term);
        return false;
    }
    // A panel closes on any tap; the tap still reaches what lies below.
    if (lastRoundPanel_ || explanationPanel_) {
        hideLastRound();
        hideDealExplanation();
        return false;
    }
    if (trickArea_ == nullptr) {
        return false;
    }
    // A tap on a guide's callout is the callout's.
    if (guide_ != nullptr && guide_->isShowing() && zu::isActuallyVisible(guide_->getCallout())) {
        const platform::Node* callout = guide_->getCallout();
        const platform::Vec2 inCallout = callout->convertToNodeSpace(worldPoint);
        const platform::Size size = callout->getContentSize();
        if (platform::Rect(0, 0, size.width, size.height).containsPoint(inCallout)) {
            return false;
        }
    }
    const platform::Vec2 local = convertToNodeSpace(worldPoint);
    const platform::Vec2 centre = trickCentre();
    // The rows lie within this box round the trick area's middle.
    if (std::abs(local.x - centre.x) < 110 && std::abs(local.y - centre.y) < 62) {
        showLastRound();
    }
    return false;
}

// H asks for a hint and L opens or closes the last round. Keys are ignored while this node is out
// of sight, in line with taps.
void TableLessons::handleKey(platform::KeyCode key) {
    if (!zu::isActuallyVisible(this)) {
        return;
    }
    if (key == platform::letterKey('h')) {
        requestHint();
    } else if (key == platform::letterKey('l')) {
        if (isLastRoundShown()) {
            hideLastRound();
        } else {
            showLastRound();
        }
    }
}

// Subscribes to the engine's events once; the flag keeps a second call from doubling each handler.
// The handlers capture this object, so unregisterEvents has to run before it goes.
void TableLessons::registerEvents() {
    if (registered_) {
        return;
    }
    auto& list = getListenerList();
    list.addListener<engine::NewGameListener>(
        [this](unsigned, const engine_rokka::rokka::Hands&) {
            // Clears what belongs to the deal before, starting with a search still working on its
            // position.
            cancelHint();
            hideLastRound();
            hideDealExplanation();
            hideBadgeNote();
            lastHint_ = RokkaCard::none();
            roundLinePanel_->setVisible(false);
        },
        0);
    list.addListener<engine::NewRoundListener>(
        [this](const State& state) {
            // The first round of a deal has no round before it to name, so a new state shows no
            // line.
            if (const auto round = lastFinishedRound(state); round && !state.isNew()) {
                showRoundLine(*round);
            }
        },
        0);
    list.addListener<engine::GameOverListener>(
        [this] {
            cancelHint();
            roundLinePanel_->setVisible(false);
            // The explanation waits for kExplanationDelay, and by then another deal may have
            // begun. The state is therefore read again when the delay ends, and nothing is shown
            // unless that state is over.
            runAction(platform::Sequence::create(
                platform::DelayTime::create(kExplanationDelay), platform::CallFunc::create([this] {
                    if (const State* state = currentState(); state != nullptr && state->isOver()) {
                        showDealExplanation(*state);
                    }
                })));
        },
        0);
    list.addListener<engine::RefreshListener>(
        [this](const State&) {
            // A refresh may replace the position, so the pending search and the panels built from
            // the old one are dropped.
            cancelHint();
            hideLastRound();
            hideDealExplanation();
        },
        0);
    registered_ = true;
}

// Clears the list and the flag together, so that a later registerEvents subscribes afresh.
void TableLessons::unregisterEvents() {
    getListenerList().clear();
    registered_ = false;
}

}  // namespace rokka
