/*
 * Keeps a process-wide table of phase names and, per thread, the time and run counts of each
 * phase. Scopes on a thread form a stack through their parent pointers, so they must end in
 * reverse order on the thread that opened them. The name table is locked; the totals need no lock
 * because they are thread-local.
 */
#include "platform/base/FrameProbe.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

struct Registry {
    std::mutex mutex;
    std::array<const char*, FrameProbe::kMaxPhases> names{};
    std::atomic<std::size_t> count{0};
};

// A function-local static, so phases can be registered while other files' globals are being
// initialised.
Registry& registry() {
    static Registry r;
    return r;
}

struct ThreadProbe {
    FrameProbe::Totals totals;
    FrameProbe::Scope* top = nullptr;
};

thread_local ThreadProbe tProbe;
thread_local bool tEnabled = false;

}  // namespace

FrameProbe::Phase FrameProbe::phase(const char* name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const std::size_t count = r.count.load();
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(r.names[i], name) == 0) {
            return static_cast<Phase>(i);
        }
    }
    // With 31 names registered, a further new name lands in slot 31.
    if (count + 1 >= kMaxPhases) {
        r.names[kMaxPhases - 1] = "other";
        r.count.store(kMaxPhases);
        return static_cast<Phase>(kMaxPhases - 1);
    }
    r.names[count] = name;
    r.count.store(count + 1);
    return static_cast<Phase>(count);
}

std::size_t FrameProbe::phaseCount() {
    return registry().count.load();
}

const char* FrameProbe::phaseName(Phase phase) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return phase < r.count.load() ? r.names[phase] : "";
}

void FrameProbe::enableOnThisThread(bool on) {
    tEnabled = on;
    tProbe.totals = {};
}

bool FrameProbe::isEnabled() {
    return tEnabled;
}

void FrameProbe::take(Totals& out) {
    out = tProbe.totals;
    tProbe.totals = {};
}

FrameProbe::Scope::Scope(Phase phase)
    : totals_(tEnabled ? &tProbe.totals : nullptr), phase_(phase) {
    if (totals_ == nullptr) {
        return;
    }
    parent_ = tProbe.top;
    tProbe.top = this;
    start_ = Clock::now();
}

FrameProbe::Scope::~Scope() {
    if (totals_ == nullptr) {
        return;
    }
    const Clock::duration elapsed = Clock::now() - start_;
    // A 10 ms scope with 4 ms inside it records 6 ms but passes the full 10 ms to its parent.
    totals_->seconds[phase_] += std::chrono::duration<double>(elapsed - inner_).count();
    ++totals_->counts[phase_];
    if (parent_ != nullptr) {
        parent_->inner_ += elapsed;
    }
    tProbe.top = parent_;
}

}  // namespace platform
