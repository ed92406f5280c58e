// tavo: the command-line companion of the setup window.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_common.h"

namespace {

using tavo::cli::Invocation;

struct Command {
  std::string_view name;
  int (*run)(const Invocation&);
  std::string_view summary;
};

constexpr Command commands[] = {
    {"brand", tavo::cli::cmdBrand, "find a brand by name, exactly or by similar names"},
    {"models", tavo::cli::cmdModels, "list the models of a brand that match a text"},
    {"model", tavo::cli::cmdModel, "show one model record and its code set"},
    {"image", tavo::cli::cmdImage, "build the 448-byte programming image of a code set"},
    {"sound", tavo::cli::cmdSound, "build or play the transfer sound of a code set"},
    {"send", tavo::cli::cmdSend, "send a code set to the remote through the USB interface"},
    {"decode", tavo::cli::cmdDecode, "recover and check the image carried by a transfer sound"},
};

void usage(std::ostream& out) {
  out << "Usage: tavo [-C DIR] COMMAND [ARGS...]\n"
         "\n"
         "Works on the code database in the current folder, or in DIR with -C DIR.\n"
         "Output is one record a line, fields separated by tabs.\n"
         "\n"
         "Commands:\n";
  for (const auto& c : commands) {
    out << "  " << c.name << std::string(8 - c.name.size(), ' ') << c.summary << '\n';
  }
  out << "\n'tavo COMMAND --help' explains each command.\n"
         "\n"
         "Exit status: 0 done, 1 nothing found or the work failed, 2 bad arguments or a\n"
         "missing data file, 3 no interface (send).\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Invocation inv{".", {}, &std::cout, &std::cerr};
  std::size_t i = 0;
  if (i < args.size() && args[i] == "-C") {
    if (i + 1 >= args.size()) {
      std::cerr << "tavo: -C needs a folder\n";
      return tavo::cli::exitUsage;
    }
    inv.dataDir = args[i + 1];
    i += 2;
  }
  if (i >= args.size() || args[i] == "--help" || args[i] == "-h" || args[i] == "help") {
    usage(i >= args.size() ? std::cerr : std::cout);
    return i >= args.size() ? tavo::cli::exitUsage : tavo::cli::exitOk;
  }
  const std::string name = args[i];
  inv.args.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  for (const auto& c : commands) {
    if (c.name == name) return c.run(inv);
  }
  std::cerr << "tavo: unknown command '" << name << "' (see tavo --help)\n";
  return tavo::cli::exitUsage;
}
