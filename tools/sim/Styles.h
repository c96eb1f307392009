#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/rokka/Action.h"
#include "engine/rokka/State.h"

namespace rokka_sim {

// The panel's opponents: simple ways of playing that differ from the
// smallest-card rule (SmallestCardRule, the headless table's `greedy`), so
// that the search is measured against play it was not tuned on. Each is
// legal and plausible, none searches.
struct Style {
    enum class Kind {
        // The smallest-card rule, with `noise` of the moves drawn alike among
        // the legal ones ("noisy20", "noisy50").
        Noisy,
        // Keeps its two highest cards through rounds 1 to 4: leads and beats
        // with the others, folds when only those two would beat ("keephigh").
        KeepHigh,
        // Beats with its highest beating card, otherwise the rule
        // ("highbeat").
        HighBeat,
        // Leads its highest card, otherwise the rule ("leadhigh").
        LeadHigh,
    };
    Kind kind = Kind::Noisy;
    double noise = 0.0;

    static std::optional<Style> parse(const std::string& text);
    std::string name() const;
    engine_rokka::rokka::Action choose(const engine_rokka::rokka::State& state,
                                       std::minstd_rand& engine) const;
};

}  // namespace rokka_sim
