/*
 * Turns a policy text into the settings of a seat and plays that seat's turns. `SeatPolicy::parse`
 * fixes the difficulty first and then applies the options; an option not given stays empty, and
 * `parameter` and `shape` fall back to the table's own values for it. A `SimSeat` runs on events:
 * its turn event leads to `onTurn`, which opens the timing and has a move chosen, and the event of
 * that move leads to `onMoved`, which closes the timing. The seats share one controller, so a
 * search seat sets its difficulty there anew on each turn.
 */
#include "SimSeat.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"

#include "engine/rokka/CreateAi.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/SmallestCardRule.h"
#include "engine/rokka/StateEvents.h"

namespace rokka_sim {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::Parameter;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::RokkaController;
using engine_rokka::rokka::SearchShape;
using engine_rokka::rokka::State;

namespace {

// A decimal from `lowest` to `highest`, the whole text.
std::optional<float> parseShare(const std::string& text, float lowest, float highest) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // `from_chars` stops at the first character it can't use, so `at != end` is what refuses a
    // text such as "0.5x".
    if (text.empty() || error != std::errc() || at != end || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

// An empty result means that the text is neither word; "off" is a result that holds false.
std::optional<bool> parseSwitch(const std::string& text, const char* on, const char* off) {
    if (text == on) {
        return true;
    }
    if (text == off) {
        return false;
    }
    return std::nullopt;
}

// Applies "key=value" to a search policy; the problem otherwise.
std::string applyOption(const std::string& option, SeatPolicy& policy) {
    const std::size_t equals = option.find('=');
    if (equals == std::string::npos) {
        return "option '" + option + "' wants key=value";
    }
    const std::string key = option.substr(0, equals);
    const std::string value = option.substr(equals + 1);
    // The difficulty must be set before any option is applied: it decides which keys exist.
    // "folds" on a level, like "slips" on the expert, falls through to the last branch and is
    // reported as no option.
    const bool expert = policy.difficulty == Parameter::kExpertDifficulty;
    const auto bad = [&option](const char* what) {
        return "option '" + option + "' wants " + what;
    };
    if (key == "time") {
        const auto ms = rokka_tools::parseInteger(value, 0, SeatPolicy::kMaxThinkingMs);
        if (!ms) {
            return bad("a whole number of ms from 0 to 60000");
        }
        policy.thinkingMs = *ms;
    } else if (key == "slips" && !expert) {
        // The assignment stores the result and the negation tests whether there is one. A failed
        // parse leaves the field empty, and `parse` then gives up the whole policy.
        if (!(policy.slipShare = parseShare(value, 0.0f, 1.0f))) {
            return bad("a share from 0 to 1");
        }
    } else if (key == "c") {
        if (!(policy.exploration = parseShare(value, 0.01f, 100.0f))) {
            return bad("a number from 0.01 to 100");
        }
    } else if (key == "iterations") {
        const auto iterations = rokka_tools::parseInteger(value, 30, 10000000);
        if (!iterations) {
            return bad("a whole number from 30 to 10000000");
        }
        policy.iterationLimit = static_cast<std::uint32_t>(*iterations);
    } else if (key == "folds" && expert) {
        // Tests that a value is present, not that it is true, so "apart" is accepted and stored as
        // false.
        if (!(policy.mergeHiddenMoves = parseSwitch(value, "merged", "apart"))) {
            return bad("merged or apart");
        }
    } else if (key == "read" && expert) {
        if (!(policy.expectSmallestCard = parseSwitch(value, "on", "off"))) {
            return bad("on or off");
        }
    } else if (key == "own" && expert) {
        if (!(policy.ownSmallestCardShare = parseShare(value, 0.0f, 1.0f))) {
            return bad("a share from 0 to 1");
        }
    } else if (key == "reading" && expert) {
        if (!(policy.ruleReadingBelief = parseShare(value, 0.01f, 1.0f))) {
            return bad("a belief from 0.01 to 1");
        }
    } else {
        return "no option '" + key + "' for " + (expert ? "the expert" : "a level");
    }
    return "";
}

// `to_string` writes six decimals; the trailing zeros go, then a point left bare: 0.3 becomes
// "0.300000" and then "0.3", 1 becomes "1.000000", "1." and then "1".
std::string shareText(float share) {
    std::string text = std::to_string(share);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::optional<SeatPolicy> SeatPolicy::parse(const std::string& text, std::string& problem) {
    const std::size_t open = text.find('(');
    // Without a parenthesis `open` is `npos` and the name is the whole text.
    const std::string name = text.substr(0, open);
    SeatPolicy policy;
    if (name == "random" || name == "greedy") {
        policy.kind = name == "random" ? Kind::Random : Kind::Greedy;
    } else if (const auto style = Style::parse(name)) {
        policy.kind = Kind::Style;
        policy.style = *style;
    } else if (name == "expert" || name.rfind("level", 0) == 0) {
        // "expert" and "level6" give the same difficulty and so the same policy. For "level3" the
        // number is read from "3", the text after the first five characters.
        const auto difficulty =
            name == "expert"
                ? std::optional<long long>(Parameter::kExpertDifficulty)
                : rokka_tools::parseInteger(name.substr(5), Parameter::kLowestDifficulty,
                                            Parameter::kExpertDifficulty);
        if (!difficulty) {
            problem = "'" + text + "' is no policy: the levels are level1 to level6";
            return std::nullopt;
        }
        policy.difficulty = static_cast<unsigned>(*difficulty);
        policy.thinkingMs =
            Parameter::thinkingMsOf(policy.difficulty, Parameter::kNormalPaceSeconds);
    } else {
        problem = "'" + text + "' is no policy";
        return std::nullopt;
    }
    if (open == std::string::npos) {
        return policy;
    }
    // `text` holds at least the parenthesis here, so `back` has a character to read. The kind is
    // still the default, Search, unless a baseline's name changed it.
    if (policy.kind != Kind::Search || text.back() != ')') {
        problem = "'" + text + "': only a level or the expert takes options, as level3(time=100)";
        return std::nullopt;
    }
    // Drops both parentheses: in "level3(time=100)" `open` is 6 and the size 16, which leaves the
    // 8 characters "time=100".
    const std::string options = text.substr(open + 1, text.size() - open - 2);
    // `<=` gives an empty list and a trailing comma one more, empty option, which `applyOption`
    // refuses for want of a '='. After the last option `comma` is the size, so `from` passes it
    // and the loop ends. A key given twice keeps its last value.
    for (std::size_t from = 0; from <= options.size();) {
        const std::size_t comma = std::min(options.find(',', from), options.size());
        if (const std::string wrong = applyOption(options.substr(from, comma - from), policy);
            !wrong.empty()) {
            problem = "'" + text + "': " + wrong;
            return std::nullopt;
        }
        from = comma + 1;
    }
    return policy;
}

// Names the options that were given and leaves out the rest; "level3(slips=0.9,time=100)" reads
// "level 3 100 ms slips 0.9". The switches are tested for presence first, so one set to false is
// still printed.
std::string SeatPolicy::describe() const {
    switch (kind) {
        case Kind::Random:
            return "random";
        case Kind::Greedy:
            return "greedy";
        case Kind::Style:
            return style.name();
        case Kind::Search:
            break;
    }
    std::string text = difficulty == Parameter::kExpertDifficulty
                           ? "expert"
                           : "level " + std::to_string(difficulty);
    text += " " + std::to_string(thinkingMs) + " ms";
    const auto add = [&text](const char* what, const std::string& value) {
        text += std::string(" ") + what + " " + value;
    };
    if (slipShare) {
        add("slips", shareText(*slipShare));
    }
    if (exploration) {
        add("C", shareText(*exploration));
    }
    if (iterationLimit) {
        add("iterations", std::to_string(*iterationLimit));
    }
    if (mergeHiddenMoves) {
        add("folds", *mergeHiddenMoves ? "merged" : "apart");
    }
    if (expectSmallestCard) {
        add("read", *expectSmallestCard ? "on" : "off");
    }
    if (ownSmallestCardShare) {
        add("own", shareText(*ownSmallestCardShare));
    }
    if (ruleReadingBelief) {
        add("reading", shareText(*ruleReadingBelief));
    }
    return text;
}

// `slipShare` is left out because slips belong to the parameter, not to the shape. A caller that
// needs the table's exact search must compare the parameters too, as `onTurn` does.
bool SeatPolicy::searchesAsTheTable() const {
    return isSearch() && !exploration && !iterationLimit && !mergeHiddenMoves &&
           !expectSmallestCard && !ownSmallestCardShare && !ruleReadingBelief;
}

Parameter SeatPolicy::parameter(const std::array<float, State::kPlayerCount>& beliefs) const {
    Parameter parameter = Parameter::forDifficulty(difficulty, thinkingMs);
    // Only the expert's parameter takes the beliefs; the other styles keep what `forDifficulty`
    // gave them.
    if (parameter.style == engine_rokka::rokka::SearchStyle::Expert) {
        parameter.smallestCardBelief = beliefs;
    }
    parameter.slipShare = slipShare.value_or(parameter.slipShare);
    return parameter;
}

// Starts from the shape that belongs to `parameter` and replaces just the choices with an option,
// so a policy without options returns the table's shape unchanged.
SearchShape SeatPolicy::shape(const Parameter& parameter) const {
    SearchShape shape = SearchShape::of(parameter);
    shape.exploration = exploration.value_or(shape.exploration);
    shape.iterationLimitPerTree = iterationLimit.value_or(shape.iterationLimitPerTree);
    shape.mergeHiddenMoves = mergeHiddenMoves.value_or(shape.mergeHiddenMoves);
    shape.expectSmallestCard = expectSmallestCard.value_or(shape.expectSmallestCard);
    shape.ownSmallestCardShare = ownSmallestCardShare.value_or(shape.ownSmallestCardShare);
    shape.ruleReadingBelief = ruleReadingBelief.value_or(shape.ruleReadingBelief);
    return shape;
}

// Needs a state with at least one legal move, since `size() - 1` would wrap around on an empty
// list. The engine is seeded from the random device and not from the run's seed, so these moves
// differ from run to run.
Action chooseRandomMove(const State& state) {
    static thread_local std::mt19937 engine(std::random_device{}());
    const auto moves = state.getLegalMoveList(state.getNextPlayerIndex());
    std::uniform_int_distribution<std::size_t> pick(0, moves.size() - 1);
    return moves[pick(engine)];
}

SimSeat::SimSeat(unsigned index, SeatPolicy policy, std::uint32_t runSeed)
    : policy_(std::move(policy)), runSeed_(runSeed) {
    // The index comes first: `seedForDeal` mixes it into the seed.
    setPlayerIndex(index);
    seedForDeal();
    getControllerManager().setPlayer(index, this);
    registerEvents();
}

SimSeat::~SimSeat() {
    // The listeners capture `this`, so they have to go before the seat does.
    unregisterEvents();
    getControllerManager().resetPlayer(getPlayerIndex(), this);
}

void SimSeat::registerEvents() {
    // A second registration would add every listener again, and each turn would then be answered
    // twice.
    if (registered_) {
        return;
    }
    using namespace engine_rokka::rokka;
    auto& list = getListenerList();
    // This event carries no seat, so the one to move is read from its state. The listeners hear
    // the events of all seats; `onTurn` and `onMoved` pick out their own.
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
            // Counted before seeding, so that the next deal's draws depend on its number and not
            // on how many draws this deal used.
            ++dealsSeen_;
            seedForDeal();
        },
        0);
    registered_ = true;
}

void SimSeat::seedForDeal() {
    // The seat index is below 31, so the seats of one deal get different values. With run seed 0,
    // one deal seen and seat 2 this is 1 * 31 + 2 = 33, which seeds the engine with 34. The sum is
    // taken in 64 bits, where the largest run seed still fits.
    const std::uint64_t mixed =
        (static_cast<std::uint64_t>(runSeed_) * 1000003u + dealsSeen_) * 31u + getPlayerIndex();
    // Keeps the seed from 1 to 2147483646, the states `minstd_rand` can take; 0 is not one of
    // them.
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
    // The event is checked against the current state, so that no move is sent for a turn that has
    // passed or a deal that is over.
    if (state == nullptr || state->isOver() || state->getNextPlayerIndex() != seat) {
        return;
    }
    // Opened before any move is sent, so that `onMoved` finds the turn open however soon the
    // move's event comes.
    turnOpen_ = true;
    turnStart_ = std::chrono::steady_clock::now();
    switch (policy_.kind) {
        case SeatPolicy::Kind::Style:
            controller->applyAction(policy_.style.choose(*state, engine_));
            break;
        case SeatPolicy::Kind::Search: {
            // Another seat may have left its own difficulty in the controller, and
            // `searchParameter` answers for the one set last.
            controller->setDifficulty(policy_.difficulty);
            const Parameter table = controller->searchParameter(policy_.thinkingMs);
            const Parameter parameter = policy_.parameter(table.smallestCardBelief);
            // Another time alone still passes, because `table` was made with the same time.
            // Another share of slips makes the parameters differ, so that seat runs its own search
            // below.
            if (policy_.searchesAsTheTable() && parameter == table) {
                // The waiting time is never shorter than the thinking time: 350 ms of thinking
                // waits 560 ms, 1000 ms waits 1000.
                controller->think(seat, std::max(kWaitingMs, policy_.thinkingMs),
                                  policy_.thinkingMs);
            } else {
                controller->applyAction(engine_rokka::rokka::makeMoveSearch(
                    parameter, policy_.shape(parameter))(*state, nullptr));
            }
            break;
        }
        case SeatPolicy::Kind::Random:
            controller->applyAction(chooseRandomMove(*state));
            break;
        case SeatPolicy::Kind::Greedy:
            controller->applyAction(engine_rokka::rokka::SmallestCardRule::choose(*state));
            break;
    }
}

void SimSeat::onMoved(unsigned seat) {
    // Without an open turn there is no start to measure from; closing it below also keeps one turn
    // from being counted twice.
    if (seat != getPlayerIndex() || !turnOpen_) {
        return;
    }
    turnOpen_ = false;
    // Runs from the turn's event to the move's event, so it holds any wait in between as well as
    // the choice itself.
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - turnStart_;
    thinkTimesMs_.push_back(took.count());
}

}  // namespace rokka_sim
