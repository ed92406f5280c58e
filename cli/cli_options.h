// The shapes an option can take on the command line of tavo, and the options
// that stand before or after the command.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"

namespace tavo::cli {

// Walks the arguments of a command, whose loop takes the values of its options
// itself: the first "--" ends the options, and every word after it is an
// operand, however it starts.
class OptionWalk {
 public:
  // True for the "--" that ends the options; the loop passes over it.
  bool endsOptions(std::string_view arg);
  // arg as an option word: arg itself while the options last, empty after
  // their end, where no option name matches.
  std::string_view option(std::string_view arg) const { return ended_ ? std::string_view() : arg; }

 private:
  bool ended_ = false;
};

// Whether one of names stands among the options of args, before the "--" that
// ends them. A "--" that follows an option taking a value is that value.
bool amongOptions(const std::vector<std::string>& args, std::initializer_list<std::string_view> names);

// "--name=value" becomes "--name" "value" for every option that takes a value
// (--data, --file, --timer, --output, --category, --start); --output is the
// long name of -o. "-CDIR" and "-oOUT" become "-C" "DIR" and "-o" "OUT".
// Nothing after "--" changes; everything else stays as it is.
std::vector<std::string> splitOptionValues(std::vector<std::string> args);

// Takes the value of an option that may be given once into slot: a failure
// when slot holds one already ("OPTION given twice"), else value's own.
template <class T>
Status<> takeOnce(std::optional<T>& slot, std::string_view option, Result<T> value) {
  if (slot) return tavo::fail(std::string(option) + " given twice");
  if (!value) return tavo::fail(value.error());
  slot = std::move(value).value();
  return Done{};
}

// The command line once the options of tavo itself are taken out of it.
struct GlobalOptions {
  std::optional<std::filesystem::path> dataDir;  // -C DIR, --data DIR
  bool version = false;                          // --version, -V
  bool help = false;                             // --help, -h or help (no command)
  std::string command;                           // empty: none given
  std::vector<std::string> args;                 // the command's arguments
};

// Takes -C/--data wherever it stands (before the command or among its
// arguments, never as the value of another option nor after "--"), and
// --version, -V, --help, -h and "--" before the command. "help COMMAND"
// becomes COMMAND --help. The arguments come split by splitOptionValues.
Result<GlobalOptions> parseGlobalOptions(const std::vector<std::string>& args);

}  // namespace tavo::cli
