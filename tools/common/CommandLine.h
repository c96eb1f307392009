#pragma once

// The number check the tools' own small grammars share with every command
// line (platform/cli/CommandLine.h).

#include "platform/cli/CommandLine.h"

namespace rokka_tools {

using platform::cli::parseInteger;

}  // namespace rokka_tools
