#include "cli/cli_common.h"

namespace tavo::cli {

int cmdImage(const Invocation& inv) { return fail(inv, exitUsage, "this command is not built yet"); }

}  // namespace tavo::cli
