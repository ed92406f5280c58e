#include "cli/cli_options.h"

#include <string_view>

namespace tavo::cli {

namespace {

constexpr std::string_view takesValue[] = {"--data",     "--file",  "--timer", "--output",
                                           "--category", "--start", "--keep"};

std::string shortName(std::string name) { return name == "--output" ? "-o" : name; }

}  // namespace

std::vector<std::string> splitOptionValues(std::vector<std::string> args) {
  std::vector<std::string> split;
  split.reserve(args.size());
  for (std::string& arg : args) {
    const auto equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    bool known = false;
    for (std::string_view option : takesValue) known = known || name == option;
    if (!known) {
      split.push_back(std::move(arg));
    } else {
      split.push_back(shortName(name));
      if (equals != std::string::npos) split.push_back(arg.substr(equals + 1));
    }
  }
  return split;
}

}  // namespace tavo::cli
