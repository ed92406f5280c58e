#include "cli/cli_common.h"

namespace tavo::cli {

int cmdSound(const Invocation& inv) { return fail(inv, exitUsage, "this command is not built yet"); }

int cmdSend(const Invocation& inv) { return fail(inv, exitUsage, "this command is not built yet"); }

int cmdDecode(const Invocation& inv) { return fail(inv, exitUsage, "this command is not built yet"); }

}  // namespace tavo::cli
