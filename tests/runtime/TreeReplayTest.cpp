/*
 * Grows search trees from fixed seeds and compares a hash of each finished tree, and its node
 * count, with recorded figures. Each case deals a position with seededState, reseeds the search
 * with seedSearch, grows the tree, then walks it from the root into a Fingerprint. The seeding has
 * to come after the deal, because building the position reseeds and uses the random-move engine
 * itself. One test covers the tree of a single world, the other information-set trees with and
 * without an expectation.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <random>

#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/Search.h"
#include "engine/rokka/SmallestCardExpectation.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateBuilder.h"
#include "mcts/Arena.h"
#include "mcts/InformationSetTree.h"
#include "mcts/Random.h"
#include "mcts/Tree.h"

// The trees this game grows, on real deals with every engine seeded: the
// layout of the nodes and the arithmetic of the selection may change for
// speed, but never what a tree holds or picks. The figures are those of the
// trees grown with the search's own draws (mcts/Random.h), which every
// standard library makes alike (a different figure means a different tree,
// not a tolerance to widen).
namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::State;

// FNV-1a over 32-bit words.
struct Fingerprint {
    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t nodes = 0;
    void add(std::uint32_t word) {
        // Bytes are taken from the value by shifting, lowest first, so the hash does not depend on
        // the machine's byte order.
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (word >> (8 * byte)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    void addNode(const Action& action, unsigned player, unsigned visits, float reward) {
        ++nodes;
        add(static_cast<std::uint32_t>(action.getType()));
        add(action.getCard().getValue());
        add(player);
        add(visits);
        // The reward goes in by its bits, with no tolerance: a change in the last bit of the float
        // changes the hash.
        add(std::bit_cast<std::uint32_t>(reward));
    }
};

// Every node of a tree of one world, children in their order.
void fingerprint(const engine_rokka::rokka::SearchNode& node, Fingerprint& print) {
    print.addNode(node.getAction(), node.getPlayerIndex(), node.getVisitCount(), node.getReward());
    // The child count goes in ahead of the children, so the same nodes hung differently (a chain
    // of two, or two siblings) give different words to hash.
    print.add(static_cast<std::uint32_t>(node.getChildrenCount()));
    for (std::size_t i = 0; i < node.getChildrenCount(); ++i) {
        fingerprint(*node.getChild(i), print);
    }
}

// Every node of an information-set tree, with its availability.
template <class NodeT>
void fingerprintSets(const NodeT& node, Fingerprint& print) {
    print.addNode(node.getAction(), node.getPlayerIndex(), node.getVisitCount(), node.getReward());
    print.add(node.getAvailability());
    // Siblings form a linked list here and are hashed in link order, so a mere reordering of the
    // children changes the figure.
    for (const NodeT* child = node.firstChild(); child != nullptr; child = child->nextSibling()) {
        fingerprintSets(*child, print);
    }
}

// Deal `index`, shuffled with the search's own draws so that any standard
// library deals the same hands.
State seededState(unsigned index, unsigned randomMoves) {
    std::minstd_rand engine(2024 + index);
    std::array<unsigned, 52> deck{};
    for (unsigned c = 0; c < deck.size(); ++c) {
        deck[c] = c;
    }
    mcts_rokka::random::shuffle(deck.begin(), deck.end(), engine);
    engine_rokka::rokka::Hands hands{};
    // Only the first 36 of the 52 shuffled cards are dealt, six in a row to each hand: card 13 of
    // the deck goes to hand 13 / 6 = 2. The other 16 stay out of the deal.
    for (unsigned i = 0; i < 36; ++i) {
        hands[i / 6].addCard(engine_rokka::rokka::RokkaCard(deck[i]));
    }
    engine_rokka::rokka::StateBuilder builder;
    builder.setCardCollections(hands);
    builder.setStartSeat(index % State::kPlayerCount);
    State state = builder.build();
    // The instant-win check runs before any random move, and the loop below tests isOver() first,
    // so a deal already won is returned as it stands, with fewer moves than asked for.
    state.checkInstantWin(state.getNextPlayerIndex());
    State::seedRandomMoves(index + 1);
    for (unsigned m = 0; m < randomMoves && !state.isOver(); ++m) {
        state.playRandomMove();
    }
    return state;
}

// Each engine gets its own offset, so that no two start from the same number: deal 5 passes 35,
// and the engines get 35, 36, 37 and 38. Call it right before growing a tree, since any draw in
// between shifts the whole sequence.
void seedSearch(std::uint32_t seed) {
    State::seedRandomMoves(seed);
    mcts_rokka::random::seedEngines<mcts_rokka::ExpansionEngineTag>(seed + 1);
    mcts_rokka::random::seedEngines<mcts_rokka::ExpectationEngineTag>(seed + 2);
    engine_rokka::rokka::RandomizedNodeCreator::seedThisThread(seed + 3);
}

struct Expected {
    std::uint64_t hash;
    std::uint64_t nodes;
};

TEST(TreeReplay, TheTreeOfOneDealGrowsTheSameForTheSameDraws) {
    using RokkaTree =
        mcts_rokka::Tree<engine_rokka::rokka::SearchNode, engine_rokka::rokka::SearchSelection,
                         engine_rokka::rokka::SearchBackpropagation,
                         engine_rokka::rokka::SearchFinalSelection>;
    struct Case {
        const char* name;
        unsigned deal;
        unsigned randomMoves;
        unsigned iterations;
        Expected expected;
    };
    // In the first three cases the node count is the iterations plus the root. The last one ends
    // with 256 nodes after some 2000 iterations, so it also covers iterations that add no node.
    const Case cases[] = {
        {"opening", 1, 0, 3000, {1756842704794398357ull, 3001}},
        {"opening, larger tree", 2, 0, 12000, {4146287779299687975ull, 12001}},
        {"round 3", 3, 14, 3000, {5075443888764184496ull, 3001}},
        {"round 4", 4, 20, 2000, {15274885419482723691ull, 256}},
    };
    mcts_rokka::Arena arena;
    for (const Case& c : cases) {
        const State position = seededState(c.deal, c.randomMoves);
        seedSearch(c.deal * 7);
        RokkaTree tree(c.iterations, 1000000, {}, {}, {});
        const Action chosen = tree.computeAction(position, arena);
        Fingerprint print;
        fingerprint(tree.getRoot(), print);
        // The chosen move is hashed after the nodes, so a change in the final selection alone
        // fails the case even when the tree is the same.
        print.add(static_cast<std::uint32_t>(chosen.getType()));
        print.add(chosen.getCard().getValue());
        EXPECT_EQ(print.hash, c.expected.hash) << c.name;
        EXPECT_EQ(print.nodes, c.expected.nodes) << c.name;
        // The count is rounded up to a multiple of 30: 2000 becomes 2029 / 30 * 30 = 2010, while
        // 3000 and 12000 stay as they are.
        EXPECT_EQ(tree.getIterationCount(), (c.iterations + 29) / 30 * 30) << c.name;
    }
}

TEST(TreeReplay, TheExpertsTreeGrowsTheSameForTheSameDraws) {
    // The levels' re-deal, so that the figures are the tree's alone.
    using Creator = engine_rokka::rokka::RandomizedNodeCreator;
    using Backpropagation = engine_rokka::rokka::SearchBackpropagation;
    using Expectation = engine_rokka::rokka::SmallestCardExpectation;
    using Plain = mcts_rokka::InformationSetTree<State, Creator, Backpropagation>;
    using Expecting = mcts_rokka::InformationSetTree<State, Creator, Backpropagation, Expectation>;
    struct Case {
        const char* name;
        unsigned deal;
        unsigned randomMoves;
        float belief;  // below 0: no expectation
        Expected expected;
    };
    const Case cases[] = {
        {"opening, folds merged", 5, 0, -1.0f, {331890419024248021ull, 3001}},
        {"opening, seats believed half", 7, 0, 0.5f, {9811236970002744301ull, 3001}},
        {"round 3, seats believed always", 8, 13, 1.0f, {219855352946377268ull, 3001}},
    };
    const Creator creator;
    // The deadline is worked out afresh at each call and lies far off, so that the 3000 iterations
    // end the growth and not the clock, which would make the figures vary with the machine's
    // speed.
    const auto later = [] { return std::chrono::steady_clock::now() + std::chrono::minutes(10); };
    mcts_rokka::Arena arena;
    for (const Case& c : cases) {
        const State position = seededState(c.deal, c.randomMoves);
        seedSearch(c.deal * 7);
        Fingerprint print;
        // The expectation is part of the tree's type, so the sign of the belief picks between two
        // types. Both get the same leading arguments and differ only in the expectation.
        if (c.belief < 0.0f) {
            Plain tree(3000, creator, {}, 2.0f, true);
            tree.grow(position, arena, later());
            fingerprintSets(tree.getRoot(), print);
        } else {
            Expectation::Beliefs beliefs;
            // Every seat gets the same belief, the seat to move included.
            beliefs.fill(c.belief);
            Expecting tree(3000, creator, {}, 2.0f, true, Expectation(beliefs));
            tree.grow(position, arena, later());
            fingerprintSets(tree.getRoot(), print);
        }
        EXPECT_EQ(print.hash, c.expected.hash) << c.name;
        EXPECT_EQ(print.nodes, c.expected.nodes) << c.name;
    }
}

}  // namespace
