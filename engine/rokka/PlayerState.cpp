/*
 * Gathers a seat's cards back into the hand it was dealt, tests that hand for special
 * combinations, and writes and reads the seat under per-seat keys. The queries work from the same
 * card sets that the inline moves in the header shift cards between, so they hold only while a
 * given card leaves the hand and enters its set together. Saving and loading use the same key
 * builder and must name the same fields.
 */
#include "engine/rokka/PlayerState.h"

#include "engine/rokka/Checker.h"
#include "engine/rokka/Generator.h"

namespace engine_rokka::rokka {

// Cupped cards are left out of the union because they are played cards and already counted there.
RokkaCardCollection PlayerState::getDealtCollection() const {
    RokkaCardCollection dealt = collection | played_card_collection | thieped_card_collection;
    for (RokkaCard shown : {trung_card, xo_card}) {
        if (!shown.isNone()) {
            dealt.addCard(shown);
        }
    }
    return dealt;
}

// Looks at the cards still in hand, so the answer can change if the hand is replaced after the
// ranking is set.
bool PlayerState::isChayAce() const {
    return ranking == PlayerRanking::GucTung && Checker::isExistAce(collection);
}

// Overwrites the earlier result, so an empty hand clears it without running the generator.
InstantWin PlayerState::checkInstantWin() {
    instant_win = collection.isEmpty() ? InstantWin::NoInstantWin
                                       : Generator(collection).findInstantWinCombination();
    return instant_win;
}

namespace {

// Seat 3 with "points" gives "player_3_points".
std::string key(unsigned seat, const char* field) {
    return "player_" + std::to_string(seat) + "_" + field;
}

}  // namespace

// The calls are qualified because this member's name hides the free functions.
void PlayerState::save(unsigned seat, SavedStateMap& map) const {
    engine_rokka::save(map, key(seat, "ranking"), ranking);
    engine_rokka::save(map, key(seat, "instant_win"), instant_win);
    engine_rokka::save(map, key(seat, "points"), points);
    engine_rokka::save(map, key(seat, "collection"), collection);
    saveArray(map, key(seat, "played_n_thieped_card_collection"), played_n_thieped_card_collection);
    engine_rokka::save(map, key(seat, "played_card_collection"), played_card_collection);
    engine_rokka::save(map, key(seat, "cupped_card_collection"), cupped_card_collection);
    engine_rokka::save(map, key(seat, "thieped_card_collection"), thieped_card_collection);
    engine_rokka::save(map, key(seat, "trung_card"), trung_card);
    engine_rokka::save(map, key(seat, "xo_card"), xo_card);
}

// Stops at the first field that fails; those read before it are already overwritten, so a false
// result leaves a mixed seat.
bool PlayerState::load(unsigned seat, const SavedStateMap& map) {
    return engine_rokka::load(map, key(seat, "ranking"), ranking) &&
           engine_rokka::load(map, key(seat, "instant_win"), instant_win) &&
           engine_rokka::load(map, key(seat, "points"), points) &&
           engine_rokka::load(map, key(seat, "collection"), collection) &&
           loadArray(map, key(seat, "played_n_thieped_card_collection"),
                     played_n_thieped_card_collection) &&
           engine_rokka::load(map, key(seat, "played_card_collection"), played_card_collection) &&
           engine_rokka::load(map, key(seat, "cupped_card_collection"), cupped_card_collection) &&
           engine_rokka::load(map, key(seat, "thieped_card_collection"), thieped_card_collection) &&
           engine_rokka::load(map, key(seat, "trung_card"), trung_card) &&
           engine_rokka::load(map, key(seat, "xo_card"), xo_card);
}

}  // namespace engine_rokka::rokka
