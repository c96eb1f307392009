#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "adapter/PlayerProtocol.h"
#include "engine/rokka/Action.h"
#include "engine/rokka/CardPlayerProtocol.h"
#include "engine/rokka/ControllerListener.h"
#include "engine/rokka/PlayerRanking.h"
#include "engine/rokka/RokkaCard.h"
#include "engine/rokka/StateEvents.h"
#include "platform/base/Geometry.h"

namespace platform {
class Node;
class Sprite;
}  // namespace platform

namespace engine_rokka::rokka {
class RokkaController;
class State;
}  // namespace engine_rokka::rokka

namespace rokka {

class AvatarSprite;
class FinishingAnimation;
class CardSpriteCollection;

// One place at the table as the rules engine sees it: it thinks when asked
// (through the controller), tells where its cards are drawn, sends the
// human's moves, follows the state events and settles its chips when a deal
// ends.
class CardPlayer : public PlayerProtocol,
                   public engine_rokka::rokka::ControllerListener,
                   public engine_rokka::rokka::CardPlayerProtocol {
public:
    using Card = engine_rokka::rokka::RokkaCard;
    using Collection = engine_rokka::rokka::RokkaCardCollection;
    using CardSuit = engine_rokka::rokka::RokkaCard::Suit;
    using Hands = engine_rokka::rokka::Hands;
    using State = engine_rokka::rokka::State;
    using PlayerRanking = engine_rokka::rokka::PlayerRanking;
    using InstantWin = engine_rokka::rokka::InstantWin;

    // Keeps the profile and shows it on the avatar.
    void setProfile(const PlayerProfile& profile) override;
    virtual void show() = 0;
    virtual void hide() = 0;
    // The chips the avatar shows.
    virtual void setMoney(std::int64_t chips);
    virtual void showEmotion(signed char) {}
    virtual void setDebugEnabled(bool enabled) = 0;
    // Adds a listener for every state event but the result, each calling
    // the seat's handler below; game over comes first (priority 1), so the
    // chips are settled before the scene's game-over reads them.
    void registerEvents() override;
    // Every handler goes, the result handler too.
    void unregisterEvents() override;
    bool isRegistered() const override { return registered_; }
    // The result handler alone (once however often asked), so a seat the
    // human took over still shows its result.
    void addFinishedHandler();
    virtual platform::Vec2 getDealingPosition() const = 0;
    virtual platform::Vec2 getAvatarPosition() const = 0;
    virtual platform::Node* getEmotionContainer() const = 0;
    engine_rokka::core::Transformation getCardTransformation(Card card) const override;
    virtual void ShowTrungText(CardSuit suit);
    virtual void ShowXoText(CardSuit suit);
    virtual void ShowCupText(CardSuit suit);
    // The action badge shows the frame.
    virtual void ShowActionTrungXoCup(const std::string& frame);
    // The seat's portrait and action badge; null where the seat has none.
    virtual AvatarSprite* getAvatar() const { return nullptr; }
    virtual platform::Sprite* getActionBadge() const { return nullptr; }
    // The glossary entry of the term the action badge last showed.
    const std::string& getActionBadgeTerm() const { return actionBadgeTerm_; }
    // The result badge and the chay ace mark; null where the seat has none.
    virtual FinishingAnimation* getFinishingAnimation() const { return nullptr; }
    virtual platform::Sprite* getChayAceBadge() const { return nullptr; }
    // Where the seat's cards of rounds 5 and 6 lie face up (the human's hand,
    // a computer's pile); null where the seat has none.
    virtual CardSpriteCollection* getCardSpriteCollection() const { return nullptr; }
    // Settles this seat's chips for the deal: points x stake (doubled for
    // seat 0 under the lucky star, never a loss). A deal is credited once,
    // however often its end is seen again after undo and redo; an end reached
    // anew after an undo credits only the difference.
    virtual void onPointsChanged(unsigned player, std::int64_t points);
    // points x the stake of the deal (fixed when it started).
    virtual std::int64_t getChangedMoney(std::int64_t points) const;
    virtual void showChangedPoints(std::int64_t change, bool fade) = 0;

    void play(Card card);
    void thiep(Card card);
    void trung(Card card);
    void xo(Card card);
    void think();
    bool verifyCardPlay(Card card) const;
    std::vector<engine_rokka::rokka::Action> getLegalMoves() const;
    void setThinkingDuration(std::int64_t ms) { thinkingMs_ = ms; }
    void setWaitingDuration(std::int64_t ms) { waitingMs_ = ms; }
    std::int64_t getThinkingDuration() const { return thinkingMs_; }
    std::int64_t getWaitingDuration() const { return waitingMs_; }

    // The badge frame of each action and suit.
    static std::string trungFrameName(CardSuit suit);
    static std::string xoFrameName(CardSuit suit);
    static std::string cupFrameName(CardSuit suit);

protected:
    // The handlers of the state events; an empty one does nothing unless a
    // seat overrides it. Those named for one seat hear only this seat's own:
    // it leads the round, it is to move, its card was played, thiep, trung,
    // xo, cupped from round 5 on, it finished.
    virtual void onNewGame(const Hands&) {}
    virtual void onLeadRound(const State&) {}
    virtual void onTurn(unsigned /*round*/) {}
    virtual void onPlayed(Card, Collection /*remaining*/) {}
    virtual void onThiep(Card, Collection /*remaining*/) {}
    virtual void onTrung(Card, Collection /*remaining*/, bool /*takesLead*/) {}
    // The revealed card rises out of its row, with the xo badge and sound.
    virtual void onXo(Card card);
    // The seat's card laid in round 5 or 6 was beaten: its big highlight goes.
    virtual void onCupped(Card card);
    virtual void onFinished(PlayerRanking, InstantWin, Collection /*cards*/) {}
    // The action badge and the turn border go; this seat's points of the
    // final state are settled.
    virtual void onGameOver();
    virtual void onRefresh(const State&) {}

    engine_rokka::rokka::RokkaController* getController() const;
    const engine_rokka::rokka::State* getCurrentState() const;
    // A new deal starts: its end has not been settled yet.
    void beginDeal() { settledDeal_ = false; }
    static std::int64_t getStoredChips(unsigned player);
    // The chip change of final points: getChangedMoney, doubled for seat 0's
    // wins under the lucky star.
    std::int64_t getSettlement(std::int64_t points) const;

private:
    std::int64_t waitingMs_ = 0;
    std::int64_t thinkingMs_ = 0;
    std::string actionBadgeTerm_;
    bool registered_ = false;
    bool finishedHandlerAdded_ = false;
    bool settledDeal_ = false;
    std::int64_t settledChange_ = 0;
};

}  // namespace rokka
