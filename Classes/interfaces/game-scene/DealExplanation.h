#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/rokka/PlayerRanking.h"
#include "engine/rokka/RokkaCard.h"

namespace engine_rokka::rokka {
class State;
}

namespace rokka {

// Why a seat ended a deal as it did, read from the rules' own result: one
// sentence per result badge. The words are keys of the string tables; the
// card or the special hand fills the sentence's placeholder.
struct ResultExplanation {
    unsigned seat = 0;
    engine_rokka::rokka::PlayerRanking ranking = engine_rokka::rokka::PlayerRanking::Unfinished;
    // "explain_won", "explain_thang_tung", "explain_lost", "explain_guc_tung",
    // "explain_chay_ace", "explain_spared", "explain_den_lang",
    // "explain_toi_trang", "explain_toi_trang_lost".
    std::string key;
    // The round 6 card that won (for the winner and the losers), or none.
    engine_rokka::rokka::RokkaCard card = engine_rokka::rokka::RokkaCard::none();
    // The special hand of a toi trang ("hand_four_of_a_kind", ...), or "".
    std::string handKey;
    // The seat's points of the deal; times the stake, the chips that moved.
    std::int64_t points = 0;
};

// A round that is over: what each seat laid in it and who took it.
struct FinishedRound {
    unsigned round = 0;
    unsigned winner = 0;
    engine_rokka::rokka::RokkaCard winningCard = engine_rokka::rokka::RokkaCard::none();
    // None for a seat that laid nothing (out after round 4).
    std::array<engine_rokka::rokka::RokkaCard, 6> cards{};
    std::array<bool, 6> faceDown{};
};

// The last round of the deal that is over, or none before the first ends
// (and for a deal a special hand won as dealt).
std::optional<FinishedRound> lastFinishedRound(const engine_rokka::rokka::State& state);

// One explanation per seat, in seat order, of a deal that is over; empty for
// a deal still in progress.
std::vector<ResultExplanation> explainDeal(const engine_rokka::rokka::State& over);

// The words of a round's card: "K♠".
std::string cardWords(engine_rokka::rokka::RokkaCard card);

}  // namespace rokka
