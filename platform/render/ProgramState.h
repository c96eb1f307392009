#pragma once

#include "platform/base/Ref.h"

namespace platform {

// The shader program and uniform values one node draws with. Opaque to the
// core: the GL backend derives the real thing; a node without one draws with
// the renderer's default program.
class ProgramState : public Ref {};

}  // namespace platform
