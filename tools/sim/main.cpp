// rokka-sim: the headless table. Six computer seats registered with the
// controller manager play deal after deal through the controller, driven by
// a frame loop that dispatches the queued events and advances the scheduler,
// exactly as the game scene does.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "Report.h"
#include "SimSeat.h"
#include "engine/core/ControllerManager.h"
#include "engine/core/StateListenerList.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/StateBuilder.h"
#include "engine/rokka/StateEvents.h"

namespace {

using namespace rokka_sim;
using engine_rokka::core::ControllerManager;
using engine_rokka::rokka::RokkaController;
using engine_rokka::rokka::State;

struct Options {
    unsigned deals = 10;
    std::vector<SeatPolicy> seats = std::vector<SeatPolicy>(6);
    std::int64_t frameMs = 16;
    bool fast = false;
    bool json = false;
    bool uniformDeals = false;
    // Seeded uniform deals: deal d has the same hands and leader in every
    // run with this seed.
    std::optional<std::uint32_t> seed;
};

constexpr long long kMaxDeals = 10'000'000;
constexpr long long kMaxFrameMs = 1000;
// A run longer than this between two progress lines says how far it is.
constexpr auto kProgressInterval = std::chrono::seconds(5);
// No move for this long beyond the longest thinking time is a stalled seat.
constexpr auto kStallMargin = std::chrono::seconds(30);

void usage(std::ostream& out) {
    out << "usage: rokka-sim [--deals N] [--think MS] [--seats P,P,P,P,P,P] [--frame MS]\n"
           "                 [--fast] [--json] [--uniform-deals] [--help] [--version]\n"
           "  --deals N      deals to play, 1 to 10000000 (default 10)\n"
           "  --think MS     every seat searches for MS ms, 0 to 60000\n"
           "  --seats LIST   six policies, one per seat: P is a thinking time in ms for\n"
           "                 the search (35, 70, 140, 245, 350 are the five difficulties)\n"
           "                 or a baseline: random, greedy, or cardvote:MS (the search\n"
           "                 voting over whole moves, for comparison), or expert:MS (the\n"
           "                 expert difficulty; expert:MS:TREES:ITERATIONS tries shapes,\n"
           "                 isexpert:MS[:C*10][:OPTION]... its information-set trees with\n"
           "                 options it=N (iterations per task), points (own points as\n"
           "                 the reward), win (winning the deal as the reward), expand=K\n"
           "                 (visits before a node gains children), mean=P (best mean\n"
           "                 among moves with P% of the most visits), hidden or seen\n"
           "                 (another seat's face-down folds share a node or not, as the\n"
           "                 expert does), reading=P (re-deal seats believed at least\n"
           "                 P/100 by the smallest-card rule, 80 as it ships), sure=P\n"
           "                 (expect beliefs of at least P/100 as certain); before\n"
           "                 expert or isexpert: infer- (re-deal the hidden cards as\n"
           "                 the table has shown them), weighSxK-\n"
           "                 (also weigh K such worlds by the moves seen, S/10 the share\n"
           "                 of smallest cards), facedown- (re-deal other seats' folds\n"
           "                 too), uniform- (uniform re-deals) or peek- (search the real\n"
           "                 hands, for measurement); before all these, expect- (the\n"
           "                 expert's trees expect every greedy seat's smallest card, as\n"
           "                 an oracle, for measurement), expectN- (believed with N/10),\n"
           "                 expectall- or expectallN- (every other seat believed), or the\n"
           "                 expert's own reading of the table: read- (re-deal the seats\n"
           "                 believed to follow the smallest-card rule by the rule),\n"
           "                 readtrees- (its trees expect their replies), readboth-\n"
           "                 (both, as the expert ships) or noread- (neither); ownN-\n"
           "                 (its own playout moves give its smallest card with share\n"
           "                 N/10 while it reads a seat by the rule; 5 as it ships); before\n"
           "                 all these, solve- (while every other seat still in the deal\n"
           "                 is read by the rule, solve re-dealt worlds: each move is\n"
           "                 worth its best line there), solveK- (only its next K own\n"
           "                 decisions searched, 1 to 8), solvewin- or solvepoints- (also\n"
           "                 after K: a line scored by the deal won or by own points),\n"
           "                 solvetree- (also before K and win or points: its trees grow\n"
           "                 over those worlds, each playout the world's best line, as\n"
           "                 the expert ships) or nosolve- (never solve)\n"
           "  --frame MS     frame length, 1 to 1000 (default 16)\n"
           "  --fast         no frame pacing: frames run as fast as the searches allow\n"
           "  --json         the report as one JSON object\n"
           "  --uniform-deals  every seat dealt uniformly at random, for measuring\n"
           "                 strength (the previous winner still leads)\n"
           "  --seed N       uniform deals that repeat from run to run: deal d gets the\n"
           "                 same hands and leader (seat d mod 6) whenever N is the same,\n"
           "                 so two policies can be compared on the same deals\n"
           "  Deals follow deals with continueGame, as at the table: the dealer may give\n"
           "  seat 0 a strong hand, drawn from the wall clock in seconds, so at --fast\n"
           "  speed many deals in one second repeat the same aid.\n"
           "  The report gives each seat's points: the total, the mean per deal with its\n"
           "  95% confidence interval, and the turn times in ms. Long runs print a\n"
           "  progress line to standard error every few seconds. A seat that makes no\n"
           "  move for 30 s beyond its thinking time ends the run with status 1; a bad\n"
           "  command line ends it with status 2.\n";
}

// Fills `options`; an empty text, or the message naming the bad argument.
std::string parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--deals" || arg == "--frame" || arg == "--think" ||
                                arg == "--seats" || arg == "--seed";
        if (takesValue && i + 1 >= argc) {
            return arg + " wants a value";
        }
        const std::string value = takesValue ? argv[++i] : "";
        if (arg == "--deals") {
            const auto deals = rokka_tools::parseInteger(value, 1, kMaxDeals);
            if (!deals) {
                return rokka_tools::rangeMessage(arg, 1, kMaxDeals, value);
            }
            options.deals = static_cast<unsigned>(*deals);
        } else if (arg == "--frame") {
            const auto frame = rokka_tools::parseInteger(value, 1, kMaxFrameMs);
            if (!frame) {
                return rokka_tools::rangeMessage(arg, 1, kMaxFrameMs, value);
            }
            options.frameMs = *frame;
        } else if (arg == "--think") {
            SeatPolicy policy;
            if (!SeatPolicy::parse(value, policy) || policy.kind != SeatPolicy::Kind::Search) {
                return rokka_tools::rangeMessage(arg, 0, SeatPolicy::kMaxThinkingMs, value);
            }
            options.seats.assign(6, policy);
        } else if (arg == "--seats") {
            std::istringstream list(value);
            std::vector<SeatPolicy> seats;
            for (std::string item; std::getline(list, item, ',');) {
                SeatPolicy policy;
                if (!SeatPolicy::parse(item, policy)) {
                    return "--seats: '" + item +
                           "' is no policy (a thinking time from 0 to 60000 ms, random, "
                           "greedy, cardvote:MS or expert:MS)";
                }
                seats.push_back(policy);
            }
            if (seats.size() != 6) {
                return "--seats wants six policies separated by commas, not '" + value + "'";
            }
            fillOracleBeliefs(seats);
            options.seats = seats;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--uniform-deals") {
            options.uniformDeals = true;
        } else if (arg == "--seed") {
            const auto seed = rokka_tools::parseInteger(value, 0, 4294967295LL);
            if (!seed) {
                return rokka_tools::rangeMessage(arg, 0, 4294967295LL, value);
            }
            options.seed = static_cast<std::uint32_t>(*seed);
            options.uniformDeals = true;
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    return "";
}

// The first deal (none before) or the next one: the table's continueGame, or
// the same with uniform hands; seeded deals draw deal d from the seed and d
// alone, and seat d mod 6 leads.
void deal(RokkaController& controller, const Options& options, unsigned index) {
    if (!options.uniformDeals) {
        if (index == 0) {
            controller.newGame();
        } else {
            controller.continueGame();
        }
        return;
    }
    static std::mt19937 unseeded(std::random_device{}());
    engine_rokka::rokka::StateBuilder builder;
    if (options.seed) {
        engine_rokka::rokka::seedDeal(builder, *options.seed, index);
    } else {
        if (index > 0) {
            builder.setLastState(*controller.getCurrentState());
        }
        builder.setCardCollections(engine_rokka::rokka::uniformHands(unseeded));
    }
    controller.processCommand(engine_rokka::rokka::command::NewGame(builder));
}

int run(const Options& options) {
    auto& manager = ControllerManager::getInstance();
    manager.setController(std::make_unique<RokkaController>());
    auto& controller = static_cast<RokkaController&>(*manager.getController());

    std::vector<std::unique_ptr<SimSeat>> seats;
    for (unsigned i = 0; i < 6; ++i) {
        seats.push_back(std::make_unique<SimSeat>(i, options.seats[i], options.seed.value_or(0)));
    }
    bool dealOver = false;
    engine_rokka::core::StateListenerList table;
    table.addListener<engine_rokka::rokka::GameOverListener>([&dealOver] { dealOver = true; }, -1);

    Report report;
    report.fast = options.fast;
    report.frameMs = options.frameMs;
    const auto start = std::chrono::steady_clock::now();
    auto nextFrame = start;
    auto lastMove = start;
    auto lastProgressLine = start;
    const State* lastState = nullptr;
    std::int64_t longestThinkMs = 0;
    for (const SeatPolicy& policy : options.seats) {
        longestThinkMs = std::max(longestThinkMs, policy.thinkingMs);
    }
    const auto stallLimit = kStallMargin + std::chrono::milliseconds(longestThinkMs) +
                            std::chrono::milliseconds(SimSeat::kWaitingMs);
    // The searches under way stop when their controller goes; nothing is
    // left running when the program ends.
    auto tearDown = [&] {
        table.clear();
        seats.clear();
        manager.resetController();
    };

    deal(controller, options, 0);
    controller.resume();
    unsigned deals = 0;
    while (deals < options.deals) {
        manager.getEventDispatcher().dispatchEvents();
        if (dealOver) {
            dealOver = false;
            report.addDeal(*controller.getCurrentState());
            ++deals;
            const auto now = std::chrono::steady_clock::now();
            if (now - lastProgressLine >= kProgressInterval && deals < options.deals) {
                lastProgressLine = now;
                std::cerr << "rokka-sim: " << deals << " of " << options.deals << " deals in "
                          << std::chrono::duration_cast<std::chrono::seconds>(now - start).count()
                          << " s\n";
            }
            if (deals < options.deals) {
                deal(controller, options, deals);
            }
            continue;
        }
        manager.getScheduler().process(options.frameMs);

        const auto now = std::chrono::steady_clock::now();
        if (controller.getCurrentState() != lastState) {
            lastState = controller.getCurrentState();
            lastMove = now;
        } else if (now - lastMove > stallLimit) {
            const State& stuck = *controller.getCurrentState();
            std::cerr << "rokka-sim: no move for "
                      << std::chrono::duration_cast<std::chrono::seconds>(stallLimit).count()
                      << " s in deal " << deals + 1 << ": round " << stuck.getRound() << ", seat "
                      << stuck.getNextPlayerIndex() << " to move, last move "
                      << stuck.getLastAction() << ", legal:";
            for (const auto& move : stuck.getActions()) {
                std::cerr << ' ' << move;
            }
            std::cerr << ", searches under way " << controller.getAiPack().size()
                      << ", queued events " << manager.getEventDispatcher().getEventCount()
                      << ", waiting " << controller.isWaiting() << "\n";
            tearDown();
            return 1;
        }
        if (options.fast) {
            // Nothing to do but wait for a search: poll often, without spinning.
            if (controller.getAiPack().size() > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        } else {
            nextFrame += std::chrono::milliseconds(options.frameMs);
            std::this_thread::sleep_until(nextFrame);
        }
    }
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (unsigned i = 0; i < 6; ++i) {
        report.seats[i].policy = seats[i]->getPolicy().describe();
        report.seats[i].thinkTimesMs = seats[i]->getThinkTimesMs();
    }
    for (const auto& seat : seats) {
        if (seat->getPolicy().kind == SeatPolicy::Kind::Expert) {
            std::cerr << seat->describeReading();
        }
    }
    if (options.json) {
        report.printJson(std::cout);
    } else {
        report.printTable(std::cout);
    }
    tearDown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(std::cout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "rokka-sim " << ROKKA_VERSION << "\n";
            return 0;
        }
    }
    if (const std::string problem = parse(argc, argv, options); !problem.empty()) {
        return rokka_tools::usageError("rokka-sim", problem);
    }
    return run(options);
}
