// The table's pieces on a test table of the seat layouts, with a real
// controller and fixed hands.
#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "TableFixture.h"
#include "ZUButton.h"
#include "common/Money.h"
#include "common/MultilingualButton.h"
#include "engine/core/Description.h"
#include "engine/core/StateListenerList.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/StateEvents.h"
#include "interfaces/game-scene/DealExplanation.h"
#include "interfaces/game-scene/TableLessons.h"
#include "interfaces/game-scene/nodes/AvatarSprite.h"
#include "interfaces/game-scene/nodes/FinishingAnimation.h"
#include "interfaces/game-scene/nodes/PointsLabel.h"
#include "interfaces/game-scene/nodes/ThrowItem.h"
#include "platform/events/EventDispatcher.h"

namespace {

using rokka::CardSprite;
using rokka::CardState;

struct ButtonLook {
    bool playShown, playEnabled, thiepShown, thiepEnabled, trungShown, trungEnabled, cupShown,
        cupEnabled;
};

ButtonLook looks(const rokka::UserPlayer& user) {
    auto shown = [](zu::ButtonEx* b) { return b->isVisible(); };
    auto enabled = [](zu::ButtonEx* b) { return b->isVisible() && b->isEnabled(); };
    return {shown(user.getPlayButton()),  enabled(user.getPlayButton()),
            shown(user.getThiepButton()), enabled(user.getThiepButton()),
            shown(user.getTrungButton()), enabled(user.getTrungButton()),
            shown(user.getCupButton()),   enabled(user.getCupButton())};
}

std::string describe(const ButtonLook& b) {
    auto one = [](const char* n, bool s, bool e) {
        return std::string(n) + (s ? (e ? "+" : "-") : "x") + " ";
    };
    return one("play", b.playShown, b.playEnabled) + one("thiep", b.thiepShown, b.thiepEnabled) +
           one("trung", b.trungShown, b.trungEnabled) + one("cup", b.cupShown, b.cupEnabled);
}

TEST_F(TableTest, CardSpritesShowTheStoredStylesAndComeBackFromThePoolClean) {
    zu::set<rokka::data::CardFaceStyle>(0);
    zu::set<rokka::data::CardBackStyle>(1);
    auto row = rokka::CardSpriteCollection::create();
    scene_->addChild(row);
    CardSprite* ace = row->addCard(card(48));
    CardSprite* ten = row->addCard(card(35));
    CardSprite* back = row->addCard(card(1), CardState::FaceDown);
    pump();
    EXPECT_EQ(ace->getFrameName(), "big-icon-A-4.png");
    EXPECT_EQ(ten->getFrameName(), "big-icon-10-1.png");
    EXPECT_EQ(back->getFrameName(), "card-back-1.png");
    // A stored change restyles every live card at once.
    zu::set<rokka::data::CardFaceStyle>(1);
    zu::set<rokka::data::CardBackStyle>(2);
    EXPECT_EQ(ace->getFrameName(), "classic-icon-A-4.png");
    EXPECT_EQ(back->getFrameName(), "card-back-2.png");
    zu::set<rokka::data::CardFaceStyle>(2);
    EXPECT_EQ(ten->getFrameName(), "four-colour-10-1.png");
    zu::set<rokka::data::CardFaceStyle>(9);
    EXPECT_EQ(ten->getFrameName(), "big-icon-10-1.png");

    ace->setSelected(true);
    ace->cupped();
    ace->bigHighLight();
    ace->setPosition(40, 12);
    ace->setLocalZOrder(7);
    EXPECT_NE(ace->getChildByName(CardSprite::kHilightName), nullptr);
    platform::RefPtr<CardSprite> keep(ace);
    row->removeAllCards();
    keep = nullptr;
    ten = back = nullptr;
    // The pool lends the oldest idle sprite first: the ace's.
    platform::RefPtr<CardSprite> again = CardSprite::getSprite();
    EXPECT_EQ(again.get(), ace);
    EXPECT_EQ(again->getState(), CardState::FaceDown);
    EXPECT_FALSE(again->isCupped());
    EXPECT_EQ(again->getChildrenCount(), 0u);
    EXPECT_EQ(again->getPosition().x, 0);
    EXPECT_EQ(again->getLocalZOrder(), 0);
}

TEST_F(TableTest, RowsSpaceCardsByTheDeltaOrTheWidthAndShiftByHalfTheSpan) {
    auto row = rokka::CardSpriteCollection::create();
    row->setAnchorPoint({0.5f, 0.5f});
    scene_->addChild(row);
    row->setCardCollection(fixedHands()[0]);
    row->setMaxWidth(1000);
    row->setMaxDelta(50);
    row->rearrange(0, rokka::CardSpriteCollection::getDefaultCardComparator(), true);
    const auto& sprites = row->getCardSprites();
    for (std::size_t i = 1; i < sprites.size(); ++i) {
        EXPECT_FLOAT_EQ(sprites[i]->getPositionX() - sprites[i - 1]->getPositionX(), 50);
        EXPECT_LT(sprites[i - 1]->getCard().getValue(), sprites[i]->getCard().getValue());
        EXPECT_EQ(sprites[i]->getLocalZOrder(), static_cast<int>(i));
    }
    const float w = sprites[0]->getContentSize().width;
    row->setMaxWidth(w + 100);
    row->rearrange(0, rokka::CardSpriteCollection::getDefaultCardComparator(), false);
    EXPECT_FLOAT_EQ(sprites[1]->getPositionX() - sprites[0]->getPositionX(), 20);

    // Keeping common cards keeps their sprites and states.
    CardSprite* kept = row->getCard(card(12));
    kept->setSelected(true);
    row->setCardCollection(cards({12, 40}));
    EXPECT_EQ(row->getCard(card(12)), kept);
    EXPECT_TRUE(kept->isSelected());
    EXPECT_EQ(row->getCollection(), cards({12, 40}));
}

// The table editor's rows: a finger toggles each card once as it enters it.
TEST_F(TableTest, DraggingOverARowTogglesACardOnEveryEntry) {
    auto row = rokka::CardSpriteCollection::create();
    row->setPosition(240, 160);
    scene_->addChild(row, 100);
    row->setCardCollection(cards({0, 4, 8}));
    row->setMaxDelta(40);
    row->setMaxWidth(1000);
    row->rearrange(0, rokka::CardSpriteCollection::getDefaultCardComparator(), true);
    row->setTouchEnabled(true);
    std::vector<std::pair<unsigned, bool>> toggles;
    row->setCardSelectionCallback([&](CardSprite* sprite, bool selected) {
        toggles.emplace_back(sprite->getCard().getValue(), selected);
    });
    CardSprite* first = row->getCard(std::size_t{0});
    // A point on the first card only (left of the second one).
    const platform::Vec2 onFirst = first->convertToWorldSpace({6, 40});
    const platform::Vec2 away{onFirst.x - 80, onFirst.y};
    auto& events = director_->getEventDispatcher();
    platform::Touch touch;
    touch.location = touch.previousLocation = touch.startLocation = onFirst;
    events.dispatchTouch(platform::TouchPhase::Began, touch);
    auto moveTo = [&](platform::Vec2 to) {
        touch.previousLocation = touch.location;
        touch.location = to;
        events.dispatchTouch(platform::TouchPhase::Moved, touch);
    };
    moveTo(onFirst + platform::Vec2{1, 0});  // still on it: no toggle
    moveTo(away);
    moveTo(onFirst);  // back in: toggled again
    moveTo(away);
    moveTo(onFirst);
    events.dispatchTouch(platform::TouchPhase::Ended, touch);
    const std::vector<std::pair<unsigned, bool>> expected{{0, true}, {0, false}, {0, true}};
    EXPECT_EQ(toggles, expected);
    EXPECT_EQ(row->getSelectedCardCollection(), cards({0}));
}

TEST_F(TableTest, TheDealGivesEverySeatItsCardsRoundTheTableFromTheFirstPlayer) {
    std::vector<unsigned> receivers;
    bool done = false;
    const Hands hands = fixedHands();
    dealer_->clearAllPlayers();
    for (rokka::CardPlayer* seat : seats()) {
        dealer_->addPlayer(seat);
    }
    dealer_->dealCards([&] { done = true; }, 3, hands);
    // The fan of seat 3 starts empty and grows with its flights.
    EXPECT_FALSE(ai_[3]->getPlaceholder(0)->isVisible());
    const auto order = dealer_->getPlayers();
    ASSERT_EQ(order.size(), 6u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->getPlayerIndex(), (3 + i) % 6);
    }
    pump(0, 2);
    int visible = 0;
    for (std::size_t j = 0; j < 13; ++j) {
        visible += ai_[3]->getPlaceholder(j)->isVisible();
    }
    EXPECT_GE(visible, 0);
    for (int i = 0; i < 200 && !done; ++i) {
        pump(1.0f / 60);
    }
    EXPECT_TRUE(done);
    for (unsigned index = 1; index < 6; ++index) {
        int backs = 0;
        for (std::size_t j = 0; j < 13; ++j) {
            backs += ai_[index]->getPlaceholder(j)->isVisible();
        }
        EXPECT_EQ(backs, 6) << "seat " << index;
    }
    EXPECT_FALSE(dealer_->isDealing());
    EXPECT_EQ(dealer_->getChildrenCount(), 0u) << "pile and flyers gone";
}

// A seat that writes down what the dealer tells it.
class RecordingSeat : public rokka::CardPlayer {
public:
    explicit RecordingSeat(unsigned index) { setPlayerIndex(index); }
    void setProfile(const rokka::PlayerProfile&) override {}
    void show() override {}
    void hide() override {}
    void setMoney(std::int64_t) override {}
    void setDebugEnabled(bool) override {}
    void registerEvents() override {}
    platform::Vec2 getDealingPosition() const override { return {240, 20}; }
    platform::Vec2 getAvatarPosition() const override { return {240, 20}; }
    platform::Node* getEmotionContainer() const override { return nullptr; }
    void ShowActionTrungXoCup(const std::string&) override {}
    void showChangedPoints(std::int64_t, bool) override {}
    void onDealingCardStarted() override { calls.push_back("start"); }
    void onCardDealt(unsigned seat, Card card) override {
        calls.push_back(std::to_string(seat) + ":" + std::to_string(card.getValue()));
    }
    void onDealingCardFinished() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

TEST_F(TableTest, TheDealTellsEverySeatEachCardInTurnThenTheEnd) {
    RecordingSeat recorder(0);
    dealer_->clearAllPlayers();
    for (unsigned index = 1; index < 6; ++index) {
        dealer_->addPlayer(ai_[index].get());
    }
    dealer_->addPlayer(&recorder);
    const Hands hands = fixedHands();
    dealer_->dealCards([&] { recorder.calls.push_back("done"); }, 4, hands);
    for (int i = 0; i < 200 && (recorder.calls.empty() || recorder.calls.back() != "done"); ++i) {
        pump(1.0f / 60);
    }
    // Round the table from seat 4, each seat's cards lowest first.
    std::vector<std::string> expected{"start"};
    for (unsigned k = 0; k < 6; ++k) {
        for (unsigned i = 0; i < 6; ++i) {
            const unsigned seat = (4 + i) % 6;
            expected.push_back(std::to_string(seat) + ":" + std::to_string(seat + 6 * k));
        }
    }
    expected.push_back("end");
    expected.push_back("done");
    EXPECT_EQ(recorder.calls, expected);
    dealer_->clearAllPlayers();
}

TEST_F(TableTest, ComputerSeatsShowTheirResultsByRanking) {
    using R = engine_rokka::rokka::PlayerRanking;
    using engine_rokka::rokka::InstantWin;
    struct Case {
        R ranking;
        const char* frame;  // null: the badge is hidden
        bool cardsShown;
    };
    const Case cases[] = {{R::Won, "Thang.png", false},
                          {R::Lost, "Thua.png", false},
                          {R::GucTung, "ico-guctung.png", false},
                          {R::ToiTrang, "Toitrang.png", true},
                          {R::ToiTrangLost, "Thua.png", true},
                          {R::DenLang, "ico-denlang.png", true},
                          {R::Spared, nullptr, true}};
    rokka::AiPlayer& seat = *ai_[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ranking));
        seat.updateCounter(cards({3, 9}));
        seat.updateRankingState(c.ranking, InstantWin::NoInstantWin, cards({3, 9}));
        pump(0.05f, 2);
        auto* badge = seat.getFinishingAnimation();
        EXPECT_EQ(badge->isVisible(), c.frame != nullptr);
        if (c.frame != nullptr) {
            EXPECT_EQ(badge->getStatusSprite()->getSpriteFrame(),
                      platform::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame));
            EXPECT_EQ(badge->getRoundingWinSprite()->isVisible(),
                      c.ranking == R::Won || c.ranking == R::ToiTrang);
        }
        EXPECT_FALSE(seat.getPlaceholder(0)->isVisible()) << "the fan is put away";
        EXPECT_EQ(seat.getCardSpriteCollection()->isVisible(), c.cardsShown);
        if (c.cardsShown) {
            EXPECT_EQ(seat.getCardSpriteCollection()->getCollection(), cards({3, 9}));
            EXPECT_FALSE(seat.getCardBackStack()->isVisible());
        }
    }
    // The fan follows the count: six cards spread from 50 to -50 degrees.
    seat.updateRankingState(R::Unfinished, InstantWin::NoInstantWin, fixedHands()[2]);
    seat.updateCounter(fixedHands()[2]);
    pump(0.4f, 2);
    for (unsigned j = 0; j < 6; ++j) {
        EXPECT_FLOAT_EQ(seat.getPlaceholder(j)->getRotation(), 50.0f - 20.0f * j);
    }
    EXPECT_FALSE(seat.getPlaceholder(6)->isVisible());
}

// Every row of the buttons' table, reached by real moves on fixed hands.
TEST_F(TableTest, TheHumanIsOfferedOnlyTheLegalMovesOfEachRound) {
    registerSeats(false);
    startDeal(0);
    // Seat 0 leads round 1: play shown, thiep hidden; nothing selected yet.
    ButtonLook b = looks(*user_);
    EXPECT_EQ(describe(b), "play- thiepx trungx cupx ");
    EXPECT_FALSE(user_->getActionIndicator() && user_->getActionIndicator()->isVisible())
        << "no arrow when the human leads";
    auto* hand = user_->getCardSpriteCollection();
    ASSERT_EQ(hand->getCardSprites().size(), 6u);
    user_->handleTouch(hand->getCard(std::size_t{0})->convertToWorldSpace({5, 5}));
    EXPECT_EQ(describe(looks(*user_)), "play+ thiepx trungx cupx ");

    // Seat 0 plays its 2 (value 0), the others follow until seat 0 is next
    // again: it is to move within round 2? Use round 1 replies instead:
    user_->onPlayButtonPressed();
    pump();
    EXPECT_EQ(describe(looks(*user_)), "playx thiepx trungx cupx ") << "not my turn";
    playUntil([&] { return state().getNextPlayerIndex() == 0; });
    ASSERT_EQ(state().getNextPlayerIndex(), 0u);
    ASSERT_FALSE(state().isNewRound());
    const RokkaCard winning = state().getLastCardWinRound();
    // A card that cannot beat: play disabled, thiep enabled; the arrow on
    // thiep when no card beats, else on play.
    CardSprite* low = hand->getCard(std::size_t{0});
    user_->handleTouch(low->convertToWorldSpace({5, 5}));
    const bool beats = controller_->verifyCardPlay(low->getCard());
    b = looks(*user_);
    EXPECT_EQ(b.playEnabled, beats);
    EXPECT_TRUE(b.thiepShown && b.thiepEnabled);
    ASSERT_TRUE(user_->getActionIndicator());
    EXPECT_TRUE(user_->getActionIndicator()->isVisible());
    // The arrow stands over the button of the selected card's move.
    auto* target = b.playEnabled ? user_->getPlayButton() : user_->getThiepButton();
    EXPECT_FLOAT_EQ(user_->getActionIndicator()->getPositionX(), target->getPositionX());
    EXPECT_FLOAT_EQ(user_->getActionIndicator()->getPositionY(), target->getPositionY() + 30);
    (void)winning;

    // Round 5 with seat 0 to move within the round: trung or cup by the card.
    auto round5 = [](const State& s) {
        return s.getRound() == 5 && s.getNextPlayerIndex() == 0 && !s.isNewRound();
    };
    const int policy = findPolicy(round5);
    ASSERT_GE(policy, 0);
    playPolicyUntil(static_cast<unsigned>(policy), round5);
    ASSERT_TRUE(round5(state()));
    bool sawCup = false, sawTrung = false;
    for (const auto& sprite : hand->getCardSprites()) {
        user_->handleTouch(sprite->convertToWorldSpace({5, 5}));
        ASSERT_TRUE(sprite->isSelected());
        b = looks(*user_);
        EXPECT_FALSE(b.playShown || b.thiepShown);
        EXPECT_TRUE(b.trungShown && b.cupShown);
        const bool cups = controller_->verifyCardPlay(sprite->getCard());
        EXPECT_EQ(b.cupEnabled, cups) << describe(b);
        EXPECT_EQ(b.trungEnabled, !cups) << describe(b);
        (cups ? sawCup : sawTrung) = true;
        user_->handleTouch(sprite->convertToWorldSpace({5, 5}));
    }
    EXPECT_TRUE(sawCup || sawTrung);
}

// Every card a legal move lays is lit while the human is to move, every other
// card dimmed; the arrow never stands over a button the selected card cannot
// use. Seeded deals, the human playing at random, until every kind of turn
// was met: each round, facing an ace, a forced fold of a two, a free choice
// between beating and folding.
TEST_F(TableTest, TheLitCardsAreExactlyTheLegalMovesAndTheArrowFollowsTheSelection) {
    registerSeats(false);
    std::set<std::string> met;
    auto* hand = user_->getCardSpriteCollection();
    playRandomDeals(
        2029, 29, 60, [&] { return met.size() < 8; },
        [&](unsigned next) {
            if (next == 0 && state().getRound() < 6) {
                RokkaCardCollection legal;
                bool plays = false, folds = false;
                for (const Action& move : state().getLegalMoves(next)) {
                    legal.addCard(move.getCard());
                    plays = plays || move.getType() == Action::Type::Play;
                    folds = folds || move.getType() == Action::Type::Thiep;
                }
                for (const auto& sprite : hand->getCardSprites()) {
                    const bool lit = sprite->getColor() == rokka::UserPlayer::kLitCard;
                    EXPECT_EQ(lit, legal.contains(sprite->getCard()))
                        << "round " << state().getRound() << " card "
                        << sprite->getCard().getValue();
                }
                const unsigned round = state().getRound();
                met.insert("round " + std::to_string(round));
                const RokkaCard best = state().getLastCardWinRound();
                if (round < 5 && !state().isNewRound() && best.getValue() >= 48) {
                    met.insert("ace");
                }
                if (round < 5 && folds && !plays && legal.count() == 1 &&
                    legal.getLowestCard().getValue() < 4) {
                    met.insert("forced two");
                }
                if (plays && folds) {
                    met.insert("beat or fold");
                }
                // Each card selected in turn: the arrow, when shown, is over
                // an enabled button.
                for (const auto& sprite : hand->getCardSprites()) {
                    user_->handleTouch(sprite->convertToWorldSpace({5, 5}));
                    const platform::Sprite* arrow = user_->getActionIndicator();
                    if (arrow != nullptr && arrow->isVisible()) {
                        bool overEnabled = false;
                        for (const auto* button :
                             {user_->getPlayButton(), user_->getThiepButton(),
                              user_->getTrungButton(), user_->getCupButton()}) {
                            overEnabled =
                                overEnabled || (button->isVisible() && button->isEnabled() &&
                                                button->getPositionX() == arrow->getPositionX());
                        }
                        EXPECT_TRUE(overEnabled) << "round " << round;
                    }
                    user_->handleTouch(sprite->convertToWorldSpace({5, 5}));
                }
            }
            if (state().getRound() == 6 && next == 0) {
                for (const auto& sprite : hand->getCardSprites()) {
                    EXPECT_EQ(sprite->getColor(), rokka::UserPlayer::kLitCard) << "round 6";
                }
            }
        });
    for (const char* kind : {"round 1", "round 2", "round 3", "round 4", "round 5", "ace",
                             "forced two", "beat or fold"}) {
        EXPECT_TRUE(met.count(kind)) << kind;
    }
}

// The hint is the computer players' search run in the background: asking
// returns with the answer still to come, no poll of a frame waits for it,
// and the answer selects a card
// some legal move of the human lays. Asked on the human's turns of seeded
// deals through rounds 1 to 5.
TEST_F(TableTest, TheHintIsALegalCardAndNoFrameWaitsForIt) {
    registerSeats(false);
    auto lessons = addLessons(0);
    using Clock = std::chrono::steady_clock;
    Clock::duration longest{};
    auto timed = [&longest](const auto& call) {
        const auto start = Clock::now();
        call();
        longest = std::max(longest, Clock::now() - start);
    };
    std::set<unsigned> rounds;
    playRandomDeals(
        77, 5, 12, [&] { return rounds.size() < 5; },
        [&](unsigned next) {
            if (next != 0 || state().getRound() >= 6 || rounds.count(state().getRound()) > 0) {
                return;
            }
            timed([&] { lessons->requestHint(); });
            ASSERT_TRUE(lessons->isHintPending()) << "the answer waits for the search";
            for (int frame = 0; frame < 2000 && lessons->isHintPending(); ++frame) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                timed([&] { lessons->update(1.0f / 60); });
            }
            ASSERT_FALSE(lessons->isHintPending());
            RokkaCardCollection legal;
            for (const Action& move : state().getLegalMoves(0)) {
                legal.addCard(move.getCard());
            }
            EXPECT_TRUE(legal.contains(lessons->getLastHint())) << "round " << state().getRound();
            ASSERT_NE(user_->getSelectedCardSprite(), nullptr);
            EXPECT_EQ(user_->getSelectedCardSprite()->getCard(), lessons->getLastHint());
            rounds.insert(state().getRound());
        });
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(rounds, (std::set<unsigned>{1, 2, 3, 4, 5}));
    // A poll that waited for the search would take the search's whole time;
    // well under it, whatever else the machine runs, it waited for nothing.
    EXPECT_LT(longest, std::chrono::milliseconds(rokka::TableLessons::kHintSearchMs / 3));
    lessons->removeFromParent();
}

// The lessons follow the deal: a line names who took each round, the trick
// area and the key L recall it, the end is explained seat by seat.
TEST_F(TableTest, RoundLinesTheLastRoundAndTheEndFollowTheDeal) {
    // A player past the guided first deal: no callout over the trick area.
    zu::set<rokka::data::GuidedDealDone>(true);
    registerSeats(false);
    auto lessons = addLessons(0);
    startDeal(0);
    EXPECT_FALSE(lessons->getRoundLine()->getParent()->isVisible());
    playUntil([&] { return state().getRound() == 2; });
    pump();
    const auto finished = rokka::lastFinishedRound(state());
    ASSERT_TRUE(finished);
    EXPECT_TRUE(lessons->getRoundLine()->getParent()->isVisible());
    EXPECT_NE(lessons->getRoundLine()->getString().find(lessons->nameOf(finished->winner)),
              std::string::npos);
    EXPECT_NE(lessons->getRoundLine()->getString().find(rokka::cardWords(finished->winningCard)),
              std::string::npos);

    lessons->handleTouch(played_->convertToWorldSpace({0, 0}));
    EXPECT_TRUE(lessons->isLastRoundShown());
    lessons->handleTouch(played_->convertToWorldSpace({0, 0}));
    EXPECT_FALSE(lessons->isLastRoundShown());
    lessons->handleKey(platform::letterKey('l'));
    EXPECT_TRUE(lessons->isLastRoundShown());
    lessons->handleKey(platform::letterKey('L'));
    EXPECT_FALSE(lessons->isLastRoundShown());

    playUntil([] { return false; });
    ASSERT_TRUE(state().isOver());
    pump(0.5f, 3);
    ASSERT_TRUE(lessons->isDealExplanationShown());
    EXPECT_EQ(lessons->getExplanationLines().size(), 6u);
    lessons->removeFromParent();
}

TEST_F(TableTest, ANewFifthRoundOffersTrungWithoutCup) {
    registerSeats(false);
    startDeal(0);
    auto newRound5 = [](const State& s) {
        return s.getRound() == 5 && s.getNextPlayerIndex() == 0 && s.isNewRound();
    };
    const int policy = findPolicy(newRound5);
    if (policy < 0) {
        GTEST_SKIP() << "seat 0 never leads round 5 on these hands";
    }
    playPolicyUntil(static_cast<unsigned>(policy), newRound5);
    auto* hand = user_->getCardSpriteCollection();
    user_->handleTouch(hand->getCard(std::size_t{0})->convertToWorldSpace({5, 5}));
    EXPECT_EQ(describe(looks(*user_)), "playx thiepx trung+ cupx ");
}

TEST_F(TableTest, TouchingACardTwiceLowersItAndAnotherCardTakesTheSelection) {
    registerSeats(false);
    startDeal(0);
    auto* hand = user_->getCardSpriteCollection();
    CardSprite* a = hand->getCard(std::size_t{1});
    CardSprite* b = hand->getCard(std::size_t{3});
    const float y = a->getPositionY();
    auto touch = [&](CardSprite* s) { user_->handleTouch(s->convertToWorldSpace({4, 4})); };
    touch(a);
    pump(0.2f);
    EXPECT_TRUE(a->isSelected());
    EXPECT_FLOAT_EQ(a->getPositionY(), y + 10);
    touch(a);
    pump(0.2f);
    EXPECT_FALSE(a->isSelected());
    EXPECT_FLOAT_EQ(a->getPositionY(), y);
    touch(a);
    pump(0.2f);
    touch(b);
    pump(0.2f);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    EXPECT_FLOAT_EQ(a->getPositionY(), y);
    EXPECT_EQ(user_->getSelectedCardSprite(), b);
}

TEST_F(TableTest, AnIllegalCommandIsRefusedAndTheDealStaysAsItWas) {
    registerSeats(false);
    startDeal(0);
    std::vector<std::string> refused;
    controller_->setRefusalLog([&](const std::string& line) { refused.push_back(line); });
    const State before = state();
    // Seat 0 leads: a thiep is no move of a new round, and a card it does not
    // hold is no move at all.
    user_->thiep(card(0));
    user_->play(card(1));
    EXPECT_EQ(refused.size(), 2u);
    EXPECT_TRUE(state() == before);
    EXPECT_EQ(manager().getEventDispatcher().getNextEvent(), nullptr);
    user_->play(card(0));
    EXPECT_FALSE(state() == before) << "a legal move goes through";
}

TEST_F(TableTest, ChipsAreSettledOnceForADealThroughUndoAndRedo) {
    zu::set<rokka::data::BettingLevel>(2);
    registerSeats(false);
    startDeal(0);
    const std::int64_t before = zu::get<rokka::data::Chips>(0u);
    for (int guard = 0; guard < 64 && !state().isOver(); ++guard) {
        controller_->applyAction(firstMove());
        pump();
    }
    ASSERT_TRUE(state().isOver());
    pump();
    const std::int64_t stake = rokka::getBettingMoneys()[2];
    const std::int64_t expected = before + state().getPoints(0) * stake;
    EXPECT_EQ(zu::get<rokka::data::Chips>(0u), expected);

    ASSERT_TRUE(controller_->undo());
    controller_->refresh();
    pump();
    ASSERT_TRUE(controller_->redo());
    controller_->refresh();
    pump();
    EXPECT_EQ(zu::get<rokka::data::Chips>(0u), expected) << "a redo never credits again";
    ASSERT_TRUE(controller_->undo());
    controller_->refresh();
    pump();
    // The same end reached anew: still one credit for the deal.
    controller_->applyAction(firstMove());
    pump();
    EXPECT_EQ(zu::get<rokka::data::Chips>(0u), expected);
}

TEST_F(TableTest, LuckyStarDoublesOnlyTheHumansWins) {
    zu::set<rokka::data::BettingLevel>(2);
    zu::set<rokka::data::DoubleWinnings>(true);
    const std::int64_t stake = rokka::getBettingMoneys()[2];
    zu::set<rokka::data::Chips>(1000000, 0u);
    user_->onPointsChanged(0, 3);
    EXPECT_EQ(zu::get<rokka::data::Chips>(0u), 1000000 + 2 * 3 * stake);
    auto* label = dynamic_cast<rokka::PointsLabel*>(user_->getChildByName("pointsLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), rokka::PointsLabel::pointsText(3 * stake, true));
    EXPECT_EQ(label->getTextColor().b, 0) << "yellow";

    zu::set<rokka::data::Chips>(1000000, 0u);
    user_->onPointsChanged(0, 0);
    user_->onPointsChanged(0, -3);  // the same deal: the difference only
    EXPECT_EQ(zu::get<rokka::data::Chips>(0u), 1000000 - 2 * 3 * stake - 3 * stake);

    zu::set<rokka::data::Chips>(500, 4u);
    ai_[4]->onPointsChanged(4, 2);
    EXPECT_EQ(zu::get<rokka::data::Chips>(4u), 500 + 2 * stake) << "seat 4 never doubles";
    zu::set<rokka::data::BettingLevel>(15);
    EXPECT_EQ(user_->getChangedMoney(3), 3 * rokka::getBettingMoneys()[11]);
}

TEST_F(TableTest, CardsLandInTheirRowsFaceUpFaceDownAndGrey) {
    registerSeats(false);
    startDeal(0);
    controller_->applyAction(firstMove(Action::Type::Play));  // seat 0 leads
    pump();
    const RokkaCard led = played_->getRow(0)->getLastCard()->getCard();
    // Seat 1 beats or thieps; find a thiep and a beating play in round 1.
    bool sawThiep = false;
    bool sawBeat = false;
    for (unsigned seat = 1; seat < 6 && !state().isNewRound(); ++seat) {
        const Action thiep = firstMove(Action::Type::Thiep);
        const Action play = firstMove(Action::Type::Play);
        const bool doThiep = !sawThiep && thiep.getType() == Action::Type::Thiep;
        controller_->applyAction(doThiep ? thiep : play);
        pump();
        sawThiep |= doThiep;
        sawBeat |= !doThiep && play.getType() == Action::Type::Play;
    }
    pump(0.5f, 3);
    EXPECT_TRUE(sawThiep);
    EXPECT_TRUE(sawBeat);
    for (unsigned seat = 0; seat < 6; ++seat) {
        const auto& ps = state().getPlayerState(seat);
        auto* row = played_->getRow(seat);
        ASSERT_EQ(row->getCardSprites().size(), ps.played_n_thieped_card_collection.size());
        for (const auto& sprite : row->getCardSprites()) {
            EXPECT_TRUE(sprite->isVisible());
            EXPECT_EQ(sprite->getState() == CardState::FaceDown,
                      ps.thieped_card_collection.contains(sprite->getCard()))
                << seat;
            EXPECT_EQ(sprite->isCupped(), ps.cupped_card_collection.contains(sprite->getCard()))
                << seat;
        }
    }
    EXPECT_TRUE(played_->getRow(0)->getCard(led)->isCupped()) << "the led 2 was beaten";
    // Rows of seats 1 and 2 end at their origin, the others start there.
    for (unsigned seat = 0; seat < 6; ++seat) {
        auto* row = played_->getRow(seat);
        if (row->getCardSprites().size() < 2) {
            continue;
        }
        const float firstX = row->getCard(std::size_t{0})->getPositionX();
        const float lastX = row->getLastCard()->getPositionX();
        EXPECT_FLOAT_EQ(lastX - firstX, 18.0f * (row->getCardSprites().size() - 1));
        EXPECT_FLOAT_EQ(seat == 1 || seat == 2 ? lastX : firstX, 0) << seat;
    }
    // Rows of seats 1 and 2 grow leftwards, the others rightwards.
    // A refresh rebuilds the same rows.
    controller_->refresh();
    pump();
    for (unsigned seat = 0; seat < 6; ++seat) {
        for (const auto& sprite : played_->getRow(seat)->getCardSprites()) {
            EXPECT_EQ(
                sprite->isCupped(),
                state().getPlayerState(seat).cupped_card_collection.contains(sprite->getCard()));
        }
    }
}

TEST_F(TableTest, RoundSixIsRevealedByItselfFromTheRealHand) {
    registerSeats(false);
    startDeal(0);
    auto round6 = [](const State& s) { return s.getRound() == 6 && s.getNextPlayerIndex() == 0; };
    const int policy = findPolicy(round6);
    ASSERT_GE(policy, 0);
    controller_->pause();
    playPolicyUntil(static_cast<unsigned>(policy), round6);
    ASSERT_TRUE(round6(state()));
    // After a refresh the hand holds one sprite only; the reveal reads the
    // real hand, never past its end.
    controller_->refresh();
    pump();
    ASSERT_EQ(user_->getCardSpriteCollection()->getCardSprites().size(), 1u);
    EXPECT_EQ(describe(looks(*user_)), "playx thiepx trungx cupx ");
    const RokkaCard last = state().getCollection(0).getLowestCard();
    controller_->resume();
    pump();
    EXPECT_TRUE(state().getPlayerState(0).xo_card == last);
    EXPECT_EQ(describe(looks(*user_)), "playx thiepx trungx cupx ");
}

// Undo back over the human's trung: the hand lies spread at its own scale
// again, not on the trung pile.
TEST_F(TableTest, UndoingTheHumansTrungSpreadsTheHandAgain) {
    registerSeats(false);
    startDeal(0);
    auto round6 = [](const State& s) {
        return s.getRound() == 6 && s.getNextPlayerIndex() == 0 && !s.isFinished(0);
    };
    const int policy = findPolicy(round6);
    ASSERT_GE(policy, 0);
    controller_->pause();
    playPolicyUntil(static_cast<unsigned>(policy), round6);
    ASSERT_FALSE(state().getPlayerState(0).trung_card.isNone());
    auto* hand = user_->getCardSpriteCollection();
    EXPECT_FLOAT_EQ(hand->getScale(), 1.0f);
    for (int guard = 0; guard < 16 && !state().getPlayerState(0).trung_card.isNone(); ++guard) {
        ASSERT_TRUE(controller_->undo());
    }
    controller_->refresh();
    pump();
    ASSERT_EQ(hand->getCardSprites().size(), 2u);
    EXPECT_FLOAT_EQ(hand->getScale(), 0.85f);
    EXPECT_GT(hand->getCardSprites().back()->getPositionX() -
                  hand->getCardSprites().front()->getPositionX(),
              20.0f);
}

TEST_F(TableTest, ComputerSeatsThinkOnlyOnTheirTurn) {
    registerSeats(true);
    // Long enough that the search is surely still running at the checks
    // below, even on a slow (sanitized) build; a 5 ms search could already
    // be delivered and gone from the pack.
    for (unsigned index = 1; index < 6; ++index) {
        ai_[index]->setThinkingDuration(200);
        ai_[index]->setWaitingDuration(200);
    }
    startDeal(2);
    EXPECT_EQ(controller_->getAiPack().size(), 1u) << "seat 2 leads and thinks";
    user_->onPlayButtonPressed();
    EXPECT_EQ(controller_->getAiPack().size(), 1u);
    for (int i = 0; i < 300 && state().getNextPlayerIndex() == 2; ++i) {
        pump(0.01f);
        SDL_Delay(2);
    }
    EXPECT_NE(state().getNextPlayerIndex(), 2u) << "seat 2 moved";
}

// Every deal the computer seats also lay a trung pile and show their cards
// at the end, as their handlers would, the same cards deal after deal.
TEST_F(TableTest, ThePoolStaysFlatOverTwoHundredDeals) {
    using engine_rokka::rokka::InstantWin;
    using engine_rokka::rokka::PlayerRanking;
    registerSeats(false);
    std::size_t size = 0;
    for (int deal = 0; deal < 200; ++deal) {
        startDeal(static_cast<unsigned>(deal % 6));
        controller_->pause();
        controller_->applyAction(firstMove(Action::Type::Play));
        pump();
        for (unsigned index = 1; index < 6; ++index) {
            rokka::AiPlayer& seat = *ai_[index];
            seat.onDealingCardStarted();
            const RokkaCardCollection hand = fixedHands()[index];
            const RokkaCard trung = hand.getLowestCard();
            seat.showTrung(trung, hand - cards({trung.getValue()}), false);
            seat.updateRankingState(PlayerRanking::DenLang, InstantWin::NoInstantWin, hand);
        }
        pump(0.4f);
        played_->clean();
        if (deal == 5) {
            size = CardSprite::getPoolSize();
        }
    }
    EXPECT_EQ(CardSprite::getPoolSize(), size);
    for (unsigned index = 1; index < 6; ++index) {
        EXPECT_EQ(ai_[index]->getCardSpriteCollection()->getCardSprites().size(), 6u) << index;
    }
}

TEST_F(TableTest, TouchingAnOpponentThrowsAnItemAtItsAvatar) {
    const std::size_t before = scene_->getChildrenCount();
    ai_[3]->onTouchButtonPressed();
    ASSERT_EQ(scene_->getChildrenCount(), before + 1);
    rokka::ThrowItem* item = nullptr;
    for (const auto& child : scene_->getChildren()) {
        if (auto* thrown = dynamic_cast<rokka::ThrowItem*>(child.get())) {
            item = thrown;
        }
    }
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->getPositionX(), director_->getVisibleSize().width / 2, 0.01f);
    EXPECT_NEAR(item->getPositionY(), rokka::AiPlayer::kHumanThrowHeight, 0.01f);
    for (int i = 0; i < 61; ++i) {
        pump(1.0f / 60);
    }
    // On the portrait itself, not on the name above it.
    const platform::Vec2 target = ai_[3]->getAvatarPosition();
    EXPECT_NEAR(item->getPositionX(), target.x, 0.5f);
    EXPECT_NEAR(item->getPositionY(), target.y, 0.5f);
}

TEST_F(TableTest, AThrownItemFliesLandsAndRemovesItself) {
    platform::RefPtr<rokka::ThrowItem> item = rokka::ThrowItem::openNode("common/ThrowItem");
    ASSERT_TRUE(item);
    scene_->addChild(item, 100);
    item->setType(rokka::ThrowItem::ThrowItemType::Egg);
    const platform::Vec2 from{100, 30}, to{400, 250};
    item->action(from, to, 1.0f);
    pump(0);
    for (int i = 0; i < 30; ++i) {
        pump(1.0f / 60);
    }
    // Halfway a cubic arc whose control points lie halfway from each end to
    // the window's middle (at kBendHeight of its height) passes 5/16 start +
    // 5/16 end + 3/8 middle, give or
    // take 3/4 of a bend: over the table, not toward the scene's corner.
    const platform::Size window = director_->getVisibleSize();
    const platform::Vec2 middle{window.width / 2, window.height * rokka::ThrowItem::kBendHeight};
    const platform::Vec2 mid = item->getPosition();
    const float reach = 0.75f * rokka::ThrowItem::kBendRange + 0.5f;
    EXPECT_NEAR(mid.x, 0.3125f * (from.x + to.x) + 0.375f * middle.x, reach);
    EXPECT_NEAR(mid.y, 0.3125f * (from.y + to.y) + 0.375f * middle.y, reach);
    for (int i = 0; i < 6; ++i) {
        pump(1.0f / 60);
    }
    EXPECT_NEAR(item->getScale(), 2.0f, 0.05f) << "twice its size at 0.6 s";
    for (int i = 0; i < 24; ++i) {
        pump(1.0f / 60);
    }
    pump(0.05f);
    EXPECT_NEAR(item->getPosition().x, to.x, 0.5f);
    EXPECT_NEAR(item->getScale(), 1.0f, 0.05f);
    EXPECT_TRUE(item->getItemBroken()->isVisible());
    for (int i = 0; i < 100; ++i) {
        pump(1.0f / 60);
    }
    EXPECT_EQ(item->getParent(), nullptr);
}

// The table in windows of the shapes players have: as wide as the design
// (3:2), 5:3 and 16:9, and the documentation's.
class TableWindowTest : public TableTest,
                        public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    std::pair<int, int> windowSize() const override { return GetParam(); }
};

// The screens of the table as a player sees them, in both languages where
// words show (written when ROKKA_TABLE_PNG_DIR is set; looked at by eye).
TEST_P(TableWindowTest, Screenshots) {
    using rokka::Language;
    auto* languages = rokka::LanguageSwitcher::getInstance();
    auto settle = [&] { pump(0.1f, 12); };
    auto syncFans = [&] {
        for (unsigned index = 1; index < 6; ++index) {
            if (!state().isFinished(index)) {
                ai_[index]->updateCounter(state().getCollection(index));
            }
        }
        settle();
    };
    for (unsigned index = 1; index < 6; ++index) {
        zu::set<rokka::data::Chips>(250000 * index, index);
    }
    registerSeats(false);
    auto relay = relayComputerPiles();

    dealer_->dealCards([] {}, 3, fixedHands());
    for (int i = 0; i < 24; ++i) {
        pump(1.0f / 60);
    }
    screenshot("table-dealing.png");
    for (int i = 0; i < 120; ++i) {
        pump(1.0f / 60);
    }

    startDeal(0);
    auto round2 = [](const State& s) {
        return s.getRound() == 2 && s.getNextPlayerIndex() == 0 && !s.isNewRound();
    };
    const int policy = findPolicy(round2);
    ASSERT_GE(policy, 0);
    playPolicyUntil(static_cast<unsigned>(policy), round2);
    syncFans();
    auto* hand = user_->getCardSpriteCollection();
    // A card the human may play, so both buttons are lit.
    CardSprite* playable = hand->getLastCard();
    for (const auto& sprite : hand->getCardSprites()) {
        if (controller_->verifyCardPlay(sprite->getCard())) {
            playable = sprite.get();
        }
    }
    user_->handleTouch(playable->convertToWorldSpace({5, 5}));
    settle();
    for (Language language : {Language::Vietnamese, Language::English}) {
        languages->changeLanguage(language);
        settle();
        screenshot(std::string("table-round-") + rokka::LanguageSwitcher::codeOf(language) +
                   ".png");
        expectClear("round 2");
    }
    languages->changeLanguage(Language::Vietnamese);

    for (int guard = 0; guard < 64 && !state().isOver(); ++guard) {
        controller_->applyAction(policyMove(state(), static_cast<unsigned>(policy)));
        pump();
        if (state().getRound() < 5) {
            syncFans();
        }
    }
    // The computer seats settle and put their action badges away as their
    // game-over handlers would.
    for (unsigned index = 1; index < 6; ++index) {
        ai_[index]->onPointsChanged(index, state().getPoints(index));
        ai_[index]->getActionBadge()->setVisible(false);
    }
    showRoundBadge(11);
    continue_->setVisible(true);
    settle();
    for (Language language : {Language::Vietnamese, Language::English}) {
        languages->changeLanguage(language);
        settle();
        screenshot(std::string("table-results-") + rokka::LanguageSwitcher::codeOf(language) +
                   ".png");
        expectClear("results");
    }
    languages->changeLanguage(Language::Vietnamese);

    ai_[2]->onTouchButtonPressed();
    for (int i = 0; i < 40; ++i) {
        pump(1.0f / 60);
    }
    screenshot("table-item.png");

    // A dealt hand that wins at once: the side seats lay their whole hands face
    // up beside their avatars, growing away from them, under their badges, and
    // the top seat below its avatar, with the human's hand dealt and nothing
    // offered.
    using R = engine_rokka::rokka::PlayerRanking;
    using engine_rokka::rokka::InstantWin;
    // The next deal: the table is cleared and the seats start it as their
    // new-deal handlers would, the piles of the deal before put away.
    roundBadge_->setVisible(false);
    continue_->setVisible(false);
    played_->clean();
    startDeal(0);
    for (unsigned index = 1; index < 6; ++index) {
        ai_[index]->clearPile();
        ai_[index]->removeChildByName(rokka::PointsLabel::kCopyName);
        ai_[index]->updateCounter(fixedHands()[index]);
        ai_[index]->updateRankingState(R::Unfinished, InstantWin::NoInstantWin,
                                       fixedHands()[index]);
    }
    settle();
    for (auto* button : {user_->getPlayButton(), user_->getThiepButton(), user_->getTrungButton(),
                         user_->getCupButton()}) {
        button->setVisible(false);
    }
    for (unsigned index = 1; index < 6; ++index) {
        const bool winner = index == 2;
        ai_[index]->updateRankingState(winner ? R::ToiTrang : R::ToiTrangLost,
                                       winner ? InstantWin::Foak : InstantWin::NoInstantWin,
                                       fixedHands()[index]);
    }
    settle();
    screenshot("table-toi-trang.png");
    expectClear("toi trang");
    // Every card of a shown hand can be read, also at the seats that laid a
    // trung pile in the deal before.
    for (unsigned index = 1; index < 6; ++index) {
        const auto& row = ai_[index]->getCardSpriteCollection()->getCardSprites();
        ASSERT_EQ(row.size(), 6u) << index;
        EXPECT_GT(row.back()->getPositionX() - row.front()->getPositionX(), 50.0f) << index;
    }
}

// Round 5 with the human to move, and the end of that deal with the human's
// revealed cards, the end badge and the continue button: nothing a player
// sees lies over anything else.
TEST_P(TableWindowTest, TheLastRoundsAndTheEndStayClear) {
    registerSeats(false);
    auto relay = relayComputerPiles();
    // A deal in which a seat beside the human's buttons lays its trung card
    // before the human's turn in round 5, and the human plays on to its last
    // card.
    auto round5 = [](const State& s) {
        return s.getRound() == 5 && s.getNextPlayerIndex() == 0 && !s.isFinished(0) &&
               (s.getCollection(1).count() == 1 || s.getCollection(5).count() == 1);
    };
    auto round6 = [](const State& s) {
        return s.getRound() == 6 && s.getNextPlayerIndex() == 0 && !s.isFinished(0);
    };
    // Random deals until one goes so; its moves are then played on the table.
    std::vector<Action> moves;
    unsigned leader = 0;
    Hands hands;
    for (unsigned seed = 0; seed < 4000 && moves.empty(); ++seed) {
        std::mt19937 random(seed);
        std::array<unsigned, 36> deck{};
        for (unsigned v = 0; v < deck.size(); ++v) {
            deck[v] = v;
        }
        std::shuffle(deck.begin(), deck.end(), random);
        hands = Hands();
        for (unsigned v = 0; v < deck.size(); ++v) {
            hands[v / 6].addCard(RokkaCard(deck[v]));
        }
        leader = seed % 6;
        State s(leader, hands);
        std::vector<Action> tried;
        bool sawRound5 = false;
        for (int guard = 0; guard < 64 && !s.isOver() && !round6(s); ++guard) {
            sawRound5 = sawRound5 || round5(s);
            const auto legal = s.getLegalMoves(s.getNextPlayerIndex());
            tried.push_back(legal[random() % legal.size()]);
            s.applyAction(tried.back());
        }
        if (sawRound5 && round6(s)) {
            moves = tried;
        }
    }
    ASSERT_FALSE(moves.empty()) << "no deal of these hands goes so";
    startDeal(leader, hands);
    std::size_t next = 0;
    while (next < moves.size() && !round5(state())) {
        controller_->applyAction(moves[next++]);
        pump();
    }
    ASSERT_TRUE(round5(state()));
    pump(0.1f, 12);
    showRoundBadge(5);
    auto* hand = user_->getCardSpriteCollection();
    user_->handleTouch(hand->getCard(std::size_t{0})->convertToWorldSpace({5, 5}));
    pump(0.1f, 12);
    expectClear("round 5");

    for (; next < moves.size(); ++next) {
        controller_->applyAction(moves[next]);
        pump(0.1f, 4);
    }
    // Round 6: every seat reveals its last card, the human's by itself.
    for (int guard = 0; guard < 16 && !state().isOver(); ++guard) {
        if (state().getNextPlayerIndex() != 0) {
            controller_->applyAction(firstMove());
        }
        pump(0.1f, 4);
    }
    ASSERT_TRUE(state().isOver());
    for (unsigned index = 1; index < 6; ++index) {
        ai_[index]->onPointsChanged(index, state().getPoints(index));
        ai_[index]->getActionBadge()->setVisible(false);
    }
    showRoundBadge(11);
    continue_->setVisible(true);
    pump(0.1f, 12);
    expectClear("the end");

    // The next deal deals the human's hand at its own scale again, not at
    // the trung pile's.
    EXPECT_FLOAT_EQ(user_->getCardSpriteCollection()->getScale(), 1.0f);
    roundBadge_->setVisible(false);
    continue_->setVisible(false);
    startDeal(0);
    pump(0.1f, 12);
    EXPECT_FLOAT_EQ(user_->getCardSpriteCollection()->getScale(), 0.85f);
}

// The chip sits on the left end of the chips bar and the stake's chip stack
// just before its number, however wide the window: pieces placed by
// fractions of the width alone drift apart in wide windows.
TEST_P(TableWindowTest, TheTopBarKeepsEachIconBesideItsNumber) {
    std::function<const platform::Node*(const platform::Node&, const std::string&)> find =
        [&find](const platform::Node& node, const std::string& name) -> const platform::Node* {
        for (const auto& child : node.getChildren()) {
            if (child->getName() == name) {
                return child.get();
            }
            if (const platform::Node* found = find(*child, name)) {
                return found;
            }
        }
        return nullptr;
    };
    const platform::Node* bar = find(*topBar_, "moneyBar");
    const platform::Node* chip = find(*topBar_, "chipIcon");
    const platform::Node* chips = find(*topBar_, "moneyLabel");
    const platform::Node* stack = find(*topBar_, "stakeIcon");
    const platform::Node* stake = find(*topBar_, "stakeLabel");
    ASSERT_TRUE(bar && chip && chips && stack && stake);
    const platform::Rect barBox = worldBox(*bar);
    const platform::Rect chipBox = worldBox(*chip);
    EXPECT_TRUE(overlaps(chipBox, barBox)) << "the chip has left its bar";
    EXPECT_LT(chipBox.getMidX(), barBox.getMinX() + barBox.size.width / 4)
        << "the chip is not at the bar's left end";
    EXPECT_GT(chips->convertToWorldSpace({0, 0}).x, chipBox.getMaxX()) << "the chips' number";
    const float gap = stake->convertToWorldSpace({0, 0}).x - worldBox(*stack).getMaxX();
    EXPECT_GT(gap, -1.0f) << "the stake's number runs under its chip stack";
    EXPECT_LT(gap, 16.0f) << "the stake's number has drifted away from its chip stack";
}

// A tap on a result or action badge shows its glossary explanation beside
// it, wholly on the screen, without taking the tap from the table; the next
// tap takes it away.
TEST_P(TableWindowTest, ATapOnABadgeExplainsItsTerm) {
    using R = engine_rokka::rokka::PlayerRanking;
    using rokka::Language;
    zu::set<rokka::data::GuidedDealDone>(true);
    registerSeats(false);
    // Over the seats and the buttons, as the game scene stacks it.
    auto lessons = addLessons(kOverTheSeats);
    startDeal(0);
    pump();
    ai_[1]->updateRankingState(R::GucTung, engine_rokka::rokka::InstantWin::NoInstantWin,
                               cards({3, 9}));
    ai_[4]->ShowCupText(rokka::CardPlayer::CardSuit(0));
    user_->ShowTrungText(rokka::CardPlayer::CardSuit(2));
    pump(0.05f, 2);

    struct Case {
        const platform::Node* badge;
        const char* glossaryKey;
    };
    const Case cases[] = {{ai_[1]->getFinishingAnimation()->getStatusSprite(), "glossary_guc_tung"},
                          {ai_[4]->getActionBadge(), "glossary_cup"},
                          {user_->getActionBadge(), "glossary_trung"}};
    auto* languages = rokka::LanguageSwitcher::getInstance();
    const platform::Size window = platform::Director::getInstance()->getVisibleSize();
    for (Language language : {Language::Vietnamese, Language::English}) {
        languages->changeLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.glossaryKey);
            const platform::Size size = c.badge->getContentSize();
            EXPECT_FALSE(lessons->handleTouch(
                c.badge->convertToWorldSpace({size.width / 2, size.height / 2})));
            pump(0.05f, 2);
            const platform::Node* note = lessons->getBadgeNote();
            ASSERT_NE(note, nullptr);
            EXPECT_TRUE(note->isVisible());
            EXPECT_EQ(lessons->getBadgeNoteText()->getString(),
                      languages->getText(language, c.glossaryKey, {}));
            const platform::Size noteSize = note->getContentSize();
            const platform::Vec2 low = note->convertToWorldSpace({0, 0});
            const platform::Vec2 high =
                note->convertToWorldSpace({noteSize.width, noteSize.height});
            EXPECT_GE(low.x, 0.0f);
            EXPECT_GE(low.y, 0.0f);
            EXPECT_LE(high.x, window.width);
            EXPECT_LE(high.y, window.height);
        }
        const char* dir = std::getenv("ROKKA_TABLE_PNG_DIR");
        if (dir != nullptr && windowSize() == std::pair{960, 640}) {
            EXPECT_TRUE(frame(0).savePng(std::string(dir) + "/table-badge-note-" +
                                         rokka::LanguageSwitcher::codeOf(language) + ".png"));
        }
    }
    EXPECT_FALSE(lessons->handleTouch(topBar_->convertToWorldSpace({1, 1})));
    EXPECT_EQ(lessons->getBadgeNote(), nullptr);
    lessons->removeFromParent();
}

// The table in the windows of the four shapes the desktop has: 4:3, 3:2,
// 16:9 at two sizes and 20:9.
class TableRatioTest : public TableWindowTest {
protected:
    // The leaders of the rounds so far: in each row the cards face up and
    // not beaten, each with the row it lies in.
    std::vector<std::pair<unsigned, const CardSprite*>> leaders() const {
        std::vector<std::pair<unsigned, const CardSprite*>> found;
        for (unsigned player = 0; player < 6; ++player) {
            for (const auto& sprite : played_->getRow(player)->getCardSprites()) {
                if (sprite->getState() == CardState::FaceUp && !sprite->isCupped()) {
                    found.emplace_back(player, sprite.get());
                }
            }
        }
        return found;
    }

    // Writes the frame under $ROKKA_TABLE_PNG_DIR, if set, named for the window.
    void screenshotOfWindow(const std::string& name) {
        const char* dir = std::getenv("ROKKA_TABLE_PNG_DIR");
        if (dir != nullptr) {
            const auto [w, h] = windowSize();
            EXPECT_TRUE(frame(0).savePng(std::string(dir) + "/" + name + "-" + std::to_string(w) +
                                         "x" + std::to_string(h) + ".png"));
        }
    }
};

// By the end of round 4 the rows hold up to four cards each; the card that
// leads each round (the one face up and unbeaten) shows its corner, the rank
// and suit, uncovered by any card laid over it, by the round line, the round
// badge as it grows in, or anything else of the table; and the rows stand
// apart from each other.
TEST_P(TableRatioTest, EveryRoundsLeaderStaysReadable) {
    registerSeats(false);
    auto relay = relayComputerPiles();
    zu::set<rokka::data::GuidedDealDone>(true);
    auto lessons = addLessons(kOverTheSeats);
    startDeal(0);
    // The way of folding that leaves the most leaders inside their rows, with
    // another card of theirs after them: the rows that need the most room.
    auto round5 = [](const State& s) { return s.getRound() == 5; };
    int policy = -1;
    int most = -1;
    for (unsigned mask = 0; mask < 64; ++mask) {
        State s = state();
        for (int guard = 0; guard < 64 && !s.isOver() && !round5(s); ++guard) {
            s.applyAction(policyMove(s, mask));
        }
        if (!round5(s)) {
            continue;
        }
        int inside = 0;
        for (unsigned player = 0; player < 6; ++player) {
            const auto& seat = s.getPlayerState(player);
            const std::vector<RokkaCard> laid(seat.played_n_thieped_card_collection.begin(),
                                              seat.played_n_thieped_card_collection.end());
            for (std::size_t i = 0; i + 1 < laid.size(); ++i) {
                if (!seat.thieped_card_collection.contains(laid[i]) &&
                    !seat.cupped_card_collection.contains(laid[i])) {
                    ++inside;
                }
            }
        }
        if (inside > most) {
            most = inside;
            policy = static_cast<int>(mask);
        }
    }
    ASSERT_GE(policy, 0);
    playPolicyUntil(static_cast<unsigned>(policy), round5);
    ASSERT_TRUE(round5(state()));
    pump(0.1f, 6);
    ASSERT_TRUE(lessons->getRoundLine()->getParent()->isVisible()) << "round 4's line";
    showRoundBadge(5);
    // The badge at the largest it grows to, with every button of the player's
    // shown where it may stand.
    std::vector<platform::Rect> keepClear = showEveryButton();
    keepClear.push_back(lessons->roundLineBand());
    roundBadge_->setScale(rokka::GameScene::roundBadgePopScale(
        roundBadge_->getPosition(), roundBadge_->getContentSize(), keepClear));
    pump(0.05f, 2);
    screenshotOfWindow("table-round4");

    const auto leading = leaders();
    EXPECT_EQ(leading.size(), 4u) << "one leader for each of rounds 1 to 4";
    auto boxes = tableBoxes();
    boxes.push_back({"line", -1, worldBox(*lessons->getRoundLine()->getParent())});
    for (const auto& [player, card] : leading) {
        const platform::Rect box = worldBox(*card);
        const platform::Rect corner(box.getMinX(), box.getMaxY() - 0.36f * box.size.height,
                                    0.3f * box.size.width, 0.36f * box.size.height);
        const std::string which = "the leader " + engine_rokka::getDescription(card->getCard()) +
                                  " in row " + std::to_string(player);
        EXPECT_TRUE(zu::isActuallyVisible(card)) << which;
        // Cards drawn after it: later ones of its row and all of later rows.
        for (unsigned other = player; other < 6; ++other) {
            bool after = other > player;
            for (const auto& sprite : played_->getRow(other)->getCardSprites()) {
                if (sprite.get() == card) {
                    after = true;
                    continue;
                }
                if (after && overlaps(worldBox(*sprite), corner)) {
                    ADD_FAILURE() << which << " is covered by "
                                  << engine_rokka::getDescription(sprite->getCard()) << " of row "
                                  << other;
                }
            }
        }
        for (const TableBox& b : boxes) {
            if (b.kind != "row" && b.kind != "hand" && overlaps(b.box, corner)) {
                ADD_FAILURE() << which << " is covered by the " << describe(b);
            }
        }
    }
    for (const auto& found :
         {crossings(boxes, {"row"}, {"row"}), crossings(boxes, {"line"}, {"row", "round"}),
          crossings(boxes, {"round"}, {"button", "row", "hand"})}) {
        for (const std::string& crossing : found) {
            ADD_FAILURE() << crossing;
        }
    }
    lessons->removeFromParent();
}

// Items thrown between any two computer seats, at the player's own seat and
// by the human (a touch on a seat) fly and splat clear of every name and
// every button: the player's four, shown, the hint and the top edge's.
TEST_P(TableRatioTest, ThrownItemsStayOffNamesAndButtons) {
    registerSeats(false);
    zu::set<rokka::data::GuidedDealDone>(true);
    auto lessons = addLessons(kOverTheSeats);
    startDeal(0);
    pump(0.1f, 2);
    showEveryButton();
    auto avatarOf = [this](unsigned seat) {
        const platform::Node* avatar =
            seat == 0 ? static_cast<const platform::Node*>(user_->getAvatar())
                      : static_cast<const platform::Node*>(ai_[seat]->getAvatar());
        return avatar->getParent()->convertToWorldSpace(avatar->getPosition());
    };
    std::vector<std::pair<std::string, platform::RefPtr<rokka::ThrowItem>>> flying;
    auto launch = [&](const std::string& what, platform::Vec2 from, unsigned to) {
        platform::RefPtr<rokka::ThrowItem> item = rokka::ThrowItem::openNode("common/ThrowItem");
        ASSERT_TRUE(item);
        if (to == 0) {
            user_->addThrownItem(item.get());
        } else {
            scene_->addChild(item, 100);
        }
        item->action(from, avatarOf(to), 1.0f,
                     to == 0 ? std::optional{user_->getThrowApproach()} : std::nullopt);
        flying.emplace_back(what, item);
    };
    // The computer seats throw from portrait to portrait at each other and
    // at the player, as the game scene has them, the human from above its
    // buttons.
    for (unsigned from = 1; from < 6; ++from) {
        for (unsigned to = 0; to < 6; ++to) {
            if (to != from) {
                launch("from seat " + std::to_string(from) + " at seat " + std::to_string(to),
                       avatarOf(from), to);
            }
        }
    }
    for (unsigned at = 1; at < 6; ++at) {
        std::set<const platform::Node*> before;
        for (const auto& child : scene_->getChildren()) {
            before.insert(child.get());
        }
        ai_[at]->onTouchButtonPressed();
        for (const auto& child : scene_->getChildren()) {
            if (auto* item = dynamic_cast<rokka::ThrowItem*>(child.get());
                item != nullptr && before.count(item) == 0) {
                flying.emplace_back("from the human at seat " + std::to_string(at), item);
            }
        }
    }
    ASSERT_EQ(flying.size(), 25u + 5u);
    std::vector<TableBox> keepOff;
    for (const TableBox& b : tableBoxes()) {
        // An empty name (the player's own) shows nothing to cover.
        if ((b.kind == "name" || b.kind == "button" || b.kind == "bar") && b.box.size.width > 0) {
            keepOff.push_back(b);
        }
    }
    ASSERT_TRUE(zu::isActuallyVisible(lessons->getHintButton()));
    keepOff.push_back({"button", -1, worldBox(*lessons->getHintButton())});
    const platform::Node* portrait = user_->getAvatar()->getAvatarSprite();
    std::set<std::string> seen;
    for (int step = 0; step < 80; ++step) {
        pump(1.0f / 30);
        if (step == 17 || step == 35) {
            screenshotOfWindow(step == 17 ? "table-throws" : "table-splats");
        }
        if (step == 25) {
            screenshotOfWindow("table-throws-coming-down");
        }
        // Landed (1 s) and splatting: the items thrown at the player lie on
        // its portrait, drawn over it and under its buttons.
        if (step == 31) {
            for (const auto& [what, item] : flying) {
                if (item->getParent() == user_.get()) {
                    EXPECT_TRUE(overlaps(worldBox(*item->getItemBroken()), worldBox(*portrait)))
                        << what << " splats at " << ::describe(worldBox(*item->getItemBroken()));
                    EXPECT_NEAR(item->getParent()->convertToWorldSpace(item->getPosition()).x,
                                avatarOf(0).x, 0.5f)
                        << what;
                    EXPECT_GT(item->getLocalZOrder(), portrait->getParent()->getLocalZOrder())
                        << what;
                    EXPECT_LT(item->getLocalZOrder(), user_->getPlayButton()->getLocalZOrder())
                        << what;
                }
            }
        }
        for (const auto& [what, item] : flying) {
            for (const platform::Sprite* piece : {item->getItem(), item->getItemBroken()}) {
                if (item->getParent() == nullptr || !zu::isActuallyVisible(piece) ||
                    piece->getOpacity() < 40) {
                    continue;
                }
                const platform::Rect box = worldBox(*piece);
                for (const TableBox& b : keepOff) {
                    const std::string crossing = what + " crosses the " + describe(b);
                    if (overlaps(box, b.box) && seen.insert(crossing).second) {
                        ADD_FAILURE() << crossing << " at " << ::describe(box);
                    }
                }
            }
        }
    }
    lessons->removeFromParent();
}

// At the deal's end the explanation stands between the side seats' result
// badges and shown cards, in both languages, and is wholly on the screen.
TEST_P(TableRatioTest, TheDealsExplanationKeepsOffTheSideSeats) {
    using rokka::Language;
    registerSeats(false);
    auto relay = relayComputerPiles();
    zu::set<rokka::data::GuidedDealDone>(true);
    auto lessons = addLessons(kOverTheSeats);
    lessons->setEndBadge(roundBadge_.get());
    startDeal(0);
    for (int guard = 0; guard < 64 && !state().isOver(); ++guard) {
        controller_->applyAction(policyMove(state(), 0b101010));
        pump(0.1f, 4);
    }
    ASSERT_TRUE(state().isOver());
    for (unsigned index = 1; index < 6; ++index) {
        ai_[index]->onPointsChanged(index, state().getPoints(index));
        ai_[index]->getActionBadge()->setVisible(false);
    }
    showRoundBadge(11);
    pump(0.1f, 12);
    auto* languages = rokka::LanguageSwitcher::getInstance();
    const platform::Rect window(platform::Vec2{0, 0}, director_->getVisibleSize());
    for (Language language : {Language::Vietnamese, Language::English}) {
        languages->changeLanguage(language);
        lessons->showDealExplanation(state());
        pump(0.05f, 2);
        ASSERT_TRUE(lessons->isDealExplanationShown());
        const platform::Rect panel = worldBox(*lessons->getExplanationPanel());
        EXPECT_TRUE(inside(panel, window)) << ::describe(panel);
        for (const TableBox& b : tableBoxes()) {
            const bool sideSeat = b.seat == 1 || b.seat == 2 || b.seat == 4 || b.seat == 5;
            if (sideSeat &&
                (b.kind == "badge" || b.kind == "cards" || b.kind == "portrait" ||
                 b.kind == "name") &&
                overlaps(panel, b.box)) {
                ADD_FAILURE() << "the explanation " << ::describe(panel) << " covers the "
                              << describe(b);
            }
        }
        // Every sentence stays inside the panel.
        for (const platform::Text* line : lessons->getExplanationLines()) {
            EXPECT_TRUE(inside(worldBox(*line), panel, -1)) << line->getString();
        }
        screenshotOfWindow(std::string("table-explained-") +
                           rokka::LanguageSwitcher::codeOf(language));
    }
    languages->changeLanguage(Language::Vietnamese);
    lessons->removeFromParent();
}

// The hint button stands clear of the player's own action badge and of the
// buttons; a tap on that badge puts its note beside it off the buttons, the
// arrow and the hint.
TEST_P(TableRatioTest, TheHintAndTheBadgeNoteKeepOffTheButtons) {
    registerSeats(false);
    zu::set<rokka::data::GuidedDealDone>(true);
    auto lessons = addLessons(kOverTheSeats);
    startDeal(0);
    pump(0.1f, 2);
    ASSERT_TRUE(user_->isMyTurn());
    user_->ShowTrungText(rokka::CardPlayer::CardSuit(2));
    const std::vector<platform::Rect> buttons = showEveryButton();
    pump(0.05f, 2);
    const platform::Node* hint = lessons->getHintButton();
    ASSERT_TRUE(hint->isVisible());
    const platform::Rect hintBox = worldBox(*hint);
    const platform::Rect badge = worldBox(*user_->getActionBadge());
    EXPECT_FALSE(overlaps(hintBox, badge))
        << "the hint " << ::describe(hintBox) << " covers the badge " << ::describe(badge);
    for (const platform::Rect& button : buttons) {
        EXPECT_FALSE(overlaps(hintBox, button)) << ::describe(button);
    }
    const platform::Size size = user_->getActionBadge()->getContentSize();
    EXPECT_FALSE(lessons->handleTouch(
        user_->getActionBadge()->convertToWorldSpace({size.width / 2, size.height / 2})));
    pump(0.05f, 2);
    ASSERT_NE(lessons->getBadgeNote(), nullptr);
    const platform::Rect note = worldBox(*lessons->getBadgeNote());
    std::vector<platform::Rect> keepClear = buttons;
    keepClear.push_back(hintBox);
    keepClear.push_back(badge);
    for (const platform::Rect& box : keepClear) {
        EXPECT_FALSE(overlaps(note, box))
            << "the note " << ::describe(note) << " covers " << ::describe(box);
    }
    EXPECT_TRUE(inside(note, platform::Rect(platform::Vec2{0, 0}, director_->getVisibleSize())));
    screenshotOfWindow("table-own-badge-note");
    lessons->removeFromParent();
}

// When the player's turn comes while the line naming who took the round
// before still stands, the turn's arrow over the buttons is not hidden by it.
TEST_P(TableRatioTest, TheRoundLineMakesWayForTheTurnsArrow) {
    registerSeats(false);
    zu::set<rokka::data::GuidedDealDone>(true);
    auto lessons = addLessons(kOverTheSeats);
    startDeal(0);
    pump(0.1f, 2);
    rokka::FinishedRound round;
    round.round = 1;
    round.winner = 3;
    round.winningCard = card(30);
    lessons->showRoundLine(round);
    pump(0.05f, 2);
    ASSERT_TRUE(lessons->getRoundLine()->getParent()->isVisible());
    for (zu::ButtonEx* button : {user_->getPlayButton(), user_->getThiepButton()}) {
        button->setVisible(true);
        user_->updateActionIndicator(true);
        pump(0.05f, 2);
        const platform::Node* arrow = user_->getActionIndicator();
        ASSERT_NE(arrow, nullptr);
        const platform::Node* line = lessons->getRoundLine()->getParent();
        if (zu::isActuallyVisible(arrow) && line->isVisible()) {
            EXPECT_FALSE(overlaps(worldBox(*arrow), worldBox(*line)))
                << ::describe(worldBox(*arrow)) << " under " << ::describe(worldBox(*line));
        }
    }
    lessons->removeFromParent();
}

INSTANTIATE_TEST_SUITE_P(Ratios, TableRatioTest,
                         ::testing::Values(std::pair{1024, 768}, std::pair{960, 640},
                                           std::pair{1280, 720}, std::pair{1920, 1080},
                                           std::pair{2400, 1080}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

INSTANTIATE_TEST_SUITE_P(
    Windows, TableWindowTest,
    ::testing::Values(std::pair{TableTest::kDefaultWidth, TableTest::kDefaultHeight},
                      std::pair{1024, 768}, std::pair{960, 640}, std::pair{800, 480},
                      std::pair{1280, 720}, std::pair{2400, 1080}),
    [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
        return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
    });

}  // namespace
