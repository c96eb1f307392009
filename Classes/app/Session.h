#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace rokka {

// What the command line asks of the table for this run, and the run's end.
// The defaults are a normal game: the player at seat 0, no limit, no panel.
struct Session {
    bool autoplay = false;
    unsigned dealLimit = 0;
    bool debug = false;
    // Off for scripted runs: no deal depends on the wall clock's second.
    bool dealingAid = true;
    // Seeded deals: deal d of the run is deal d of this seed's run.
    std::optional<std::uint32_t> dealSeed;
    unsigned dealsDealt = 0;
    // Multiplies the computer players' times (below 1: faster).
    float speed = 1;
    unsigned dealsFinished = 0;
    // Ends the run with this status; set by the program.
    std::function<void(int exitCode)> end;

    static Session& get();

    // A deal was settled: one line on standard output (seat 0's chips before,
    // the settlement and after) as soon as the data file holds the settled
    // chips, so a run killed after a line finds them on disk; the run ends
    // once the limit is reached and its lines are out. When the write of
    // them failed, the line says "(not saved)" after the chips.
    void dealFinished(std::int64_t chipsBefore, std::int64_t settlement, std::int64_t chipsAfter);
    // Prints the waiting lines whose chips are on disk; true when none waits.
    bool printWrittenLines();
    // The run is over and its writes are done: the lines still waiting for
    // them, which a quit soon after a settlement would otherwise lose.
    void printLastLines();

private:
    struct Line {
        std::string text;     // without its line end
        std::uint64_t write;  // the data file's write that holds the settlement
    };
    std::deque<Line> lines_;
};

}  // namespace rokka
