// The shapes an option can take on the command line of tavo.
#pragma once

#include <string>
#include <vector>

namespace tavo::cli {

// "--name=value" becomes "--name" "value" for every option that takes a value
// (--data, --file, --timer, --output); --output is the long name of -o.
// Everything else stays as it is.
std::vector<std::string> splitOptionValues(std::vector<std::string> args);

}  // namespace tavo::cli
