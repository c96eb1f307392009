#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../app/RecordingAudioEngine.h"
#include "../app/TemporaryDataStore.h"
#include "../platform-render/GlTestContext.h"
#include "TableBoxes.h"
#include "ZUButton.h"
#include "ZUNodeUtils.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualSpriteFrames.h"
#include "components/DataItems.h"
#include "engine/core/ControllerManager.h"
#include "engine/core/StateListenerList.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateEvents.h"
#include "interfaces/game-scene/GameScene.h"
#include "interfaces/game-scene/GameSceneLoaders.h"
#include "interfaces/game-scene/TableLessons.h"
#include "interfaces/game-scene/TableLoaders.h"
#include "interfaces/game-scene/nodes/AiPlayer.h"
#include "interfaces/game-scene/nodes/AvatarSprite.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "interfaces/game-scene/nodes/FinishingAnimation.h"
#include "interfaces/game-scene/nodes/PlayCardContainer.h"
#include "interfaces/game-scene/nodes/PlayedCollection.h"
#include "interfaces/game-scene/nodes/UserPlayer.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FontAliases.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/text/Label.h"

using engine_rokka::rokka::Action;
using engine_rokka::rokka::Hands;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::RokkaController;
using engine_rokka::rokka::State;

// Cards by value; sets from values.
inline RokkaCard card(unsigned value) {
    return RokkaCard(value);
}
inline RokkaCardCollection cards(std::initializer_list<unsigned> values) {
    RokkaCardCollection set;
    for (unsigned v : values) {
        set.addCard(RokkaCard(v));
    }
    return set;
}

// Seat s holds the values s, s + 6, ... s + 30 (ranks 2 to 10, no special
// hand), so every deal of the tests is the same.
inline Hands fixedHands() {
    Hands hands;
    for (unsigned seat = 0; seat < 6; ++seat) {
        for (unsigned k = 0; k < 6; ++k) {
            hands[seat].addCard(RokkaCard(seat + 6 * k));
        }
    }
    return hands;
}

// A table of the seat layouts on the real content: the human at the bottom,
// five computer seats round the table, the trick area and the dealer in the
// middle, with a real controller in the manager. Frames run by hand: each
// step pumps the state events, the rules' scheduler and the scene's actions.
class TableTest : public GlTest {
public:
    static constexpr int kDefaultWidth = 1136;
    static constexpr int kDefaultHeight = 640;

protected:
    void SetUp() override {
        GlTest::SetUp();
        closeWindow();
        const auto [width, height] = windowSize();
        openWindow(width, height);
        audio_ = RecordingAudioEngine::install();
        auto* files = platform::FileSystem::getInstance();
        files->setResourceRoot(ROKKA_RESOURCES_DIR);
        files->setSearchPaths({"Resources-gen", "Resources-gen/scenes", "Resources-gen/fonts",
                               "Resources-main", "Resources-main/sound",
                               "Resources-main/iphonehd"});
        files->setSearchResolutionsOrder({"iphonehd"});
        director_->setContentScaleFactor(2.0f);
        platform::loadFontAliases("font-aliases.plist");
        rokka::LanguageSwitcher::getInstance()->initialize();
        for (int n = 0; files->isFileExist("pack-" + std::to_string(n) + ".plist"); ++n) {
            ASSERT_TRUE(platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                "pack-" + std::to_string(n) + ".plist"));
        }
        rokka::MultilingualSpriteFrames::getInstance()->loadLanguageSheets(
            rokka::LanguageSwitcher::getInstance()->getCurrentLanguage());
        for (unsigned seat = 0; seat < 6; ++seat) {
            zu::set<rokka::data::Chips>(100000, seat);
        }
        buildTable();
        auto controller = std::make_unique<RokkaController>();
        controller_ = controller.get();
        manager().setController(std::move(controller));
    }

    void TearDown() override {
        for (rokka::CardPlayer* seat : seats()) {
            seat->unregisterEvents();
        }
        scene_->removeAllChildren();
        topBar_ = nullptr;
        manager().resetController();
        manager().getEventDispatcher().clearEvents();
        rokka::MultilingualSpriteFrames::getInstance()->clear();
        RecordingAudioEngine::uninstall();
        // Pooled sprites outlive the test's GL context: their pictures go
        // while it still stands, or a later texture would lose its name.
        std::vector<platform::RefPtr<rokka::CardSprite>> pooled;
        for (std::size_t i = 0, n = rokka::CardSprite::getPoolSize(); i < n; ++i) {
            pooled.push_back(rokka::CardSprite::getSprite());
        }
        for (const auto& sprite : pooled) {
            sprite->setTexture(static_cast<platform::Texture*>(nullptr));
        }
        pooled.clear();
        GlTest::TearDown();
        // The store's writer thread uses the file layer: it goes first.
        store_.reset();
        platform::FileSystem::destroyInstance();
    }

    // The window the table is drawn in, in pixels.
    virtual std::pair<int, int> windowSize() const { return {kDefaultWidth, kDefaultHeight}; }

    static engine_rokka::core::ControllerManager& manager() {
        return engine_rokka::core::ControllerManager::getInstance();
    }

    void buildTable() {
        const platform::Size size = director_->getVisibleSize();
        const float w = size.width;
        auto table = platform::Sprite::create("game-table.png");
        ASSERT_TRUE(table);
        table->setPosition(w / 2, size.height / 2);
        table->setScale(std::max(w / table->getContentSize().width,
                                 size.height / table->getContentSize().height));
        scene_->addChild(table);

        // The game scene's own top edge (chips, stake, buttons), its round
        // badge, continue button and the places of its seats, taken from its
        // layout, at the longest stake the table shows.
        zu::set<rokka::data::BettingLevel>(11u);
        std::array<platform::Vec2, 6> places{};
        platform::Vec2 trickPlace{w / 2, 176};
        {
            platform::RefPtr<rokka::GameScene> game =
                rokka::openGameSceneLayout<rokka::GameScene>(rokka::GameScene::kLayout);
            ASSERT_TRUE(game);
            topBar_ = game->getChildByName(rokka::GameScene::kTopBarName);
            ASSERT_TRUE(topBar_);
            topBar_->removeFromParent();
            roundBadge_ = game->getRoundSprite();
            ASSERT_TRUE(roundBadge_);
            roundBadgeNormalized_ = roundBadge_->getNormalizedPosition();
            roundBadge_->removeFromParent();
            ASSERT_TRUE(game->getContinueButton());
            buttonLayer_ = game->getContinueButton()->getParent();
            ASSERT_TRUE(buttonLayer_);
            continue_ = game->getContinueButton();
            buttonLayer_->removeFromParent();
            for (unsigned index = 1; index < 6; ++index) {
                ASSERT_TRUE(game->getPlayer(index)) << index;
                places[index] = game->getPlayer(index)->getPosition();
            }
            ASSERT_TRUE(game->getPlayedCollection());
            trickPlace = game->getPlayedCollection()->getPosition();
        }
        // The scene installed a controller of its own; it goes before the
        // test's, whose poll would otherwise share its task in the scheduler.
        manager().resetController();
        zu::set<rokka::data::BettingLevel>(0u);
        topBar_->setContentSize(size);
        scene_->addChild(topBar_);

        played_ = rokka::openTableLayout<rokka::PlayedCollection>("game-scene/PlayedCollection");
        ASSERT_TRUE(played_);
        played_->setPosition(trickPlace);
        scene_->addChild(played_);

        dealer_ = rokka::PlayCardContainer::create();
        dealer_->setPosition(w / 2, 180);
        scene_->addChild(dealer_, 50);

        for (unsigned index = 1; index < 6; ++index) {
            ai_[index] = rokka::openTableLayout<rokka::AiPlayer>("game-scene/Player" +
                                                                 std::to_string(index));
            ASSERT_TRUE(ai_[index]) << index;
            ai_[index]->setPosition(places[index]);
            ai_[index]->setProfile(namedProfile(index));
            scene_->addChild(ai_[index]);
        }
        user_ = rokka::openTableLayout<rokka::UserPlayer>("game-scene/UserPlayer");
        ASSERT_TRUE(user_);
        // The human's avatar goes without a name, as at the game's table.
        user_->setProfile(rokka::PlayerProfile(rokka::PlayerProfile::AllProfiles[0], ""));
        user_->setMoney(zu::get<rokka::data::Chips>(0u));
        scene_->addChild(user_, 10);
        scene_->addChild(roundBadge_, 5);
        buttonLayer_->setContentSize(size);
        scene_->addChild(buttonLayer_, 20);
        for (rokka::CardPlayer* seat : seats()) {
            dealer_->addPlayer(seat);
        }
        director_->mainLoop(0);
    }

    // The n-th profile whose name follows the language.
    static const rokka::PlayerProfile& namedProfile(unsigned n) {
        for (const auto& profile : rokka::PlayerProfile::AllProfiles) {
            if (rokka::getMultilingualNameKey(profile) == "player_name_" + std::to_string(n)) {
                return profile;
            }
        }
        return rokka::PlayerProfile::AllProfiles[n];
    }

    std::vector<rokka::CardPlayer*> seats() const {
        std::vector<rokka::CardPlayer*> all{user_.get()};
        for (unsigned index = 1; index < 6; ++index) {
            if (ai_[index]) {
                all.push_back(ai_[index].get());
            }
        }
        return all;
    }

    // Seats follow the events; computer seats only when asked, so the tests
    // choose their moves.
    void registerSeats(bool computersToo) {
        user_->registerEvents();
        if (!computersToo) {
            return;
        }
        for (unsigned index = 1; index < 6; ++index) {
            ai_[index]->registerEvents();
        }
    }

    // A deal of fixed hands, `first` leading, announced as a new deal.
    void startDeal(unsigned first = 0, const Hands& hands = fixedHands()) {
        controller_->pause();
        controller_->loadGame(State(first, hands));
        auto& dispatcher = manager().getEventDispatcher();
        dispatcher.clearEvents();
        dispatcher.pushEvent(controller_->getCurrentState()->newGameEvent());
        controller_->resume();
        pump();
    }

    void pump(float seconds = 0, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            manager().getEventDispatcher().dispatchEvents();
            manager().getScheduler().process(static_cast<std::int64_t>(seconds * 1000));
            director_->mainLoop(seconds);
        }
    }

    const State& state() const { return *controller_->getCurrentState(); }

    // The next player's first legal move of a type (null type: any).
    Action firstMove(Action::Type type = Action::Type::Null) const {
        for (const Action& move : state().getLegalMoves(state().getNextPlayerIndex())) {
            if (type == Action::Type::Null || move.getType() == type) {
                return move;
            }
        }
        return Action();
    }

    // Plays for whoever is next until `until` holds or the deal ends.
    template <class Until>
    void playUntil(Until until) {
        for (int guard = 0; guard < 64 && !state().isOver() && !until(); ++guard) {
            controller_->applyAction(firstMove());
            pump();
        }
    }

    // A move under a policy: seats whose bit is set in `thiepers` fold when
    // they may, the others play their lowest card.
    static Action policyMove(const State& s, unsigned thiepers) {
        const unsigned seat = s.getNextPlayerIndex();
        const auto moves = s.getLegalMoves(seat);
        if (moves.empty()) {
            return Action();
        }
        if ((thiepers >> seat) & 1u) {
            for (const Action& move : moves) {
                if (move.getType() == Action::Type::Thiep) {
                    return move;
                }
            }
        }
        return moves.front();
    }

    // The first policy under which the deal reaches a state where `reached`
    // holds (tried on copies of the state); -1 when none does.
    template <class Reached>
    int findPolicy(Reached reached) const {
        for (unsigned mask = 0; mask < 64; ++mask) {
            State s = state();
            for (int guard = 0; guard < 64 && !s.isOver() && !reached(s); ++guard) {
                s.applyAction(policyMove(s, mask));
            }
            if (!s.isOver() && reached(s)) {
                return static_cast<int>(mask);
            }
        }
        return -1;
    }

    template <class Reached>
    void playPolicyUntil(unsigned mask, Reached reached) {
        for (int guard = 0; guard < 64 && !state().isOver() && !reached(state()); ++guard) {
            controller_->applyAction(policyMove(state(), mask));
            pump();
        }
    }

    // Shows all four of the player's buttons, where each may stand, and gives
    // their boxes in the window.
    std::vector<platform::Rect> showEveryButton() {
        std::vector<platform::Rect> boxes;
        for (zu::ButtonEx* button : {user_->getPlayButton(), user_->getThiepButton(),
                                     user_->getTrungButton(), user_->getCupButton()}) {
            button->setVisible(true);
            boxes.push_back(worldBox(*button));
        }
        return boxes;
    }

    // Where the game scene stacks its lessons: over the seats and the buttons.
    static constexpr int kOverTheSeats = 10000;

    // The table's lessons over this table's seats and trick area, added to
    // the scene at `zOrder`.
    platform::RefPtr<rokka::TableLessons> addLessons(int zOrder) {
        auto lessons = rokka::TableLessons::create();
        std::array<rokka::CardPlayer*, 6> seats{};
        seats[0] = user_.get();
        for (unsigned index = 1; index < 6; ++index) {
            seats[index] = ai_[index].get();
        }
        lessons->setSeats(user_.get(), seats);
        lessons->setTrickArea(played_.get());
        scene_->addChild(lessons, zOrder);
        return lessons;
    }

    // Seeded deals with every seat, the human's too, moving at random: deal d
    // deals seededHands(handsSeed, d) with seat d % 6 leading. `onTurn(next)`
    // looks at the table before each move and may touch it; the deals go on
    // while `more()` holds, `deals` at the most, and stop at a fatal failure.
    template <class More, class OnTurn>
    void playRandomDeals(unsigned handsSeed, unsigned moveSeed, unsigned deals, More more,
                         OnTurn onTurn) {
        std::mt19937 random(moveSeed);
        for (unsigned deal = 0; deal < deals && more(); ++deal) {
            startDeal(deal % 6, engine_rokka::rokka::seededHands(handsSeed, deal));
            for (int guard = 0; guard < 64 && !state().isOver(); ++guard) {
                const unsigned next = state().getNextPlayerIndex();
                onTurn(next);
                if (::testing::Test::HasFatalFailure()) {
                    return;
                }
                // Whatever `onTurn` did may have moved the deal on.
                if (state().getNextPlayerIndex() != next || state().isOver()) {
                    continue;
                }
                const auto moves = state().getLegalMoves(next);
                if (moves.empty()) {
                    pump();
                    continue;
                }
                controller_->applyAction(moves[random() % moves.size()]);
                pump();
            }
        }
    }

    // Everything a player sees of the seats, the rows and the buttons, box
    // by box ("portrait", "name", "badge", "chips", "backs", "cards", "row",
    // "hand", "button", "arrow", "round", "continue"), hidden nodes left out.
    std::vector<TableBox> tableBoxes() const {
        std::vector<TableBox> boxes;
        auto add = [&](const char* kind, int seat, const platform::Node* node) {
            if (node != nullptr && zu::isActuallyVisible(node)) {
                boxes.push_back({kind, seat, worldBox(*node)});
            }
        };
        auto addAvatar = [&](int seat, const rokka::AvatarSprite* avatar) {
            add("portrait", seat, avatar->getAvatarSprite());
            add("name", seat, avatar->getShownNameLabel());
        };
        auto addBadge = [&](int seat, const rokka::FinishingAnimation* badge) {
            if (badge != nullptr && zu::isActuallyVisible(badge)) {
                add("badge", seat, badge->getStatusSprite());
            }
        };
        for (unsigned index = 1; index < 6; ++index) {
            const rokka::AiPlayer& ai = *ai_[index];
            const int seat = static_cast<int>(index);
            addAvatar(seat, ai.getAvatar());
            addBadge(seat, ai.getFinishingAnimation());
            add("chips", seat, ai.getChildByName("pointsLabel"));
            add("action", seat, ai.getActionBadge());
            for (std::size_t j = 0; j < rokka::AiPlayer::kPlaceholderCount; ++j) {
                add("backs", seat, ai.getPlaceholder(j));
            }
            for (const auto& sprite : ai.getCardSpriteCollection()->getCardSprites()) {
                add("cards", seat, sprite.get());
            }
        }
        addAvatar(0, user_->getAvatar());
        addBadge(0, user_->getFinishingAnimation());
        add("chips", 0, user_->getChildByName("pointsLabel"));
        add("action", 0, user_->getActionBadge());
        for (const auto& sprite : user_->getCardSpriteCollection()->getCardSprites()) {
            add("hand", 0, sprite.get());
        }
        for (unsigned player = 0; player < 6; ++player) {
            for (const auto& sprite : played_->getRow(player)->getCardSprites()) {
                add("row", static_cast<int>(player), sprite.get());
            }
        }
        for (const auto* button : {user_->getPlayButton(), user_->getThiepButton(),
                                   user_->getTrungButton(), user_->getCupButton()}) {
            add("button", -1, button);
        }
        add("arrow", -1, user_->getActionIndicator());
        add("round", -1, roundBadge_.get());
        add("continue", -1, continue_.get());
        // The chips and the stake are groups of an icon, a bar and a number.
        for (const auto& piece : topBar_->getChildren()) {
            if (piece->getContentSize().width == 0 && !piece->getChildren().empty()) {
                for (const auto& inner : piece->getChildren()) {
                    add("bar", -1, inner.get());
                }
            } else {
                add("bar", -1, piece.get());
            }
        }
        return boxes;
    }

    // Fails the test for every box that leaves the window and every two
    // boxes a player would see lie over each other.
    void expectClear(const char* stage) const {
        SCOPED_TRACE(stage);
        const auto boxes = tableBoxes();
        const platform::Rect window(platform::Vec2{0, 0}, director_->getVisibleSize());
        for (const TableBox& b : boxes) {
            EXPECT_TRUE(inside(b.box, window)) << describe(b) << " leaves the window";
        }
        for (const auto& found :
             {crossings(boxes, {"badge", "chips"},
                        {"portrait", "name", "badge", "chips", "row", "hand", "cards", "backs",
                         "action", "button"}),
              crossings(boxes, {"name", "portrait"}, {"name", "portrait", "row", "hand"}),
              crossings(boxes, {"backs", "cards", "action"}, {"row", "name", "hand"}),
              crossings(boxes, {"cards", "action"}, {"portrait", "action"}),
              // The arrow points down at its button, touching it.
              crossings(boxes, {"hand", "button", "arrow"}, {"row", "hand", "action", "cards"}),
              // The top edge's chips, stake and buttons stand clear of the seats.
              crossings(boxes, {"bar"},
                        {"portrait", "name", "badge", "chips", "cards", "backs", "action", "row"}),
              crossings(boxes, {"round"},
                        {"portrait", "name", "badge", "chips", "row", "hand", "cards", "backs",
                         "action", "button", "arrow"}),
              crossings(boxes, {"continue"},
                        {"portrait", "name", "badge", "chips", "hand", "cards", "backs", "action",
                         "round"})}) {
            for (const std::string& crossing : found) {
                ADD_FAILURE() << crossing;
            }
        }
    }

    // The computer seats lay their trung and xo cards as their own handlers
    // would, while the list lives; their other handlers stay off, as they
    // would think and play.
    std::unique_ptr<engine_rokka::core::StateListenerList> relayComputerPiles() {
        auto relay = std::make_unique<engine_rokka::core::StateListenerList>();
        relay->addListener<engine_rokka::rokka::TrungListener>(
            [this](unsigned seat, RokkaCard card, RokkaCardCollection remaining, bool takesLead) {
                if (seat >= 1 && seat < 6) {
                    ai_[seat]->showTrung(card, remaining, takesLead);
                }
            },
            0);
        relay->addListener<engine_rokka::rokka::XoListener>(
            [this](unsigned seat, RokkaCard card) {
                if (seat >= 1 && seat < 6) {
                    ai_[seat]->showXo(card);
                }
            },
            0);
        return relay;
    }

    // The round badge as the game scene shows it once its pop is over.
    void showRoundBadge(unsigned round) {
        const std::string frame = round == 0 || round > 6
                                      ? std::string("ico-ketthuc.png")
                                      : "ico-vong" + std::to_string(round) + ".png";
        auto* picture = platform::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        ASSERT_TRUE(picture) << frame;
        roundBadge_->setSpriteFrame(picture);
        roundBadge_->setScale(0.5f);
        const bool reveals = !state().getPlayerState(0).trung_card.isNone();
        roundBadge_->setPosition(rokka::GameScene::roundBadgePlace(
            round, reveals, roundBadgeNormalized_, director_->getVisibleSize()));
        roundBadge_->setVisible(true);
    }

    // Boxes of the kinds in `first` that cross boxes of the kinds in
    // `second` (never a box with itself, nor two of one kind and seat: the
    // cards of one row lie over each other by design).
    static std::vector<std::string> crossings(const std::vector<TableBox>& boxes,
                                              std::initializer_list<const char*> first,
                                              std::initializer_list<const char*> second) {
        auto among = [](const std::string& kind, std::initializer_list<const char*> kinds) {
            return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        };
        std::vector<std::string> found;
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = 0; b < boxes.size(); ++b) {
                const TableBox& x = boxes[a];
                const TableBox& y = boxes[b];
                if (a == b || !among(x.kind, first) || !among(y.kind, second)) {
                    continue;
                }
                if (x.kind == y.kind && (x.seat == y.seat || b < a)) {
                    continue;
                }
                if (overlaps(x.box, y.box)) {
                    found.push_back(describe(x) + " crosses " + describe(y));
                }
            }
        }
        return found;
    }

    // Writes a screenshot under $ROKKA_TABLE_PNG_DIR, if set, in the default
    // window only: the pictures of the documentation.
    void screenshot(const std::string& name) {
        platform::Image image = frame(0);
        const char* dir = std::getenv("ROKKA_TABLE_PNG_DIR");
        if (dir != nullptr && windowSize() == std::pair{kDefaultWidth, kDefaultHeight}) {
            EXPECT_TRUE(image.savePng(std::string(dir) + "/" + name));
        }
    }

    std::unique_ptr<TemporaryDataStore> store_ = std::make_unique<TemporaryDataStore>();
    RecordingAudioEngine* audio_ = nullptr;
    RokkaController* controller_ = nullptr;
    platform::RefPtr<rokka::UserPlayer> user_;
    std::array<platform::RefPtr<rokka::AiPlayer>, 6> ai_{};
    platform::RefPtr<rokka::PlayedCollection> played_;
    platform::RefPtr<platform::Node> topBar_;
    platform::RefPtr<rokka::PlayCardContainer> dealer_;
    platform::RefPtr<platform::Sprite> roundBadge_;
    platform::Vec2 roundBadgeNormalized_;
    platform::RefPtr<platform::Node> buttonLayer_;
    platform::RefPtr<zu::ButtonEx> continue_;
};
