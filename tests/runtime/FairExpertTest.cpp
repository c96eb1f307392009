#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/rokka/CreateAi.h"
#include "engine/rokka/FaceDownRedeal.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/SearchShape.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateBuilder.h"
#include "engine/rokka/TableReading.h"
#include "mcts/ExpectedMoves.h"
#include "mcts/Node.h"
#include "mcts/Random.h"

// The expert plays on what its seat has seen and nothing else: the cards
// another seat folded lie face down, and the hands and the cards never dealt
// are hidden too.
namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::FaceDownRedeal;
using engine_rokka::rokka::Parameter;
using engine_rokka::rokka::SearchShape;
using engine_rokka::rokka::State;

void seedEverySearchEngine(std::uint32_t seed) {
    State::seedRandomMoves(seed);
    mcts_rokka::random::seedEngines<mcts_rokka::ExpansionEngineTag>(seed + 1);
    mcts_rokka::random::seedEngines<mcts_rokka::ExpectationEngineTag>(seed + 2);
    engine_rokka::rokka::RandomizedNodeCreator::seedThisThread(seed + 3);
    FaceDownRedeal::seedThisThread(seed + 4);
}

// Positions of random play with a choice to make and at least one fold of
// another seat on the table.
std::vector<State> positionsWithFolds(unsigned count) {
    std::vector<State> positions;
    for (unsigned deal = 0; positions.size() < count && deal < 10 * count; ++deal) {
        engine_rokka::rokka::StateBuilder builder;
        engine_rokka::rokka::seedDeal(builder, 4242, deal);
        State state = builder.build();
        state.checkInstantWin(state.getNextPlayerIndex());
        State::seedRandomMoves(deal + 1);
        const unsigned moves = 8 + deal % 20;
        for (unsigned m = 0; m < moves && !state.isOver(); ++m) {
            state.playRandomMove();
        }
        if (state.isOver() || state.getActions().size() < 2) {
            continue;
        }
        const unsigned mover = state.getNextPlayerIndex();
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            if (seat != mover && !state.getPlayerState(seat).thieped_card_collection.isEmpty()) {
                positions.push_back(state);
                break;
            }
        }
    }
    return positions;
}

// The expert's shape on one task (so that seeded draws repeat) with a
// small tree.
SearchShape quickShape(const Parameter& expert) {
    SearchShape shape = SearchShape::of(expert);
    shape.parallelTaskCount = 1;
    shape.iterationLimitPerTree = 1200;
    return shape;
}

// Everything the mover sees: its own seat whole, every seat's face-up cards,
// counts and results, whose turn and what it faces.
void expectSameForTheMover(const State& a, const State& b) {
    const unsigned mover = a.getNextPlayerIndex();
    ASSERT_EQ(b.getNextPlayerIndex(), mover);
    ASSERT_EQ(a.getRound(), b.getRound());
    ASSERT_EQ(a.getActions(), b.getActions());
    ASSERT_EQ(a.getPlayerState(mover), b.getPlayerState(mover));
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        const auto& x = a.getPlayerState(seat);
        const auto& y = b.getPlayerState(seat);
        ASSERT_EQ(x.played_card_collection, y.played_card_collection);
        ASSERT_EQ(x.trung_card, y.trung_card);
        ASSERT_EQ(x.xo_card, y.xo_card);
        ASSERT_EQ(x.ranking, y.ranking);
        ASSERT_EQ(x.collection.count(), y.collection.count());
        ASSERT_EQ(x.thieped_card_collection.count(), y.thieped_card_collection.count());
    }
}

// Two tables that differ only in cards the mover cannot see (the other
// seats' folds, their hands, the cards never dealt) get the same decision
// of the expert, draw for draw: nothing it does reads a hidden card. The
// second table is one the first could have been, dealt by the re-deal
// itself under another seed.
TEST(FairExpert, TablesThatDifferOnlyInHiddenCardsGetTheSameDecision) {
    const auto positions = positionsWithFolds(24);
    ASSERT_EQ(positions.size(), 24u);
    unsigned foldsDiffer = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const State& a = positions[i];
        FaceDownRedeal::seedThisThread(static_cast<std::uint32_t>(1000 + i));
        const State b = FaceDownRedeal::redeal(a);
        expectSameForTheMover(a, b);
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            if (seat != a.getNextPlayerIndex() &&
                a.getPlayerState(seat).thieped_card_collection !=
                    b.getPlayerState(seat).thieped_card_collection) {
                ++foldsDiffer;
                break;
            }
        }
        const auto beliefs = engine_rokka::rokka::TableReading().beliefs(a);
        ASSERT_EQ(engine_rokka::rokka::TableReading().beliefs(b), beliefs) << "position " << i;

        Parameter expert = Parameter::forDifficulty(Parameter::kExpertDifficulty, 60000);
        expert.smallestCardBelief = beliefs;
        const auto search = engine_rokka::rokka::makeMoveSearch(expert, quickShape(expert));
        seedEverySearchEngine(static_cast<std::uint32_t>(7 * i + 1));
        const Action onA = search(a, nullptr);
        seedEverySearchEngine(static_cast<std::uint32_t>(7 * i + 1));
        const Action onB = search(b, nullptr);
        EXPECT_EQ(onA, onB) << "position " << i;
    }
    EXPECT_GT(foldsDiffer, 12u);
}

// The comparison has teeth: the same trees on the levels' re-deal, which
// keeps the folds where they lie, tell some of the same pairs of tables apart.
TEST(FairExpert, TreesThatKeepTheFoldsTellTheTablesApart) {
    const auto positions = positionsWithFolds(24);
    const Parameter expert = Parameter::forDifficulty(Parameter::kExpertDifficulty, 60000);
    const SearchShape shape = quickShape(expert);
    auto seeing = mcts_rokka::make_tree_builder(
        engine_rokka::rokka::ExpertVote(), engine_rokka::rokka::RandomizedNodeCreator(),
        engine_rokka::rokka::SearchSelection(shape.exploration),
        engine_rokka::rokka::SearchBackpropagation(), engine_rokka::rokka::SearchFinalSelection());
    seeing.setTimeLimit(expert.timeLimitMs)
        .setParallelTaskCount(shape.parallelTaskCount)
        .setIterationLimit(shape.iterationLimitPerTree)
        .setInformationSets(true)
        .setMergeHiddenMoves(shape.mergeHiddenMoves);
    unsigned differ = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const State& a = positions[i];
        FaceDownRedeal::seedThisThread(static_cast<std::uint32_t>(1000 + i));
        const State b = FaceDownRedeal::redeal(a);
        seedEverySearchEngine(static_cast<std::uint32_t>(7 * i + 1));
        const Action onA = seeing.computeActions(a);
        seedEverySearchEngine(static_cast<std::uint32_t>(7 * i + 1));
        differ += seeing.computeActions(b) == onA ? 0 : 1;
    }
    EXPECT_GT(differ, 3u);
}

}  // namespace
