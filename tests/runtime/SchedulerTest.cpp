/*
 * Drives Scheduler by hand, passing frame times to process(), so no result depends on the real
 * clock. A typical test queues tasks whose callbacks write to a local record, runs a pass, then
 * runs another and compares the record. The rules pinned here are that changes asked for during a
 * pass wait for the next one, that they then apply in the order asked, and that a task already
 * present under a name and owner wins over a newcomer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

namespace {

using engine_rokka::core::Scheduler;

TEST(Scheduler, WaitsForTheDelayThenRunsItsCount) {
    Scheduler scheduler;
    std::vector<std::int64_t> runs;
    // The delay of 40 is summed over passes: 16, 32, then 48, so the third pass is the first to
    // run the task. The callback gets the time of its own pass, 16 and then 10, not the 48 waited
    // so far. The delay holds back the first run only, since 10 is enough for the second.
    scheduler.schedule(
        "t", [&runs](std::int64_t e) { runs.push_back(e); }, 40, 2);
    scheduler.process(16);
    scheduler.process(16);
    EXPECT_TRUE(runs.empty());
    scheduler.process(16);  // 48 >= 40
    scheduler.process(10);
    scheduler.process(10);  // count used up
    EXPECT_EQ(runs, (std::vector<std::int64_t>{16, 10}));
    scheduler.flush();
    EXPECT_FALSE(scheduler.isScheduled("t"));
}

TEST(Scheduler, ASecondTaskOfTheSameNameIsDropped) {
    Scheduler scheduler;
    std::vector<std::string> runs;
    scheduler.scheduleOnce(
        "waiting", [&runs](std::int64_t) { runs.push_back("old"); }, 0);
    // Asked before any pass has run: even a task that has not run yet keeps its name, so one pass
    // yields "old" alone.
    scheduler.scheduleOnce(
        "waiting", [&runs](std::int64_t) { runs.push_back("new"); }, 0);
    scheduler.process(16);
    EXPECT_EQ(runs, std::vector<std::string>{"old"});
}

// Owners keep their tasks apart under one name: each runs, and dropping one
// owner's, between frames or during one, leaves the other's.
TEST(Scheduler, TasksOfOneNameAndTwoOwnersAreApart) {
    Scheduler scheduler;
    // Only the addresses matter, as owner keys; that both values are 0 plays no part.
    const int first = 0, second = 0;
    std::vector<std::string> runs;
    scheduler.schedule(
        "waiting", [&runs](std::int64_t) { runs.push_back("first"); }, 0, Scheduler::kRepeatForever,
        &first);
    scheduler.schedule(
        "waiting", [&runs](std::int64_t) { runs.push_back("second"); }, 0,
        Scheduler::kRepeatForever, &second);
    // Runs after both "waiting" tasks in the first pass, so each has run once when the second
    // owner's is dropped. The next pass must then end with "first".
    scheduler.schedule(
        "driver", [&](std::int64_t) { scheduler.unschedule("waiting", &second); }, 0, 1);
    EXPECT_FALSE(scheduler.isScheduled("waiting"));
    scheduler.process(16);
    EXPECT_EQ(runs.size(), 2u);
    scheduler.process(16);
    EXPECT_EQ(runs.back(), "first");
    scheduler.unschedule("waiting", &first);
    // Takes the name and owner dropped earlier. Neither that old removal nor the one just asked
    // for the first owner may take this task along.
    scheduler.schedule(
        "waiting", [&runs](std::int64_t) { runs.push_back("second again"); }, 0, 1, &second);
    runs.clear();
    scheduler.process(16);
    EXPECT_EQ(runs, std::vector<std::string>{"second again"});
}

TEST(Scheduler, ChangesWhileProcessingWaitForTheNextFlush) {
    Scheduler scheduler;
    std::vector<std::string> runs;
    scheduler.schedule(
        "driver",
        [&](std::int64_t) {
            runs.push_back("driver");
            scheduler.scheduleOnce(
                "added", [&runs](std::int64_t) { runs.push_back("added"); }, 0);
            scheduler.unschedule("driver");
        },
        0, Scheduler::kRepeatForever);
    scheduler.process(16);
    EXPECT_EQ(runs, std::vector<std::string>{"driver"});
    EXPECT_FALSE(scheduler.isScheduled("added"));  // pending
    EXPECT_TRUE(scheduler.isScheduled("driver"));  // removal recorded
    // This pass applies both asks before running tasks: "driver" does not run again although it
    // was set to repeat forever, and "added" gets its run.
    scheduler.process(16);
    EXPECT_EQ(runs, (std::vector<std::string>{"driver", "added"}));
    EXPECT_FALSE(scheduler.isScheduled("driver"));
}

TEST(Scheduler, PendingTaskOfAnExistingNameKeepsTheOldOne) {
    Scheduler scheduler;
    std::vector<std::string> runs;
    // With a count of 3 this task still has a run left after two passes, so it exists when the ask
    // for "a-new" is applied and the newcomer is turned down.
    scheduler.schedule(
        "a", [&runs](std::int64_t) { runs.push_back("a-old"); }, 0, 3);
    scheduler.schedule(
        "b",
        [&](std::int64_t) {
            scheduler.schedule(
                "a", [&runs](std::int64_t) { runs.push_back("a-new"); }, 0, 3);
        },
        0, 1);
    scheduler.process(1);
    scheduler.process(1);
    for (const std::string& r : runs) {
        EXPECT_EQ(r, "a-old");
    }
    EXPECT_EQ(runs.size(), 2u);
}

// What one pass asks for, in order, about a task "t" that ran before it.
TEST(Scheduler, ChangesOfOnePassApplyInTheOrderAsked) {
    struct Case {
        const char* name;
        std::vector<std::string> operations;  // "add" or "remove"
        std::string runsAfter;                // "old", "new" or "none"
    };
    // A removal reaches whatever stands under the name at its turn. In "add, remove" that is the
    // running task and the waiting newcomer, so nothing is left; in "remove, add" the name is free
    // again when the newcomer's turn comes.
    const Case cases[] = {
        {"remove then add replaces", {"remove", "add"}, "new"},
        {"add then remove drops both", {"add", "remove"}, "none"},
        {"add while it exists keeps the old", {"add"}, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        std::string ran;
        scheduler.schedule(
            "t", [&ran](std::int64_t) { ran = "old"; }, 0, Scheduler::kRepeatForever);
        scheduler.schedule(
            "driver",
            [&](std::int64_t) {
                for (const std::string& op : c.operations) {
                    if (op == "add") {
                        scheduler.schedule(
                            "t", [&ran](std::int64_t) { ran = "new"; }, 0,
                            Scheduler::kRepeatForever);
                    } else {
                        scheduler.unschedule("t");
                    }
                }
            },
            0, 1);
        scheduler.process(1);
        // Clears the "old" written by the first pass, so a "none" at the end proves that no task
        // "t" ran in the second.
        ran = "none";
        scheduler.process(1);
        EXPECT_EQ(ran, c.runsAfter);
    }
}

// A one-shot task that ends in the same pass as a new one of its name is
// added (a computed move arriving while the previous one is applied): the
// new one must survive.
TEST(Scheduler, AFinishedTaskDoesNotTakeItsSuccessorAlong) {
    Scheduler scheduler;
    std::vector<std::string> runs;
    // Scheduled first, so its add is asked before "first" runs out. If running out counted as a
    // removal by name, it would come after the add and drop both, as "add then remove" does above.
    scheduler.schedule(
        "adder",
        [&](std::int64_t) {
            scheduler.scheduleOnce(
                "waiting", [&runs](std::int64_t) { runs.push_back("second"); }, 0);
        },
        0, 1);
    scheduler.scheduleOnce(
        "waiting", [&runs](std::int64_t) { runs.push_back("first"); }, 0);
    scheduler.process(1);
    scheduler.process(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"first", "second"}));
}

// What one pass asks for about "t", then what is asked between that pass
// and the next: the asks count in the order made, wherever they fall.
TEST(Scheduler, AsksBetweenPassesFollowTheAsksOfThePassBefore) {
    struct Case {
        const char* name;
        std::vector<std::string> inPass;  // "add", "remove" or "once" (t runs out)
        std::vector<std::string> between;
        std::string runsAfter;  // "old", "pass", "between" or "none"
    };
    // The third case shows that a waiting task already holds its name: "pass" has not run when
    // "between" is asked for, yet "between" is dropped. The fourth shows that a removal made after
    // the pass takes both the old task and the one waiting beside it.
    const Case cases[] = {
        {"removed in the pass, added after it", {"remove"}, {"add"}, "between"},
        {"ran out in the pass, added after it", {"once"}, {"add"}, "between"},
        {"added in the pass, added again after it", {"remove", "add"}, {"add"}, "pass"},
        {"added in the pass beside the old, old removed after it", {"add"}, {"remove"}, "none"},
        {"removed and added in the pass, removed after it", {"remove", "add"}, {"remove"}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        std::string ran;
        // "once" is no operation, and ask() ignores it. It gives "t" a count of 1, so that the
        // task ends by itself in the first pass.
        const bool once = c.inPass == std::vector<std::string>{"once"};
        scheduler.schedule(
            "t", [&ran](std::int64_t) { ran = "old"; }, 0, once ? 1 : Scheduler::kRepeatForever);
        auto ask = [&](const std::string& op, const std::string& tag) {
            if (op == "add") {
                // The tag is captured by copy because it refers to a temporary string that is gone
                // when ask() returns, long before the task runs.
                scheduler.schedule(
                    "t", [&ran, tag](std::int64_t) { ran = tag; }, 0, Scheduler::kRepeatForever);
            } else if (op == "remove") {
                scheduler.unschedule("t");
            }
        };
        scheduler.schedule(
            "driver",
            [&](std::int64_t) {
                for (const std::string& op : c.inPass) {
                    ask(op, "pass");
                }
            },
            0, 1);
        scheduler.process(1);
        for (const std::string& op : c.between) {
            ask(op, "between");
        }
        ran = "none";
        scheduler.process(1);
        EXPECT_EQ(ran, c.runsAfter);
    }
}

TEST(Scheduler, UnscheduleOutsideProcessingAlsoReachesPendingTasks) {
    Scheduler scheduler;
    int runs = 0;
    scheduler.schedule(
        "adder",
        [&](std::int64_t) {
            scheduler.scheduleOnce(
                "x", [&runs](std::int64_t) { ++runs; }, 0);
        },
        0, 1);
    scheduler.process(1);  // "x" is pending now
    // "x" has been asked for but not taken in yet. A removal that looked only at tasks already
    // taken in would miss it, and the next pass would run it.
    scheduler.unschedule("x");
    scheduler.process(1);
    EXPECT_EQ(runs, 0);
}

}  // namespace
