/*
 * Tests the building blocks of the search, then whole trees grown from them. The early cases set
 * rewards and visits by hand, so the child a selection must pick can be worked out on paper. The
 * later ones search small Nim positions, where leaving a multiple of four stones wins, and check
 * the move, the visits and the iteration counts. Small states defined here stand in for Nim where
 * a case needs a chosen width, fixed rewards or a player who cannot move. The arena handed to an
 * expansion or a search is declared before the nodes or trees that use it, and so outlives them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "NimState.h"
#include "mcts/Arena.h"
#include "mcts/InformationSetTree.h"
#include "mcts/Node.h"
#include "mcts/NodeCreator.h"
#include "mcts/Tree.h"
#include "mcts/backpropagation/MaximizeRewardDifference.h"
#include "mcts/normalizer/ApproxSigmoid.h"
#include "mcts/parallel/MajorSelection.h"
#include "mcts/parallel/SummedVisits.h"
#include "mcts/selection/CountLog.h"
#include "mcts/selection/SelectMaxChild.h"
#include "mcts/selection/UpperConfidenceBound.h"

namespace {

using mcts_test::NimAction;
using mcts_test::NimState;
using NimNode = mcts_rokka::Node<NimState>;
using Ucb = mcts_rokka::selection::UpperConfidenceBound<NimNode>;
using MaxChild = mcts_rokka::selection::SelectMaxChild<NimNode>;
using Backprop =
    mcts_rokka::backpropagation::MaximizeRewardDifference<NimNode,
                                                          mcts_rokka::normalizer::ApproxSigmoid>;
using NimTree = mcts_rokka::Tree<NimNode, Ucb, Backprop, MaxChild>;

TEST(Node, ExpandsEachActionOnceWithTheMoverAsPlayer) {
    NimState start(10);
    start.applyAction(NimAction(1));  // seat 1 to move, 9 stones
    mcts_rokka::Arena arena;
    NimNode root = NimNode::createRoot(start);
    EXPECT_TRUE(root.isRoot());
    // A node's player is the seat that made the move leading to it, not the seat to move: seat 0
    // took the one stone, so the root reports 0 and its children report 1.
    EXPECT_EQ(root.getPlayerIndex(), 0u);
    EXPECT_EQ(root.getAction().getTake(), 1u);
    EXPECT_FALSE(root.isExpanded());

    // The order in which moves are expanded is not fixed, so they are gathered in a set. Three
    // expansions that yield three different values also prove that none came twice.
    std::set<unsigned> taken;
    for (int i = 0; i < 3; ++i) {
        NimState state = start;
        NimNode* child = root.expand(state, arena);
        // Expanding a node with no untried move returns the node itself, so getting the root back
        // here would mean a move was lost.
        ASSERT_NE(child, &root);
        EXPECT_EQ(child->getParent(), &root);
        EXPECT_EQ(child->getPlayerIndex(), 1u);
        // The state handed in becomes the child's.
        EXPECT_EQ(state.getStones(), 9u - child->getAction().getTake());
        taken.insert(child->getAction().getTake());
    }
    EXPECT_EQ(taken, (std::set<unsigned>{1, 2, 3}));
    EXPECT_TRUE(root.isExpanded());
    NimState state = start;
    // With the three moves used up, the call hands back the root and leaves the state at 9 stones.
    // A caller can tell from the returned pointer whether a move was applied.
    EXPECT_EQ(root.expand(state, arena), &root);
    EXPECT_EQ(state.getStones(), 9u);
    EXPECT_EQ(root.getChildrenCount(), 3u);
    // The total counts the node itself along with its descendants: one root and three children.
    EXPECT_EQ(root.getTotalChildrenCount(), 4u);
    EXPECT_EQ(root.getMaxChildrenCount(), 3u);
}

TEST(Node, KnowsWhetherItsMoveEndedTheGame) {
    mcts_rokka::Arena arena;
    NimNode root = NimNode::createRoot(NimState(2));
    EXPECT_FALSE(root.isTerminal());
    for (int i = 0; i < 2; ++i) {
        NimState state(2);
        const NimNode* child = root.expand(state, arena);
        // Taking 2 of the 2 stones ends the game and taking 1 does not, so the two expansions
        // cover both answers in whichever order they come.
        EXPECT_EQ(child->isTerminal(), child->getAction().getTake() == 2u);
    }
    EXPECT_TRUE(NimNode::createRoot(NimState(0)).isTerminal());
}

TEST(Arena, HandsOutAlignedRoomAndReusesItsBlocksAfterAReset) {
    mcts_rokka::Arena arena(1024);
    auto* first = arena.allocate<double>(3);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % alignof(double), 0u);
    // A single char leaves the next free byte off a double's boundary, so the following request
    // passes only if the arena pads up to the alignment.
    arena.allocate<char>(1);
    auto* aligned = arena.allocate<double>(1);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % alignof(double), 0u);
    // Larger than a block: a block of its own.
    arena.allocate<char>(4096);
    const std::size_t capacity = arena.getCapacity();
    EXPECT_GE(capacity, 1024u + 4096u);
    arena.reset();
    // Getting the very same address back shows that reset rewinds to the first block instead of
    // freeing it. The oversized request after it must also fit in what is already held, or the
    // capacity would grow.
    EXPECT_EQ(arena.allocate<double>(3), first);
    arena.allocate<char>(4096);
    EXPECT_EQ(arena.getCapacity(), capacity);
}

// A root of 9 stones with its three children carrying the given statistics.
struct ScoredRoot {
    mcts_rokka::Arena arena;
    NimNode root = NimNode::createRoot(NimState(9));
    // Entry i goes to the i-th child expanded, whatever move that child holds, so tests compare
    // children by index and not by take. Nine stones allow three moves, so pass at most three
    // entries: a fourth expansion would return the root and put the numbers there.
    ScoredRoot(std::vector<std::pair<float, unsigned>> stats) {
        unsigned total = 0;
        for (const auto& [reward, visits] : stats) {
            NimState state(9);
            NimNode* child = root.expand(state, arena);
            child->addReward(reward);
            for (unsigned v = 0; v < visits; ++v) {
                child->increaseVisitCount();
            }
            total += visits;
        }
        // The root gets the sum of its children's visits, as after a real search, because the
        // exploration term takes the logarithm of the parent's count.
        for (unsigned v = 0; v < total; ++v) {
            root.increaseVisitCount();
        }
    }
};

TEST(UpperConfidenceBound, ScoresWithTheEarlierChildOnTies) {
    ScoredRoot equal({{1.0f, 2}, {1.0f, 2}, {1.0f, 2}});
    EXPECT_EQ(Ucb().select(equal.root), equal.root.getChild(0));

    // Same mean, fewer visits: the exploration term prefers the less visited.
    ScoredRoot explore({{5.0f, 10}, {1.0f, 2}, {5.0f, 10}});
    // All three means are 0.5. The exploration term shrinks with the square root of the visits, so
    // 2 visits give a term about 2.2 times that of 10 visits, and child 1 leads.
    EXPECT_EQ(Ucb().select(explore.root), explore.root.getChild(1));

    // C = 0 leaves only the mean.
    ScoredRoot exploit({{5.0f, 10}, {1.0f, 2}, {6.0f, 10}});
    // The means are 0.5, 0.5 and 0.6. Child 1, with its 2 visits, would gain from any exploration,
    // so picking child 2 shows that the term is really gone.
    EXPECT_EQ(Ucb(0.0f).select(exploit.root), exploit.root.getChild(2));
}

// A state of `width` moves (take 1..width) that ends after one move: a
// root with as many children as a test wants.
class WideState final : public mcts_rokka::StateProtocol<NimAction> {
public:
    explicit WideState(unsigned width) : width_(width) {}
    bool isTerminal() const override { return moved_; }
    unsigned getLastPlayerIndex() const override { return moved_ ? 0 : 1; }
    unsigned getNextPlayerIndex() const override { return 0; }
    unsigned getPlayerCount() const override { return 2; }
    float getReward(unsigned) const override { return 0.0f; }
    // Any move, random or given, only sets the flag. The width stays as it was, so it is
    // isTerminal and not an empty move list that marks the end.
    void applyRandomAction() override { moved_ = true; }
    NimAction getLastAction() const override { return {}; }
    void applyAction(const NimAction&) override { moved_ = true; }
    std::vector<NimAction> getActions() const override {
        std::vector<NimAction> actions;
        for (unsigned take = 1; take <= width_; ++take) {
            actions.emplace_back(take);
        }
        return actions;
    }

private:
    unsigned width_;
    bool moved_ = false;
};

// The packed scoring of four children at once against the plain formula,
// child by child, on roots of every width up to 17 (whole groups of four,
// short last groups, one child), with ties across groups: the same child.
TEST(UpperConfidenceBound, ScoresAsManyChildrenAsTheFormulaDoesOneByOne) {
    using WideNode = mcts_rokka::Node<WideState>;
    // The fixed seed makes a failing round repeatable with the same standard library. The
    // distributions may map the same draws to other values in another library, so nothing here
    // depends on particular numbers.
    std::mt19937 engine(5);
    // Starting at 1 keeps the division by the visits in the plain formula defined.
    std::uniform_int_distribution<unsigned> visitsOf(1, 400);
    std::uniform_real_distribution<float> share(0.0f, 1.0f);
    for (unsigned width = 1; width <= 17; ++width) {
        for (int round = 0; round < 40; ++round) {
            mcts_rokka::Arena arena;
            WideNode root = WideNode::createRoot(WideState(width));
            // Every fourth round gives all children 8 visits and a reward of 3, so their scores
            // are identical and the first child must win, even against equals in later groups of
            // four.
            const bool ties = round % 4 == 0;
            unsigned total = 0;
            for (unsigned i = 0; i < width; ++i) {
                WideState state(width);
                WideNode* child = root.expand(state, arena);
                const unsigned visits = ties ? 8 : visitsOf(engine);
                // Scaling the share by the visits keeps the mean reward between 0 and 1, a range
                // in which neither the mean nor the exploration term decides every round alone.
                child->addReward(ties ? 3.0f : share(engine) * static_cast<float>(visits));
                for (unsigned v = 0; v < visits; ++v) {
                    child->increaseVisitCount();
                }
                total += visits;
            }
            for (unsigned v = 0; v < total; ++v) {
                root.increaseVisitCount();
            }
            const float exploration = 2.0f;
            const float logVisits = std::log(static_cast<float>(root.getVisitCount()));
            const WideNode* expected = nullptr;
            float bestScore = 0.0f;
            for (std::size_t i = 0; i < root.getChildrenCount(); ++i) {
                const WideNode& child = *root.getChild(i);
                const float visits = static_cast<float>(child.getVisitCount());
                // For 17 tied children the root has 136 visits, and each child scores 3/8 + sqrt(2
                // * ln 136 / 8), about 1.48. The sum is kept in float, since another precision
                // could order two nearly equal scores differently.
                const float score =
                    child.getReward() / visits + std::sqrt(exploration * logVisits / visits);
                // The strict comparison keeps the earlier child when scores are equal, which is
                // the tie rule the packed version has to match.
                if (expected == nullptr || score > bestScore) {
                    expected = &child;
                    bestScore = score;
                }
            }
            using WideUcb = mcts_rokka::selection::UpperConfidenceBound<WideNode>;
            // The chosen child is compared and not its score, so the packed code is held to the
            // same decision and not to the same intermediate values.
            EXPECT_EQ(WideUcb(exploration).select(root), expected)
                << width << " children, round " << round;
        }
    }
}

// The table of logarithms holds the library's own values, bit for bit, and
// the counts past it are computed.
TEST(CountLog, IsTheLibraryLogarithmOfTheCount) {
    // Multiplying by a volatile 1 leaves the value alone but forces the logarithm to be taken at
    // run time, by the library.
    volatile float one = 1.0f;  // keeps the compiler's own logarithm out
    for (unsigned count :
         {0u, 1u, 2u, 3u, 100u, 4095u, 4096u, 16383u, 16384u, 16385u, 50000u, 1u << 30}) {
        // A count of 0 gives minus infinity here, and countLog has to return the same.
        const float expected = std::log(static_cast<float>(count) * one);
        // Comparing the bits is stricter than comparing floats, which would accept -0 for the +0
        // that a count of 1 gives.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(mcts_rokka::selection::countLog(count)),
                  std::bit_cast<std::uint32_t>(expected))
            << count;
    }
    // Walks the rest of the table. The assertion stops at the first wrong entry instead of
    // reporting thousands.
    for (unsigned count = 1; count < mcts_rokka::selection::kTabledCountLogs; ++count) {
        ASSERT_EQ(mcts_rokka::selection::countLog(count), std::log(static_cast<float>(count) * one))
            << count;
    }
}

TEST(SelectMaxChild, HighestWinRateAndEarlierOnTies) {
    // The win rates are 0.25, 0.75 and 0.75, so children 1 and 2 tie and the earlier one is taken.
    ScoredRoot scored({{1.0f, 4}, {3.0f, 4}, {3.0f, 4}});
    EXPECT_EQ(MaxChild().select(scored.root), scored.root.getChild(1));
    NimNode bare = NimNode::createRoot(NimState(3));
    // A root that was never expanded has nothing to choose from and gives null, which callers must
    // be ready for.
    EXPECT_EQ(MaxChild().select(bare), nullptr);
}

// A finished three-seat state whose rewards are set directly.
class FixedRewardState final : public mcts_rokka::StateProtocol<NimAction> {
public:
    explicit FixedRewardState(std::vector<float> rewards) : rewards_(std::move(rewards)) {}
    bool isTerminal() const override { return true; }
    unsigned getLastPlayerIndex() const override { return 0; }
    unsigned getNextPlayerIndex() const override { return 0; }
    // The seat count follows from the number of rewards, so a test sets both with one list. A seat
    // passed to getReward must be below that count.
    unsigned getPlayerCount() const override { return static_cast<unsigned>(rewards_.size()); }
    float getReward(unsigned player) const override { return rewards_[player]; }
    void applyRandomAction() override {}
    NimAction getLastAction() const override { return {}; }
    void applyAction(const NimAction&) override {}
    std::vector<NimAction> getActions() const override { return {}; }

private:
    std::vector<float> rewards_;
};

TEST(MaximizeRewardDifference, ValuesAreTheNormalizedLeadOverTheBestOpponent) {
    using Node = mcts_rokka::Node<FixedRewardState>;
    using Values = mcts_rokka::backpropagation::MaximizeRewardDifference<
        Node, mcts_rokka::normalizer::ApproxSigmoid>;
    // The expected value is (x / (1 + |x|) + 1) / 2, where x is the seat's reward minus the best
    // reward among the others. With 5 against -1, x is 6 and the value 13/14; seen from a losing
    // seat x is -6 and the value 1/14. All seats equal gives 0.5.
    struct Case {
        std::vector<float> rewards;
        unsigned seat;
        float value;
    };
    // The best reward sits at the front, in the middle and at the back, so a search for the best
    // opponent that skips an end or counts the seat itself would fail.
    const Case cases[] = {
        {{5, -1, -1, -1, -1, -1}, 0, (6.0f / 7.0f + 1.0f) * 0.5f},
        {{5, -1, -1, -1, -1, -1}, 1, (-6.0f / 7.0f + 1.0f) * 0.5f},
        {{-1, -1, -1, -1, -1, 5}, 5, (6.0f / 7.0f + 1.0f) * 0.5f},
        {{0, 0, 0, 0, 0, 0}, 3, 0.5f},
        {{-2, -2, 10, -2, -2, -2}, 4, (-12.0f / 13.0f + 1.0f) * 0.5f},
        {{10, -10, 0, 0, 0, 0}, 2, (-10.0f / 11.0f + 1.0f) * 0.5f},
    };
    for (const Case& c : cases) {
        const auto values = Values().computeValues(FixedRewardState(c.rewards));
        EXPECT_NEAR(values[c.seat], c.value, 1e-6f) << "seat " << c.seat;
    }
}

TEST(MaximizeRewardDifference, UpdatesThePathBelowTheRootForItsMovers) {
    mcts_rokka::Arena arena;
    NimNode root = NimNode::createRoot(NimState(2));
    NimState state(2);
    NimNode* child = root.expand(state, arena);         // moved by seat 0
    // The state has already moved on to the child's position. If the child took both stones there
    // is nothing to expand, and this returns the child itself.
    NimNode* grandchild = child->expand(state, arena);  // moved by seat 1 (or terminal)
    // The final position is built separately, so the result is the same whichever move the
    // expansion drew.
    NimState end(2);
    end.applyAction(NimAction(1));
    end.applyAction(NimAction(1));  // seat 1 took the last stone: +1 / -1
    Backprop().update(*grandchild, end);
    // The winner leads by 1 - (-1) = 2, which becomes (2/3 + 1) / 2 = 5/6. The loser's lead of -2
    // becomes 1/6, the complement checked on the child below.
    const float win = (2.0f / 3.0f + 1.0f) * 0.5f;
    EXPECT_EQ(root.getVisitCount(), 1u);
    // The root is counted as visited but earns no reward, since no move of this search led to it.
    EXPECT_EQ(root.getReward(), 0.0f);
    EXPECT_EQ(child->getVisitCount(), 1u);
    EXPECT_NEAR(child->getReward(), 1.0f - win, 1e-6f);
    if (grandchild != child) {
        EXPECT_NEAR(grandchild->getReward(), win, 1e-6f);
    }
}

// The hash and the equality below both look only at whether the take is odd, so actions that
// compare equal also hash alike, as a hash table requires.
struct TypeHash {
    std::size_t operator()(const NimAction& a) const { return a.getTake() % 2; }
};
struct TypeEqual {
    bool operator()(const NimAction& a, const NimAction& b) const {
        return a.getTake() % 2 == b.getTake() % 2;
    }
};

TEST(MajorSelection, LargestClassWinsAndTiesGoToTheLatestFirstVote) {
    // Odd takes and even takes form the two classes.
    const mcts_rokka::parallel::MajorSelection<NimAction, TypeHash, TypeEqual> vote;
    struct Case {
        std::vector<unsigned> takes;
        unsigned chosen;
    };
    const Case cases[] = {
        {{1, 2, 4, 3}, 2},     // two each: the even class's first vote comes later
        {{2, 1, 3, 4}, 1},     // two each, mirrored
        {{3, 2, 1, 5}, 3},     // odd majority: its first listed action
        {{2, 4, 6}, 2},        // one class
        {{1, 2, 3, 4, 6}, 2},  // even 3 against odd 2
        {{7}, 7},
    };
    for (const Case& c : cases) {
        std::vector<NimAction> actions;
        for (unsigned t : c.takes) {
            actions.emplace_back(t);
        }
        // The answer is the first listed action of the winning class: 3, 2, 1, 5 gives 3, not 1 or
        // 5.
        EXPECT_EQ(vote.choose(actions).getTake(), c.chosen);
    }
    // With no votes at all the default action comes back, whose take is 0 and so is no legal move.
    EXPECT_EQ(vote.choose({}).getTake(), 0u);
}

TEST(SummedVisits, MostVisitedActionOverAllRootsWins) {
    using Vote = mcts_rokka::parallel::SummedVisits<NimAction, TypeHash, TypeEqual>;
    using Child = mcts_rokka::parallel::RootChild<NimAction>;
    struct Case {
        const char* name;
        std::vector<Child> children;
        unsigned chosen;
    };
    // In the first case the evens sum to 85 visits against 50, and the answer is 2, the first even
    // action met, although 4 had more visits of its own. In the second, 10 visits beat 9 despite
    // the lower reward, because reward only breaks ties.
    const Case cases[] = {
        // No tree's favourite is even, but the evens were visited more in all.
        {"sums beat favourites",
         {{NimAction(1), 50, 30}, {NimAction(2), 40, 20}, {NimAction(4), 45, 20}},
         2},
        {"one tree", {{NimAction(3), 10, 6}, {NimAction(2), 9, 8}}, 3},
        {"equal visits: higher reward", {{NimAction(1), 10, 4}, {NimAction(2), 10, 6}}, 2},
        {"all equal: the first met", {{NimAction(2), 10, 5}, {NimAction(1), 10, 5}}, 2},
        {"no children", {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vote().choose(c.children).getTake(), c.chosen) << c.name;
    }
}

TEST(Tree, FindsTheWinningNimMove) {
    // From 5, 6 and 7 stones, taking 1, 2 and 3 leaves a multiple of four.
    mcts_rokka::Arena arena;
    for (unsigned stones : {5u, 6u, 7u}) {
        NimTree tree(3000, 10000, Ucb(), Backprop(), MaxChild());
        // For these three sizes stones - 4 is exactly the move that leaves four: 5 - 1, 6 - 2 and
        // 7 - 3.
        EXPECT_EQ(tree.computeAction(NimState(stones), arena).getTake(), stones - 4)
            << stones << " stones";
    }
}

TEST(Tree, StopsAtTheIterationLimitInWholeBatches) {
    mcts_rokka::Arena arena;
    NimTree tree(50, 100000, Ucb(), Backprop(), MaxChild());
    tree.computeAction(NimState(12), arena);
    // Iterations run in batches of 30 and the limit is looked at between batches, so a limit of 50
    // is passed at 60.
    EXPECT_EQ(tree.getIterationCount(), 60u);
    EXPECT_TRUE(tree.reachedIterationLimit());
    EXPECT_EQ(tree.getRoot().getVisitCount(), 60u);
}

TEST(Tree, ZeroTimeOrAPassedDeadlineStillRunsOneBatch) {
    mcts_rokka::Arena arena;
    NimTree quick(50000, 0, Ucb(), Backprop(), MaxChild());
    // Twelve stones are already a multiple of four, so no move wins; the case asks only that some
    // move is returned.
    EXPECT_GE(quick.computeAction(NimState(12), arena).getTake(), 1u);
    EXPECT_EQ(quick.getIterationCount(), 30u);
    EXPECT_FALSE(quick.reachedIterationLimit());

    NimTree late(50000, 100000, Ucb(), Backprop(), MaxChild());
    // The deadline is set before the search and overrides the generous time limit given to the
    // constructor.
    late.setDeadline(NimTree::Clock::now());
    late.computeAction(NimState(12), arena);
    EXPECT_EQ(late.getIterationCount(), 30u);
}

// The statistics the search reaches on these positions with every engine
// seeded alike, recorded with the search's own draws (mcts/Random.h), which
// every standard library makes the same: a change to how the arena tree
// stores or replays its moves must grow the very same tree.
TEST(Tree, ArenaTreeGrowsTheSameTreeForTheSameDraws) {
    struct Child {
        unsigned take;
        unsigned visits;
        float reward;
    };
    struct Case {
        unsigned players;
        unsigned chosen;
        std::size_t nodes;
        std::vector<Child> children;
    };
    // The children stand in the order they were expanded, and their visits add up to the 1500
    // iterations. In the three-player case 3 is chosen with 531 visits over 1 with 535, because
    // the final choice goes by win rate: about 0.3801 against 0.3798.
    const Case cases[] = {
        {2, 3, 1487, {{2, 522, 262.999847f}, {3, 536, 271.999969f}, {1, 442, 216.333328f}}},
        {3, 3, 1482, {{2, 434, 157.000000f}, {3, 531, 201.833420f}, {1, 535, 203.166840f}}},
    };
    mcts_rokka::Arena arena;
    for (const Case& c : cases) {
        // Both engines are seeded anew for each case, since the first search advances them and the
        // second would otherwise depend on it.
        mcts_rokka::random::seedEngines<NimState>(7);
        mcts_rokka::random::seedEngines<mcts_rokka::ExpansionEngineTag>(11);
        NimTree tree(1500, 100000, Ucb(), Backprop(), MaxChild());
        EXPECT_EQ(tree.computeAction(NimState(17, c.players), arena).getTake(), c.chosen);
        const NimNode& root = tree.getRoot();
        EXPECT_EQ(root.getTotalChildrenCount(), c.nodes);
        ASSERT_EQ(root.getChildrenCount(), c.children.size());
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            EXPECT_EQ(root.getChild(i)->getAction().getTake(), c.children[i].take);
            EXPECT_EQ(root.getChild(i)->getVisitCount(), c.children[i].visits);
            // Visits must match exactly, while the rewards are sums of many floats and get a small
            // tolerance.
            EXPECT_NEAR(root.getChild(i)->getReward(), c.children[i].reward, 1e-3f);
        }
    }
}

using NimInformationSetTree =
    mcts_rokka::InformationSetTree<NimState, mcts_rokka::StateCopyNodeCreator<NimNode>, Backprop>;

// Without hidden cards every world is the same, so the tree must play like
// one tree of one world: it finds the winning move, every child was
// available exactly as often as its parent was passed through, and the root's
// visits are the iterations.
TEST(InformationSetTree, PlaysAWorldWithoutHiddenCardsLikeAPlainTree) {
    mcts_rokka::Arena arena;
    const mcts_rokka::StateCopyNodeCreator<NimNode> creator;
    for (unsigned stones : {5u, 6u, 7u}) {
        NimInformationSetTree tree(3000, creator, Backprop());
        // The deadline is far beyond what 3000 iterations should need, so the iteration limit ends
        // the search and the exact counts below hold.
        tree.grow(NimState(stones), arena,
                  NimInformationSetTree::Clock::now() + std::chrono::seconds(10));
        const auto& root = tree.getRoot();
        EXPECT_EQ(tree.getIterationCount(), 3000u);
        EXPECT_EQ(root.getVisitCount(), 3000u);
        const NimInformationSetTree::Node* most = root.firstChild();
        unsigned children = 0;
        for (auto* child = root.firstChild(); child != nullptr; child = child->nextSibling()) {
            ++children;
            // A child can be chosen only in an iteration that offered it, and offered only when
            // its parent was passed through, which gives visits <= availability <= root visits.
            EXPECT_LE(child->getVisitCount(), child->getAvailability());
            EXPECT_LE(child->getAvailability(), root.getVisitCount());
            if (child->getVisitCount() > most->getVisitCount()) {
                most = child;
            }
        }
        EXPECT_EQ(children, 3u);
        EXPECT_EQ(most->getAction().getTake(), stones - 4) << stones << " stones";
    }
}

TEST(InformationSetTree, APassedDeadlineOrARaisedStopEndsAfterOneBatch) {
    mcts_rokka::Arena arena;
    const mcts_rokka::StateCopyNodeCreator<NimNode> creator;
    NimInformationSetTree late(50000, creator, Backprop());
    // The deadline is already reached when the search starts, yet one batch of 30 runs, so the
    // tree has children to answer with.
    late.grow(NimState(12), arena, NimInformationSetTree::Clock::now());
    EXPECT_EQ(late.getIterationCount(), 30u);
    // Raised before the search begins. With an hour left and a limit of 50000, only the flag can
    // explain a stop after 30 iterations.
    const std::atomic<bool> stop{true};
    NimInformationSetTree stopped(50000, creator, Backprop());
    stopped.grow(NimState(12), arena, NimInformationSetTree::Clock::now() + std::chrono::hours(1),
                 &stop);
    EXPECT_EQ(stopped.getIterationCount(), 30u);
}

// A state that never ends and whose player cannot move.
class StuckState final : public mcts_rokka::StateProtocol<NimAction> {
public:
    bool isTerminal() const override { return false; }
    unsigned getLastPlayerIndex() const override { return 0; }
    unsigned getNextPlayerIndex() const override { return 0; }
    unsigned getPlayerCount() const override { return 2; }
    float getReward(unsigned) const override { return 0.0f; }
    // Playing on changes nothing and isTerminal stays false, so a playout that waits only for the
    // end of the game would loop forever.
    void applyRandomAction() override {}
    NimAction getLastAction() const override { return {}; }
    void applyAction(const NimAction&) override {}
    std::vector<NimAction> getActions() const override { return {}; }
};

TEST(Tree, AStateWithoutMovesEndsTheSearchInsteadOfSpinning) {
    using StuckNode = mcts_rokka::Node<StuckState>;
    using StuckTree =
        mcts_rokka::Tree<StuckNode, mcts_rokka::selection::UpperConfidenceBound<StuckNode>,
                         mcts_rokka::backpropagation::MaximizeRewardDifference<
                             StuckNode, mcts_rokka::normalizer::ApproxSigmoid>,
                         mcts_rokka::selection::SelectMaxChild<StuckNode>>;
    mcts_rokka::Arena arena;
    StuckTree tree(60, 1000, {}, {}, {});
    EXPECT_EQ(tree.computeAction(StuckState(), arena).getTake(), 0u);  // no child: the default
    // Every iteration is still counted though none adds a child, so the iteration limit is reached
    // and the search returns.
    EXPECT_EQ(tree.getIterationCount(), 60u);
}

TEST(Tree, SingleLegalMoveIsReturned) {
    mcts_rokka::Arena arena;
    NimTree tree(90, 1000, Ucb(), Backprop(), MaxChild());
    EXPECT_EQ(tree.computeAction(NimState(1), arena).getTake(), 1u);
    // A finished child is a terminal leaf: every playout ends at once.
    EXPECT_EQ(tree.getRoot().getChild(0)->getVisitCount(), 90u);
}

}  // namespace
