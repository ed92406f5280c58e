/*
 * Turns the words of the command line into a command name, its arguments and the options of tavo
 * itself. splitOptionValues has to run first: it makes every joined value a word of its own, so
 * the parsing after it handles one form. OptionWalk remembers whether "--" has been passed, and
 * each loop keeps its own walk. parseGlobalOptions uses two, one before the command and one for
 * the command's arguments.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <string_view>

namespace tavo::cli {

namespace {

constexpr std::string_view takesValue[] = {"--data",     "--file",  "--timer", "--output",
                                           "--category", "--start", "--keep"};

// The short options that take a value, which may be written joined to it.
constexpr std::string_view shortWithValue[] = {"-C", "-o"};

// After this, parsing code has to match -o alone.
std::string shortName(std::string name) { return name == "--output" ? "-o" : name; }

bool valueFollows(std::string_view arg) {
  return std::find(std::begin(takesValue), std::end(takesValue), arg) != std::end(takesValue) ||
         std::find(std::begin(shortWithValue), std::end(shortWithValue), arg) != std::end(shortWithValue);
}

bool isDataOption(std::string_view arg) { return arg == "-C" || arg == "--data"; }

}  // namespace

// A second "--" finds ended_ set and gives false, so it is an operand.
bool OptionWalk::endsOptions(std::string_view arg) {
  if (ended_ || arg != "--") return false;
  ended_ = true;
  return true;
}

bool amongOptions(const std::vector<std::string>& args, std::initializer_list<std::string_view> names) {
  OptionWalk walk;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (walk.endsOptions(args[i])) return false;
    if (std::find(names.begin(), names.end(), args[i]) != names.end()) return true;
    // In "-o -- --help" the "--" is the value of -o, so it is stepped over and --help is still
    // found.
    if (valueFollows(args[i]) && i + 1 < args.size() && args[i + 1] == "--") ++i;
  }
  return false;
}

std::vector<std::string> splitOptionValues(std::vector<std::string> args) {
  std::vector<std::string> split;
  split.reserve(args.size());
  OptionWalk walk;
  for (std::string& arg : args) {
    // An empty word also gives an empty option, so below this test arg has at least one character.
    if (walk.endsOptions(arg) || walk.option(arg).empty()) {
      split.push_back(std::move(arg));
      continue;
    }
    const std::string joinedShort = arg.substr(0, 2);
    // "-oa.bin" becomes "-o" and "a.bin". A bare "-o" is too short for this and passes through
    // unchanged further down.
    if (arg.size() > 2 && std::find(std::begin(shortWithValue), std::end(shortWithValue), joinedShort) !=
                              std::end(shortWithValue)) {
      split.push_back(joinedShort);
      split.push_back(arg.substr(2));
      continue;
    }
    // The first equals sign splits: "--file=a=b" gives "--file" and "a=b", and "--file=" gives an
    // empty value. With no sign, substr takes the whole word.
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

Result<GlobalOptions> parseGlobalOptions(const std::vector<std::string>& args) {
  GlobalOptions options;
  // Serves both loops, so "-C a codes -C b" is caught as given twice.
  auto takeDataDir = [&options](const std::vector<std::string>& from, std::size_t at) -> Status<> {
    if (at + 1 >= from.size() || from[at + 1].empty()) return fail(from[at] + " needs a folder");
    if (options.dataDir) return fail(from[at] + " given twice");
    options.dataDir = from[at + 1];
    return Done{};
  };
  OptionWalk walk;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (isDataOption(arg)) {
      if (auto taken = takeDataDir(args, i); !taken) return fail(taken.reason());
      ++i;
    } else if (arg == "--version" || arg == "-V") {
      options.version = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (walk.endsOptions(arg)) {
      ++i;
      break;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not get here; it is taken as the command name.
      return fail("unknown option '" + arg + "' (see tavo --help)");
    } else {
      break;
    }
  }
  // No command is still a success here: the caller sees an empty command and the flags.
  if (i >= args.size()) return options;
  options.command = args[i];
  // The command's own arguments, with -C and --data taken out of them.
  OptionWalk commandWalk;
  for (++i; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // option is empty after "--", so a later -C stays an operand of the command.
    if (isDataOption(commandWalk.option(arg))) {
      if (auto taken = takeDataDir(args, i); !taken) return fail(taken.reason());
      ++i;
      continue;
    }
    // "--" is passed on too, since the command's own loop must see where its options end.
    options.args.push_back(arg);
    // The value is copied without being looked at: in "-o -C" the -C is the output name, not the
    // start of a data folder.
    if (!commandWalk.endsOptions(arg) && valueFollows(commandWalk.option(arg)) && i + 1 < args.size())
      options.args.push_back(args[++i]);
  }
  if (options.command == "help") {
    options.command.clear();
    if (!options.args.empty() && options.args[0] != "--") {
      // tavo help COMMAND is tavo COMMAND --help.
      options.command = options.args[0];
      // Replaces all the arguments, so further words after COMMAND are dropped.
      options.args = {"--help"};
    } else {
      options.help = true;
      options.args.clear();
    }
  }
  // Catches an empty word in the command's place, as in tavo "" or tavo help "".
  if (options.command.empty() && !options.help) return fail("the command name is empty (see tavo --help)");
  return options;
}

}  // namespace tavo::cli
