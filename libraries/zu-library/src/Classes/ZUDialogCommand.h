#pragma once

#include "ZUDialogGuard.h"

namespace zu::dialog {

enum class CommandType { Push = 0, Pop = 1 };

// A request to a dialog tree, waiting in its queue until it can run.
struct Command {
    CommandType type = CommandType::Push;
    Dialog* dialog = nullptr;
    // The level asked for: Dialog::TopLevel or an explicit 1-based level.
    unsigned level = 0;
    Guard guard;
};

}  // namespace zu::dialog
