/*
 * Holds two replaceable openers in one program-wide place and runs them on request, turning a
 * missing opener and a failed one into the same false result. Setting an opener again replaces the
 * earlier one.
 */
#include "common/SceneFlow.h"

#include "platform/base/Log.h"

namespace rokka {

namespace {

struct Openers {
    SceneFlow::Opener newGame;
    SceneFlow::Opener home;
};

Openers& openers() {
    static Openers instance;
    return instance;
}

// The empty check must come first, since calling an empty std::function throws. The text in what
// serves only the log.
bool run(const SceneFlow::Opener& opener, const char* what) {
    if (!opener) {
        platform::log::error("scene flow: no way to open %s", what);
        return false;
    }
    if (!opener()) {
        platform::log::error("scene flow: %s did not open", what);
        return false;
    }
    return true;
}

}  // namespace

void SceneFlow::setNewGameOpener(Opener opener) {
    openers().newGame = std::move(opener);
}

void SceneFlow::setHomeOpener(Opener opener) {
    openers().home = std::move(opener);
}

bool SceneFlow::openNewGame() {
    return run(openers().newGame, "the table");
}

bool SceneFlow::openHome() {
    return run(openers().home, "home");
}

}  // namespace rokka
