// rokka-sim: the headless table. Six computer seats registered with the
// controller manager play deal after deal through the controller, driven by
// a frame loop that dispatches the queued events and advances the scheduler,
// exactly as the game scene does.

#include <algorithm>
#include <chrono>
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
#include "engine/rokka/StateEvents.h"

namespace {

using namespace rokka_sim;
namespace cli = platform::cli;
using engine_rokka::core::ControllerManager;
using engine_rokka::rokka::RokkaController;
using engine_rokka::rokka::State;

// The defaults are a complete run with no arguments. parse overwrites just what the command line
// names, in the order given, so of two options that set the same field the later one wins.
struct Options {
    unsigned deals = 10;
    // Must hold exactly six entries, since run indexes 0 to 5 without a check. parse keeps to this
    // by assigning six copies for --think and by refusing a --seats list of another length.
    std::vector<SeatPolicy> seats = std::vector<SeatPolicy>(6);
    // Used twice in run: as the time step handed to the scheduler and as the real length of a
    // paced frame. With --fast only the first use remains.
    std::int64_t frameMs = 16;
    bool fast = false;
    bool json = false;
    bool uniformDeals = false;
    // Seeded uniform deals: deal d has the same hands and leader in every
    // run with this seed.
    std::optional<std::uint32_t> seed;
};

// Ten million fits an unsigned, so the cast in parse keeps the value. The usage text spells out
// this limit and the next by hand, as it does the 30 s of kStallMargin, so change them together.
constexpr long long kMaxDeals = 10'000'000;
constexpr long long kMaxFrameMs = 1000;
// A run longer than this between two progress lines says how far it is.
constexpr auto kProgressInterval = std::chrono::seconds(5);
// No move for this long beyond the longest thinking time is a stalled seat.
constexpr auto kStallMargin = std::chrono::seconds(30);

const char* const kPolicies =
    "Policies (one per seat in --seats, or per --seat N=P): level1 to level5, the game's\n"
    "difficulties with the table's thinking time at normal speed (35, 70, 140, 244, 350\n"
    "ms), and expert (or level6, 350 ms), each thinking through the table's controller\n"
    "exactly as at the table; the panel's opponents, which do not search: random, greedy\n"
    "(the smallest-card rule), noisyN (greedy with N% of its moves drawn alike among the\n"
    "legal ones), keephigh (keeps its two highest cards through round 4), highbeat (beats\n"
    "with its highest card), leadhigh (leads its highest card).\n"
    "Options in parentheses, separated by commas, measure another choice than the table's:\n"
    "any level or the expert takes time=MS (0 to 60000), c=C (the selection's exploration)\n"
    "and iterations=N (per tree); a level takes slips=S (its share of slips, 0 to 1); the\n"
    "expert takes folds=merged|apart (another seat's face-down folds one node or not),\n"
    "read=on|off (its trees expect the seats the table reads as giving their smallest\n"
    "card), own=S (its own playout share of the smallest card while it reads a seat) and\n"
    "reading=B (the belief from which a seat counts as read). Examples:\n"
    "  --seats expert,noisy50,noisy50,noisy50,noisy50,noisy50\n"
    "  --seats greedy,greedy,greedy,greedy,greedy,greedy --seat 0=\"level3(slips=0.6)\"\n"
    "Deals follow deals with continueGame, as at the table: the dealer may give seat 0\n"
    "a strong hand, drawn from the wall clock in seconds, so at --fast speed many deals\n"
    "in one second repeat the same aid (--seed deals uniformly instead). The report gives\n"
    "each seat's points: the total, the mean per deal with its 95% confidence interval,\n"
    "and the turn times in ms; with an expert seat, what the table's reading believes of\n"
    "each seat at the end goes to standard error. Long runs print a progress line to\n"
    "standard error every few seconds. A seat that makes no move for 30 s beyond its\n"
    "thinking time ends the run with status 1; a bad command line ends it with status 2.";

// The policies of a --seats list (commas inside parentheses belong to the
// policy), or the problem with it.
std::string parseSeats(const std::string& value, std::vector<SeatPolicy>& seats) {
    seats.clear();
    std::string item;
    int depth = 0;
    const auto finish = [&seats, &item]() -> std::string {
        std::string problem;
        const auto policy = SeatPolicy::parse(item, problem);
        if (!policy) {
            return problem;
        }
        seats.push_back(*policy);
        item.clear();
        return "";
    };
    for (const char c : value) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == ',' && depth == 0) {
            if (std::string problem = finish(); !problem.empty()) {
                return problem;
            }
        } else {
            item += c;
        }
    }
    if (std::string problem = finish(); !problem.empty()) {
        return problem;
    }
    if (seats.size() != 6) {
        return "'" + value + "' is not six policies separated by commas";
    }
    return "";
}

// One "N=POLICY" of --seat, or the problem with it.
std::string parseSeat(const std::string& value,
                      std::vector<std::pair<unsigned, SeatPolicy>>& seats) {
    const std::size_t equals = value.find('=');
    const auto index = equals == std::string::npos
                           ? std::nullopt
                           : rokka_tools::parseInteger(value.substr(0, equals), 0, 5);
    if (!index) {
        return "'" + value + "' is not SEAT=POLICY with a seat from 0 to 5";
    }
    std::string problem;
    const auto policy = SeatPolicy::parse(value.substr(equals + 1), problem);
    if (!policy) {
        return problem;
    }
    seats.emplace_back(static_cast<unsigned>(*index), *policy);
    return "";
}

// Reads the command line into `options`; the exit status when the program
// ends here (help, version, a bad argument).
std::optional<int> parseCommandLine(int argc, char** argv, Options& options) {
    CLI::App app(
        "The headless table: six computer seats play deal after deal through the controller, "
        "as at the game's table, and the report gives each seat's points.",
        "rokka-sim");
    cli::setUp(app, ROKKA_VERSION);
    app.footer(kPolicies);
    app.add_option("--deals", options.deals, "deals to play (default 10)")
        ->type_name("N")
        ->check(cli::wholeNumber(1, kMaxDeals));
    std::optional<std::int64_t> thinkMs;
    app.add_option("--think", thinkMs, "every seat plays level 5 thinking MS ms")
        ->type_name("MS")
        ->check(cli::wholeNumber(0, SeatPolicy::kMaxThinkingMs));
    std::vector<SeatPolicy> seats;
    app.add_option("--seats", "six policies, one per seat, separated by commas (below)")
        ->type_name("P,P,P,P,P,P")
        ->check(
            CLI::Validator([&seats](std::string& value) { return parseSeats(value, seats); }, ""));
    std::vector<std::pair<unsigned, SeatPolicy>> seatOverrides;
    app.add_option("--seat", "one seat's policy, after --seats (repeatable)")
        ->type_name("N=P")
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [&seatOverrides](std::string& value) { return parseSeat(value, seatOverrides); }, ""));
    app.add_option("--frame", options.frameMs, "frame length in ms (default 16)")
        ->type_name("MS")
        ->check(cli::wholeNumber(1, kMaxFrameMs));
    app.add_flag("--fast", options.fast,
                 "no frame pacing: frames run as fast as the searches allow");
    app.add_flag("--json", options.json, "the report as one JSON object");
    app.add_flag("--uniform-deals", options.uniformDeals,
                 "every seat dealt uniformly at random, for measuring strength: seeded deals "
                 "of a seed drawn at the start");
    app.add_option("--seed", options.seed,
                   "uniform deals that repeat from run to run: deal d gets the same hands and "
                   "leader (seat d mod 6) whenever N is the same, so two policies can be "
                   "compared on the same deals")
        ->type_name("N")
        ->check(cli::wholeNumber(0, 4294967295LL));
    if (const std::optional<int> status = cli::parse(app, argc, argv)) {
        return status;
    }
    if (thinkMs) {
        SeatPolicy policy;
        policy.thinkingMs = *thinkMs;
        options.seats.assign(6, policy);
    }
    if (!seats.empty()) {
        options.seats = seats;
    }
    for (const auto& [index, policy] : seatOverrides) {
        options.seats[index] = policy;
    }
    options.uniformDeals = options.uniformDeals || options.seed.has_value();
    return std::nullopt;
}

// The headless table of one run: the controller, six seats, the frame loop
// and what it reports.
class HeadlessTable {
public:
    explicit HeadlessTable(const Options& options);
    ~HeadlessTable() { tearDown(); }

    // Plays every deal; false when a seat stalled (said on standard error).
    bool playDeals();
    void writeReport();

private:
    // The first deal (none before) or the next one: the table's continueGame;
    // uniform deals draw deal d from the seed and d alone, and seat d mod 6
    // leads.
    void deal(unsigned index);
    // A finished deal joins the report; the next one is dealt.
    void finishDeal();
    // Whether a move landed recently enough; otherwise says where it stuck.
    bool stillMoving(std::chrono::steady_clock::time_point now);
    void waitForNextFrame();
    void printProgress(std::chrono::steady_clock::time_point now);
    // What the table's reading believes of each seat after the run.
    void printReading() const;
    // The searches under way stop when their controller goes; nothing is
    // left running when the program ends.
    void tearDown();

    const Options& options_;
    ControllerManager& manager_;
    RokkaController* controller_ = nullptr;
    std::vector<std::unique_ptr<SimSeat>> seats_;
    engine_rokka::core::StateListenerList table_;
    bool dealOver_ = false;
    unsigned deals_ = 0;
    Report report_;
    // The seed of uniform deals, drawn afresh when none was given.
    std::optional<std::uint32_t> seed_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point nextFrame_;
    std::chrono::steady_clock::time_point lastMove_;
    std::chrono::steady_clock::time_point lastProgressLine_;
    std::chrono::steady_clock::duration stallLimit_{};
    const State* lastState_ = nullptr;
};

HeadlessTable::HeadlessTable(const Options& options)
    : options_(options), manager_(ControllerManager::getInstance()) {
    manager_.setController(std::make_unique<RokkaController>());
    controller_ = static_cast<RokkaController*>(manager_.getController());
    for (unsigned i = 0; i < 6; ++i) {
        seats_.push_back(std::make_unique<SimSeat>(i, options.seats[i], options.seed.value_or(0)));
    }
    table_.addListener<engine_rokka::rokka::GameOverListener>([this] { dealOver_ = true; }, -1);
    if (options.uniformDeals) {
        seed_ = options.seed.value_or(std::random_device{}());
    }
    report_.fast = options.fast;
    report_.frameMs = options.frameMs;
    std::int64_t longestThinkMs = 0;
    for (const SeatPolicy& policy : options.seats) {
        longestThinkMs = std::max(longestThinkMs, policy.thinkingMs);
    }
    stallLimit_ = kStallMargin + std::chrono::milliseconds(longestThinkMs) +
                  std::chrono::milliseconds(SimSeat::kWaitingMs);
}

void HeadlessTable::deal(unsigned index) {
    // Through the controller's own newGame and continueGame, so that its
    // reading of the table carries from deal to deal as at the table.
    if (seed_) {
        controller_->seedNextDeal(*seed_, index);
    }
    if (index == 0) {
        controller_->newGame();
    } else {
        controller_->continueGame();
    }
}

bool HeadlessTable::playDeals() {
    start_ = std::chrono::steady_clock::now();
    nextFrame_ = lastMove_ = lastProgressLine_ = start_;
    deal(0);
    controller_->resume();
    while (deals_ < options_.deals) {
        manager_.getEventDispatcher().dispatchEvents();
        if (dealOver_) {
            finishDeal();
            continue;
        }
        manager_.getScheduler().process(options_.frameMs);
        if (!stillMoving(std::chrono::steady_clock::now())) {
            return false;
        }
        waitForNextFrame();
    }
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    return true;
}

void HeadlessTable::finishDeal() {
    dealOver_ = false;
    report_.addDeal(*controller_->getCurrentState());
    ++deals_;
    if (deals_ < options_.deals) {
        printProgress(std::chrono::steady_clock::now());
        deal(deals_);
    }
}

void HeadlessTable::printProgress(std::chrono::steady_clock::time_point now) {
    if (now - lastProgressLine_ < kProgressInterval) {
        return;
    }
    lastProgressLine_ = now;
    std::cerr << "rokka-sim: " << deals_ << " of " << options_.deals << " deals in "
              << std::chrono::duration_cast<std::chrono::seconds>(now - start_).count() << " s\n";
}

bool HeadlessTable::stillMoving(std::chrono::steady_clock::time_point now) {
    if (controller_->getCurrentState() != lastState_) {
        lastState_ = controller_->getCurrentState();
        lastMove_ = now;
        return true;
    }
    if (now - lastMove_ <= stallLimit_) {
        return true;
    }
    const State& stuck = *controller_->getCurrentState();
    std::cerr << "rokka-sim: no move for "
              << std::chrono::duration_cast<std::chrono::seconds>(stallLimit_).count()
              << " s in deal " << deals_ + 1 << ": round " << stuck.getRound() << ", seat "
              << stuck.getNextPlayerIndex() << " to move, last move " << stuck.getLastAction()
              << ", legal:";
    for (const auto& move : stuck.getActions()) {
        std::cerr << ' ' << move;
    }
    std::cerr << ", searches under way " << controller_->getAiPack().size() << ", queued events "
              << manager_.getEventDispatcher().getEventCount() << ", waiting "
              << controller_->isWaiting() << "\n";
    return false;
}

void HeadlessTable::waitForNextFrame() {
    if (options_.fast) {
        // Nothing to do but wait for a search: poll often, without spinning.
        if (controller_->getAiPack().size() > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return;
    }
    nextFrame_ += std::chrono::milliseconds(options_.frameMs);
    std::this_thread::sleep_until(nextFrame_);
}

void HeadlessTable::writeReport() {
    for (unsigned i = 0; i < 6; ++i) {
        report_.seats[i].policy = seats_[i]->getPolicy().describe();
        report_.seats[i].thinkTimesMs = seats_[i]->getThinkTimesMs();
    }
    for (const auto& seat : seats_) {
        if (seat->getPolicy().difficulty == engine_rokka::rokka::Parameter::kExpertDifficulty &&
            seat->getPolicy().isSearch()) {
            printReading();
            break;
        }
    }
    if (options_.json) {
        report_.printJson(std::cout);
    } else {
        report_.printTable(std::cout);
    }
}

void HeadlessTable::printReading() const {
    const auto& reading = controller_->getTableReading();
    const auto beliefs = reading.beliefs();
    std::cerr << "rokka-sim: the table's reading after " << reading.dealCount()
              << " deals believes seats 0 to 5 give their smallest card:";
    for (const float belief : beliefs) {
        std::cerr << ' ' << belief;
    }
    std::cerr << '\n';
}

void HeadlessTable::tearDown() {
    table_.clear();
    seats_.clear();
    if (controller_ != nullptr) {
        manager_.resetController();
        controller_ = nullptr;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = parseCommandLine(argc, argv, options)) {
        return *status;
    }
    HeadlessTable table(options);
    if (!table.playDeals()) {
        return 1;
    }
    table.writeReport();
    return 0;
}
