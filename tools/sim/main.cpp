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
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Report.h"
#include "SimSeat.h"
#include "engine/core/ControllerManager.h"
#include "engine/core/StateListenerList.h"
#include "engine/rokka/RokkaController.h"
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
};

void usage(std::ostream& out) {
    out << "usage: rokka-sim [--deals N] [--think MS] [--seats P,P,P,P,P,P] [--frame MS]\n"
           "                 [--fast] [--json] [--uniform-deals]\n"
           "  P is a thinking time in ms for the search (35, 70, 140, 245, 350 are the\n"
           "  five difficulties) or a baseline: random, greedy, or cardvote:MS (the\n"
           "  search voting over whole moves, for comparison). --think sets every seat.\n"
           "  Deals follow deals with continueGame, as at the table: the dealer may give\n"
           "  seat 0 a strong hand, drawn from the wall clock in seconds, so at --fast\n"
           "  speed many deals in one second repeat the same aid. --uniform-deals deals\n"
           "  every seat uniformly at random instead (the previous winner still leads),\n"
           "  for measuring strength.\n";
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        try {
            if (arg == "--deals") {
                options.deals = static_cast<unsigned>(std::stoul(value()));
            } else if (arg == "--frame") {
                options.frameMs = std::stoll(value());
            } else if (arg == "--think") {
                SeatPolicy policy;
                if (!SeatPolicy::parse(value(), policy)) {
                    return false;
                }
                options.seats.assign(6, policy);
            } else if (arg == "--seats") {
                std::istringstream list(value());
                std::vector<SeatPolicy> seats;
                for (std::string item; std::getline(list, item, ',');) {
                    SeatPolicy policy;
                    if (!SeatPolicy::parse(item, policy)) {
                        return false;
                    }
                    seats.push_back(policy);
                }
                if (seats.size() != 6) {
                    return false;
                }
                options.seats = seats;
            } else if (arg == "--fast") {
                options.fast = true;
            } else if (arg == "--json") {
                options.json = true;
            } else if (arg == "--uniform-deals") {
                options.uniformDeals = true;
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return options.frameMs > 0;
}

// Six hands of six from a uniformly shuffled deck.
engine_rokka::rokka::Hands uniformHands() {
    static std::mt19937 engine(std::random_device{}());
    std::array<unsigned, 52> deck{};
    std::iota(deck.begin(), deck.end(), 0u);
    std::shuffle(deck.begin(), deck.end(), engine);
    engine_rokka::rokka::Hands hands{};
    for (unsigned i = 0; i < 36; ++i) {
        hands[i / 6].addCard(engine_rokka::rokka::RokkaCard(deck[i]));
    }
    return hands;
}

// The next deal: the table's continueGame, or the same with uniform hands.
void nextDeal(RokkaController& controller, bool uniform) {
    if (!uniform) {
        controller.continueGame();
        return;
    }
    engine_rokka::rokka::StateBuilder builder;
    builder.setLastState(*controller.getCurrentState());
    builder.setCardCollections(uniformHands());
    controller.processCommand(engine_rokka::rokka::command::NewGame(builder));
}

int run(const Options& options) {
    auto& manager = ControllerManager::getInstance();
    manager.setController(std::make_unique<RokkaController>());
    auto& controller = static_cast<RokkaController&>(*manager.getController());

    std::vector<std::unique_ptr<SimSeat>> seats;
    for (unsigned i = 0; i < 6; ++i) {
        seats.push_back(std::make_unique<SimSeat>(i, options.seats[i]));
    }
    bool dealOver = false;
    engine_rokka::core::StateListenerList table;
    table.addListener<engine_rokka::rokka::GameOverListener>([&dealOver] { dealOver = true; }, -1);

    Report report;
    report.fast = options.fast;
    report.frameMs = options.frameMs;
    const auto start = std::chrono::steady_clock::now();
    auto nextFrame = start;
    auto lastProgress = start;
    const State* lastState = nullptr;

    if (options.uniformDeals) {
        engine_rokka::rokka::StateBuilder builder;
        builder.setCardCollections(uniformHands());
        controller.processCommand(engine_rokka::rokka::command::NewGame(builder));
    } else {
        controller.newGame();
    }
    controller.resume();
    unsigned deals = 0;
    while (deals < options.deals) {
        manager.getEventDispatcher().dispatchEvents();
        if (dealOver) {
            dealOver = false;
            report.addDeal(*controller.getCurrentState());
            if (++deals < options.deals) {
                nextDeal(controller, options.uniformDeals);
            }
            continue;
        }
        manager.getScheduler().process(options.frameMs);

        const auto now = std::chrono::steady_clock::now();
        if (controller.getCurrentState() != lastState) {
            lastState = controller.getCurrentState();
            lastProgress = now;
        } else if (now - lastProgress > std::chrono::seconds(30)) {
            const State& stuck = *controller.getCurrentState();
            std::cerr << "rokka-sim: no move for 30 s in deal " << deals + 1 << ": round "
                      << stuck.getRound() << ", seat " << stuck.getNextPlayerIndex()
                      << " to move, last move " << stuck.getLastAction() << ", legal:";
            for (const auto& move : stuck.getActions()) {
                std::cerr << ' ' << move;
            }
            std::cerr << ", searches under way " << controller.getAiPack().size()
                      << ", queued events " << manager.getEventDispatcher().getEventCount()
                      << ", waiting " << controller.isWaiting() << "\n";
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
    if (options.json) {
        report.printJson(std::cout);
    } else {
        report.printTable(std::cout);
    }
    table.clear();
    seats.clear();
    manager.resetController();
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
    }
    if (!parse(argc, argv, options)) {
        usage(std::cerr);
        return 2;
    }
    return run(options);
}
