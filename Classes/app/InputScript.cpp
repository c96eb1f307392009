/*
 * Turns script text into steps and plays them into the Director's event dispatcher, at most one a
 * frame. parseInputScript() checks the whole text first and yields either the steps or one error.
 * InputScriptPlayer::update() then waits out a step's delay, performs it and moves on, until the
 * steps run out, a quit step comes or a step fails. Names of targets and conditions are looked up
 * only when their step runs, in the installed screen's hooks and then in the fallback; both sets
 * are shared by the whole process, so they must be in place by then.
 */
#include "app/InputScript.h"

#include <map>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/Touch.h"
#include "platform/scene/Director.h"

namespace rokka {

using platform::KeyCode;
using platform::Vec2;

namespace {

// The names stand here without the '?' of an optional touch, which the parser strips before the
// lookup.
const std::map<std::string, ScriptStep::Kind>& commands() {
    static const std::map<std::string, ScriptStep::Kind> table = {
        {"tap", ScriptStep::Kind::Tap},
        {"down", ScriptStep::Kind::Down},
        {"move", ScriptStep::Kind::Move},
        {"up", ScriptStep::Kind::Up},
        {"key", ScriptStep::Kind::Key},
        {"await", ScriptStep::Kind::Await},
        {"screenshot", ScriptStep::Kind::Screenshot},
        {"quit", ScriptStep::Kind::Quit},
    };
    return table;
}

std::optional<KeyCode> keyNamed(const std::string& name) {
    static const std::map<std::string, KeyCode> keys = {
        {"back", KeyCode::Back},   {"enter", KeyCode::Enter},    {"space", KeyCode::Space},
        {"tab", KeyCode::Tab},     {"menu", KeyCode::Menu},      {"left", KeyCode::Left},
        {"right", KeyCode::Right}, {"f11", KeyCode::Fullscreen},
    };
    const auto found = keys.find(name);
    if (found != keys.end()) {
        return found->second;
    }
    // A single letter names its key: "key f".
    if (name.size() == 1 && platform::letterKey(name[0]) != KeyCode::Other) {
        return platform::letterKey(name[0]);
    }
    return std::nullopt;
}

// An empty function means that this set answers nothing, so the lookups test it before they call
// it.
struct ScriptHookSet {
    const void* owner = nullptr;
    ScriptHooks::TargetFinder targets;
    ScriptHooks::ConditionCheck conditions;
};

ScriptHookSet& hooks() {
    static ScriptHookSet set;
    return set;
}

ScriptHookSet& fallbackHooks() {
    static ScriptHookSet set;
    return set;
}

}  // namespace

ParsedScript parseInputScript(const std::string& text) {
    ParsedScript script;
    std::istringstream lines(text);
    std::string line;
    // The number goes up for blank and comment lines too, so an error names the line as it stands
    // in the text.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto comment = line.find('#'); comment != std::string::npos) {
            line.erase(comment);
        }
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) {
            continue;
        }
        // Drops the steps parsed so far, so that an error comes with nothing to play.
        auto bad = [&](const std::string& what) {
            script.error = "line " + std::to_string(number) + ": " + what;
            script.steps.clear();
            return script;
        };
        ScriptStep step;
        std::size_t used = 0;
        try {
            step.delay = std::stod(first, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stod may stop early: "1.5s" uses 3 of its 4 characters and is refused, as is text that
        // made it throw, with used at 0. The form !(delay >= 0) refuses NaN as well as negative
        // delays.
        if (used != first.size() || !(step.delay >= 0) || step.delay > 3600) {
            return bad("a step starts with its delay in seconds");
        }
        std::string command;
        words >> command;
        // A line with only a delay leaves the command empty, where back() would be undefined; the
        // lookup below then reports it.
        if (!command.empty() && command.back() == '?') {
            command.pop_back();
            step.optional = true;
        }
        if (!commands().contains(command)) {
            return bad("unknown command '" + command + "'");
        }
        step.kind = commands().at(command);
        const bool touchStep =
            step.kind == ScriptStep::Kind::Tap || step.kind == ScriptStep::Kind::Down ||
            step.kind == ScriptStep::Kind::Move || step.kind == ScriptStep::Kind::Up;
        if (step.optional && !touchStep) {
            return bad("only touches may be optional");
        }
        switch (step.kind) {
            case ScriptStep::Kind::Tap:
            case ScriptStep::Kind::Down:
            case ScriptStep::Kind::Move:
            case ScriptStep::Kind::Up: {
                std::string where;
                if (!(words >> where)) {
                    return bad(command + " wants X Y or @target");
                }
                if (where.front() == '@') {
                    step.name = where.substr(1);
                    if (step.name.empty()) {
                        return bad("an empty target");
                    }
                } else {
                    std::istringstream x(where);
                    // Reaching the end of the word proves that all of it was the number, so "12k"
                    // is refused as X.
                    if (!(x >> step.point.x) || !x.eof() || !(words >> step.point.y)) {
                        return bad(command + " wants X Y or @target");
                    }
                }
                break;
            }
            case ScriptStep::Kind::Key: {
                std::string name;
                words >> name;
                const auto key = keyNamed(name);
                if (!key) {
                    return bad("unknown key '" + name + "'");
                }
                step.key = *key;
                break;
            }
            case ScriptStep::Kind::Await:
                if (!(words >> step.name)) {
                    return bad("await wants a condition");
                }
                // With nothing left on the line the read fails before it touches step.timeout,
                // which keeps its default of 60. The form !(timeout > 0) refuses zero, negative
                // values and NaN.
                if (words >> step.timeout) {
                    if (!(step.timeout > 0)) {
                        return bad("await wants a positive time limit");
                    }
                } else if (!words.eof()) {
                    return bad("await wants a time limit in seconds");
                }
                words.clear();
                break;
            case ScriptStep::Kind::Screenshot:
                if (!(words >> step.name)) {
                    return bad("screenshot wants a file");
                }
                break;
            case ScriptStep::Kind::Quit:
                break;
        }
        std::string extra;
        // Arguments beyond what the command takes are an error, such as the 30 in "0.5 tap 10 20
        // 30".
        if (words >> extra) {
            return bad("unexpected '" + extra + "'");
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

void ScriptHooks::install(const void* owner, TargetFinder targets, ConditionCheck conditions) {
    hooks() = {owner, std::move(targets), std::move(conditions)};
}

void ScriptHooks::remove(const void* owner) {
    // If the next screen installs its hooks before the last one leaves, the owner no longer
    // matches and the new hooks stay.
    if (hooks().owner == owner) {
        hooks() = {};
    }
}

void ScriptHooks::setFallback(TargetFinder targets, ConditionCheck conditions) {
    fallbackHooks() = {nullptr, std::move(targets), std::move(conditions)};
}

std::optional<Vec2> ScriptHooks::findTarget(const std::string& name) {
    std::optional<Vec2> found = hooks().targets ? hooks().targets(name) : std::nullopt;
    if (!found && fallbackHooks().targets) {
        found = fallbackHooks().targets(name);
    }
    return found;
}

std::optional<bool> ScriptHooks::check(const std::string& name) {
    // Only an empty answer goes on to the fallback; a false from the installed hooks is an answer
    // and stands.
    std::optional<bool> answer = hooks().conditions ? hooks().conditions(name) : std::nullopt;
    if (!answer && fallbackHooks().conditions) {
        answer = fallbackHooks().conditions(name);
    }
    return answer;
}

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptStep> steps, Screenshot screenshot,
                                     Finish finish)
    : steps_(std::move(steps)), screenshot_(std::move(screenshot)), finish_(std::move(finish)) {}

void InputScriptPlayer::fail(const std::string& message) {
    platform::log::error("script: %s", message.c_str());
    // Set before the callback, so that later updates do nothing and the end is reported once.
    finished_ = true;
    if (finish_) {
        finish_(1);
    }
}

bool InputScriptPlayer::touch(const ScriptStep& step) {
    Vec2 point = step.point;
    // A target is looked up afresh for each step, so it is found where it stands now. A missing
    // optional one returns true, which lets update() go on to the next step.
    if (!step.name.empty()) {
        const auto found = ScriptHooks::findTarget(step.name);
        if (!found) {
            if (step.optional) {
                return true;
            }
            fail("no target @" + step.name + " on this screen");
            return false;
        }
        point = *found;
    }
    auto& dispatcher = platform::Director::getInstance()->getEventDispatcher();
    platform::Touch touch;
    // Reads the start and last points from the members, so that a touch spread over several steps
    // keeps its history, then makes this point the last one.
    auto send = [&](platform::TouchPhase phase) {
        touch.startLocation = touchStart_;
        touch.previousLocation = touchLast_;
        touch.location = point;
        touchLast_ = point;
        dispatcher.dispatchTouch(phase, touch);
    };
    switch (step.kind) {
        case ScriptStep::Kind::Tap:
        case ScriptStep::Kind::Down:
            // Only one touch exists at a time: one still held from an earlier down is cancelled
            // before the new one begins.
            if (touching_) {
                send(platform::TouchPhase::Cancelled);
            }
            touchStart_ = touchLast_ = point;
            touching_ = true;
            send(platform::TouchPhase::Began);
            // For a tap this comes between Began and Ended, so the observer hears of the touch
            // before its release is dispatched.
            if (touchObserver_) {
                touchObserver_(point);
            }
            if (step.kind == ScriptStep::Kind::Tap) {
                touching_ = false;
                send(platform::TouchPhase::Ended);
            }
            break;
        case ScriptStep::Kind::Move:
            // A move or up with no touch held sends nothing and still counts as done.
            if (touching_) {
                send(platform::TouchPhase::Moved);
            }
            break;
        case ScriptStep::Kind::Up:
            if (touching_) {
                touching_ = false;
                send(platform::TouchPhase::Ended);
            }
            break;
        default:
            break;
    }
    return true;
}

void InputScriptPlayer::update(float dt) {
    if (finished_) {
        return;
    }
    elapsed_ += dt;
    // Tested a frame after the last step was done; a script without steps ends with status 0 on
    // the first update.
    if (next_ >= steps_.size()) {
        finished_ = true;
        if (finish_) {
            finish_(0);
        }
        return;
    }
    const ScriptStep& step = steps_[next_];
    // Time beyond the delay is not carried over: with frames of 0.2 s, a delay of 0.5 s ends on
    // the third frame at 0.6, and the next step counts from 0 again.
    if (elapsed_ < step.delay) {
        return;
    }
    switch (step.kind) {
        case ScriptStep::Kind::Await: {
            bool any = false;
            std::size_t from = 0;
            // Splits at each '|': for "home|dialog" the bar is at 4, giving "home", then from = 5
            // gives "dialog". Every name is checked even after one holds, so an unknown name fails
            // the script at once instead of waiting for the limit.
            for (;;) {
                const std::size_t bar = step.name.find('|', from);
                const std::string one = step.name.substr(from, bar - from);
                const auto holds = ScriptHooks::check(one);
                if (!holds) {
                    fail("no condition '" + one + "' on this screen");
                    return;
                }
                any = any || *holds;
                if (bar == std::string::npos) {
                    break;
                }
                from = bar + 1;
            }
            if (!any) {
                // Counts only the frames in which no condition held, so the step's delay is not
                // part of the time limit.
                awaited_ += dt;
                if (awaited_ > step.timeout) {
                    fail("waited " + std::to_string(static_cast<int>(step.timeout)) + " s for " +
                         step.name);
                }
                return;
            }
            break;
        }
        case ScriptStep::Kind::Key: {
            auto& dispatcher = platform::Director::getInstance()->getEventDispatcher();
            dispatcher.dispatchKey(step.key, true);
            dispatcher.dispatchKey(step.key, false);
            break;
        }
        case ScriptStep::Kind::Screenshot:
            if (!screenshot_ || !screenshot_(step.name)) {
                fail("cannot write the screenshot " + step.name);
                return;
            }
            break;
        case ScriptStep::Kind::Quit:
            finished_ = true;
            if (finish_) {
                finish_(0);
            }
            return;
        default:
            if (!touch(step)) {
                return;
            }
            break;
    }
    // Reached only by a step that is done; a waiting await returns earlier and is tried again next
    // frame.
    ++next_;
    elapsed_ = 0;
    awaited_ = 0;
}

}  // namespace rokka
