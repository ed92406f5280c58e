#include "cli/cli_common.h"

namespace tavo::cli {

int cmdBrand(const Invocation& inv) { return fail(inv, exitUsage, "this command is not built yet"); }

int cmdModels(const Invocation& inv) { return fail(inv, exitUsage, "this command is not built yet"); }

int cmdModel(const Invocation& inv) { return fail(inv, exitUsage, "this command is not built yet"); }

}  // namespace tavo::cli
