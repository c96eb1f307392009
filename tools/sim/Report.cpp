/*
 * Collects the results of simulated deals and writes them as a table for people or as JSON for
 * programs. addDeal appends one score per seat and counts the ending; both printers then work out
 * the statistics afresh from the stored scores, so they can be called at any point and don't
 * change the report. Policies, think times, wall time and frame settings aren't filled in here and
 * have to be set before printing. The number of deals is taken from seat 0, which relies on
 * addDeal giving each seat one entry per deal.
 */
#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>

namespace rokka_sim {

using engine_rokka::rokka::PlayerRanking;
using engine_rokka::rokka::State;

namespace {

struct Summary {
    std::int64_t total = 0;
    double mean = 0;
    // Half width of the 95% confidence interval of the mean (normal
    // approximation); none below two deals or when every deal gave the same.
    std::optional<double> ci95;
};

// For the points 4, -2, 1 and 1 the total is 4 and the mean 1. The squares add up to 18, the
// sample deviation is sqrt(18 / 3) = 2.449, and 1.96 * 2.449 / sqrt(4) gives an interval of
// +-2.40.
Summary summarize(const std::vector<std::int64_t>& points) {
    Summary s;
    const double n = static_cast<double>(points.size());
    // Returns the zeros before the division by n.
    if (points.empty()) {
        return s;
    }
    s.total = std::accumulate(points.begin(), points.end(), std::int64_t{0});
    s.mean = static_cast<double>(s.total) / n;
    if (points.size() > 1) {
        double squares = 0;
        for (std::int64_t p : points) {
            squares += (static_cast<double>(p) - s.mean) * (static_cast<double>(p) - s.mean);
        }
        // Without any spread the normal approximation says nothing.
        if (squares > 0) {
            // Dividing by n - 1 gives the sample variance, which is why a single deal can't get
            // here.
            s.ci95 = 1.96 * std::sqrt(squares / (n - 1)) / std::sqrt(n);
        }
    }
    return s;
}

double mean(const std::vector<double>& values) {
    return values.empty() ? 0.0
                          : std::accumulate(values.begin(), values.end(), 0.0) /
                                static_cast<double>(values.size());
}

double maximum(const std::vector<double>& values) {
    // max_element returns the end iterator for an empty list, which must not be read.
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// Indexed by Ending, as the endings counters are, so a new ending has to be added in the same
// place in both.
const char* const kEndingNames[4] = {"toi_trang", "thang_tung", "den_lang", "round_6"};

}  // namespace

// One ToiTrang or DenLang seat settles the ending at once. ThangTung needs the full count of five
// GucTung seats; with four or fewer the deal counts as Round6.
Ending classifyEnding(const State& finished) {
    unsigned gucTung = 0;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        switch (finished.getRanking(seat)) {
            case PlayerRanking::ToiTrang:
                return Ending::ToiTrang;
            case PlayerRanking::DenLang:
                return Ending::DenLang;
            case PlayerRanking::GucTung:
                ++gucTung;
                break;
            default:
                break;
        }
    }
    return gucTung == 5 ? Ending::ThangTung : Ending::Round6;
}

void Report::addDeal(const State& finished) {
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        seats[seat].points.push_back(finished.getPoints(seat));
    }
    ++endings[static_cast<std::size_t>(classifyEnding(finished))];
}

void Report::printTable(std::ostream& out) const {
    const std::size_t deals = seats[0].points.size();
    char line[256];
    // The temporary string made for the frame time lives until the call ends, so its c_str can be
    // passed here.
    std::snprintf(line, sizeof line, "%zu deals in %.1f s (%s)\n", deals, wallSeconds,
                  fast ? "fast" : (std::to_string(frameMs) + " ms frames").c_str());
    out << line;
    std::snprintf(line, sizeof line, "%-4s %-16s %8s %9s %9s %7s %9s %9s\n", "", "", "points",
                  "points", "95%", "", "think", "think");
    out << line;
    std::snprintf(line, sizeof line, "%-4s %-16s %8s %9s %9s %7s %9s %9s\n", "seat", "policy",
                  "total", "per deal", "interval", "moves", "mean ms", "max ms");
    out << line;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const SeatReport& seat = seats[i];
        const Summary s = summarize(seat.points);
        char interval[32] = "n/a";
        if (s.ci95) {
            std::snprintf(interval, sizeof interval, "+-%.3f", *s.ci95);
        }
        // A seat without recorded moves shows "n/a" instead of a think time of 0.0. The JSON
        // output writes 0.0000 there, with "moves" at 0 to tell the cases apart.
        const bool moved = !seat.thinkTimesMs.empty();
        char meanMs[32] = "n/a";
        char maxMs[32] = "n/a";
        if (moved) {
            std::snprintf(meanMs, sizeof meanMs, "%.1f", mean(seat.thinkTimesMs));
            std::snprintf(maxMs, sizeof maxMs, "%.1f", maximum(seat.thinkTimesMs));
        }
        // The widths repeat those of the two heading lines, so a column has to be changed in all
        // three calls.
        std::snprintf(line, sizeof line, "%-4zu %-16s %8lld %9.3f %9s %7zu %9s %9s\n", i,
                      seat.policy.c_str(), static_cast<long long>(s.total), s.mean, interval,
                      seat.thinkTimesMs.size(), meanMs, maxMs);
        out << line;
    }
    out << "endings:";
    for (std::size_t e = 0; e < endings.size(); ++e) {
        out << ' ' << kEndingNames[e] << ' ' << endings[e];
    }
    out << '\n';
    out << "points per deal: the mean of the seat's points over the deals, +- the half\n"
           "width of its 95% confidence interval (n/a below two deals or without any\n"
           "spread); think: ms from a seat's turn to its move landing\n";
}

void Report::printJson(std::ostream& out) const {
    char number[64];
    // The buffer is shared but each call returns its own string, so several numbers in one output
    // chain don't overwrite each other.
    auto num = [&number](double v) {
        std::snprintf(number, sizeof number, "%.4f", v);
        return std::string(number);
    };
    out << "{\"deals\":" << seats[0].points.size() << ",\"wall_seconds\":" << num(wallSeconds)
        << ",\"fast\":" << (fast ? "true" : "false") << ",\"frame_ms\":" << frameMs
        << ",\"seats\":[";
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const SeatReport& seat = seats[i];
        const Summary s = summarize(seat.points);
        // An interval that couldn't be computed becomes null, which keeps the field present for
        // each seat.
        out << (i ? "," : "") << "{\"seat\":" << i << ",\"policy\":\"" << seat.policy
            << "\",\"total_points\":" << s.total << ",\"mean_points\":" << num(s.mean)
            << ",\"ci95\":" << (s.ci95 ? num(*s.ci95) : std::string("null"))
            << ",\"moves\":" << seat.thinkTimesMs.size()
            << ",\"mean_think_ms\":" << num(mean(seat.thinkTimesMs))
            << ",\"max_think_ms\":" << num(maximum(seat.thinkTimesMs)) << ",\"points\":[";
        for (std::size_t d = 0; d < seat.points.size(); ++d) {
            out << (d ? "," : "") << seat.points[d];
        }
        out << "]}";
    }
    out << "],\"endings\":{";
    for (std::size_t e = 0; e < endings.size(); ++e) {
        out << (e ? "," : "") << '"' << kEndingNames[e] << "\":" << endings[e];
    }
    out << "}}\n";
}

}  // namespace rokka_sim
