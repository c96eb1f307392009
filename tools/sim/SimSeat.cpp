#include "SimSeat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"

#include "engine/rokka/Checker.h"
#include "engine/rokka/CreateAi.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/Search.h"
#include "engine/rokka/SmallestCardExpectation.h"
#include "engine/rokka/SmallestCardRule.h"
#include "engine/rokka/SolvedWorlds.h"
#include "engine/rokka/StateEvents.h"
#include "mcts/TreeBuilder.h"
#include "mcts/backpropagation/ScaledOwnReward.h"
#include "mcts/backpropagation/WinningSeat.h"
#include "mcts/parallel/BestMean.h"

namespace rokka_sim {

namespace {

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos) {
            return parts;
        }
        from = at + 1;
    }
}

// "PREFIX...-REST": what stands between the prefix and the first dash after
// it, and the rest; none when the text does not start so.
struct Prefixed {
    std::string middle;
    std::string rest;
};
std::optional<Prefixed> splitPrefix(const std::string& text, const std::string& prefix) {
    if (text.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    const std::size_t dash = text.find('-', prefix.size());
    if (dash == std::string::npos) {
        return Prefixed{text.substr(prefix.size()), ""};
    }
    return Prefixed{text.substr(prefix.size(), dash - prefix.size()), text.substr(dash + 1)};
}

// "N" (0 to 10) as N/10; an empty text gives `empty`.
std::optional<float> tenthsOf(const std::string& digits,
                              std::optional<float> empty = std::nullopt) {
    if (digits.empty()) {
        return empty;
    }
    const auto tenths = rokka_tools::parseInteger(digits, 0, 10);
    return tenths ? std::optional<float>(static_cast<float>(*tenths) / 10.0f) : std::nullopt;
}

}  // namespace

using engine_rokka::rokka::Action;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::RokkaController;
using engine_rokka::rokka::State;

bool SeatPolicy::parse(const std::string& text, SeatPolicy& policy) {
    for (const auto& [prefix, redeal, trees] : {std::tuple{std::string("read-"), true, false},
                                                std::tuple{std::string("readtrees-"), false, true},
                                                std::tuple{std::string("readboth-"), true, true},
                                                std::tuple{std::string("noread-"), false, false}}) {
        if (text.rfind(prefix, 0) == 0) {
            if (!parse(text.substr(prefix.size()), policy) || policy.kind != Kind::Expert) {
                return false;
            }
            policy.readRule = redeal;
            policy.expectRead = trees;
            return true;
        }
    }
    const auto expertAfter = [&policy](const std::string& rest) {
        return parse(rest, policy) && policy.kind == Kind::Expert;
    };
    if (text.rfind("nosolve-", 0) == 0) {
        if (!expertAfter(text.substr(8))) {
            return false;
        }
        policy.solve = false;
        return true;
    }
    if (const auto solve = splitPrefix(text, "solve")) {
        using Reward = engine_rokka::rokka::WorldSolver::Reward;
        std::string middle = solve->middle;
        const bool inTrees = middle.rfind("tree", 0) == 0;
        if (inTrees) {
            middle.erase(0, 4);
        }
        Reward reward = Reward::Lead;
        for (const auto& [word, kind] : {std::pair{std::string("win"), Reward::Win},
                                         std::pair{std::string("points"), Reward::Points}}) {
            if (middle.size() >= word.size() &&
                middle.compare(middle.size() - word.size(), word.size(), word) == 0) {
                middle.resize(middle.size() - word.size());
                reward = kind;
            }
        }
        std::uint32_t decisions = 0;
        if (!middle.empty()) {
            const auto parsed = rokka_tools::parseInteger(middle, 1, 8);
            if (!parsed) {
                return false;
            }
            decisions = static_cast<std::uint32_t>(*parsed);
        }
        if (!expertAfter(solve->rest)) {
            return false;
        }
        policy.solve = true;
        policy.solveInTrees = inTrees;
        policy.solvedDecisions = decisions;
        policy.solveReward = reward;
        return true;
    }
    if (const auto own = splitPrefix(text, "own")) {
        const auto share = tenthsOf(own->middle);
        if (!share || !expertAfter(own->rest)) {
            return false;
        }
        policy.ownShare = *share;
        return true;
    }
    if (const auto expectation = splitPrefix(text, "expect")) {
        const bool all = expectation->middle.rfind("all", 0) == 0;
        const auto belief = tenthsOf(expectation->middle.substr(all ? 3 : 0), 1.0f);
        if (!belief || !expertAfter(expectation->rest)) {
            return false;
        }
        policy.expect = all ? Expect::OtherSeats : Expect::GreedySeats;
        policy.expectedBelief = *belief;
        return true;
    }
    for (const auto& [prefix, hands] : {std::pair{std::string("infer-"), Hands::Inferred},
                                        std::pair{std::string("uniform-"), Hands::Uniform},
                                        std::pair{std::string("peek-"), Hands::Peek},
                                        std::pair{std::string("facedown-"), Hands::FaceDown},
                                        std::pair{std::string("seen-"), Hands::Seen}}) {
        if (text.rfind(prefix, 0) == 0) {
            if (!parse(text.substr(prefix.size()), policy) || policy.kind != Kind::Expert) {
                return false;
            }
            policy.hands = hands;
            return true;
        }
    }
    const std::string weigh = "weigh";
    if (text.rfind(weigh, 0) == 0) {
        const std::size_t x = text.find('x');
        const std::size_t dash = text.find('-');
        if (x == std::string::npos || dash == std::string::npos || x > dash) {
            return false;
        }
        const auto share =
            rokka_tools::parseInteger(text.substr(weigh.size(), x - weigh.size()), 0, 10);
        const auto worlds = rokka_tools::parseInteger(text.substr(x + 1, dash - x - 1), 1, 32);
        if (!share || !worlds || !parse(text.substr(dash + 1), policy) ||
            policy.kind != Kind::Expert) {
            return false;
        }
        policy.hands = Hands::Inferred;
        policy.smallCardShare = static_cast<double>(*share) / 10.0;
        policy.weighedWorlds = static_cast<std::uint32_t>(*worlds);
        return true;
    }
    if (text == "random") {
        policy = {Kind::Random, 0};
        return true;
    }
    if (const auto style = Style::parse(text)) {
        policy = {Kind::Style, 0};
        policy.style = *style;
        return true;
    }
    const std::string level = "level";
    if (text.rfind(level, 0) == 0) {
        const auto difficulty = rokka_tools::parseInteger(
            text.substr(level.size()), engine_rokka::rokka::Parameter::kLowestDifficulty,
            engine_rokka::rokka::Parameter::kExpertDifficulty);
        if (!difficulty) {
            return false;
        }
        const auto d = static_cast<unsigned>(*difficulty);
        policy = {
            d == engine_rokka::rokka::Parameter::kExpertDifficulty ? Kind::Expert : Kind::Search,
            engine_rokka::rokka::Parameter::thinkingMsOf(
                d, engine_rokka::rokka::Parameter::kNormalPaceSeconds)};
        policy.difficulty = d;
        return true;
    }
    if (text == "greedy") {
        policy = {Kind::Greedy, 0};
        return true;
    }
    const std::string informationSets = "isexpert:";
    if (text.rfind(informationSets, 0) == 0) {
        std::vector<std::string> parts = splitAt(text.substr(informationSets.size()), ':');
        const auto ms = rokka_tools::parseInteger(parts[0], 0, kMaxThinkingMs);
        if (!ms) {
            return false;
        }
        policy = {Kind::Expert, *ms};
        policy.informationSets = true;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string& part = parts[i];
            if (i == 1 && !part.empty() && std::isdigit(static_cast<unsigned char>(part[0]))) {
                const auto tenths = rokka_tools::parseInteger(part, 1, 100);
                if (!tenths) {
                    return false;
                }
                policy.exploration = static_cast<float>(*tenths) / 10.0f;
            } else if (part == "hidden") {
                policy.mergeHiddenMoves = true;
            } else if (part == "seen") {
                policy.mergeHiddenMoves = false;
            } else if (part == "win") {
                policy.reward = Reward::Win;
            } else if (part == "points") {
                policy.reward = Reward::Points;
            } else if (part.rfind("it=", 0) == 0) {
                const auto iterations = rokka_tools::parseInteger(part.substr(3), 30, 10000000);
                if (!iterations) {
                    return false;
                }
                policy.iterationLimit = static_cast<std::uint32_t>(*iterations);
            } else if (part.rfind("reading=", 0) == 0 || part.rfind("sure=", 0) == 0) {
                const bool reading = part[0] == 'r';
                const auto percent =
                    rokka_tools::parseInteger(part.substr(reading ? 8 : 5), 1, 100);
                if (!percent) {
                    return false;
                }
                (reading ? policy.ruleReadingBelief : policy.certainBelief) =
                    static_cast<float>(*percent) / 100.0f;
            } else if (part.rfind("mean=", 0) == 0) {
                const auto percent = rokka_tools::parseInteger(part.substr(5), 0, 100);
                if (!percent) {
                    return false;
                }
                policy.meanVisitFloor = static_cast<double>(*percent) / 100.0;
            } else if (part.rfind("expand=", 0) == 0) {
                const auto visits = rokka_tools::parseInteger(part.substr(7), 1, 1000);
                if (!visits) {
                    return false;
                }
                policy.expansionVisits = static_cast<std::uint32_t>(*visits);
            } else {
                return false;
            }
        }
        return true;
    }
    const std::string expert = "expert:";
    if (text.rfind(expert, 0) == 0) {
        const auto ms = rokka_tools::parseInteger(text.substr(expert.size()), 0, kMaxThinkingMs);
        if (!ms) {
            return false;
        }
        policy = {Kind::Expert, *ms};
        return true;
    }
    const std::string cardVote = "cardvote:";
    const bool byCard = text.rfind(cardVote, 0) == 0;
    const std::string number = byCard ? text.substr(cardVote.size()) : text;
    const auto ms = rokka_tools::parseInteger(number, 0, kMaxThinkingMs);
    if (!ms) {
        return false;
    }
    policy = {byCard ? Kind::CardVote : Kind::Search, *ms};
    return true;
}

std::string SeatPolicy::describe() const {
    switch (kind) {
        case Kind::Random:
            return "random";
        case Kind::Greedy:
            return "greedy";
        case Kind::Style:
            return style.name();
        case Kind::CardVote:
            return "cardvote " + std::to_string(thinkingMs) + " ms";
        case Kind::Expert: {
            std::string redeal = hands == Hands::Inferred   ? " inferred hands"
                                 : hands == Hands::Uniform  ? " uniform hands"
                                 : hands == Hands::Peek     ? " real hands"
                                 : hands == Hands::FaceDown ? " face-down folds"
                                 : hands == Hands::Seen     ? " folds seen, as before"
                                                            : "";
            if (weighedWorlds != 0) {
                redeal += " weighed " + std::to_string(smallCardShare).substr(0, 3) + " x" +
                          std::to_string(weighedWorlds);
            }
            if (expect != Expect::AsShipped) {
                redeal += std::string(" expects ") +
                          (expect == Expect::GreedySeats ? "greedy" : "other") + " seats at " +
                          std::to_string(expectedBelief).substr(0, 3);
            }
            if (readRule.has_value() || expectRead.has_value()) {
                redeal += std::string(" re-deal ") +
                          (readRule.value_or(false) ? "reads" : "ignores") + " the rule, trees " +
                          (expectRead.value_or(false) ? "expect" : "ignore") + " it";
            }
            if (ownShare.has_value()) {
                redeal += " own playouts " + std::to_string(*ownShare).substr(0, 3);
            }
            if (solve == false) {
                redeal += " never solves";
            }
            if (solve == true) {
                using Reward = engine_rokka::rokka::WorldSolver::Reward;
                redeal +=
                    solveInTrees ? " solves the playouts of read worlds" : " solves read worlds";
                if (solvedDecisions != 0) {
                    redeal += " " + std::to_string(solvedDecisions) + " decisions deep";
                }
                redeal += solveReward == Reward::Win      ? " for the win"
                          : solveReward == Reward::Points ? " for own points"
                                                          : "";
            }
            if (informationSets) {
                std::string text = "expert " + std::to_string(thinkingMs) + " ms information sets";
                if (exploration > 0) {
                    text += " C " + std::to_string(exploration).substr(0, 4);
                }
                if (iterationLimit != 0) {
                    text += " " + std::to_string(iterationLimit) + " iterations";
                }
                if (reward == Reward::Points) {
                    text += " own points";
                }
                if (reward == Reward::Win) {
                    text += " wins";
                }
                if (meanVisitFloor > 0) {
                    text += " best mean over " + std::to_string(meanVisitFloor).substr(0, 4);
                }
                if (mergeHiddenMoves == true) {
                    text += " folds merged";
                } else if (!mergeHiddenMoves.value_or(true)) {
                    text += " folds apart";
                }
                if (expansionVisits != 0) {
                    text += " expand at " + std::to_string(expansionVisits);
                }
                if (ruleReadingBelief) {
                    text += " reads from " + std::to_string(*ruleReadingBelief).substr(0, 4);
                }
                if (certainBelief) {
                    text += " sure from " + std::to_string(*certainBelief).substr(0, 4);
                }
                return text + redeal;
            }
            return "expert " + std::to_string(thinkingMs) + " ms" + redeal;
        }
        case Kind::Search:
            break;
    }
    if (difficulty != engine_rokka::rokka::Parameter::kFallbackDifficulty) {
        return "level " + std::to_string(difficulty) + " " + std::to_string(thinkingMs) + " ms";
    }
    return "search " + std::to_string(thinkingMs) + " ms";
}

void fillOracleBeliefs(std::vector<SeatPolicy>& seats) {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        SeatPolicy& policy = seats[i];
        policy.oracleBeliefs = {};
        if (policy.expect == SeatPolicy::Expect::AsShipped) {
            continue;
        }
        for (std::size_t j = 0; j < seats.size() && j < policy.oracleBeliefs.size(); ++j) {
            const bool believed = policy.expect == SeatPolicy::Expect::OtherSeats ||
                                  seats[j].kind == SeatPolicy::Kind::Greedy;
            if (j != i && believed) {
                policy.oracleBeliefs[j] = policy.expectedBelief;
            }
        }
    }
}

Action chooseRandomMove(const State& state) {
    static thread_local std::mt19937 engine(std::random_device{}());
    const auto moves = state.getLegalMoveList(state.getNextPlayerIndex());
    std::uniform_int_distribution<std::size_t> pick(0, moves.size() - 1);
    return moves[pick(engine)];
}

Action chooseByCardVote(const State& state, std::int64_t thinkingMs) {
    using namespace engine_rokka::rokka;
    const Parameter parameter = Parameter::forSearchTime(thinkingMs);
    auto builder = mcts_rokka::make_tree_builder(
        mcts_rokka::parallel::MajorSelection<Action, WholeMoveHash>(), RandomizedNodeCreator(),
        SearchSelection(), SearchBackpropagation(), SearchFinalSelection());
    builder.setTimeLimit(parameter.timeLimitMs)
        .setParallelTaskCount(parameter.parallelTaskCount)
        .setTreesPerTask(parameter.treesPerTask)
        .setIterationLimit(parameter.iterationLimitPerTree);
    return builder.computeActions(state);
}

namespace {

template <class Vote, class Backpropagation>
Action searchAsExpert(const State& state, const engine_rokka::rokka::Parameter& parameter,
                      Vote vote, Backpropagation backpropagation, const SeatPolicy& policy) {
    using namespace engine_rokka::rokka;
    auto builder = mcts_rokka::make_tree_builder(
        std::move(vote),
        ExpertNodeCreator(parameter.inferHands, {parameter.smallCardShare, parameter.weighedWorlds},
                          parameter.foldsFaceDown, parameter.seatsReadByRule()),
        SearchSelection(parameter.exploration), std::move(backpropagation), SearchFinalSelection(),
        makeExpectation(parameter));
    builder.setTimeLimit(parameter.timeLimitMs)
        .setParallelTaskCount(parameter.parallelTaskCount)
        .setTreesPerTask(parameter.treesPerTask)
        .setIterationLimit(parameter.iterationLimitPerTree)
        .setInformationSets(parameter.informationSets)
        .setExpansionVisits(policy.expansionVisits)
        .setMergeHiddenMoves(policy.mergeHiddenMoves.value_or(parameter.mergeHiddenMoves));
    return builder.computeActions(state);
}

template <class Vote>
Action searchWithReward(const State& state, const engine_rokka::rokka::Parameter& parameter,
                        const SeatPolicy& policy, Vote vote) {
    using namespace engine_rokka::rokka;
    if (policy.reward == SeatPolicy::Reward::Points) {
        return searchAsExpert(state, parameter, std::move(vote),
                              mcts_rokka::backpropagation::ScaledOwnReward<SearchNode>(
                                  kLowestDealPoints, kHighestDealPoints),
                              policy);
    }
    if (policy.reward == SeatPolicy::Reward::Win) {
        return searchAsExpert(state, parameter, std::move(vote),
                              mcts_rokka::backpropagation::WinningSeat<SearchNode>(), policy);
    }
    return searchAsExpert(state, parameter, std::move(vote), SearchBackpropagation(), policy);
}

}  // namespace

bool SeatPolicy::isShippedExpert() const {
    return kind == Kind::Expert && !informationSets && exploration == 0 &&
           hands == Hands::AsShipped && weighedWorlds == 0 && reward == Reward::Lead &&
           expansionVisits == 0 && meanVisitFloor == 0 && !mergeHiddenMoves &&
           expect == Expect::AsShipped && !readRule && !expectRead && !ownShare &&
           !ruleReadingBelief && !certainBelief && !solve && iterationLimit == 0;
}

engine_rokka::rokka::Parameter SeatPolicy::expertParameter(
    const std::array<float, State::kPlayerCount>& beliefs) const {
    using namespace engine_rokka::rokka;
    Parameter parameter = hands == Hands::Seen
                              ? Parameter::forExpertSeeingFolds(thinkingMs)
                              : Parameter::forDifficulty(Parameter::kExpertDifficulty, thinkingMs);
    parameter.smallestCardBelief = beliefs;
    parameter.readSmallestCardRule = readRule.value_or(parameter.readSmallestCardRule);
    parameter.expectSmallestCard = expectRead.value_or(parameter.expectSmallestCard);
    parameter.ownSmallestCardShare = ownShare.value_or(parameter.ownSmallestCardShare);
    parameter.ruleReadingBelief = ruleReadingBelief.value_or(parameter.ruleReadingBelief);
    parameter.certainBelief = certainBelief.value_or(parameter.certainBelief);
    if (informationSets) {
        parameter.informationSets = true;
        if (iterationLimit != 0) {
            parameter.iterationLimitPerTree = iterationLimit;
        }
    }
    if (exploration > 0) {
        parameter.exploration = exploration;
    }
    if (hands != SeatPolicy::Hands::AsShipped && hands != SeatPolicy::Hands::Seen) {
        parameter.inferHands = hands == SeatPolicy::Hands::Inferred;
        parameter.foldsFaceDown = hands == SeatPolicy::Hands::FaceDown;
        // (Real hands are searched as they are, below.)
    }
    if (weighedWorlds != 0) {
        parameter.weighedWorlds = weighedWorlds;
        parameter.smallCardShare = smallCardShare;
    }
    if (expect != SeatPolicy::Expect::AsShipped) {
        parameter.smallestCardBelief = oracleBeliefs;
        parameter.expectSmallestCard = true;
    }
    if (solve.has_value()) {
        parameter.solveReadWorlds = *solve;
        parameter.solveInTrees = solveInTrees;
        if (solvedDecisions != 0) {
            parameter.solvedDecisions = solvedDecisions;
        }
    }
    return parameter;
}

Action chooseByExpert(const State& state, const SeatPolicy& policy,
                      const std::array<float, State::kPlayerCount>& beliefs,
                      engine_rokka::rokka::SolvedWorlds::Statistics* solved) {
    using namespace engine_rokka::rokka;
    const Parameter parameter = policy.expertParameter(beliefs);
    if (policy.isShippedExpert()) {
        // Exactly the table's expert.
        return chooseExpertMove(state, parameter);
    }
    if (policy.hands == SeatPolicy::Hands::Peek) {
        auto builder = mcts_rokka::make_tree_builder(
            ExpertVote(), mcts_rokka::StateCopyNodeCreator<SearchNode>(),
            SearchSelection(parameter.exploration), SearchBackpropagation(), SearchFinalSelection(),
            makeExpectation(parameter));
        builder.setTimeLimit(parameter.timeLimitMs)
            .setParallelTaskCount(parameter.parallelTaskCount)
            .setTreesPerTask(parameter.treesPerTask)
            .setIterationLimit(parameter.iterationLimitPerTree)
            .setInformationSets(parameter.informationSets)
            .setMergeHiddenMoves(policy.mergeHiddenMoves.value_or(parameter.mergeHiddenMoves));
        return builder.computeActions(state);
    }
    if (parameter.solvesWorldsIn(state) && parameter.solveInTrees) {
        if (policy.solveReward == engine_rokka::rokka::WorldSolver::Reward::Points) {
            // Own points in the trees too, so that a solved line is scored
            // as it was chosen.
            auto builder = mcts_rokka::make_tree_builder(
                ExpertVote(), makeExpertNodeCreator(parameter),
                SearchSelection(parameter.exploration),
                mcts_rokka::backpropagation::ScaledOwnReward<SearchNode>(kLowestDealPoints,
                                                                         kHighestDealPoints),
                SearchFinalSelection(),
                SolvedPlayouts(makeExpectation(parameter), policy.solveReward,
                               parameter.solvedDecisions));
            builder.setTimeLimit(parameter.timeLimitMs)
                .setParallelTaskCount(parameter.parallelTaskCount)
                .setIterationLimit(parameter.iterationLimitPerTree)
                .setInformationSets(true)
                .setMergeHiddenMoves(parameter.mergeHiddenMoves);
            return builder.computeActions(state);
        }
        return makeSolvingTreeBuilder(parameter, policy.solveReward).computeActions(state);
    }
    if (parameter.solvesWorldsIn(state)) {
        return SolvedWorlds::choose(state, parameter, nullptr, solved, policy.solveReward);
    }
    if (!policy.informationSets) {
        return makeExpertTreeBuilder(parameter).computeActions(state);
    }
    if (policy.meanVisitFloor > 0) {
        return searchWithReward(
            state, parameter, policy,
            mcts_rokka::parallel::BestMean<Action, WholeMoveHash>(policy.meanVisitFloor));
    }
    return searchWithReward(state, parameter, policy, ExpertVote());
}

SimSeat::SimSeat(unsigned index, SeatPolicy policy, std::uint32_t runSeed)
    : policy_(policy), runSeed_(runSeed) {
    setPlayerIndex(index);
    seedForDeal();
    getControllerManager().setPlayer(index, this);
    registerEvents();
}

SimSeat::~SimSeat() {
    unregisterEvents();
    getControllerManager().resetPlayer(getPlayerIndex(), this);
}

void SimSeat::registerEvents() {
    if (registered_) {
        return;
    }
    using namespace engine_rokka::rokka;
    auto& list = getListenerList();
    list.addListener<NewRoundListener>([this](const State& s) { onTurn(s.getNextPlayerIndex()); },
                                       0);
    list.addListener<NextTurnListener>(
        [this](unsigned, unsigned seat, RokkaCardCollection, RokkaCard) { onTurn(seat); }, 0);
    list.addListener<PlayListener>(
        [this](unsigned seat, RokkaCard, RokkaCardCollection, bool) { onMoved(seat); }, 0);
    list.addListener<ThiepListener>(
        [this](unsigned seat, RokkaCard, RokkaCardCollection) { onMoved(seat); }, 0);
    list.addListener<TrungListener>(
        [this](unsigned seat, RokkaCard, RokkaCardCollection, bool) { onMoved(seat); }, 0);
    list.addListener<XoListener>([this](unsigned seat, RokkaCard) { onMoved(seat); }, 0);
    list.addListener<GameOverListener>(
        [this] {
            auto* controller =
                dynamic_cast<RokkaController*>(getControllerManager().getController());
            if (controller != nullptr && controller->getCurrentState() != nullptr) {
                const State& finished = *controller->getCurrentState();
                reading_.addDeal(finished);
                beliefHistory_.push_back(reading_.beliefs());
                const double realised =
                    engine_rokka::rokka::WorldSolver(getPlayerIndex(), policy_.solveReward)
                        .valueOf(finished);
                for (const Promise& promise : dealPromises_) {
                    Calibration& c = calibration_[std::min(promise.round, 6u)];
                    ++c.decisions;
                    c.promised += promise.value;
                    c.realised += realised;
                }
                dealPromises_.clear();
            }
            ++dealsSeen_;
            seedForDeal();
        },
        0);
    registered_ = true;
}

void SimSeat::seedForDeal() {
    const std::uint64_t mixed =
        (static_cast<std::uint64_t>(runSeed_) * 1000003u + dealsSeen_) * 31u + getPlayerIndex();
    engine_.seed(static_cast<std::uint32_t>(mixed % 2147483646u) + 1);
}

void SimSeat::unregisterEvents() {
    getListenerList().clear();
    registered_ = false;
}

void SimSeat::onTurn(unsigned seat) {
    if (seat != getPlayerIndex()) {
        return;
    }
    auto* controller = dynamic_cast<RokkaController*>(getControllerManager().getController());
    const State* state = controller != nullptr ? controller->getCurrentState() : nullptr;
    if (state == nullptr || state->isOver() || state->getNextPlayerIndex() != seat) {
        return;
    }
    turnOpen_ = true;
    turnStart_ = std::chrono::steady_clock::now();
    switch (policy_.kind) {
        case SeatPolicy::Kind::Style:
            controller->applyAction(policy_.style.choose(*state, engine_));
            break;
        case SeatPolicy::Kind::Search:
            controller->setDifficulty(policy_.difficulty);
            controller->think(seat, std::max(kWaitingMs, policy_.thinkingMs), policy_.thinkingMs);
            break;
        case SeatPolicy::Kind::Random:
            controller->applyAction(chooseRandomMove(*state));
            break;
        case SeatPolicy::Kind::Greedy:
            controller->applyAction(engine_rokka::rokka::SmallestCardRule::choose(*state));
            break;
        case SeatPolicy::Kind::CardVote:
            controller->applyAction(chooseByCardVote(*state, policy_.thinkingMs));
            break;
        case SeatPolicy::Kind::Expert: {
            engine_rokka::rokka::SolvedWorlds::Statistics solved;
            const Action move = chooseByExpert(*state, policy_, reading_.beliefs(*state), &solved);
            if (solved.worlds > 0) {
                dealPromises_.push_back({state->getRound(), solved.chosenMean});
            }
            controller->applyAction(move);
            break;
        }
    }
}

std::string SimSeat::describeReading() const {
    std::string text;
    char line[160];
    for (unsigned round = 1; round < calibration_.size(); ++round) {
        const Calibration& c = calibration_[round];
        if (c.decisions > 0) {
            std::snprintf(line, sizeof line,
                          "seat %u solved %u decisions in round %u: promised %.3f, the deals "
                          "gave %.3f\n",
                          getPlayerIndex(), c.decisions, round,
                          c.promised / static_cast<double>(c.decisions),
                          c.realised / static_cast<double>(c.decisions));
            text += line;
        }
    }
    const auto& history = beliefHistory_;
    for (unsigned seat = 0; seat < 6; ++seat) {
        if (seat == getPlayerIndex()) {
            continue;
        }
        const auto& tally = reading_.carried(seat);
        std::snprintf(line, sizeof line, "seat %u reads seat %u: %u checks, %u failed",
                      getPlayerIndex(), seat, tally.checks(), tally.failures());
        text += line;
        for (unsigned k = 0; k < engine_rokka::rokka::TableReading::kCheckKinds; ++k) {
            static const char* const kNames[] = {"lead", "beat", "fold", "show"};
            std::snprintf(line, sizeof line, " %s %u/%u", kNames[k], tally.passed[k],
                          tally.passed[k] + tally.failed[k]);
            text += line;
        }
        text += "; belief after deal";
        for (const std::size_t d : {1, 2, 3, 5, 10, 20, 50, 100, 200, 400}) {
            if (d <= history.size()) {
                std::snprintf(line, sizeof line, " %zu: %.3f", d, history[d - 1][seat]);
                text += line;
            }
        }
        if (!history.empty()) {
            std::snprintf(line, sizeof line, ", last (%zu): %.3f", history.size(),
                          history.back()[seat]);
            text += line;
        }
        text += "\n";
    }
    return text;
}

void SimSeat::onMoved(unsigned seat) {
    if (seat != getPlayerIndex() || !turnOpen_) {
        return;
    }
    turnOpen_ = false;
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - turnStart_;
    thinkTimesMs_.push_back(took.count());
}

}  // namespace rokka_sim
