/*
 * Finds the best result one seat can reach in a fully known world by depth-first search over its
 * own moves. solve() first lets the other seats reply by the smallest-card rule, then branches on
 * each legal move of the seat and recurses until the deal ends, where valueOf() scores it. It
 * changes the State it is given, so the public methods hand it copies.
 */
#include "engine/rokka/WorldSolver.h"

#include <limits>

#include "engine/rokka/Search.h"
#include "engine/rokka/SmallestCardRule.h"
#include "mcts/backpropagation/ScaledOwnReward.h"
#include "mcts/backpropagation/WinningSeat.h"

namespace engine_rokka::rokka {

namespace {

// A deal has at most 36 moves; the bound keeps a malformed world from
// spinning a search thread.
constexpr unsigned kMaxMoves = 64;

void playByRule(State& world) {
    for (unsigned moves = 0; !world.isOver() && moves < kMaxMoves; ++moves) {
        world.applyAction(SmallestCardRule::choose(world));
    }
}

}  // namespace

float WorldSolver::valueOf(const State& finished) const {
    switch (reward_) {
        case Reward::Win:
            return mcts_rokka::backpropagation::WinningSeat<SearchNode>().computeValues(
                finished)[seat_];
        case Reward::Points:
            return mcts_rokka::backpropagation::ScaledOwnReward<SearchNode>(kLowestDealPoints,
                                                                            kHighestDealPoints)
                .computeValues(finished)[seat_];
        case Reward::Lead:
            break;
    }
    return SearchBackpropagation().computeValues(finished)[seat_];
}

// If the seat never gets another turn, this plays the deal to its end, and solve() then values it
// directly.
void WorldSolver::stepOthers(State& world, unsigned seat) {
    for (unsigned moves = 0;
         !world.isOver() && world.getNextPlayerIndex() != seat && moves < kMaxMoves; ++moves) {
        world.applyAction(SmallestCardRule::choose(world));
    }
}

float WorldSolver::solve(State& world, unsigned decisions, State* best) const {
    stepOthers(world, seat_);
    // With exactDecisions_ = 2, depths 0 and 1 branch and depth 2 is played out by the rule,
    // leaving a finished world for the valuation below.
    if (!world.isOver() && decisions >= exactDecisions_) {
        playByRule(world);
    }
    const State::MoveSets sets = world.isOver() ? State::MoveSets{} : world.getMoveSets(seat_);
    if (sets.count() == 0) {
        if (best != nullptr) {
            *best = world;
        }
        return valueOf(world);
    }
    // Winning the deal is the most a line can be worth when winning is all
    // that counts, so the first winning move ends the search there.
    const float most = reward_ == Reward::Win ? 1.0f : std::numeric_limits<float>::max();
    float bestValue = std::numeric_limits<float>::lowest();
    const auto tryMove = [&](const Action& move) {
        State next = world;
        next.applyAction(move);
        // Callers that want only the value skip building and copying a State for the line at each
        // move.
        if (best == nullptr) {
            const float value = solve(next, decisions + 1, nullptr);
            bestValue = value > bestValue ? value : bestValue;
            return;
        }
        State line;
        const float value = solve(next, decisions + 1, &line);
        // The strict comparison keeps the first of equal moves, so the loops below must follow the
        // order of State::findMoves: cards ascending, then thieps by suit.
        if (value > bestValue) {
            bestValue = value;
            *best = line;
        }
    };
    for (std::uint64_t bits = sets.cards; bits != 0 && bestValue < most; bits &= bits - 1) {
        tryMove(Action(sets.type, RokkaCard(lowestBitIndex(bits))));
    }
    for (unsigned s = 0; s < 4 && bestValue < most; ++s) {
        if (const std::uint64_t card = sets.thieps & RokkaCardCollection::getSuitMask(s)) {
            tryMove(Action::createThiepAction(RokkaCard(lowestBitIndex(card))));
        }
    }
    return bestValue;
}

float WorldSolver::value(const State& world) const {
    State copy = world;
    return solve(copy, 0, nullptr);
}

State WorldSolver::bestLine(const State& world) const {
    State copy = world;
    State line = world;
    solve(copy, 0, &line);
    return line;
}

// The seat must be the one to move, because findMoves does not check the turn.
unsigned WorldSolver::moveValues(const State& world, MoveValues& values) const {
    unsigned count = 0;
    world.findMoves(seat_, [&](const Action& move) {
        State next = world;
        next.applyAction(move);
        // The move just applied was decision 0, so the search goes on at 1 and the depth limit
        // falls where value() would put it.
        values[count++] = solve(next, 1, nullptr);
    });
    return count;
}

}  // namespace engine_rokka::rokka
