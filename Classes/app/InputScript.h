#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/events/KeyCode.h"

namespace rokka {

// A script of touches and keys played into the running screens, one step per
// line: "<delay> <command> [arguments]", the delay in seconds after the
// previous step ended; '#' starts a comment.
//   tap X Y | tap @TARGET       press and release (design points, y up)
//   down|move|up X Y|@TARGET    one touch phase
//   tap? @TARGET                the same, skipped when the screen has no such target
//   key back|enter|space|tab|menu|left|right|f11|a ... z
//   await COND[|COND...] [SECONDS]  waits until the screen reports one of them
//                               (60 s at most)
//   screenshot FILE             this frame as a PNG ("{language}" in the name
//                               becomes the language code)
//   quit
// Targets and conditions are named by the screen that runs (ScriptHooks).
struct ScriptStep {
    enum class Kind { Tap, Down, Move, Up, Key, Await, Screenshot, Quit };
    Kind kind = Kind::Tap;
    double delay = 0;
    platform::Vec2 point;
    // "@name" targets, the condition's name or the screenshot's file.
    std::string name;
    platform::KeyCode key = platform::KeyCode::None;
    double timeout = 60;
    // A touch at a target the screen does not show is skipped, not a failure.
    bool optional = false;
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    // "line N: what is wrong" for the first bad line.
    std::optional<std::string> error;
};

ParsedScript parseInputScript(const std::string& text);

// What the running screen lends the script: points by name ("card:2",
// "button:play", ...) and conditions by name ("human-turn", ...). A screen
// installs its hooks while it is on stage.
class ScriptHooks {
public:
    using TargetFinder = std::function<std::optional<platform::Vec2>(const std::string& name)>;
    using ConditionCheck = std::function<std::optional<bool>(const std::string& name)>;

    static void install(const void* owner, TargetFinder targets, ConditionCheck conditions);
    // Only the owner that installed them removes them.
    static void remove(const void* owner);
    // Asked for what the installed hooks do not know: the dialogs' named
    // buttons over any screen, the table included.
    static void setFallback(TargetFinder targets, ConditionCheck conditions);

    static std::optional<platform::Vec2> findTarget(const std::string& name);
    // None when no screen knows the condition.
    static std::optional<bool> check(const std::string& name);
};

// Plays a parsed script on the Director's clock, one step at most per frame.
// Ends with the quit step or after the last step; a failure (unknown target,
// an await that timed out) is logged and ends the run with status 1.
class InputScriptPlayer {
public:
    using Screenshot = std::function<bool(const std::string& file)>;
    using Finish = std::function<void(int exitCode)>;
    // Hears the point of every touch as it begins (after the screens heard it).
    using TouchObserver = std::function<void(platform::Vec2 point)>;

    InputScriptPlayer(std::vector<ScriptStep> steps, Screenshot screenshot, Finish finish);
    // Called once per frame with the frame time.
    void update(float dt);
    bool isFinished() const { return finished_; }
    void setTouchObserver(TouchObserver observer) { touchObserver_ = std::move(observer); }

private:
    void fail(const std::string& message);
    bool touch(const ScriptStep& step);

    std::vector<ScriptStep> steps_;
    Screenshot screenshot_;
    Finish finish_;
    TouchObserver touchObserver_;
    std::size_t next_ = 0;
    double elapsed_ = 0;
    double awaited_ = 0;
    bool finished_ = false;
    bool touching_ = false;
    platform::Vec2 touchStart_;
    platform::Vec2 touchLast_;
};

}  // namespace rokka
