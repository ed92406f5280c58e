// A command that has already said on the error stream why it stops.
#pragma once

#include <string>

#include "cli/cli_common.h"

namespace tavo::cli {

// The failure of a step that has said why; the command ends with exitCode.
struct Stopped {
  int exitCode = exitFailed;
};
inline std::string describe(const Stopped&) { return {}; }

}  // namespace tavo::cli
