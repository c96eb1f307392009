/*
 * Starting sets both targets; stopping clears target_ but keeps originalTarget_.
 */
#include "platform/actions/Action.h"

namespace platform {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

}  // namespace platform
