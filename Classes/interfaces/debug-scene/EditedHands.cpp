/*
 * Checks edited hands against the deal they came from and words the first problem found. The check
 * walks the seats in order, gathering the cards seen so far and comparing each hand with the cards
 * already laid down and with the seat's original hand. The problem it returns turns itself into a
 * string-table key and the arguments for that text.
 */
#include "interfaces/debug-scene/EditedHands.h"

namespace rokka {

using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;

namespace {

// Every card a seat has laid down in this deal: played, folded, shown or revealed.
RokkaCardCollection laidDown(const engine_rokka::rokka::State& state) {
    RokkaCardCollection cards;
    for (unsigned seat = 0; seat < engine_rokka::rokka::State::kPlayerCount; ++seat) {
        const auto& player = state.getPlayerState(seat);
        cards = cards | player.played_card_collection | player.thieped_card_collection;
        // These two slots hold single cards rather than sets; none() means no card and is kept out
        // of the union.
        for (RokkaCard card : {player.trung_card, player.xo_card}) {
            if (card != RokkaCard::none()) {
                cards.addCard(card);
            }
        }
    }
    return cards;
}

}  // namespace

const char* EditedHandsProblem::key() const {
    switch (kind) {
        case Kind::SharedCard:
            return "editor_shared_card";
        case Kind::PlayedCard:
            return "editor_played_card";
        case Kind::FinishedHandChanged:
            return "editor_finished_hand";
        case Kind::WrongCardCount:
            // Leaves the switch for the return below it, so the function has a key to return on
            // every path.
            break;
    }
    return "editor_card_count";
}

std::vector<std::string> EditedHandsProblem::arguments() const {
    // The order matters to the text: seat, then expected, then held. Seat 2 with 5 cards instead
    // of 6 gives "2", "6", "5"; the other kinds give the seat alone.
    std::vector<std::string> texts{std::to_string(seat)};
    if (kind == Kind::WrongCardCount) {
        texts.push_back(std::to_string(expected));
        texts.push_back(std::to_string(held));
    }
    return texts;
}

std::optional<EditedHandsProblem> checkEditedHands(const engine_rokka::rokka::State& state,
                                                   const engine_rokka::rokka::Hands& edited) {
    using Kind = EditedHandsProblem::Kind;
    const auto original = state.getCollections();
    const RokkaCardCollection gone = laidDown(state);
    RokkaCardCollection seen;
    for (unsigned seat = 0; seat < edited.size(); ++seat) {
        const RokkaCardCollection hand = edited[seat];
        // A shared card is reported at the later of its two seats, since the earlier hand is only
        // in `seen` by then.
        if (!(hand & seen).isEmpty()) {
            return EditedHandsProblem{Kind::SharedCard, seat};
        }
        seen = seen | hand;
        if (!(hand & gone).isEmpty()) {
            return EditedHandsProblem{Kind::PlayedCard, seat};
        }
        // Tested before the count, so a finished seat that gained a card is reported as changed
        // and not as a wrong count.
        if (state.getPlayerState(seat).isFinished() && !(hand == original[seat])) {
            return EditedHandsProblem{Kind::FinishedHandChanged, seat};
        }
        // Moving one card from seat 0 to seat 1 in six-card hands stops here at seat 0, with 6
        // expected and 5 held; seat 1's surplus is not reached.
        if (hand.count() != original[seat].count()) {
            return EditedHandsProblem{Kind::WrongCardCount, seat, original[seat].count(),
                                      hand.count()};
        }
    }
    return std::nullopt;
}

}  // namespace rokka
