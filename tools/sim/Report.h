#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/rokka/State.h"

namespace rokka_sim {

// How a deal ended.
enum class Ending { ToiTrang, ThangTung, DenLang, Round6 };

Ending classifyEnding(const engine_rokka::rokka::State& finished);

// Per seat: the policy, the points of every deal and the turn times.
struct SeatReport {
    std::string policy;
    std::vector<std::int64_t> points;
    std::vector<double> thinkTimesMs;
};

struct Report {
    std::array<SeatReport, 6> seats;
    // Toi trang, thang tung without a payer, thang tung with a den lang
    // payer, played to round 6.
    std::array<std::uint64_t, 4> endings{};
    double wallSeconds = 0;
    bool fast = false;
    std::int64_t frameMs = 16;

    void addDeal(const engine_rokka::rokka::State& finished);
    void printTable(std::ostream& out) const;
    void printJson(std::ostream& out) const;
};

}  // namespace rokka_sim
