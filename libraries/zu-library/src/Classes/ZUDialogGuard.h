#pragma once

#include "platform/base/Ref.h"
#include "platform/scene/Node.h"

namespace zu::dialog {

class Dialog;

// A dialog plus strong references to it and to its container, taken when
// the guard is made: a queued request or a stacked dialog keeps the dialog
// and everything around it alive.
struct Guard {
    Guard() = default;
    explicit Guard(Dialog* dialog);

    Dialog* dialog = nullptr;
    platform::RefPtr<platform::Node> container;

private:
    platform::RefPtr<platform::Node> keep_;
};

}  // namespace zu::dialog
