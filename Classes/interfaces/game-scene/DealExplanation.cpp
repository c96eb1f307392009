/*
 * Turns a rules state into data the table can put into words: which round finished last, and why
 * each seat ended the deal as it did. Both functions read the State they are given and keep
 * nothing between calls. lastFinishedRound answers during a deal and after it, while explainDeal
 * has lines for a finished deal alone. Sentences leave here as string keys; cardWords is the
 * exception and returns a card's own description.
 */
#include "interfaces/game-scene/DealExplanation.h"

#include "engine/core/Description.h"
#include "engine/rokka/State.h"

namespace rokka {

using engine_rokka::rokka::InstantWin;
using engine_rokka::rokka::PlayerRanking;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::State;

namespace {

// Maps the three special hands named here to string keys; any other value gives "", which leaves
// handKey empty in the explanation.
const char* handKeyOf(InstantWin hand) {
    switch (hand) {
        case InstantWin::Foak:
            return "hand_four_of_a_kind";
        case InstantWin::AllCardSameSuit:
            return "hand_one_suit";
        case InstantWin::AllCardLessThan6:
            return "hand_two_to_five";
        default:
            return "";
    }
}

}  // namespace

std::string cardWords(RokkaCard card) {
    return card.isNone() ? std::string() : engine_rokka::getDescription(card);
}

// The finished round is derived, not stored: from the last cards once the deal is over, otherwise
// as the current round less one. In round 3, for example, it is round 2, and the seat that leads
// round 3 is taken as its winner.
std::optional<FinishedRound> lastFinishedRound(const State& state) {
    if (state.isNew()) {
        return std::nullopt;
    }
    FinishedRound finished;
    if (state.isOver()) {
        // Round 6 ends the deal with its last cards; thang tung ends it after
        // round 4, its winner still the round's.
        bool shown = false;
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            shown = shown || !state.getPlayerState(seat).xo_card.isNone();
        }
        finished.round = shown ? 6 : 4;
        finished.winner = state.getWinRoundPlayerIndex();
    } else {
        // In round 1 nothing has finished yet, and the subtraction below would give round 0.
        if (state.getRound() < 2) {
            return std::nullopt;
        }
        finished.round = state.getRound() - 1;
        finished.winner = state.getFirstRoundPlayerIndex();
    }
    // The winner indexes cards[] further down, so an index outside the seats is answered with no
    // round at all.
    if (finished.winner >= State::kPlayerCount) {
        return std::nullopt;
    }
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        const auto& player = state.getPlayerState(seat);
        RokkaCard laid = RokkaCard::none();
        if (finished.round <= 4) {
            // Cards lie in the order they were laid, so round 3 needs at least three of them and
            // reads index 2. A seat with fewer keeps a none card and stays face up.
            if (player.played_n_thieped_card_collection.size() >= finished.round) {
                laid = player.played_n_thieped_card_collection[finished.round - 1];
                finished.faceDown[seat] = player.thieped_card_collection.contains(laid);
            }
        } else {
            laid = finished.round == 5 ? player.trung_card : player.xo_card;
        }
        finished.cards[seat] = laid;
    }
    finished.winningCard = finished.cards[finished.winner];
    return finished;
}

std::vector<ResultExplanation> explainDeal(const State& over) {
    std::vector<ResultExplanation> lines;
    if (!over.isOver()) {
        return lines;
    }
    // Found in a pass of its own because a GucTung line depends on every seat: if seat 5 is
    // DenLang, seat 0 must already read "explain_spared".
    bool denLang = false;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        denLang = denLang || over.getRanking(seat) == PlayerRanking::DenLang;
    }
    // A deal that reached round 6 ends with its last card; thang tung ends
    // after round 4, before anyone shows a last card.
    const RokkaCard lastCard = over.getLastCardWinRound();
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        ResultExplanation line;
        line.seat = seat;
        line.ranking = over.getRanking(seat);
        line.points = over.getPoints(seat);
        // A last card on this seat tells a win in round 6 from one that ended the deal earlier,
        // which gets its own sentence and no card.
        const bool reachedRound6 = !over.getPlayerState(seat).xo_card.isNone();
        switch (line.ranking) {
            case PlayerRanking::Won:
                if (reachedRound6) {
                    line.key = "explain_won";
                    line.card = lastCard;
                } else {
                    line.key = "explain_thang_tung";
                }
                break;
            case PlayerRanking::Lost:
                line.key = "explain_lost";
                line.card = lastCard;
                break;
            case PlayerRanking::GucTung:
                // In a den lang deal the payer covers the others: spared.
                line.key = denLang                ? "explain_spared"
                           : over.isChayAce(seat) ? "explain_chay_ace"
                                                  : "explain_guc_tung";
                break;
            case PlayerRanking::DenLang:
                line.key = "explain_den_lang";
                break;
            case PlayerRanking::ToiTrang:
                line.key = "explain_toi_trang";
                line.handKey = handKeyOf(over.getInstantWin(seat));
                break;
            case PlayerRanking::ToiTrangLost:
                line.key = "explain_toi_trang_lost";
                break;
            default:
                line.key = "explain_lost";
                break;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace rokka
