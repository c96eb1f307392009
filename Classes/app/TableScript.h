#pragma once

#include <optional>
#include <string>

#include "platform/base/Geometry.h"

namespace rokka {

class GameScene;

// What an input script may name on the table, each name a row of a table:
// targets to touch ("card:N", "card:pick", "button:play", "button:thiep",
// "button:trung", "button:cup", "button:offered", "panel:<button>",
// "editor:done", "editor:pool:N", "editor:add:N", "editor:remove:N",
// "continue", "gameover", "betting", "menu") and conditions ("human-turn",
// "button-offered", "deal-over", "continue-shown", "gameover-shown",
// "dealing", "dealt", "fine-notice", "editor-open", "editor-refused",
// "paused", "round:N"). A name the table does not know answers none.
class TableScript {
public:
    // The centre of the named thing in the world, none while it is hidden.
    static std::optional<platform::Vec2> findTarget(const GameScene& table,
                                                    const std::string& name);
    static std::optional<bool> check(const GameScene& table, const std::string& name);
};

}  // namespace rokka
