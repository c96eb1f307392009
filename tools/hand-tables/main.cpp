// Writes the dealing aid's two tables of strong hands as a C++ source file.
// The output depends only on the fixed seed below, so running it again gives
// the committed file byte for byte (a test checks this).

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Description.h"
#include "engine/rokka/RokkaCard.h"
#include "platform/cli/CommandLine.h"

namespace {

using engine_rokka::getDescription;
using engine_rokka::core::RokkaCard;
using engine_rokka::core::RokkaCardCollection;

// Cards of rank 10 or higher: rank orders 8 (ten) to 12 (ace).
constexpr std::uint64_t kHighMask =
    ~((std::uint64_t{1} << 32) - 1) & ((std::uint64_t{1} << 52) - 1);

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    // xorshift32: fully specified, so the tables do not depend on the library.
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    unsigned below(unsigned n) { return next() % n; }

private:
    std::uint32_t state_;
};

unsigned count(std::uint64_t m) {
    return RokkaCardCollection(m).count();
}

unsigned longestSuit(std::uint64_t m) {
    unsigned best = 0;
    for (unsigned s = 0; s < 4; ++s) {
        best = std::max(best, count(m & RokkaCardCollection::getSuitMask(s)));
    }
    return best;
}

bool hasFoak(std::uint64_t m) {
    for (unsigned r = 0; r < 13; ++r) {
        const auto rank = RokkaCardCollection::getRankMask(r);
        if ((m & rank) == rank) {
            return true;
        }
    }
    return false;
}

// Adds `n` random cards from `pool` to `hand`.
std::uint64_t draw(Random& random, std::uint64_t hand, std::uint64_t pool, unsigned n) {
    while (n > 0) {
        const unsigned v = random.below(52);
        const std::uint64_t bit = std::uint64_t{1} << v;
        if ((pool & bit) != 0 && (hand & bit) == 0) {
            hand |= bit;
            --n;
        }
    }
    return hand;
}

std::uint64_t parseHand(const std::string& text) {
    std::map<std::string, unsigned> byName;
    for (unsigned v = 0; v < 52; ++v) {
        byName[getDescription(RokkaCard(v))] = v;
    }
    std::istringstream in(text);
    std::uint64_t mask = 0;
    for (std::string name; in >> name;) {
        mask |= std::uint64_t{1} << byName.at(name);
    }
    return mask;
}

struct Kind {
    unsigned count;
    std::uint64_t (*make)(Random&);
};

// Four of a kind of rank 10 or higher and two more cards.
std::uint64_t makeFoak(Random& random) {
    const unsigned rank = 8 + random.below(5);
    return draw(random, RokkaCardCollection::getRankMask(rank), ~std::uint64_t{0} >> 12, 2);
}

std::uint64_t makeSixOfSuit(Random& random) {
    const std::uint64_t suit = RokkaCardCollection::getSuitMask(random.below(4));
    return draw(random, draw(random, 0, suit & kHighMask, 4), suit, 2);
}

std::uint64_t makeStrongA(Random& random) {
    for (;;) {
        const std::uint64_t hand =
            draw(random, draw(random, 0, kHighMask, 4), ~std::uint64_t{0} >> 12, 2);
        if (longestSuit(hand) >= 3 && longestSuit(hand) < 6 && !hasFoak(hand)) {
            return hand;
        }
    }
}

std::uint64_t makeStrongB(Random& random) {
    for (;;) {
        const std::uint64_t hand =
            draw(random, draw(random, 0, kHighMask, 3), ~std::uint64_t{0} >> 12, 3);
        if (longestSuit(hand) < 6 && !hasFoak(hand)) {
            return hand;
        }
    }
}

// Places the telling rows at fixed positions, the special hands at random
// positions, and fills the rest with ordinary strong hands; no hand twice.
std::vector<std::uint64_t> makeTable(
    Random& random, std::size_t size,
    const std::vector<std::pair<std::size_t, std::string>>& telling,
    const std::vector<Kind>& specials, std::uint64_t (*ordinary)(Random&)) {
    std::vector<std::uint64_t> table(size, 0);
    std::set<std::uint64_t> used;
    std::vector<std::size_t> free;
    for (const auto& [index, text] : telling) {
        table[index] = parseHand(text);
        used.insert(table[index]);
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (table[i] == 0) {
            free.push_back(i);
        }
    }
    for (std::size_t i = free.size(); i > 1; --i) {
        std::swap(free[i - 1], free[random.below(static_cast<unsigned>(i))]);
    }
    std::size_t next = 0;
    const auto fill = [&](std::size_t index, std::uint64_t (*make)(Random&)) {
        std::uint64_t hand = 0;
        do {
            hand = make(random);
        } while (used.count(hand) != 0);
        used.insert(hand);
        table[index] = hand;
    };
    for (const Kind& kind : specials) {
        for (unsigned k = 0; k < kind.count; ++k) {
            fill(free[next++], kind.make);
        }
    }
    while (next < free.size()) {
        fill(free[next++], ordinary);
    }
    return table;
}

void print(const char* name, const std::vector<std::uint64_t>& table) {
    std::printf("const std::array<std::uint64_t, %zu> %s{{\n", table.size(), name);
    for (std::uint64_t hand : table) {
        std::printf("    0x%016llxull,  // %s\n", static_cast<unsigned long long>(hand),
                    getDescription(RokkaCardCollection(hand)).c_str());
    }
    std::printf("}};\n");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Writes the dealing aid's tables of strong hands as C++ to standard output:\n"
        "  rokka-hand-tables > engine/rokka/HandTables.cpp",
        "rokka-hand-tables");
    platform::cli::setUp(app, ROKKA_VERSION);
    if (const std::optional<int> status = platform::cli::parse(app, argc, argv)) {
        return *status;
    }
    Random random(0x526f6b6bu);
    const auto tableA = makeTable(random, 1000,
                                  {{41, "7♥ J♠ J♦ Q♦ K♦ A♦"},
                                   {318, "2♥ 3♦ 9♥ 10♥ J♥ A♠"},
                                   {577, "2♥ 3♦ J♥ Q♥ K♥ A♠"},
                                   {906, "6♦ 7♣ 8♥ 9♥ 10♥ Q♥"}},
                                  {{34, makeFoak}, {2, makeSixOfSuit}}, makeStrongA);
    const auto tableB = makeTable(
        random, 207,
        {{23, "3♦ 10♣ 10♦ J♦ Q♦ K♦"}, {99, "3♥ 9♣ 10♣ 10♥ J♣ J♦"}, {180, "2♦ J♣ Q♣ K♣ K♦ K♥"}},
        {{7, makeFoak}}, makeStrongB);
    std::printf("// Generated by tools/hand-tables (rokka-hand-tables); do not edit by hand.\n\n");
    std::printf("#include \"engine/rokka/HandTables.h\"\n\nnamespace engine_rokka::rokka {\n\n");
    print("kHandTableA", tableA);
    std::printf("\n");
    print("kHandTableB", tableB);
    std::printf("\n}  // namespace engine_rokka::rokka\n");
    return 0;
}
