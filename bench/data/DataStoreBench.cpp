// Cost of the data store on the main thread as the game uses it: reads served
// from memory, writes that encode the whole document and hand it to the
// writer thread; and, for comparison, a write waited for until it is on disk.
// The document is realistic: chips of every seat, settings, a saved mid-deal
// game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "BuildSettings.h"
#include "components/DataItems.h"
#include "components/Preferences.h"
#include "engine/rokka/StateBuilder.h"
#include "platform/files/FileSystem.h"

namespace {

namespace data = rokka::data;

// A Preferences over a fresh directory, filled like a player's after a while.
class Store {
public:
    Store() {
        char pattern[] = "/tmp/rokka-bench-XXXXXX";
        directory_ = mkdtemp(pattern);
        platform::FileSystem::getInstance()->setWritablePath(directory_);
        platform::FileSystem::getInstance()->setSavedDataKey(rokka::build::kFileKey);
        preferences_.initialize();
        for (unsigned seat = 0; seat < 6; ++seat) {
            zu::set<data::Chips>(1'000'000 + seat, seat);
        }
        zu::set<data::Difficulty>(4);
        zu::set<data::LastVersionCode>("10300");
        engine_rokka::rokka::State state = engine_rokka::rokka::StateBuilder().build();
        while (state.getRound() < 3 && !state.isOver()) {
            state.playRandomMove();
        }
        rokka::GameData game;
        for (unsigned seat = 0; seat < 6; ++seat) {
            game.setPlayerProfile(seat, rokka::PlayerProfile::AllProfiles[seat]);
        }
        game.setThirteenState(state);
        game_ = game;
        preferences_.saveGame(game_);
    }
    ~Store() {
        preferences_.waitForWrites();
        std::filesystem::remove_all(directory_);
    }

    rokka::Preferences& preferences() { return preferences_; }
    const rokka::GameData& game() const { return game_; }

private:
    std::string directory_;
    rokka::Preferences preferences_;
    rokka::GameData game_;
};

void BM_GetSeatZeroChips(benchmark::State& state) {
    Store store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zu::get<data::Chips>(0u));
    }
}
BENCHMARK(BM_GetSeatZeroChips);

void BM_GetDifficulty(benchmark::State& state) {
    Store store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zu::get<data::Difficulty>());
    }
}
BENCHMARK(BM_GetDifficulty);

void BM_AddChipsToSeatZero(benchmark::State& state) {
    Store store;
    for (auto _ : state) {
        zu::getAndSet<data::Chips>([](std::int64_t& chips) { chips += 2000; }, 0u);
    }
}
BENCHMARK(BM_AddChipsToSeatZero)->Unit(benchmark::kMicrosecond);

// What the disk costs the writer thread per change: main-thread work plus the
// whole atomic write and sync.
void BM_AddChipsAndWaitForTheDisk(benchmark::State& state) {
    Store store;
    for (auto _ : state) {
        zu::getAndSet<data::Chips>([](std::int64_t& chips) { chips += 2000; }, 0u);
        store.preferences().waitForWrites();
    }
}
BENCHMARK(BM_AddChipsAndWaitForTheDisk)->Unit(benchmark::kMicrosecond);

void BM_SaveGame(benchmark::State& state) {
    Store store;
    for (auto _ : state) {
        store.preferences().saveGame(store.game());
    }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
